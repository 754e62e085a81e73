/*
 * Builds the dashboard counters from two store reads: the active-client count is carried into the
 * continuation of the second read, where fromCounts() joins it with the monthly statistics.
 */
#include "features/providers/dashboard_stats.h"

#include "core/error.h"
#include "database/coach_database.h"
#include "database/stats_store.h"

namespace vantrel {

DashboardStats DashboardStats::fromCounts(int activeClients, const MonthlyStats &monthly) {
  auto entry = [&](const char *key) {
    const std::optional<int> count = monthlyStat(monthly, QString::fromLatin1(key));
    // A missing key is an error, unlike a count of 0. Thrown inside load()'s continuation, it
    // becomes the failure of the returned future.
    if (!count)
      throw Error::state(QStringLiteral("Missing statistic: ") + QLatin1String(key));
    return *count;
  };
  DashboardStats stats;
  stats.activeClientCount = activeClients;
  stats.weeklyWorkoutCount = entry("workouts_week");
  stats.unreadMessageCount = entry("unread_messages");
  stats.activePlanCount = entry("active_plans");
  return stats;
}

QFuture<DashboardStats> DashboardStats::load(CoachDatabase &database) {
  // The two reads run one after the other, as the store orders its tasks.
  return StatsStore(database)
      .getActiveClientsCount()
      .then(&database,
            [&database](int active) {
              // This returns a future from within a continuation, hence the unwrap() that flattens
              // the nested result.
              return StatsStore(database).getMonthlyStats().then(
                  [active](const MonthlyStats &monthly) { return fromCounts(active, monthly); });
            })
      .unwrap();
}

} // namespace vantrel

#include "moc_dashboard_stats.cpp"
