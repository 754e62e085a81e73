// Operations on the calendar tables: gyms, work schedules, slot types,
// bookings and blocked slots.

#include "core/theme/colors.h"
#include "database/database_tasks.h"

namespace vantrel {

namespace {
const QString byId = QStringLiteral("\"id\" = ?");
}

// ---- Gyms -------------------------------------------------------------------

QueryStream<QList<Gym>> CoachDatabase::watchAllGyms() {
  return watch<QList<Gym>>(QStringLiteral("watchAllGyms"), {gyms().sqlName()},
                           [](Session &s) { return s.select<Gym>(selectFrom(schema::gyms)); });
}

QueryStream<QList<Gym>> CoachDatabase::watchActiveGyms() {
  return watch<QList<Gym>>(QStringLiteral("watchActiveGyms"), {gyms().sqlName()}, [](Session &s) {
    return s.select<Gym>(selectFrom(schema::gyms, QStringLiteral("\"is_active\" = 1")));
  });
}

QFuture<std::optional<Gym>> CoachDatabase::getGym(const QString &id) {
  return run<std::optional<Gym>>(
      [id](Session &s) { return s.selectSingle<Gym>(selectFrom(schema::gyms, byId), {id}); });
}

QFuture<void> CoachDatabase::insertGym(const GymsCompanion &gym) {
  return run<void>([gym](Session &s) { s.insert(gym); });
}

QFuture<bool> CoachDatabase::updateGym(const GymsCompanion &gym) {
  return run<bool>([gym](Session &s) { return s.replace(gym); });
}

// ---- Work schedules ---------------------------------------------------------

QFuture<QList<WorkSchedule>> CoachDatabase::getAllWorkSchedules() {
  return run<QList<WorkSchedule>>(
      [](Session &s) { return s.select<WorkSchedule>(selectFrom(schema::workSchedules)); });
}

QueryStream<QList<WorkSchedule>> CoachDatabase::watchAllWorkSchedules() {
  return watch<QList<WorkSchedule>>(
      QStringLiteral("watchAllWorkSchedules"), {workSchedules().sqlName()},
      [](Session &s) { return s.select<WorkSchedule>(selectFrom(schema::workSchedules)); });
}

QFuture<void> CoachDatabase::insertWorkSchedule(const WorkSchedulesCompanion &schedule) {
  return run<void>([schedule](Session &s) { s.insert(schedule); });
}

QFuture<void> CoachDatabase::upsertWorkSchedule(const WorkSchedulesCompanion &schedule) {
  return run<void>([schedule](Session &s) { s.insertOrUpdate(schedule); });
}

QFuture<void> CoachDatabase::initializeDefaultWorkSchedule() {
  return run<void>([](Session &s) {
    if (!s.select<WorkSchedule>(selectFrom(schema::workSchedules)).isEmpty())
      return;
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

QFuture<QList<SlotType>> CoachDatabase::getAllSlotTypes() {
  return run<QList<SlotType>>(
      [](Session &s) { return s.select<SlotType>(selectFrom(schema::slotTypes)); });
}

QueryStream<QList<SlotType>> CoachDatabase::watchAllSlotTypes() {
  return watch<QList<SlotType>>(
      QStringLiteral("watchAllSlotTypes"), {slotTypes().sqlName()},
      [](Session &s) { return s.select<SlotType>(selectFrom(schema::slotTypes)); });
}

QFuture<std::optional<SlotType>> CoachDatabase::getSlotType(const QString &id) {
  return run<std::optional<SlotType>>([id](Session &s) {
    return s.selectSingle<SlotType>(selectFrom(schema::slotTypes, byId), {id});
  });
}

QFuture<void> CoachDatabase::insertSlotType(const SlotTypesCompanion &slotType) {
  return run<void>([slotType](Session &s) { s.insert(slotType); });
}

QFuture<bool> CoachDatabase::updateSlotType(const SlotTypesCompanion &slotType) {
  return run<bool>([slotType](Session &s) { return s.replace(slotType); });
}

QFuture<void> CoachDatabase::initializeDefaultSlotTypes() {
  return run<void>([](Session &s) {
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

QueryStream<QList<Booking>> CoachDatabase::watchBookingsInRange(const QDateTime &start,
                                                                const QDateTime &end) {
  const QVariant from = codec::encode(start);
  const QVariant to = codec::encode(end);
  return watch<QList<Booking>>(
      QStringLiteral("watchBookingsInRange:%1:%2").arg(from.toString(), to.toString()),
      {bookings().sqlName()}, [from, to](Session &s) {
        return s.select<Booking>(
            selectFrom(schema::bookings,
                       QStringLiteral("\"start_time\" >= ? AND \"start_time\" < ?")),
            {from, to});
      });
}

QFuture<std::optional<Booking>> CoachDatabase::getBooking(const QString &id) {
  return run<std::optional<Booking>>([id](Session &s) {
    return s.selectSingle<Booking>(selectFrom(schema::bookings, byId), {id});
  });
}

QFuture<int> CoachDatabase::getPendingBookingsCount() {
  return run<int>([](Session &s) {
    return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"bookings\" WHERE \"status\" = ?"),
                   {QStringLiteral("pending")});
  });
}

QFuture<int> CoachDatabase::decideBooking(const QString &id, const QString &status,
                                          const std::optional<QString> &coachNote) {
  BookingsCompanion change{.status = status, .updatedAt = now()};
  // A later decision without a note keeps the earlier one.
  if (coachNote)
    change.coachNote = coachNote;
  return run<int>([id, change](Session &s) { return s.update(change, byId, {id}); });
}

QFuture<int> CoachDatabase::acceptBooking(const QString &id,
                                          const std::optional<QString> &coachNote) {
  return decideBooking(id, QStringLiteral("accepted"), coachNote);
}

QFuture<int> CoachDatabase::rejectBooking(const QString &id,
                                          const std::optional<QString> &coachNote) {
  return decideBooking(id, QStringLiteral("rejected"), coachNote);
}

QFuture<int> CoachDatabase::completeBooking(const QString &id) {
  return decideBooking(id, QStringLiteral("completed"), std::nullopt);
}

QFuture<int> CoachDatabase::cancelBooking(const QString &id) {
  return decideBooking(id, QStringLiteral("cancelled"), std::nullopt);
}

// ---- Blocked slots ----------------------------------------------------------

QueryStream<QList<BlockedSlot>> CoachDatabase::watchAllBlockedSlots() {
  return watch<QList<BlockedSlot>>(
      QStringLiteral("watchAllBlockedSlots"), {blockedSlots().sqlName()},
      [](Session &s) { return s.select<BlockedSlot>(selectFrom(schema::blockedSlots)); });
}

QFuture<void> CoachDatabase::insertBlockedSlot(const BlockedSlotsCompanion &slot) {
  return run<void>([slot](Session &s) { s.insert(slot); });
}

} // namespace vantrel
