#pragma once

#include "database/monthly_stats.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class CoachDatabase;

// The dashboard's four counters.
struct DashboardStats {
  Q_GADGET
  QML_VALUE_TYPE(dashboardStats)
  Q_PROPERTY(int activeClientCount MEMBER activeClientCount)
  Q_PROPERTY(int weeklyWorkoutCount MEMBER weeklyWorkoutCount)
  Q_PROPERTY(int unreadMessageCount MEMBER unreadMessageCount)
  Q_PROPERTY(int activePlanCount MEMBER activePlanCount)

public:
  int activeClientCount = 0;
  int weeklyWorkoutCount = 0;
  int unreadMessageCount = 0;
  int activePlanCount = 0;

  friend bool operator==(const DashboardStats &, const DashboardStats &) = default;

  // The counters from the active-client count and the monthly statistics;
  // a missing statistic throws vantrel::Error.
  static DashboardStats fromCounts(int activeClients, const MonthlyStats &monthly);
  // Reads the active-client count, then the monthly statistics.
  static QFuture<DashboardStats> load(CoachDatabase &database);
};

} // namespace vantrel
