// A client's weekly bookings (what follows one of them) and the rows of the
// phone's calendar file.

#include "database/calendar_file_rows.h"
#include "database/calendar_store.h"
#include "database/database_tasks.h"

#include <QDateTime>

namespace vantrel {

namespace {
const QString accepted = QStringLiteral("accepted");
}

// Lists the client's later accepted bookings on the same weekday at the same time. For a booking
// on Monday at 10:00, later Mondays at 10:00 are kept, while Monday 11:00 and Tuesday 10:00 are
// not. A skipped week does not end the series, since the distance between bookings is not checked.
QueryStream<QList<Booking>> CalendarStore::watchFollowingBookings(const QString &bookingId) {
  return m_database.watch<QList<Booking>>(
      QStringLiteral("watchFollowingBookings:") + bookingId, {schema::bookings.sqlName()},
      [bookingId](Session &s) {
        const std::optional<Booking> booking = s.selectSingle<Booking>(
            selectFrom(schema::bookings, QStringLiteral("\"id\" = ?")), {bookingId});
        if (!booking)
          return QList<Booking>();
        // Weekday and time of day are the local wall clock's, as the calendar
        // shows them, so a series keeps its hour across a change of clocks.
        const QDateTime start = booking->startTime();
        // The comparison is strict, so the booking itself is not part of the result.
        const QList<Booking> later = s.select<Booking>(
            selectFrom(schema::bookings,
                       QStringLiteral("\"client_id\" = ? AND \"status\" = ? AND \"start_time\" > ? "
                                      "ORDER BY \"start_time\", \"id\"")),
            {booking->clientId(), accepted, codec::encode(start)});
        QList<Booking> same;
        for (const Booking &row : later)
          if (row.startTime().date().dayOfWeek() == start.date().dayOfWeek() &&
              row.startTime().time() == start.time())
            same.append(row);
        return same;
      });
}

QFuture<int> CalendarStore::cancelAcceptedBookings(const QStringList &ids) {
  // The time is taken once, before the task is posted, so all rows cancelled by one call carry the
  // same updated_at.
  const BookingsCompanion change{.status = QStringLiteral("cancelled"),
                                 .updatedAt = m_database.now()};
  return m_database.run<int>([ids, change](Session &s) {
    int cancelled = 0;
    s.transaction([&] {
      // Only bookings still accepted are changed and counted: of three ids with one already
      // completed, two are cancelled and the result is 2.
      for (const QString &id : ids)
        cancelled +=
            s.update(change, QStringLiteral("\"id\" = ? AND \"status\" = ?"), {id, accepted});
    });
    return cancelled;
  });
}

namespace {
CalendarFileRows readCalendarFileRows(Session &s, const QVariant &from) {
  // Both placeholders take the same moment. With 1 March, a booking for 10 March cancelled on 5
  // March is listed, but one cancelled on 20 February is not. A cancelled or rejected row without
  // updated_at is listed too.
  const QString listed =
      QStringLiteral("\"start_time\" >= ? AND (\"status\" IN ('accepted', 'completed') OR "
                     "(\"status\" IN ('cancelled', 'rejected') AND "
                     "(\"updated_at\" IS NULL OR \"updated_at\" >= ?)))");
  CalendarFileRows rows;
  rows.bookings = s.select<Booking>(
      selectFrom(schema::bookings, listed + QStringLiteral(" ORDER BY \"start_time\", \"id\"")),
      {from, from});
  // The same condition picks the clients, so it needs both values bound again; gyms and slot types
  // are read whole.
  rows.clients = s.select<Client>(
      selectFrom(schema::clients,
                 QStringLiteral("\"id\" IN (SELECT \"client_id\" FROM \"bookings\" WHERE ") +
                     listed + QLatin1Char(')')),
      {from, from});
  rows.gyms = s.select<Gym>(selectFrom(schema::gyms));
  rows.slotTypes = s.select<SlotType>(selectFrom(schema::slotTypes));
  return rows;
}
} // namespace

QueryStream<CalendarFileRows> CalendarStore::watchCalendarFileRows(const QDateTime &since) {
  const QVariant from = codec::encode(since);
  // The moment is part of the key, so only callers with an equal `since` share a watch. The tables
  // must cover everything readCalendarFileRows() reads, or a write to one left out would not cause
  // a re-run.
  return m_database.watch<CalendarFileRows>(
      QStringLiteral("watchCalendarFileRows:%1").arg(from.toString()),
      {schema::bookings.sqlName(), schema::clients.sqlName(), schema::gyms.sqlName(),
       schema::slotTypes.sqlName()},
      [from](Session &s) { return readCalendarFileRows(s, from); });
}

QFuture<CalendarFileRows> CalendarStore::getCalendarFileRows(const QDateTime &since) {
  const QVariant from = codec::encode(since);
  return m_database.run<CalendarFileRows>(
      [from](Session &s) { return readCalendarFileRows(s, from); });
}

} // namespace vantrel
