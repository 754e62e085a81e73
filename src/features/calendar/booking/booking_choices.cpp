/*
 * Supplies the rows of the booking dialog's lists. The client model keeps the active clients
 * sorted in m_all and passes those matching the filter to its base through setRows(); setClients()
 * and an actual change of filter both end in refilter(), so the shown rows follow either. find()
 * searches the whole of m_all, while indexOf() and idAt() work on the shown rows.
 */
#include "features/calendar/booking/booking_choices.h"

#include "core/ui/display_text.h"

#include <algorithm>

namespace vantrel {

BookingClientsModel::BookingClientsModel(QObject *parent)
    : RecordListModel<ClientChoice>(
          QByteArrayLiteral("choice"), [](const ClientChoice &c) { return c.id; }, parent) {}

QString BookingClientsModel::folded(const QString &text) {
  QString out;
  // Form D splits "ó" into "o" and a combining mark, which the loop drops, so "Łódź" becomes
  // "lodz".
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  out.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing)
      continue;
    // "ł" has no decomposition.
    if (c == u'ł' || c == u'Ł')
      out.append(u'l');
    else
      out.append(c.toLower());
  }
  return out;
}

void BookingClientsModel::setClients(const QList<Client> &clients) {
  m_all.clear();
  for (const Client &c : clients)
    if (c.isActive())
      m_all.append({c.id(), DisplayText::line(c.name()), DisplayText::line(c.email())});
  // Stable, so clients whose names compare equal keep the order they came in.
  std::stable_sort(m_all.begin(), m_all.end(), [](const ClientChoice &a, const ClientChoice &b) {
    return QString::localeAwareCompare(a.name, b.name) < 0;
  });
  refilter();
}

void BookingClientsModel::setFilter(const QString &filter) {
  if (filter == m_filter)
    return;
  m_filter = filter;
  emit filterChanged();
  refilter();
}

void BookingClientsModel::refilter() {
  // Spaces around the filter are ignored for matching, while m_filter keeps them as typed.
  const QString wanted = folded(m_filter.trimmed());
  QList<ClientChoice> shown;
  for (const ClientChoice &c : m_all)
    if (wanted.isEmpty() || folded(c.name).contains(wanted) || folded(c.email).contains(wanted))
      shown.append(c);
  setRows(shown);
}

// The pointer leads into m_all, so it must not be kept across a setClients() call.
const ClientChoice *BookingClientsModel::find(const QString &id) const {
  for (const ClientChoice &c : m_all)
    if (c.id == id)
      return &c;
  return nullptr;
}

int BookingClientsModel::indexOf(const QString &id) const {
  for (int i = 0; i < rows().size(); ++i)
    if (rows()[i].id == id)
      return i;
  return -1;
}

QString BookingClientsModel::idAt(int row) const {
  return row >= 0 && row < rows().size() ? rows()[row].id : QString();
}

BookingChoicesModel::BookingChoicesModel(QObject *parent)
    : RecordListModel<BookingChoice>(
          QByteArrayLiteral("choice"), [](const BookingChoice &c) { return c.id; }, parent) {}

bool BookingChoicesModel::contains(const QString &id) const {
  return std::any_of(rows().begin(), rows().end(),
                     [&](const BookingChoice &c) { return c.id == id; });
}

} // namespace vantrel

#include "moc_booking_choices.cpp"
