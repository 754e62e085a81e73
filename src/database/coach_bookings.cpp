/*
 * Builds the row of a booking made by the coach and inserts a list of such rows on the store's
 * worker, in one transaction, so a failing row leaves none of them behind.
 */
#include "database/coach_bookings.h"

#include "database/calendar_store.h"
#include "database/database_tasks.h"

namespace vantrel {

BookingsCompanion coachBookingRow(const QString &id, const CoachBooking &booking,
                                  const QDateTime &createdAt) {
  BookingsCompanion row;
  row.id = id;
  row.clientId = booking.clientId;
  row.gymId = booking.gymId;
  row.slotTypeId = booking.slotTypeId;
  row.startTime = booking.start;
  row.endTime = booking.end;
  row.status = QStringLiteral("accepted");
  // A slot that holds an empty optional is present and writes NULL, unlike a slot left unset.
  row.clientNote = std::optional<QString>();
  row.coachNote = booking.coachNote;
  row.createdAt = createdAt;
  row.updatedAt = std::optional<QDateTime>();
  row.supabaseId = std::optional<QString>();
  return row;
}

QFuture<int> CalendarStore::insertBookings(const QList<BookingsCompanion> &rows) {
  return m_database.run<int>([rows](Session &s) {
    // An empty list completes with 0 without opening a transaction.
    if (rows.isEmpty())
      return 0;
    s.transaction([&s, &rows] {
      for (const BookingsCompanion &row : rows)
        s.insert(row);
    });
    return int(rows.size());
  });
}

} // namespace vantrel
