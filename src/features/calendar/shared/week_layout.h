#pragma once

// Geometry of the week view: which hours the axis spans, where each booking
// and blocked slot sits in its day column, which bookings share a row side
// by side, and how the shown week pages. Positions are fractions (0..1) of
// the axis height and of a day column's width, on the wall clock: an hour is
// one hour of the axis also on the days the clocks change.

#include "database/rows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vantrel {

namespace week_layout {

// Whole hours; the axis runs from firstHour:00 to lastHour:00 (24 = midnight).
struct HourRange {
  int firstHour = 8;
  int lastHour = 20;
  int hours() const { return lastHour - firstHour; }
  friend bool operator==(const HourRange &, const HourRange &) = default;
};

// One piece of a booking or blocked slot in one day column.
struct Block {
  QString id;
  int day = 0; // 0 = Monday … 6 = Sunday
  double top = 0;
  double height = 0;
  bool blocked = false;         // blocked time, not a booking
  int column = 0;               // side by side with the blocks it overlaps
  int columns = 1;              // columns of its group of overlapping blocks
  bool continuesBefore = false; // began on an earlier day or above the axis
  bool continuesAfter = false;  // goes on past midnight or below the axis
  double left() const { return double(column) / columns; }
  double width() const { return 1.0 / columns; }
};

// The shaded working hours of one day; a day off (or one without a schedule
// row) is greyed whole.
struct DayShade {
  int day = 0;
  bool dayOff = true;
  double top = 0;
  double height = 0;
};

// The Monday `weeks` weeks after (before, when negative) the week of `date`.
QDate pageWeek(const QDate &date, int weeks);
// [Monday 00:00, next Monday 00:00) in local time: 167 or 169 hours in the
// weeks the clocks change.
QDateTime weekRangeStart(const QDate &monday);
QDateTime weekRangeEnd(const QDate &monday);

// Earliest start to latest end of the working days (hours running past
// midnight reach 24:00), never less than 08:00-20:00, widened to hold each
// booking's first piece in the week (the one it starts in, or Monday's when
// it began earlier); whole hours, rounded outwards. The pieces a booking
// continues into after midnight do not widen it: they are cut at the axis
// like blocked time, so one late booking does not stretch the axis to a
// whole day, and the block it starts in names its full time.
HourRange hourRange(const QList<WorkSchedule> &schedules, const QList<Booking> &bookings,
                    const QDate &monday);

// The week's bookings and blocked slots cut at midnight and at the axis.
// Overlapping blocks, bookings and blocked time alike, sit side by side in
// columns (touching ends do not overlap). Pieces outside the axis are left
// out.
QList<Block> weekBlocks(const QList<Booking> &bookings, const QList<BlockedSlot> &blocked,
                        const QDate &monday, const HourRange &range);
// Seven shades, Monday first.
QList<DayShade> dayShades(const QList<WorkSchedule> &schedules, const HourRange &range);
// Where `now` sits on the axis: its day and its fraction; day -1 outside the
// week or the axis.
struct NowLine {
  int day = -1;
  double position = 0;
};
NowLine nowLine(const QDateTime &now, const QDate &monday, const HourRange &range);
// The whole hour at `fraction` (0..1, from the top) of the axis; the bottom
// edge belongs to the last hour.
int hourAt(double fraction, const HourRange &range);
// "14 - 20 grudnia 2026"; "30 listopada - 6 grudnia 2026" across months;
// "28 grudnia 2026 - 3 stycznia 2027" across years.
QString weekTitle(const QDate &monday);

} // namespace week_layout

} // namespace vantrel
