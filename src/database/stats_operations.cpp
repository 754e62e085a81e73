// The dashboard's counts.

#include "database/database_tasks.h"
#include "database/stats_store.h"

namespace vantrel {

namespace {
// Takes the Session so that a task already on the worker can count directly, without starting
// another one.
int activePlans(Session &s) {
  return s.count(
      QStringLiteral("SELECT COUNT(\"id\") FROM \"training_plans\" WHERE \"is_active\" = 1"));
}
// Counts only messages from the client's side; the coach's own unread ones stay out.
int unreadMessages(Session &s) {
  return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"chat_messages\" "
                                "WHERE \"is_from_coach\" = 0 AND \"is_read\" = 0"));
}
} // namespace

QFuture<int> StatsStore::getActiveClientsCount() {
  return m_database.run<int>([](Session &s) {
    return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"clients\" WHERE \"is_active\" = 1"));
  });
}

QFuture<int> StatsStore::getActivePlansCount() {
  return m_database.run<int>(activePlans);
}

QFuture<int> StatsStore::getUnreadMessagesCount() {
  return m_database.run<int>(unreadMessages);
}

// Linear search that returns the first match. An unknown key gives nullopt, which stays distinct
// from a listed count of 0.
std::optional<int> monthlyStat(const MonthlyStats &stats, QStringView key) {
  for (const auto &[name, count] : stats)
    if (name == key)
      return count;
  return std::nullopt;
}

QFuture<MonthlyStats> StatsStore::getMonthlyStats() {
  // Both counts run inside one task on the same Session, so the caller waits for a single future.
  return m_database.run<MonthlyStats>([](Session &s) {
    const int plans = activePlans(s);
    const int unread = unreadMessages(s);
    return MonthlyStats{{QStringLiteral("workouts_week"), 0},
                        {QStringLiteral("unread_messages"), unread},
                        {QStringLiteral("active_plans"), plans}};
  });
}

QueryStream<int> StatsStore::watchWorkoutsCount(const QDateTime &from, const QDateTime &to) {
  // Encoding cuts to whole seconds, as in the stored column, and the key is built from the same
  // numbers: ranges starting at 10:00:00.200 and 10:00:00.900 with the same end share one key. An
  // invalid date becomes NULL, which no comparison matches, so the count is 0.
  const QVariant start = codec::encode(from);
  const QVariant end = codec::encode(to);
  return m_database.watch<int>(
      QStringLiteral("watchWorkoutsCount:%1:%2").arg(start.toString(), end.toString()),
      {schema::bookings.sqlName()}, [start, end](Session &s) {
        // The end is exclusive, so a booking that starts exactly on the boundary of two adjoining
        // ranges counts once, in the later one.
        return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"bookings\" WHERE \"start_time\" "
                                      ">= ? AND \"start_time\" < ? AND \"status\" IN "
                                      "('accepted', 'completed')"),
                       {start, end});
      });
}

} // namespace vantrel
