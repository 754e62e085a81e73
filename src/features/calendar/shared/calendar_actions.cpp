/*
 * Turns each calendar change into at most one store write, building the ids, rows and fixed texts
 * it needs. The methods make a short-lived CalendarStore over the shared database and return a
 * future without a value. Most pass straight to the store, but toggleActive first reads the gym
 * and chains the write to that read.
 */
#include "features/calendar/shared/calendar_actions.h"

#include "database/calendar_store.h"
#include "database/coach_database.h"

#include <QDateTime>

namespace vantrel {
namespace {
template <class T> QFuture<void> done(QFuture<T> future) {
  // The continuation is skipped when the source future failed, so the error passes on to the
  // returned future and only the value is dropped.
  return future.then([](const T &) {});
}
} // namespace

QString timestampId(const QString &prefix) {
  return prefix + QString::number(QDateTime::currentMSecsSinceEpoch());
}

QFuture<void> BookingActions::accept(const QString &bookingId,
                                     const std::optional<QString> &coachNote) {
  // The store object is gone at the end of this statement, so the pending write must not depend on
  // it.
  return done(CalendarStore(m_database).acceptBooking(bookingId, coachNote));
}

QFuture<void> BookingActions::reject(const QString &bookingId,
                                     const std::optional<QString> &coachNote) {
  return done(CalendarStore(m_database).rejectBooking(bookingId, coachNote));
}

QFuture<void> BookingActions::complete(const QString &bookingId) {
  return done(CalendarStore(m_database).completeBooking(bookingId));
}

QFuture<void> BookingActions::cancel(const QString &bookingId) {
  return done(CalendarStore(m_database).cancelBooking(bookingId));
}

QFuture<void> BlockedSlotActions::add(const QDateTime &start, const QDateTime &end) {
  BlockedSlotsCompanion slot =
      BlockedSlotsCompanion::insert(timestampId(QStringLiteral("block_")), start, end,
                                    std::optional<QString>(QStringLiteral("Dzień wolny")));
  slot.gymId = std::optional<QString>();
  return CalendarStore(m_database).insertBlockedSlot(slot);
}

QFuture<void> GymActions::add(const QString &name, const QString &address, const QString &color) {
  // isActive and createdAt are not named here, so they keep the companion's default state.
  return CalendarStore(m_database)
      .insertGym(GymsCompanion{
          .id = timestampId(QStringLiteral("gym_")),
          .name = name,
          .address = std::optional<QString>(address),
          .color = std::optional<QString>(color),
      });
}

// The continuation itself returns a future, so the nested result is unwrapped into one that ends
// with the write and carries a failure of either step.
QFuture<void> GymActions::toggleActive(const QString &gymId, bool isActive) {
  // The continuation captures this pointer instead of `this`, because the action object may be a
  // temporary that is gone when the read ends. The database has to outlive the whole chain.
  CoachDatabase *database = &m_database;
  // Continued on the database's own thread, where its operations are issued.
  return CalendarStore(m_database)
      .getGym(gymId)
      .then(database,
            [database, isActive](const std::optional<Gym> &gym) -> QFuture<void> {
              // A finished future makes an unknown id look like success to the caller, with
              // nothing written.
              if (!gym)
                return QtFuture::makeReadyFuture();
              // Everything except isActive is copied from the row just read. A field left out of
              // this list would not be carried over from it.
              return done(CalendarStore(*database).updateGym(GymsCompanion{
                  .id = gym->id(),
                  .name = gym->name(),
                  .address = gym->address(),
                  .color = gym->color(),
                  .isActive = isActive,
                  .createdAt = gym->createdAt(),
              }));
            })
      .unwrap();
}

// Takes all its values from slotType, so the caller must pass a complete row with the edits
// already in it, such as the one CalendarCommands::editedSlotType builds.
QFuture<void> SlotTypeActions::update(const SlotType &slotType) {
  return done(CalendarStore(m_database)
                  .updateSlotType(SlotTypesCompanion{
                      .id = slotType.id(),
                      .name = slotType.name(),
                      .durationMinutes = slotType.durationMinutes(),
                      .breakAfterMinutes = slotType.breakAfterMinutes(),
                      .color = slotType.color(),
                      .price = slotType.price(),
                      .isActive = slotType.isActive(),
                      .createdAt = slotType.createdAt(),
                  }));
}

QFuture<void> WorkScheduleActions::updateDay(int dayOfWeek, const QString &startTime,
                                             const QString &endTime, bool isWorkDay,
                                             const std::optional<QString> &gymId) {
  // The id is derived from the weekday: day 3 is "schedule_3", so saving that day again addresses
  // the same row instead of adding a second one.
  return CalendarStore(m_database)
      .upsertWorkSchedule(WorkSchedulesCompanion{
          .id = QStringLiteral("schedule_%1").arg(dayOfWeek),
          .dayOfWeek = qint64(dayOfWeek),
          .startTime = startTime,
          .endTime = endTime,
          .isWorkDay = isWorkDay,
          .gymId = gymId,
      });
}

} // namespace vantrel
