#pragma once

#include "database/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A block over several days is written as one row per day, all alike
// (blocked_slot_days). Read back, such a run is the consecutive days around
// a row whose rows have the same hours, reason and gym, each within one day.
namespace vantrel::blocked_runs {

struct Run {
  // Every row of the run, in day order (a day holding two alike rows gives
  // both); empty when the row asked for is unknown.
  QStringList ids;
  QDate first;
  QDate last;
  int days = 0;
};

// The run holding the row `id`. A row alone, or one running past midnight,
// is a run of one day.
Run runOf(const QList<BlockedSlot> &rows, const QString &id);

} // namespace vantrel::blocked_runs
