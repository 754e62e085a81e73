/*
 * Turns stored schedule rows into display lines for the weekdays and finds each line's gym in the
 * active list. Two inputs feed it: the schedules arrive through takeValue and the gyms through a
 * watched provider. A change in either runs rebuild, which computes all lines again from the
 * cached schedules and the current gyms.
 */
#include "features/calendar/setup/work_week_model.h"

#include "core/providers/provider_value.h"
#include "core/ui/picker_dates.h"
#include "features/calendar/shared/setup_format.h"

#include <QHash>
#include <algorithm>

namespace vantrel {

WorkWeekModel::WorkWeekModel(QObject *parent)
    : RecordListModel<WorkDayLine, SourcedListModel>(
          QByteArrayLiteral("line"),
          [](const WorkDayLine &line) { return QString::number(line.day); }, parent) {}

void WorkWeekModel::setActiveGyms(ProviderValue *activeGyms) {
  if (m_activeGyms.get() == activeGyms)
    return;
  // The new source must be in place before the rebuild below, which reads the gyms through
  // m_activeGyms. Later changes of the source reach rebuild through the callback.
  m_activeGyms.follow(activeGyms, this, [this] { rebuild(); });
  rebuild();
  emit activeGymsChanged();
}

QList<WorkDayLine> WorkWeekModel::linesFor(const QList<WorkSchedule> &schedules,
                                           const std::optional<QList<Gym>> &activeGyms) {
  // Without this return the loop below would make seven default lines out of an empty schedule.
  if (schedules.isEmpty())
    return {};
  QHash<int, WorkSchedule> byDay;
  for (const WorkSchedule &schedule : schedules)
    byDay.insert(int(schedule.dayOfWeek()), schedule);

  QList<WorkDayLine> lines;
  for (int day = 1; day <= 7; ++day) {
    WorkDayLine line;
    line.day = day;
    line.shortName = PickerDates::weekdayShort(day);
    line.fullName = SetupFormat::weekdayFull(day);
    const auto found = byDay.constFind(day);
    line.hasSchedule = found != byDay.cend();
    // hasSchedule is tested first because found may be the end iterator, which must not be
    // dereferenced.
    line.workDay = line.hasSchedule && found->isWorkDay();
    line.startTime = line.hasSchedule ? found->startTime() : QStringLiteral("08:00");
    line.endTime = line.hasSchedule ? found->endTime() : QStringLiteral("20:00");
    line.hoursText = SetupFormat::hoursText(line.startTime, line.endTime);
    if (line.hasSchedule && found->gymId())
      line.gymId = *found->gymId();
    line.choosesGym = line.workDay && activeGyms && !activeGyms->isEmpty();
    if (line.choosesGym && line.hasSchedule && found->gymId()) {
      // gymIndex is a position in activeGyms, so the third gym gives 2. A stored gym that is not
      // in the list leaves the index at its default, while gymId still holds the id.
      const auto stored = std::find_if(activeGyms->cbegin(), activeGyms->cend(),
                                       [&](const Gym &gym) { return gym.id() == *found->gymId(); });
      if (stored != activeGyms->cend())
        line.gymIndex = int(stored - activeGyms->cbegin());
    }
    lines.append(line);
  }
  return lines;
}

void WorkWeekModel::takeValue(const QVariant &value) {
  // Kept so that a change of gyms can rebuild the lines without a new schedule value.
  m_schedules = value.value<QList<WorkSchedule>>();
  rebuild();
}

void WorkWeekModel::rebuild() {
  std::optional<QList<Gym>> gyms;
  // A reload keeps the last list of gyms; a failure leaves none to choose.
  if (ProviderValue *source = m_activeGyms.get();
      source && source->hasValue() && !source->hasError())
    gyms = source->value().value<QList<Gym>>();
  setRows(linesFor(m_schedules, gyms));
}

} // namespace vantrel

#include "moc_work_week_model.cpp"
