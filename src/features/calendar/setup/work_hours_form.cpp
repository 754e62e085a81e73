/*
 * Keeps the edited start and end as four integers, filled from a weekday's line and turned back
 * into clock text for display and saving. The line has to be set before the times are picked,
 * because setting it overwrites them.
 */
#include "features/calendar/setup/work_hours_form.h"

#include "core/ui/picker_dates.h"
#include "features/calendar/shared/calendar_commands.h"
#include "features/calendar/shared/setup_format.h"

namespace vantrel {

WorkHoursForm::WorkHoursForm(QObject *parent)
    : QObject(parent) {}

void WorkHoursForm::setLine(const WorkDayLine &line) {
  m_line = line;
  // A day off can have stored hours too, but they are not used: a row of 10:00 to 14:00 with
  // workDay false still opens on the defaults.
  const bool stored = line.hasSchedule && line.workDay;
  const SetupFormat::Clock start =
      stored ? SetupFormat::splitClock(line.startTime) : SetupFormat::Clock{8, 0};
  const SetupFormat::Clock end =
      stored ? SetupFormat::splitClock(line.endTime) : SetupFormat::Clock{20, 0};
  m_startHour = start.hour;
  m_startMinute = start.minute;
  m_endHour = end.hour;
  m_endMinute = end.minute;
  // Emitted after all four values are set, since one signal serves every property and a listener
  // may read them at once.
  emit changed();
}

QString WorkHoursForm::startText() const {
  return PickerDates::clock(m_startHour, m_startMinute);
}

QString WorkHoursForm::endText() const {
  return PickerDates::clock(m_endHour, m_endMinute);
}

void WorkHoursForm::setStart(int hour, int minute) {
  m_startHour = hour;
  m_startMinute = minute;
  emit changed();
}

void WorkHoursForm::setEnd(int hour, int minute) {
  m_endHour = hour;
  m_endMinute = minute;
  emit changed();
}

PendingCommand *WorkHoursForm::save() {
  return CalendarCommands::instance()->saveWorkHours(m_line, startText(), endText());
}

} // namespace vantrel

#include "moc_work_hours_form.cpp"
