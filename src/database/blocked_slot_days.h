#pragma once

// A block over several days: one blocked_slots row per day, each a single
// day as the table stores them, all with the same hours and reason.

#include "database/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace vantrel {

struct BlockedDays {
  QDate from;
  QDate to; // inclusive; equal to `from` for one day
  QTime start;
  QTime end;
  std::optional<QString> reason; // none for no reason

  // Days in the range; 0 when `to` is before `from` or a date is invalid.
  int dayCount() const;
};

// One insert form per day, from `from` to `to`, local time at the two hours
// (seconds 0); ids from `newId` (UUID version 4 by default). An empty reason
// is stored as none, as the block-time dialog does.
QList<BlockedSlotsCompanion> blockedSlotsForDays(const BlockedDays &days,
                                                 const std::function<QString()> &newId = {});

} // namespace vantrel
