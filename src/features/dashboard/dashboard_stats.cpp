/*
 * Gathers the dashboard's counters in two chained reads, the active clients and then the map of
 * monthly figures, which fromCounts joins into one DashboardStats.
 */
#include "features/dashboard/dashboard_stats.h"

#include "core/error.h"
#include "database/coach_database.h"

namespace vantrel {

DashboardStats DashboardStats::fromCounts(int activeClients, const QMap<QString, int> &monthly) {
  auto entry = [&](const char *key) {
    const auto it = monthly.constFind(QLatin1String(key));
    // A missing key is an error, not a 0 on the screen; thrown in load's continuation, it makes
    // the returned future fail. A key that is present with 0 passes.
    if (it == monthly.cend())
      throw Error::state(QStringLiteral("Missing statistic: ") + QLatin1String(key));
    return it.value();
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
  return database.getActiveClientsCount()
      .then(&database,
            [&database](int active) {
              return database.getMonthlyStats().then([active](const QMap<QString, int> &monthly) {
                return fromCounts(active, monthly);
              });
            })
      .unwrap();
}

} // namespace vantrel
