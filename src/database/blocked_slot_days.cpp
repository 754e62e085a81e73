/*
 * Turns a span of dates into one insert form per day and writes such forms to the database
 * together. blockedSlotsForDays only computes and touches no table, while insertBlockedSlots
 * queues a single task on the worker. Their link is the list of forms: an invalid or reversed span
 * yields an empty list, which the insert answers with 0.
 */
#include "database/blocked_slot_days.h"

#include "database/calendar_store.h"
#include "database/database_tasks.h"

#include <QUuid>

namespace vantrel {

int BlockedDays::dayCount() const {
  if (!from.isValid() || !to.isValid() || to < from)
    return 0;
  // daysTo counts steps between dates, so an inclusive range needs one more: 3 to 5 March is 2 + 1
  // = 3.
  return int(from.daysTo(to)) + 1;
}

QList<BlockedSlotsCompanion> blockedSlotsForDays(const BlockedDays &days,
                                                 const std::function<QString()> &newId) {
  const auto id = newId ? newId : [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  std::optional<QString> reason = days.reason;
  if (reason && reason->isEmpty())
    reason.reset();
  const QTime start(days.start.hour(), days.start.minute());
  const QTime end(days.end.hour(), days.end.minute());
  QList<BlockedSlotsCompanion> rows;
  const int count = days.dayCount();
  rows.reserve(count);
  // Day by day through the calendar, never by 24-hour steps: a range over a
  // daylight-saving change keeps its wall-clock hours.
  for (int i = 0; i < count; ++i) {
    const QDate day = days.from.addDays(i);
    rows.append(BlockedSlotsCompanion::insert(id(), QDateTime(day, start), QDateTime(day, end),
                                              Value<std::optional<QString>>(reason)));
  }
  return rows;
}

QFuture<int> CalendarStore::insertBlockedSlots(const QList<BlockedSlotsCompanion> &rows) {
  return m_database.run<int>([rows](Session &s) {
    if (rows.isEmpty())
      return 0;
    s.transaction([&s, &rows] {
      for (const BlockedSlotsCompanion &slot : rows)
        s.insert(slot);
    });
    return int(rows.size());
  });
}

} // namespace vantrel
