/*
 * Gives the line's gym id as optional text, with nullopt for a null or unset variant.
 */
#include "features/calendar/shared/work_day_line.h"

namespace vantrel {

std::optional<QString> WorkDayLine::storedGymId() const {
  if (gymId.isNull() || !gymId.isValid())
    return std::nullopt;
  return gymId.toString();
}

} // namespace vantrel

#include "moc_work_day_line.cpp"
