#pragma once

#include "database/monthly_stats.h"
#include "database/query_stream.h"

#include <QFuture>

class QDateTime;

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
  // Accepted and completed bookings starting in [from, to). Live.
  QueryStream<int> watchWorkoutsCount(const QDateTime &from, const QDateTime &to);

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
