/*
 * Lays a month out as a run of consecutive days and hangs the month's bookings on them.
 * setSelectedWeek picks the month, resets the rows and follows that month's booking stream; each
 * report from the stream then passes through rebuildBookings, which regroups the list by day. data
 * derives its answers from m_start plus the row number and from the m_byDay lookup, so these two
 * must describe the same month.
 */
#include "features/calendar/month_grid_model.h"

#include "core/providers/stream_value.h"
#include "features/calendar/booking_status.h"
#include "features/calendar/calendar_dates.h"
#include "features/calendar/calendar_providers.h"

#include <QColor>

namespace vantrel {

MonthGridModel::MonthGridModel(QObject *parent)
    : QAbstractListModel(parent) {}

int MonthGridModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_days;
}

QHash<int, QByteArray> MonthGridModel::roleNames() const {
  return {{DateRole, "date"},         {DayNumberRole, "dayNumber"},
          {InMonthRole, "inMonth"},   {IsTodayRole, "isToday"},
          {IsPastRole, "isPast"},     {DotColorsRole, "dotColors"},
          {MoreTextRole, "moreText"}, {BookingCountRole, "bookingCount"}};
}

QDate MonthGridModel::today() const {
  return m_today.isValid() ? m_today : QDate::currentDate();
}

void MonthGridModel::setToday(const QDate &today) {
  m_today = today;
  // An empty grid has no last cell to name, so nothing is announced before a month is set.
  if (m_days > 0)
    emit dataChanged(index(0), index(m_days - 1), {IsTodayRole, IsPastRole});
}

QVariant MonthGridModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const QDate date = m_start.addDays(index.row());
  switch (role) {
  case DateRole:
    return CalendarDates::midnight(date);
  case DayNumberRole:
    return date.day();
  case InMonthRole:
    return date.month() == m_month.month() && date.year() == m_month.year();
  case IsTodayRole:
    return date == today();
  case IsPastRole:
    return CalendarDates::isPast(date, today());
  case DotColorsRole: {
    QList<QColor> colors;
    const QList<Booking> bookings = m_byDay.value(date);
    // Dots follow the order of the day's list and stop at maxDots.
    for (qsizetype i = 0; i < bookings.size() && i < maxDots; ++i)
      colors.append(booking_status::dotColor(bookings[i].status()));
    return QVariant::fromValue(colors);
  }
  case MoreTextRole: {
    const qsizetype count = m_byDay.value(date).size();
    // Five bookings show three dots and "+2"; exactly three show no text.
    return count > maxDots ? QStringLiteral("+") + QString::number(count - maxDots) : QString();
  }
  case BookingCountRole:
    return int(m_byDay.value(date).size());
  default:
    return {};
  }
}

void MonthGridModel::setSelectedWeek(const QDateTime &selectedWeek) {
  const QDate month = CalendarDates::monthStart(selectedWeek.date());
  const bool sameMonth = month == m_month;
  m_selectedWeek = selectedWeek;
  // Moving within the shown month keeps the rows and the stream, and an invalid date leaves the
  // last month standing.
  if (sameMonth || !month.isValid())
    return;
  const CalendarDates::Grid grid = CalendarDates::grid(month);
  beginResetModel();
  m_month = month;
  m_start = grid.start;
  m_days = grid.days;
  m_byDay.clear();
  m_stream.follow(CalendarProviders::instance()->monthBookings(month), this,
                  [this] { rebuildBookings(); });
  m_stream.get()->ensure();
  // Bookings the stream already has go in with the reset; otherwise the cells start empty and
  // rebuildBookings fills them.
  m_byDay = collectBookings();
  endResetModel();
  emit monthChanged();
  emit bookingsChanged();
}

QHash<QDate, QList<Booking>> MonthGridModel::collectBookings() const {
  QHash<QDate, QList<Booking>> byDay;
  const ProviderValue *stream = m_stream.get();
  if (stream && stream->hasValue()) {
    const auto bookings = stream->value().value<QList<Booking>>();
    // The key is the local date of the start, so a booking running past midnight counts on its
    // first day alone. One hour ahead of UTC, a start at 23:30 UTC on the 4th lands on the 5th.
    for (const Booking &booking : bookings)
      byDay[booking.startTime().toLocalTime().date()].append(booking);
  }
  return byDay;
}

void MonthGridModel::rebuildBookings() {
  m_byDay = collectBookings();
  if (m_days > 0)
    emit dataChanged(index(0), index(m_days - 1), {DotColorsRole, MoreTextRole, BookingCountRole});
  emit bookingsChanged();
}

QString MonthGridModel::title() const {
  return CalendarDates::monthTitle(m_month);
}

QVariant MonthGridModel::bookingsAt(int row) const {
  // A row off the grid still gets a list of Booking, the type DayBookingsModel::setBookings
  // unpacks.
  if (row < 0 || row >= m_days)
    return QVariant::fromValue(QList<Booking>());
  return QVariant::fromValue(m_byDay.value(m_start.addDays(row)));
}

} // namespace vantrel
