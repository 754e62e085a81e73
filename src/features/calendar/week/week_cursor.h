#pragma once

#include "features/calendar/week/week_blocks_model.h"

#include <QList>
#include <QString>

// Where the keys go among the week view's bookings. Up and Down keep to the
// day, in the order the day shows them (by start, then from the left); Left
// and Right go to the nearest day either side that has bookings, to the one
// nearest in time of day. A move with nowhere to go stays.
namespace vantrel::week_cursor {

enum class Move { Up, Down, Left, Right };

// The first booking of the week (the earliest of its first day with any),
// or empty for a week without bookings.
QString first(const QList<WeekBlockEntry> &blocks);

// The booking `move` reaches from `from`; `from` itself where there is none,
// the first booking when `from` is not in the week.
QString moved(const QList<WeekBlockEntry> &blocks, const QString &from, Move move);

} // namespace vantrel::week_cursor
