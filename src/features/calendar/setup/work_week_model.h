#pragma once

#include "core/models/record_list_model.h"
#include "core/models/sourced_list_model.h"
#include "core/providers/provider_watch.h"
#include "database/rows.h"
#include "features/calendar/shared/work_day_line.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// The work schedule as seven lines, Monday to Sunday, following its source
// (workSchedulesProvider) and the active gyms the lines choose from
// (activeGymsProvider). An empty schedule gives no lines at all.
class WorkWeekModel : public RecordListModel<WorkDayLine, SourcedListModel> {
  Q_OBJECT
  QML_ELEMENT
  VANTREL_SOURCED_LIST_PROPERTIES
  Q_PROPERTY(vantrel::ProviderValue *activeGyms READ activeGyms WRITE setActiveGyms NOTIFY
                 activeGymsChanged)

public:
  explicit WorkWeekModel(QObject *parent = nullptr);

  ProviderValue *activeGyms() const { return m_activeGyms.get(); }
  void setActiveGyms(ProviderValue *activeGyms);

  // Rows are taken by `day_of_week`; of several for one day the later wins.
  // Without a list of active gyms (loading or failed) no line chooses a gym.
  static QList<WorkDayLine> linesFor(const QList<WorkSchedule> &schedules,
                                     const std::optional<QList<Gym>> &activeGyms);

signals:
  void activeGymsChanged();

protected:
  void takeValue(const QVariant &value) override;

private:
  void rebuild();

  QList<WorkSchedule> m_schedules;
  ProviderWatch m_activeGyms;
};

} // namespace vantrel
