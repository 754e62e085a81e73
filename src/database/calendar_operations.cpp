// Operations on the calendar tables: gyms, work schedules, slot types,
// bookings and blocked slots.

#include "core/theme/colors.h"
#include "database/calendar_store.h"
#include "database/database_tasks.h"

namespace vantrel {

namespace {
// Shared condition for finding a row by its id; the value is bound to the placeholder by each
// caller, so ids are never spliced into the SQL text.
const QString byId = QStringLiteral("\"id\" = ?");
}

// ---- Gyms -------------------------------------------------------------------

QueryStream<QList<Gym>> CalendarStore::watchAllGyms() {
  return m_database.watch<QList<Gym>>(
      QStringLiteral("watchAllGyms"), {schema::gyms.sqlName()},
      [](Session &s) { return s.select<Gym>(selectFrom(schema::gyms)); });
}

QueryStream<QList<Gym>> CalendarStore::watchActiveGyms() {
  return m_database.watch<QList<Gym>>(
      QStringLiteral("watchActiveGyms"), {schema::gyms.sqlName()}, [](Session &s) {
        // SQLite has no boolean type of its own, so the flag is compared with the integer 1.
        return s.select<Gym>(selectFrom(schema::gyms, QStringLiteral("\"is_active\" = 1")));
      });
}

QFuture<std::optional<Gym>> CalendarStore::getGym(const QString &id) {
  // The id is captured by value: the task runs later on the worker, when the caller's string
  // behind the reference may be gone. The other tasks here copy their arguments for the same
  // reason.
  return m_database.run<std::optional<Gym>>(
      [id](Session &s) { return s.selectSingle<Gym>(selectFrom(schema::gyms, byId), {id}); });
}

QFuture<void> CalendarStore::insertGym(const GymsCompanion &gym) {
  return m_database.run<void>([gym](Session &s) { s.insert(gym); });
}

QFuture<bool> CalendarStore::updateGym(const GymsCompanion &gym) {
  return m_database.run<bool>([gym](Session &s) { return s.replace(gym); });
}

// ---- Work schedules ---------------------------------------------------------

QFuture<QList<WorkSchedule>> CalendarStore::getAllWorkSchedules() {
  return m_database.run<QList<WorkSchedule>>(
      [](Session &s) { return s.select<WorkSchedule>(selectFrom(schema::workSchedules)); });
}

QueryStream<QList<WorkSchedule>> CalendarStore::watchAllWorkSchedules() {
  // The name identifies the query and the list beside it holds the table it reads. A query changed
  // to read a further table needs that table listed too.
  return m_database.watch<QList<WorkSchedule>>(
      QStringLiteral("watchAllWorkSchedules"), {schema::workSchedules.sqlName()},
      [](Session &s) { return s.select<WorkSchedule>(selectFrom(schema::workSchedules)); });
}

QFuture<void> CalendarStore::insertWorkSchedule(const WorkSchedulesCompanion &schedule) {
  return m_database.run<void>([schedule](Session &s) { s.insert(schedule); });
}

QFuture<void> CalendarStore::upsertWorkSchedule(const WorkSchedulesCompanion &schedule) {
  return m_database.run<void>([schedule](Session &s) { s.insertOrUpdate(schedule); });
}

QFuture<void> CalendarStore::initializeDefaultWorkSchedule() {
  // The emptiness check and the inserts belong to one task on the single worker, so a second call
  // queued behind the first finds the rows and does nothing. One existing row is enough to stop
  // the seeding: a missing day is not filled in.
  return m_database.run<void>([](Session &s) {
    if (!s.select<WorkSchedule>(selectFrom(schema::workSchedules)).isEmpty())
      return;
    // Days run from 1 for Monday to 7 for Sunday, so `day <= 5` marks 1 to 5 as working. Days 6
    // and 7 still get a row with the same hours, only flagged as not worked.
    for (int day = 1; day <= 7; ++day) {
      s.insert(WorkSchedulesCompanion{
          .id = QStringLiteral("schedule_%1").arg(day),
          .dayOfWeek = qint64(day),
          .startTime = QStringLiteral("08:00"),
          .endTime = QStringLiteral("20:00"),
          .isWorkDay = day <= 5,
          .gymId = std::optional<QString>(),
          .supabaseId = std::optional<QString>(),
      });
    }
  });
}

// ---- Slot types -------------------------------------------------------------

QFuture<QList<SlotType>> CalendarStore::getAllSlotTypes() {
  return m_database.run<QList<SlotType>>(
      [](Session &s) { return s.select<SlotType>(selectFrom(schema::slotTypes)); });
}

QueryStream<QList<SlotType>> CalendarStore::watchAllSlotTypes() {
  return m_database.watch<QList<SlotType>>(
      QStringLiteral("watchAllSlotTypes"), {schema::slotTypes.sqlName()},
      [](Session &s) { return s.select<SlotType>(selectFrom(schema::slotTypes)); });
}

QFuture<std::optional<SlotType>> CalendarStore::getSlotType(const QString &id) {
  return m_database.run<std::optional<SlotType>>([id](Session &s) {
    return s.selectSingle<SlotType>(selectFrom(schema::slotTypes, byId), {id});
  });
}

QFuture<void> CalendarStore::insertSlotType(const SlotTypesCompanion &slotType) {
  return m_database.run<void>([slotType](Session &s) { s.insert(slotType); });
}

QFuture<bool> CalendarStore::updateSlotType(const SlotTypesCompanion &slotType) {
  // Replaces the full row as updateGym does, so the form has to carry the columns that should
  // survive, not just the edited ones.
  return m_database.run<bool>([slotType](Session &s) { return s.replace(slotType); });
}

QFuture<void> CalendarStore::initializeDefaultSlotTypes() {
  return m_database.run<void>([](Session &s) {
    // Any slot type at all, under whatever id, counts as set up; the default is added only to an
    // empty table.
    if (!s.select<SlotType>(selectFrom(schema::slotTypes)).isEmpty())
      return;
    s.insert(SlotTypesCompanion{
        .id = QStringLiteral("slot_default_60"),
        .name = QStringLiteral("Trening personalny"),
        .durationMinutes = qint64(60),
        .breakAfterMinutes = qint64(15),
        .color = std::optional<QString>(colors::hexName(colors::successGreen)),
        .isActive = true,
    });
  });
}

// ---- Bookings ---------------------------------------------------------------

QueryStream<QList<Booking>> CalendarStore::watchBookingsInRange(const QDateTime &start,
                                                                const QDateTime &end) {
  // The bounds are encoded once, before the query is registered, so the name and the bound
  // parameters come from the same values and match the form they are compared with in SQL.
  const QVariant from = codec::encode(start);
  const QVariant to = codec::encode(end);
  // Both bounds are part of the name, which keeps the queries for two different ranges apart.
  return m_database.watch<QList<Booking>>(
      QStringLiteral("watchBookingsInRange:%1:%2").arg(from.toString(), to.toString()),
      {schema::bookings.sqlName()}, [from, to](Session &s) {
        // Only the start is tested, and the upper bound is exclusive. For 10:00 to 12:00, a
        // booking starting at 10:00 is returned; one starting at 12:00 is not, nor is one that
        // began at 09:30 and is still running at 10:00. Adjacent ranges therefore never return the
        // same booking twice.
        return s.select<Booking>(
            selectFrom(schema::bookings,
                       QStringLiteral("\"start_time\" >= ? AND \"start_time\" < ?")),
            {from, to});
      });
}

QFuture<std::optional<Booking>> CalendarStore::getBooking(const QString &id) {
  return m_database.run<std::optional<Booking>>([id](Session &s) {
    return s.selectSingle<Booking>(selectFrom(schema::bookings, byId), {id});
  });
}

QFuture<int> CalendarStore::getPendingBookingsCount() {
  return m_database.run<int>([](Session &s) {
    // Counted by SQLite without loading rows, over all dates, so pending bookings whose time has
    // passed are included.
    return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"bookings\" WHERE \"status\" = ?"),
                   {QStringLiteral("pending")});
  });
}

