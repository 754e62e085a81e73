/*
 * Does the pickers' calendar arithmetic without keeping any state. Where a function has two forms,
 * the QDate one does the work and the QDateTime one drops the time of day, calls it and turns a
 * resulting date back into the start of that day. The system clock is read only in today and in
 * the QDateTime forms of movedDay and cursorDay, so the QDate forms depend on their arguments
 * alone.
 */
#include "picker_dates.h"

#include <QStringList>
#include <QVariant>

namespace vantrel {

QLocale PickerDates::mondayFirstLocale() {
  return QLocale(QLocale::Polish, QLocale::Poland);
}

void PickerDates::useMondayFirst(QObject *control) {
  if (control)
    control->setProperty("locale", QVariant::fromValue(mondayFirstLocale()));
}

QDate PickerDates::mondayOf(const QDate &day) {
  // Days count from 1 for Monday: a Wednesday (3) goes back 2 days, a Sunday (7) goes back 6, and
  // a Monday stays.
  return day.addDays(1 - day.dayOfWeek());
}

QDateTime PickerDates::mondayOf(const QDateTime &day) {
  // startOfDay gives the first moment that exists on that day, which is later than 00:00 where a
  // clock change skips midnight.
  return mondayOf(day.date()).startOfDay();
}

QDateTime PickerDates::today() {
  return QDate::currentDate().startOfDay();
}

QDateTime PickerDates::daysAfter(const QDateTime &day, int days) {
  // Days are added to the date, not as 24-hour spans, so a clock change in between cannot shift
  // the result to a neighbouring day.
  return day.date().addDays(days).startOfDay();
}

bool PickerDates::inRange(const QDate &day, const QDate &from, const QDate &to) {
  return day.isValid() && from <= day && day <= to;
}

bool PickerDates::inRange(const QDateTime &day, const QDateTime &from, const QDateTime &to) {
  return inRange(day.date(), from.date(), to.date());
}

static QDate firstOfMonth(const QDate &day) {
  // Months are compared through their first days, so the day of the month plays no part.
  return QDate(day.year(), day.month(), 1);
}

QDate PickerDates::openingMonth(const QDate &day, const QDate &from, const QDate &to) {
  // An invalid day opens on the range's first month. For a range of 10 March to 20 May, 2 January
  // opens on 1 March and 30 June on 1 May.
  QDate month = firstOfMonth(day.isValid() ? day : from);
  if (month < firstOfMonth(from))
    month = firstOfMonth(from);
  if (month > firstOfMonth(to))
    month = firstOfMonth(to);
  return month;
}

QDateTime PickerDates::openingMonth(const QDateTime &day, const QDateTime &from,
                                    const QDateTime &to) {
  return openingMonth(day.date(), from.date(), to.date()).startOfDay();
}

QDateTime PickerDates::monthAfter(const QDateTime &month, int offset) {
  return firstOfMonth(month.date()).addMonths(offset).startOfDay();
}

bool PickerDates::canPage(const QDate &month, int offset, const QDate &from, const QDate &to) {
  // With a range of 10 March to 20 May, April can page by 1 to May, but not by 2, as 1 June lies
  // after 1 May.
  const QDate target = firstOfMonth(month).addMonths(offset);
  return target >= firstOfMonth(from) && target <= firstOfMonth(to);
}

bool PickerDates::canPage(const QDateTime &month, int offset, const QDateTime &from,
                          const QDateTime &to) {
  return canPage(month.date(), offset, from.date(), to.date());
}

// An invalid end sets no limit on its side.
static QDate heldInRange(const QDate &day, const QDate &from, const QDate &to) {
  if (from.isValid() && day < from)
    return from;
  if (to.isValid() && day > to)
    return to;
  return day;
}

// Only the year and month of `month` matter; an invalid day is on no page.
static bool onPage(const QDate &day, const QDate &month) {
  return day.isValid() && day.year() == month.year() && day.month() == month.month();
}

QDate PickerDates::movedDay(const QDate &day, DayMove move, const QDate &today, const QDate &from,
                            const QDate &to) {
  // Starts invalid, and date arithmetic on an invalid day stays invalid, so such a move hands back
  // `day` unchanged. Today does not depend on `day` and works even when that is invalid.
  QDate moved;
  switch (move) {
  case PreviousDay:
    moved = day.addDays(-1);
    break;
  case NextDay:
    moved = day.addDays(1);
    break;
  case PreviousWeek:
    moved = day.addDays(-7);
    break;
  case NextWeek:
    moved = day.addDays(7);
    break;
  case PreviousMonth:
    moved = day.addMonths(-1);
    break;
  case NextMonth:
    moved = day.addMonths(1);
    break;
  case Today:
    moved = today;
    break;
  }
  if (!moved.isValid())
    return day;
  // With a range ending on 20 May, a week on from 17 May would be 24 May and is held at 20 May.
  return heldInRange(moved, from, to);
}

QDateTime PickerDates::movedDay(const QDateTime &day, DayMove move, const QDateTime &from,
                                const QDateTime &to) {
  return movedDay(day.date(), move, QDate::currentDate(), from.date(), to.date()).startOfDay();
}

QDate PickerDates::cursorDay(const QDate &cursor, const QDate &month, const QDate &chosen,
                             const QDate &today, const QDate &from, const QDate &to) {
  // The order is the priority. On the May page, a cursor left on 12 April is passed over and a
  // chosen 8 May in range is taken before today.
  for (const QDate &day : {cursor, chosen, today})
    if (onPage(day, month) && inRange(day, from, to))
      return day;
  // If the range starts on 10 May, the May page falls back from 1 May to 10 May.
  return heldInRange(firstOfMonth(month), from, to);
}

QDateTime PickerDates::cursorDay(const QDateTime &cursor, const QDateTime &month,
                                 const QDateTime &chosen, const QDateTime &from,
                                 const QDateTime &to) {
  return cursorDay(cursor.date(), month.date(), chosen.date(), QDate::currentDate(), from.date(),
                   to.date())
      .startOfDay();
}

// Days are ignored: December 2026 to February 2027 is 12 + (2 - 12) = 2, and 31 January to 1
// February is 1.
int PickerDates::monthsBetween(const QDateTime &from, const QDateTime &to) {
  const QDate a = from.date(), b = to.date();
  return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

QString PickerDates::monthTitle(const QDate &month) {
  const QLocale locale = mondayFirstLocale();
  // The standalone form is needed for a month without a day: Polish has "grudzień" here but
  // "grudnia" inside a full date, as in longDate.
  return locale.standaloneMonthName(month.month(), QLocale::LongFormat) + u' ' +
         QString::number(month.year());
}

QString PickerDates::monthTitle(const QDateTime &month) {
  return monthTitle(month.date());
}

QString PickerDates::weekdayShort(int dayOfWeek) {
  static const QStringList names{QStringLiteral("Pon"), QStringLiteral("Wt"), QStringLiteral("Śr"),
                                 QStringLiteral("Czw"), QStringLiteral("Pt"), QStringLiteral("Sob"),
                                 QStringLiteral("Nd")};
  if (dayOfWeek == 0)
    dayOfWeek = 7;
  // Other numbers give an empty string, which keeps the index below within the seven names.
  if (dayOfWeek < 1 || dayOfWeek > 7)
    return {};
  return names.at(dayOfWeek - 1);
}

int PickerDates::dayOfWeek(const QDateTime &day) {
  return day.date().dayOfWeek();
}

int PickerDates::dayOfMonth(const QDateTime &day) {
  return day.date().day();
}

bool PickerDates::sameDay(const QDateTime &a, const QDateTime &b) {
  // Two invalid dates compare equal, so validity is checked first to keep two unset days from
  // counting as the same day.
  return a.isValid() && b.isValid() && a.date() == b.date();
}

QString PickerDates::longDate(const QDate &day) {
  return mondayFirstLocale().toString(day, QStringLiteral("dddd, d MMMM yyyy"));
}

QString PickerDates::longDate(const QDateTime &day) {
  return longDate(day.date());
}

QString PickerDates::shortDate(const QDate &day) {
  return QStringLiteral("%1.%2.%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QString PickerDates::shortDate(const QDateTime &day) {
  return shortDate(day.date());
}

QString PickerDates::clock(int hour, int minute) {
  return twoDigits(hour) + u':' + twoDigits(minute);
}

QString PickerDates::twoDigits(int value) {
  // The width is a minimum: 7 becomes "07", while 123 stays "123".
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace vantrel

#include "moc_picker_dates.cpp"
