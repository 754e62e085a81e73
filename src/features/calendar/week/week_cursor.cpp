/*
 * Finds the booking a key press leads to by sorting the week's blocks into reading order and
 * searching outwards from the current one. The caller holds the current id and passes it in;
 * nothing is remembered between calls. A booking may own several blocks, so the searches skip
 * those with its own id.
 */
#include "features/calendar/week/week_cursor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vantrel::week_cursor {
namespace {

// A booking running into the next days has a block on each: the first is
// where the keys stand on it.
QList<const WeekBlockEntry *> inReadingOrder(const QList<WeekBlockEntry> &blocks) {
  // The pointers refer into `blocks`, so the result must not outlive that list or a change to it.
  QList<const WeekBlockEntry *> ordered;
  for (const WeekBlockEntry &block : blocks)
    ordered.append(&block);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto *a, const auto *b) {
    return std::tie(a->day, a->blockTop, a->blockLeft) <
           std::tie(b->day, b->blockTop, b->blockLeft);
  });
  return ordered;
}

} // namespace

QString first(const QList<WeekBlockEntry> &blocks) {
  const auto ordered = inReadingOrder(blocks);
  return ordered.isEmpty() ? QString() : ordered.first()->blockId;
}

QString moved(const QList<WeekBlockEntry> &blocks, const QString &from, Move move) {
  const auto ordered = inReadingOrder(blocks);
  const auto at = std::find_if(ordered.begin(), ordered.end(),
                               [&](const WeekBlockEntry *block) { return block->blockId == from; });
  if (at == ordered.end())
    return first(blocks);
  const WeekBlockEntry &here = **at;
  switch (move) {
  case Move::Up:
    // The step back comes before the look, so the current block is skipped and begin() is never
    // passed.
    for (auto it = at; it != ordered.begin();) {
      --it;
      if ((*it)->day == here.day && (*it)->blockId != from)
        return (*it)->blockId;
    }
    return from;
  case Move::Down:
    for (auto it = at + 1; it != ordered.end(); ++it) {
      if ((*it)->day == here.day && (*it)->blockId != from)
        return (*it)->blockId;
    }
    return from;
  case Move::Left:
  case Move::Right: {
    const int step = move == Move::Left ? -1 : 1;
    // Days without another booking are passed over until one is found or the week ends.
    for (int day = here.day + step; day >= 0 && day < 7; day += step) {
      const WeekBlockEntry *nearest = nullptr;
      for (const WeekBlockEntry *block : ordered) {
        // The booking's own piece on the next day is skipped, or the move would return the same id
        // and go nowhere.
        if (block->day != day || block->blockId == from)
          continue;
        // The strict comparison lets the earlier block win a tie: from 0.5, blocks at 0.25 and
        // 0.75 are equally near and 0.25 is taken.
        if (!nearest ||
            std::abs(block->blockTop - here.blockTop) < std::abs(nearest->blockTop - here.blockTop))
          nearest = block;
      }
      if (nearest)
        return nearest->blockId;
    }
    return from;
  }
  }
  return from;
}

} // namespace vantrel::week_cursor
