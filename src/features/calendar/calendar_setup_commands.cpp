/*
 * Forwards edits of work days, gyms and slot types to the matching action objects of
 * CalendarProviders, and wraps what they return in reportWriteFailure, whose PendingCommand goes
 * back to the caller. The three schedule methods share one call, updateDay, which takes a whole
 * day at once, so each fills in from the given line whatever the user did not change. The object
 * keeps no state between calls.
 */
#include "features/calendar/calendar_setup_commands.h"

#include "features/calendar/calendar_providers.h"
#include "features/calendar/setup_format.h"
#include "features/calendar/write_failure.h"

namespace vantrel {
namespace {
WorkScheduleActions schedules() {
  return CalendarProviders::instance()->workScheduleActionsProvider();
}
} // namespace

PendingCommand *CalendarSetup::setWorkDay(const WorkDayLine &line, bool isWorkDay) {
  // The times and gym go along even when the day is switched off, because updateDay takes the full
  // set of values.
  return reportWriteFailure(this, schedules().updateDay(line.day, line.startTime, line.endTime,
                                                        isWorkDay, line.storedGymId()));
}

PendingCommand *CalendarSetup::chooseGym(const WorkDayLine &line, const QString &gymId) {
  // The fixed true turns the day into a work day, whatever it was before.
  return reportWriteFailure(
      this, schedules().updateDay(line.day, line.startTime, line.endTime, true, gymId));
}

PendingCommand *CalendarSetup::saveWorkHours(const WorkDayLine &line, const QString &startTime,
                                             const QString &endTime) {
  // A day with no stored row has no gym to keep.
  const std::optional<QString> gymId =
      line.hasSchedule ? line.storedGymId() : std::optional<QString>();
  // No order is imposed on the two times: 20:00 and 08:00 are passed on as entered, and
  // ClashIndex::clashes reads such hours as ending the next morning.
  return reportWriteFailure(this, schedules().updateDay(line.day, startTime, endTime, true, gymId));
}

PendingCommand *CalendarSetup::setGymActive(const QString &gymId, bool isActive) {
  return reportWriteFailure(
      this, CalendarProviders::instance()->gymActionsProvider().toggleActive(gymId, isActive));
}

PendingCommand *CalendarSetup::addGym(const QString &name, const QString &address,
                                      const QColor &color) {
  const QString trimmedName = name.trimmed();
  // The test runs on the trimmed name, so one made only of spaces counts as blank. The null tells
  // the caller that no write was started.
  if (trimmedName.isEmpty())
    return nullptr;
  // Only the name is required; the address may be empty after trimming.
  return reportWriteFailure(
      this, CalendarProviders::instance()->gymActionsProvider().add(trimmedName, address.trimmed(),
                                                                    SetupFormat::colorText(color)));
}

PendingCommand *CalendarSetup::updateSlotType(const SlotType &slotType, int durationMinutes,
                                              int breakMinutes) {
  return reportWriteFailure(this, CalendarProviders::instance()->slotTypeActionsProvider().update(
                                      editedSlotType(slotType, durationMinutes, breakMinutes)));
}

SlotType CalendarSetup::editedSlotType(const SlotType &slotType, int durationMinutes,
                                       int breakMinutes) {
  // The value is rebuilt field by field, so a field left out here would be written with its
  // default instead of the one in slotType.
  return SlotType({.id = slotType.id(),
                   .name = slotType.name(),
                   .durationMinutes = durationMinutes,
                   .breakAfterMinutes = breakMinutes,
                   .color = slotType.color(),
                   .price = slotType.price(),
                   .isActive = slotType.isActive(),
                   .createdAt = slotType.createdAt()});
}

} // namespace vantrel
