#include "features/calendar/month/month_grid_model.h"

#include "core/providers/stream_value.h"
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"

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
  const QDate now = today();
  for (int i = 0; i < m_days; ++i) {
    const QDate date = m_start.addDays(i);
    const QList<Booking> bookings = m_byDay.value(date);
    MonthCell cell;
    cell.date = CalendarDates::midnight(date);
    cell.dayNumber = date.day();
    cell.inMonth = date.month() == m_month.month() && date.year() == m_month.year();
    cell.isToday = date == now;
    cell.isPast = CalendarDates::isPast(date, now);
    for (qsizetype b = 0; b < bookings.size() && b < maxDots; ++b)
      cell.dotColors.append(booking_status::dotColor(bookings[b].status()));
    cell.moreText = bookings.size() > maxDots
                        ? QStringLiteral("+") + QString::number(bookings.size() - maxDots)
                        : QString();
    cell.bookingCount = int(bookings.size());
    cells.append(cell);
  }
  return cells;
}

void MonthGridModel::setSelectedWeek(const QDateTime &selectedWeek) {
  const QDate month = CalendarDates::monthStart(selectedWeek.date());
  const bool sameMonth = month == m_month;
  m_selectedWeek = selectedWeek;
  if (sameMonth || !month.isValid())
    return;
  const CalendarDates::Grid grid = CalendarDates::grid(month);
  m_month = month;
  m_start = grid.start;
  m_days = grid.days;
  m_byDay.clear();
  m_stream.follow(CalendarProviders::instance()->monthBookings(month), this,
                  [this] { rebuildBookings(); });
  m_stream.get()->ensure();
  m_byDay = collectBookings();
  setRows(cellsNow());
  emit monthChanged();
  emit bookingsChanged();
}

QHash<QDate, QList<Booking>> MonthGridModel::collectBookings() const {
  QHash<QDate, QList<Booking>> byDay;
  const ProviderValue *stream = m_stream.get();
  if (stream && stream->hasValue()) {
    const auto bookings = stream->value().value<QList<Booking>>();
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

} // namespace vantrel

#include "moc_month_grid_model.cpp"
