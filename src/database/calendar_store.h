#pragma once

#include "database/query_stream.h"
#include "database/rows_fwd.h"
#include "database/setup_usage.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QDateTime;

namespace vantrel {

class CoachDatabase;
struct CalendarFileRows;

// The calendar's tables: gyms, work schedules, slot types, bookings and
// blocked slots, on the store's one worker (coach_database.h). A handle: make
// one where it is used.
class CalendarStore {
public:
  explicit CalendarStore(CoachDatabase &database)
      : m_database(database) {}

  // ---- Gyms --------------------------------------------------------------
  QueryStream<QList<Gym>> watchAllGyms();
  QueryStream<QList<Gym>> watchActiveGyms();
  QFuture<std::optional<Gym>> getGym(const QString &id);
  QFuture<void> insertGym(const GymsCompanion &gym);
  // Full-row replacement; false when no gym has that id (nothing inserted).
  QFuture<bool> updateGym(const GymsCompanion &gym);

  // ---- Work schedules ----------------------------------------------------
  QFuture<QList<WorkSchedule>> getAllWorkSchedules();
  QueryStream<QList<WorkSchedule>> watchAllWorkSchedules();
  QFuture<void> insertWorkSchedule(const WorkSchedulesCompanion &schedule);
  // Insert, or write the present slots into the row with the same id.
  QFuture<void> upsertWorkSchedule(const WorkSchedulesCompanion &schedule);
  // schedule_1 … schedule_7 (08:00–20:00, Mon–Fri working) when the table is empty.
  QFuture<void> initializeDefaultWorkSchedule();

  // ---- Slot types --------------------------------------------------------
  QFuture<QList<SlotType>> getAllSlotTypes();
  QueryStream<QList<SlotType>> watchAllSlotTypes();
  QFuture<std::optional<SlotType>> getSlotType(const QString &id);
  QFuture<void> insertSlotType(const SlotTypesCompanion &slotType);
  QFuture<bool> updateSlotType(const SlotTypesCompanion &slotType);
  // "slot_default_60" when the table is empty.
  QFuture<void> initializeDefaultSlotTypes();

  // ---- Bookings ----------------------------------------------------------
  // start_time >= start and start_time < end, every status, no order.
  QueryStream<QList<Booking>> watchBookingsInRange(const QDateTime &start, const QDateTime &end);
  QFuture<std::optional<Booking>> getBooking(const QString &id);
  QFuture<int> getPendingBookingsCount();
  // Decisions: status, updated_at = now, and (accept/reject) the note when one
  // is given. Complete with the number of rows changed (0 for an unknown id).
  QFuture<int> acceptBooking(const QString &id, const std::optional<QString> &coachNote = {});
  QFuture<int> rejectBooking(const QString &id, const std::optional<QString> &coachNote = {});
  QFuture<int> completeBooking(const QString &id);
  QFuture<int> cancelBooking(const QString &id);
  // Inserts every row in one transaction: all of them or, when one fails, none.
  // Completes with the number of rows written (coach_bookings.cpp).
  QFuture<int> insertBookings(const QList<BookingsCompanion> &rows);

  // ---- Blocked slots -----------------------------------------------------
  QueryStream<QList<BlockedSlot>> watchAllBlockedSlots();
  QFuture<void> insertBlockedSlot(const BlockedSlotsCompanion &slot);
  // Inserts every row in one transaction: all of them or, when one fails, none.
  // Completes with the number of rows written (blocked_slot_days.cpp).
  QFuture<int> insertBlockedSlots(const QList<BlockedSlotsCompanion> &rows);

  // ---- A client's weekly bookings and the phone's calendar file -----------
  // The accepted bookings of the booking's client that start after it on
  // the same weekday at the same time of day (local time), earliest first;
  // none for an unknown id. Live.
  QueryStream<QList<Booking>> watchFollowingBookings(const QString &bookingId);
  // Cancels (status, updated_at = now) those of the ids still accepted, in
  // one transaction; completes with the number cancelled.
  QFuture<int> cancelAcceptedBookings(const QStringList &ids);
  // The calendar file's rows: accepted and completed bookings starting at
  // `since` or later, and cancelled or rejected ones starting then or later
  // that were decided at `since` or later; with their clients, every gym and
  // every slot type. Live, also after changes to clients, gyms and slot types.
  QueryStream<CalendarFileRows> watchCalendarFileRows(const QDateTime &since);
  QFuture<CalendarFileRows> getCalendarFileRows(const QDateTime &since);

  // ---- Corrections (setup_removal.cpp) ------------------------------------
  // Deletes the blocked slots in one transaction: all of them or none.
  // Completes with the number of rows deleted (an unknown id deletes nothing).
  QFuture<int> deleteBlockedSlots(const QStringList &ids);
  // The gym's name, address and colour (none: the stored one stays) written
  // as a full-row replacement that keeps its is_active, created_at and
  // supabase_id; read and written in one step, so nothing written between
  // is lost. False for an unknown id.
  QFuture<bool> editGym(const QString &id, const QString &name, const QString &address,
                        const std::optional<QString> &color);
  QFuture<SetupUsage> gymUsage(const QString &id);
  QFuture<SetupUsage> slotTypeUsage(const QString &id);
  // Count and delete in one transaction: the row goes only while nothing
  // refers to it (`removed`); otherwise it stays and the counts say why.
  QFuture<SetupUsage> removeGymIfUnused(const QString &id);
  QFuture<SetupUsage> removeSlotTypeIfUnused(const QString &id);

private:
  QFuture<int> decideBooking(const QString &id, const QString &status,
                             const std::optional<QString> &coachNote);

  CoachDatabase &m_database;
};

} // namespace vantrel
