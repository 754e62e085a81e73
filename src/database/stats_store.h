#pragma once

#include "database/monthly_stats.h"

#include <QFuture>

namespace vantrel {

class CoachDatabase;

// The dashboard's counts, on the store's one worker (coach_database.h). A
// handle: make one where it is used.
class StatsStore {
public:
  explicit StatsStore(CoachDatabase &database)
      : m_database(database) {}

  QFuture<int> getActiveClientsCount();
  QFuture<int> getActivePlansCount();
  QFuture<int> getUnreadMessagesCount();
  // "workouts_week" → 0, "unread_messages", "active_plans".
  QFuture<MonthlyStats> getMonthlyStats();

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
