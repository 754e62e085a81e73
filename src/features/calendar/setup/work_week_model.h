#pragma once

#include "core/models/record_list_model.h"
#include "core/models/sourced_list_model.h"
#include "core/providers/provider_watch.h"
#include "database/rows.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// One weekday's line of the work schedule, as drawn and as written back.
// Without a stored row it carries 08:00, 20:00, a day off and no gym: what
// ticking the day then writes.
class WorkDayLine {
  Q_GADGET
  QML_VALUE_TYPE(workDayLine)
  Q_PROPERTY(int day MEMBER day)
  Q_PROPERTY(QString shortName MEMBER shortName)
  Q_PROPERTY(QString fullName MEMBER fullName)
  Q_PROPERTY(bool hasSchedule MEMBER hasSchedule)
  Q_PROPERTY(bool workDay MEMBER workDay)
  Q_PROPERTY(QString startTime MEMBER startTime)
  Q_PROPERTY(QString endTime MEMBER endTime)
  Q_PROPERTY(QString hoursText MEMBER hoursText)
  // The stored gym id, or null.
  Q_PROPERTY(QVariant gymId MEMBER gymId)
  // Whether the line has a gym drop-down: a work day while there are active
  // gyms to choose from.
  Q_PROPERTY(bool choosesGym MEMBER choosesGym)
  // The stored gym's place among the active gyms; -1 when it is none or not
  // an active gym.
  Q_PROPERTY(int gymIndex MEMBER gymIndex)

public:
  int day = 0;
  QString shortName;
  QString fullName;
  bool hasSchedule = false;
  bool workDay = false;
  QString startTime;
  QString endTime;
  QString hoursText;
  QVariant gymId;
  bool choosesGym = false;
  int gymIndex = -1;

  std::optional<QString> storedGymId() const;

  friend bool operator==(const WorkDayLine &, const WorkDayLine &) = default;
};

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
