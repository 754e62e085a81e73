/*
 * Reduces a day to the Monday of its week, both to test whether two days share a week and to store
 * the choice, so selecting a Wednesday or a Sunday stores the same value.
 */
#include "features/calendar/setup/week_selection.h"

#include "core/ui/picker_dates.h"
#include "features/calendar/shared/calendar_providers.h"

namespace vantrel {

QDateTime WeekSelection::first() {
  return QDate(2020, 1, 1).startOfDay();
}
QDateTime WeekSelection::last() {
  return QDate(2030, 1, 1).startOfDay();
}

bool WeekSelection::inWeek(const QDate &day, const QDate &selected) {
  // Strictly after the Sunday before and strictly before the Monday after.
  const QDate monday = PickerDates::mondayOf(selected);
  // If Monday is the 6th, the 6th to the 12th pass while the 5th and the 13th fail.
  return day > monday.addDays(-1) && day < monday.addDays(7);
}

bool WeekSelection::inWeek(const QDateTime &day, const QDateTime &selected) {
  return inWeek(day.date(), selected.date());
}

void WeekSelection::select(const QDateTime &day) {
  CalendarProviders::instance()->selectedWeekProvider()->setValue(PickerDates::mondayOf(day));
}

} // namespace vantrel

#include "moc_week_selection.cpp"
