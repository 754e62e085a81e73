#include "features/calendar/blocked/blocked_runs.h"

#include <QMultiMap>
#include <algorithm>

namespace vantrel::blocked_runs {
namespace {

bool withinOneDay(const BlockedSlot &slot) {
  return slot.startTime().toLocalTime().date() == slot.endTime().toLocalTime().date();
}

// Alike as a multi-day block writes its days: the same wall-clock hours
// (a day over a daylight-saving change keeps them), reason and gym.
bool alike(const BlockedSlot &a, const BlockedSlot &b) {
  return withinOneDay(b) &&
         a.startTime().toLocalTime().time() == b.startTime().toLocalTime().time() &&
         a.endTime().toLocalTime().time() == b.endTime().toLocalTime().time() &&
         a.reason() == b.reason() && a.gymId() == b.gymId();
}

} // namespace

Run runOf(const QList<BlockedSlot> &rows, const QString &id) {
  const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                  [&](const BlockedSlot &slot) { return slot.id() == id; });
  Run run;
  if (found == rows.cend())
    return run;
  const BlockedSlot &here = *found;
  const QDate day = here.startTime().toLocalTime().date();
  run.first = run.last = day;
  run.days = 1;
  if (!withinOneDay(here)) {
    run.ids = QStringList{id};
    return run;
  }
  // The alike rows by day, in list order within a day.
  QMultiMap<QDate, QString> byDay;
  for (const BlockedSlot &slot : rows)
    if (alike(here, slot))
      byDay.insert(slot.startTime().toLocalTime().date(), slot.id());
  while (byDay.contains(run.first.addDays(-1)))
    run.first = run.first.addDays(-1);
  while (byDay.contains(run.last.addDays(1)))
    run.last = run.last.addDays(1);
  run.days = int(run.first.daysTo(run.last)) + 1;
  for (QDate d = run.first; d <= run.last; d = d.addDays(1)) {
    QStringList ids = byDay.values(d);
    // QMultiMap hands a key's values newest first.
    std::reverse(ids.begin(), ids.end());
    run.ids += ids;
  }
  return run;
}

} // namespace vantrel::blocked_runs
