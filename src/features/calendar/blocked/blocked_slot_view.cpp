/*
 * Turns one blocked slot, chosen by id, into the finished Polish texts and the row ids its card
 * needs. A change of the followed provider and a new slot id both lead to rebuild(), which looks
 * the row up again, caches its day, texts and run, and emits the one changed() signal the
 * properties share. Labels and questions are composed on reading from that cached day and run, so
 * they agree with the last rebuild.
 */
#include "features/calendar/blocked/blocked_slot_view.h"

#include "core/ui/display_text.h"
#include "features/calendar/blocked/blocked_runs.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/calendar_reading.h"

#include <algorithm>

namespace vantrel {

BlockedSlotView::BlockedSlotView(QObject *parent)
    : QObject(parent) {
  StreamValue *blocked = CalendarProviders::instance()->blockedSlotsProvider();
  // The watch is set up before ensure(), so that a change arriving from that call finds it in
  // place.
  m_blocked.follow(blocked, this, [this] { rebuild(); });
  blocked->ensure();
}

void BlockedSlotView::setSlotId(const QString &id) {
  if (id == m_slotId)
    return;
  m_slotId = id;
  rebuild();
}

void BlockedSlotView::rebuild() {
  const QList<BlockedSlot> rows = m_blocked.list<BlockedSlot>();
  const auto slot = std::find_if(rows.cbegin(), rows.cend(),
                                 [this](const BlockedSlot &s) { return s.id() == m_slotId; });
  m_found = slot != rows.cend();
  if (m_found) {
    const QDateTime start = slot->startTime().toLocalTime();
    const QDateTime end = slot->endTime().toLocalTime();
    m_day = start.date();
    m_dateText = CalendarDates::fullDate(start);
    // A slot within one local day shows clock times; one that crosses midnight shows a stamp at
    // both ends, since "22:00 - 02:00" would hide the change of day.
    m_hoursText =
        start.date() == end.date()
            ? CalendarDates::clock(start) + QStringLiteral(" - ") + CalendarDates::clock(end)
            : CalendarDates::stamp(start) + QStringLiteral(" - ") + CalendarDates::stamp(end);
    const QString reason = DisplayText::block(slot->reason().value_or(QString())).text;
    // A reason of nothing but spaces counts as none; the trimming serves this test and does not
    // alter the shown text.
    m_hasReason = !reason.trimmed().isEmpty();
    m_reasonText = m_hasReason ? reason : QStringLiteral("Bez powodu");
    const blocked_runs::Run run = blocked_runs::runOf(rows, m_slotId);
    m_runDays = run.days;
    m_runFirst = run.first;
    m_runLast = run.last;
    m_runIds = run.ids;
  } else {
    // Gone: nothing left to delete.
    m_runDays = 0;
    // m_day keeps its last value, so dayRemovedText() can still name the day after its row has
    // gone.
    m_runIds.clear();
  }
  // Emitted even when the cached fields are unchanged: loaded() reads the watch directly and may
  // have turned true while the row is still not found.
  emit changed();
}

QString BlockedSlotView::daySpan(const QDate &first, const QDate &last) {
  const QLocale polish = CalendarDates::polish();
  if (first == last)
    return polish.toString(first, QStringLiteral("d MMMM yyyy"));
  // The first day leaves out what it shares with the last: 30 November to 2 December 2026 gives
  // "30 listopada - 2 grudnia 2026". The year is tested before the month, because December 2026
  // and December 2027 share a month but need both years.
  const QString from = first.year() != last.year()     ? QStringLiteral("d MMMM yyyy")
                       : first.month() != last.month() ? QStringLiteral("d MMMM")
                                                       : QStringLiteral("d");
  return polish.toString(first, from) + QStringLiteral(" - ") +
         polish.toString(last, QStringLiteral("d MMMM yyyy"));
}

QString BlockedSlotView::dayCount(int days) {
  // Indexed by the result of pluralForm(), which must stay within 0 to 2; both plural entries are
  // the same word.
  static const char *const forms[] = {"dzień", "dni", "dni"};
  return QString::number(days) + u' ' +
         QString::fromUtf8(forms[calendar_reading::pluralForm(days)]);
}

QString BlockedSlotView::runText() const {
  // Below 2 covers a slot alone (1) and a row that is gone (0).
  if (m_runDays < 2)
    return {};
  return daySpan(m_runFirst, m_runLast) + QStringLiteral(" (") + dayCount(m_runDays) +
         QStringLiteral(")");
}

QString BlockedSlotView::removeRunLabel() const {
  return QStringLiteral("Usuń wszystkie (") + dayCount(m_runDays) + QStringLiteral(")");
}

QString BlockedSlotView::removeDayQuestion() const {
  return QStringLiteral("Usunąć blokadę z ") + daySpan(m_day, m_day) + u'?';
}

QString BlockedSlotView::removeRunQuestion() const {
  // "od 14 do 20 grudnia 2026": the span's own words with "od" and "do".
  QString span = daySpan(m_runFirst, m_runLast);
  // Relies on daySpan() joining its two days with exactly this separator; a different one there
  // would leave the dash in the question.
  span.replace(QStringLiteral(" - "), QStringLiteral(" do "));
  return QStringLiteral("Usunąć blokadę ze wszystkich ") + dayCount(m_runDays) +
         QStringLiteral(", od ") + span + u'?';
}

QString BlockedSlotView::dayRemovedText() const {
  return QStringLiteral("Usunięto blokadę z ") + daySpan(m_day, m_day);
}

QString BlockedSlotView::runRemovedText() const {
  return QStringLiteral("Usunięto blokadę z ") + dayCount(m_runDays);
}

} // namespace vantrel

#include "moc_blocked_slot_view.cpp"
