/*
 * Carries out the edits made in the calendar's set-up column. Each method builds the complete new
 * values from the row or line it is given, starts the write through the matching provider actions,
 * and hands the future to the failure reporter. Nothing is kept here.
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

// The times and gym are sent again with the flag because updateDay() takes the whole day at once,
// so unticking a day does not clear them.
void CalendarSetup::setWorkDay(const WorkDayLine &line, bool isWorkDay) {
  reportWriteFailure(this, schedules().updateDay(line.day, line.startTime, line.endTime, isWorkDay,
                                                 line.storedGymId()));
}

// Passes true for the work-day flag, so choosing a gym also turns a free day into a work day.
void CalendarSetup::chooseGym(const WorkDayLine &line, const QString &gymId) {
  reportWriteFailure(this,
                     schedules().updateDay(line.day, line.startTime, line.endTime, true, gymId));
}

void CalendarSetup::saveWorkHours(const WorkDayLine &line, const QString &startTime,
                                  const QString &endTime) {
  // A day with no stored row has no gym to keep.
  const std::optional<QString> gymId =
      line.hasSchedule ? line.storedGymId() : std::optional<QString>();
  reportWriteFailure(this, schedules().updateDay(line.day, startTime, endTime, true, gymId));
}

void CalendarSetup::setGymActive(const QString &gymId, bool isActive) {
  reportWriteFailure(
      this, CalendarProviders::instance()->gymActionsProvider().toggleActive(gymId, isActive));
}

// Returns true once the write has been started, not once it is stored; a later failure is only
// reported. The name is trimmed before the check, so "   " counts as blank, while a blank address
// is accepted.
bool CalendarSetup::addGym(const QString &name, const QString &address, const QColor &color) {
  const QString trimmedName = name.trimmed();
  if (trimmedName.isEmpty())
    return false;
  reportWriteFailure(this, CalendarProviders::instance()->gymActionsProvider().add(
                               trimmedName, address.trimmed(), SetupFormat::colorText(color)));
  return true;
}

void CalendarSetup::updateSlotType(const SlotType &slotType, int durationMinutes,
                                   int breakMinutes) {
  reportWriteFailure(this, CalendarProviders::instance()->slotTypeActionsProvider().update(
                               editedSlotType(slotType, durationMinutes, breakMinutes)));
}

// Builds a new row and copies each unedited field by hand. A field left out of this list would
// take its default and overwrite the stored value on update.
SlotType CalendarSetup::editedSlotType(const SlotType &slotType, int durationMinutes,
                                       int breakMinutes) {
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
