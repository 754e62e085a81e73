#pragma once

#include <QObject>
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

} // namespace vantrel
