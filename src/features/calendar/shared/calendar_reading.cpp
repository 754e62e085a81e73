/*
 * Puts a day's bookings, or a single booking, into one line of Polish text. dayCell joins the full
 * date with bookingsSummary, which counts the statuses and picks each word's form through
 * pluralForm. The two booking functions take their status wording from booking_status instead of
 * the table here.
 */
#include "features/calendar/shared/calendar_reading.h"

#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/calendar_dates.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace vantrel::calendar_reading {
namespace {

using Forms = std::array<const char16_t *, 3>;

struct StatusWords {
  const char16_t *status;
  Forms forms;
};

// The summary follows this order, not the order of the bookings. Each row lists its forms in the
// order pluralForm numbers them: one, a few, many.
const std::array<StatusWords, 5> knownStatuses{{
    {u"pending", {u"oczekująca", u"oczekujące", u"oczekujących"}},
    {u"accepted", {u"zaakceptowana", u"zaakceptowane", u"zaakceptowanych"}},
    {u"rejected", {u"odrzucona", u"odrzucone", u"odrzuconych"}},
    {u"completed", {u"zakończona", u"zakończone", u"zakończonych"}},
    {u"cancelled", {u"anulowana", u"anulowane", u"anulowanych"}},
}};

const Forms bookingWord{u"rezerwacja", u"rezerwacje", u"rezerwacji"};

QString counted(qint64 count, const Forms &forms) {
  return QString::number(count) + u' ' + QString::fromUtf16(forms[size_t(pluralForm(count))]);
}

} // namespace

// Returns an index into Forms, so it must stay within 0 to 2. 1 gives 0; 3 and 22 give 1; 0, 5 and
// 12 give 2. The last two digits are checked because 112 ends in 2 but takes the "many" form.
int pluralForm(qint64 count) {
  if (count == 1)
    return 0;
  const qint64 lastTwo = count % 100;
  const qint64 last = count % 10;
  if (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14))
    return 1;
  return 2;
}

// For accepted, pending, accepted the result is "3 rezerwacje: 1 oczekująca, 2 zaakceptowane".
// Statuses with no bookings are left out.
QString bookingsSummary(const QList<QString> &statuses) {
  if (statuses.isEmpty())
    return QStringLiteral("brak rezerwacji");
  QStringList parts;
  for (const StatusWords &known : knownStatuses) {
    const qint64 count = statuses.count(QString::fromUtf16(known.status));
    if (count > 0)
      parts << counted(count, known.forms);
  }
  // Statuses missing from the table are still reported, each once and in order of first
  // appearance, so the parts add up to the total.
  QStringList others;
  for (const QString &status : statuses) {
    const bool known =
        std::any_of(knownStatuses.begin(), knownStatuses.end(),
                    [&](const StatusWords &w) { return status == QStringView(w.status); });
    if (!known && !others.contains(status))
      others << status;
  }
  for (const QString &status : others)
    parts << QString::number(statuses.count(status)) + QStringLiteral(" ze statusem „") + status +
                 u'”';
  return counted(statuses.size(), bookingWord) + QStringLiteral(": ") +
         parts.join(QStringLiteral(", "));
}

QString dayCell(const QDate &day, const QList<QString> &statuses) {
  return CalendarDates::fullDate(CalendarDates::midnight(day)) + QStringLiteral(", ") +
         bookingsSummary(statuses);
}

QString bookingTile(const QString &client, const QDateTime &start, const QDateTime &end,
                    const QString &status) {
  return client + QStringLiteral(", ") + CalendarDates::clock(start) + QStringLiteral(" - ") +
         CalendarDates::clock(end) + QStringLiteral(", ") + booking_status::dayTile(status).text;
}

QString weekBooking(const QString &client, const QDate &day, const QString &timeText,
                    const QString &status) {
  // The name helpers take a date-time and read only its date, so midnight serves. The time text is
  // used as the caller gives it.
  const QDateTime midnight = CalendarDates::midnight(day);
  return client + QStringLiteral(", ") + CalendarDates::weekdayName(midnight) + u' ' +
         CalendarDates::dayAndMonth(midnight) + QStringLiteral(", ") + timeText +
         QStringLiteral(", ") + booking_status::dayTile(status).text;
}

} // namespace vantrel::calendar_reading