QFuture<int> CalendarStore::decideBooking(const QString &id, const QString &status,
                                          const std::optional<QString> &coachNote) {
  // The time is taken when the decision is made, not when the worker reaches the task. Only the
  // fields set here are written. The booking's present status is not consulted, so the latest
  // decision replaces whatever stood before.
  BookingsCompanion change{.status = status, .updatedAt = m_database.now()};
  // A later decision without a note keeps the earlier one.
  if (coachNote)
    change.coachNote = coachNote;
  // With a note "Bring shoes" given on acceptance, a later completion changes status and
  // updated_at and leaves that note in place. A note that is given but empty still counts as one
  // and overwrites the old text.
  return m_database.run<int>([id, change](Session &s) { return s.update(change, byId, {id}); });
}

QFuture<int> CalendarStore::acceptBooking(const QString &id,
                                          const std::optional<QString> &coachNote) {
  return decideBooking(id, QStringLiteral("accepted"), coachNote);
}

QFuture<int> CalendarStore::rejectBooking(const QString &id,
                                          const std::optional<QString> &coachNote) {
  return decideBooking(id, QStringLiteral("rejected"), coachNote);
}

QFuture<int> CalendarStore::completeBooking(const QString &id) {
  return decideBooking(id, QStringLiteral("completed"), std::nullopt);
}

QFuture<int> CalendarStore::cancelBooking(const QString &id) {
  return decideBooking(id, QStringLiteral("cancelled"), std::nullopt);
}

// ---- Blocked slots ----------------------------------------------------------

QueryStream<QList<BlockedSlot>> CalendarStore::watchAllBlockedSlots() {
  // Returns past blocks as well as coming ones and asks for no order, so a caller that needs a
  // period or a sequence has to filter and sort.
  return m_database.watch<QList<BlockedSlot>>(
      QStringLiteral("watchAllBlockedSlots"), {schema::blockedSlots.sqlName()},
      [](Session &s) { return s.select<BlockedSlot>(selectFrom(schema::blockedSlots)); });
}

QFuture<void> CalendarStore::insertBlockedSlot(const BlockedSlotsCompanion &slot) {
  return m_database.run<void>([slot](Session &s) { s.insert(slot); });
}

} // namespace vantrel
