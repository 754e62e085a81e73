/*
 * Builds the month grid's cells by joining a run of dates with the bookings a live provider gives
 * for the month. setSelectedWeek sets the month and its date range, follows that month's provider
 * and fills the rows; later changes of the provider go through rebuildBookings, which regroups by
 * day and sets the rows again. m_start, m_days and m_byDay must describe the same month whenever
 * cellsNow runs. The cursor is a date rather than a row, so it survives a change of grid.
 */
#include "features/calendar/month/month_grid_model.h"

#include "core/providers/stream_value.h"
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/calendar_reading.h"

#include <QColor>

namespace vantrel {

MonthGridModel::MonthGridModel(QObject *parent)
    : RecordListModel<MonthCell>(
          QByteArrayLiteral("cell"),
          [](const MonthCell &cell) { return cell.date.date().toString(Qt::ISODate); }, parent) {}

QDate MonthGridModel::today() const {
  return m_today.isValid() ? m_today : QDate::currentDate();
}

void MonthGridModel::setToday(const QDate &today) {
  m_today = today;
  setRows(cellsNow());
}

QList<MonthCell> MonthGridModel::cellsNow() const {
  QList<MonthCell> cells;
  cells.reserve(m_days);
  // Read once, so the cells agree on today even if midnight passes during the loop.
  const QDate now = today();
  for (int i = 0; i < m_days; ++i) {
    const QDate date = m_start.addDays(i);
    const QList<Booking> bookings = m_byDay.value(date);
    MonthCell cell;
    cell.date = CalendarDates::midnight(date);
    cell.dayNumber = date.day();
    // False for the neighbouring months' days that fill up the first and last weeks.
    cell.inMonth = date.month() == m_month.month() && date.year() == m_month.year();
    cell.isToday = date == now;
    cell.isPast = CalendarDates::isPast(date, now);
    for (qsizetype b = 0; b < bookings.size() && b < maxDots; ++b)
      cell.dotColors.append(booking_status::dotColor(bookings[b].status()));
    // Five bookings give three dots and "+2"; exactly three give no text.
    cell.moreText = bookings.size() > maxDots
                        ? QStringLiteral("+") + QString::number(bookings.size() - maxDots)
                        : QString();
    cell.bookingCount = int(bookings.size());
    QList<QString> statuses;
    for (const Booking &booking : bookings)
      statuses.append(booking.status());
    cell.spokenName = calendar_reading::dayCell(date, statuses);
    cells.append(cell);
  }
  return cells;
}

void MonthGridModel::setSelectedWeek(const QDateTime &selectedWeek) {
  const QDate month = CalendarDates::monthStart(selectedWeek.date());
  const bool sameMonth = month == m_month;
  m_selectedWeek = selectedWeek;
  // Another moment of the same month is stored without rebuilding anything; an invalid one leaves
  // the shown month and cursor as they were.
  if (sameMonth || !month.isValid())
    return;
  const CalendarDates::Grid grid = CalendarDates::grid(month);
  m_month = month;
  m_start = grid.start;
  m_days = grid.days;
  m_byDay.clear();
  // The month, start and day count are set before this, because the callback builds cells from
  // them.
  m_stream.follow(CalendarProviders::instance()->monthBookings(month), this,
                  [this] { rebuildBookings(); });
  m_stream.get()->ensure();
  // Takes what the provider has at this point; with no value yet the cells are shown without
  // bookings until the callback runs.
  m_byDay = collectBookings();
  setRows(cellsNow());
  // The cursor keeps a day the keys moved it to; otherwise it starts on
  // today, or on the selected day when today lies in another month.
  if (!inMonth(m_cursor))
    m_cursor = inMonth(today()) ? today() : selectedWeek.date();
  emit monthChanged();
  emit bookingsChanged();
  emit cursorChanged();
}

QHash<QDate, QList<Booking>> MonthGridModel::collectBookings() const {
  QHash<QDate, QList<Booking>> byDay;
  const ProviderValue *stream = m_stream.get();
  if (stream && stream->hasValue()) {
    const auto bookings = stream->value().value<QList<Booking>>();
    // Grouped by local date: a start at 23:30 UTC belongs to the next day's cell in a zone two
    // hours ahead. Within a day the list's order is kept, which decides whose colours become dots.
    for (const Booking &booking : bookings)
      byDay[booking.startTime().toLocalTime().date()].append(booking);
  }
  return byDay;
}

void MonthGridModel::rebuildBookings() {
  m_byDay = collectBookings();
  setRows(cellsNow());
  emit bookingsChanged();
}

QString MonthGridModel::title() const {
  return CalendarDates::monthTitle(m_month);
}

QVariant MonthGridModel::bookingsAt(int row) const {
  if (row < 0 || row >= m_days)
    return QVariant::fromValue(QList<Booking>());
  return QVariant::fromValue(m_byDay.value(m_start.addDays(row)));
}

bool MonthGridModel::inMonth(const QDate &day) const {
  return day.isValid() && CalendarDates::monthStart(day) == m_month;
}

QDateTime MonthGridModel::cursor() const {
  return m_cursor.isValid() ? CalendarDates::midnight(m_cursor) : QDateTime();
}

int MonthGridModel::cursorIndex() const {
  // Days from the grid's first date: with a start on 29 April, 1 May is index 2. Gives -1 before a
  // cursor or month is set.
  return m_cursor.isValid() && m_start.isValid() ? int(m_start.daysTo(m_cursor)) : -1;
}

void MonthGridModel::setCursorDay(const QDate &day) {
  if (day == m_cursor)
    return;
  m_cursor = day;
  emit cursorChanged();
}

void MonthGridModel::moveCursor(PickerDates::DayMove move) {
  if (!m_cursor.isValid())
    return;
  // The grid has no end: the picker's range rule is given the widest range.
  const QDate moved =
      PickerDates::movedDay(m_cursor, move, today(), QDate(1, 1, 1), QDate(9999, 12, 31));
  // Set before the month changes, so that setSelectedWeek finds the cursor inside the new month
  // and keeps it instead of moving it to today.
  setCursorDay(moved);
  if (inMonth(moved))
    return;
  const QDateTime first = CalendarDates::midnight(CalendarDates::monthStart(moved));
  CalendarProviders::instance()->selectedWeekProvider()->setValue(first);
  // Also when nothing binds the two (a model of its own).
  setSelectedWeek(first);
}

void MonthGridModel::placeCursor(int row) {
  if (row >= 0 && row < m_days && inMonth(m_start.addDays(row)))
    setCursorDay(m_start.addDays(row));
}

} // namespace vantrel

#include "moc_month_grid_model.cpp"
