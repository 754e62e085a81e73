/*
 * Keys each day's row by its column number, not its date, so the keys stay the same from week to
 * week.
 */
#include "features/calendar/week/week_days_model.h"

namespace vantrel {

WeekDaysModel::WeekDaysModel(QObject *parent)
    : RecordListModel<WeekDayColumn>(
          QByteArrayLiteral("dayColumn"),
          [](const WeekDayColumn &day) { return QString::number(day.column); }, parent) {}

} // namespace vantrel

#include "moc_week_days_model.cpp"
