/*
 * Computes month and week boundaries, the month grid, and the Polish texts for dates and times.
 * Month ranges and the grid are both built on monthStart, so they agree on where a month begins,
 * and week starts come from PickerDates. Date and time texts go through the one locale from
 * polish(), whatever language the system uses. Nothing is kept between calls.
 */
#include "features/calendar/shared/calendar_dates.h"

#include "core/ui/picker_dates.h"

namespace vantrel {

QLocale CalendarDates::polish() {
  return QLocale(QLocale::Polish, QLocale::Poland);
}

QDate CalendarDates::weekStart(const QDate &date) {
  return PickerDates::mondayOf(date);
}

// Day 1 is taken before the months are added, because addMonths shortens a day the target month
// lacks (31 January plus one month is 28 February). An offset of -1 from January gives December of
// the year before.
QDate CalendarDates::monthStart(const QDate &date, int offset) {
  return QDate(date.year(), date.month(), 1).addMonths(offset);
}

QDateTime CalendarDates::midnight(const QDate &date) {
  return QDateTime(date, QTime(0, 0));
}

QDateTime CalendarDates::monthRangeStart(const QDate &month) {
  return midnight(monthStart(month));
}

QDateTime CalendarDates::monthRangeEnd(const QDate &month) {
  return midnight(monthStart(month, 1));
}

CalendarDates::Grid CalendarDates::grid(const QDate &month) {
  const QDate first = monthStart(month);
  const QDate last = monthStart(month, 1).addDays(-1);
  Grid grid;
  grid.start = first.addDays(1 - first.dayOfWeek());
  grid.end = last.addDays(7 - last.dayOfWeek());
  // Both ends count, hence the + 1. December 2026 runs from Tuesday to Thursday, so the grid is 30
  // November to 3 January: 34 + 1 = 35 days in 5 rows.
  grid.days = int(grid.start.daysTo(grid.end)) + 1;
  grid.rows = grid.days / 7;
  return grid;
}

bool CalendarDates::isPast(const QDate &day, const QDate &today) {
  return day < today;
}

QString CalendarDates::monthTitle(const QDate &month) {
  return polish().toString(month, QStringLiteral("MMMM yyyy"));
}

QString CalendarDates::weekdayName(const QDateTime &day) {
  return polish().toString(day.date(), QStringLiteral("dddd"));
}

QString CalendarDates::longDate(const QDateTime &day) {
  return polish().toString(day.date(), QStringLiteral("d MMMM yyyy"));
}

QString CalendarDates::dayAndMonth(const QDateTime &day) {
  return polish().toString(day.date(), QStringLiteral("d MMMM"));
}

QString CalendarDates::fullDate(const QDateTime &moment) {
  return polish().toString(moment.date(), QStringLiteral("dddd, d MMMM yyyy"));
}

QString CalendarDates::clock(const QDateTime &moment) {
  return polish().toString(moment.time(), QStringLiteral("HH:mm"));
}

QString CalendarDates::stamp(const QDateTime &moment) {
  return polish().toString(moment, QStringLiteral("dd.MM.yyyy HH:mm"));
}

qint64 CalendarDates::durationMinutes(const QDateTime &start, const QDateTime &end) {
  return start.secsTo(end) / 60;
}

QString CalendarDates::bookingCount(int count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" zajęcia") : QStringLiteral(" zajęć"));
}

bool CalendarDates::isToday(const QDateTime &day) {
  return day.date() == QDate::currentDate();
}

int CalendarDates::dayOfMonth(const QDateTime &day) {
  return day.date().day();
}

} // namespace vantrel

#include "moc_calendar_dates.cpp"
