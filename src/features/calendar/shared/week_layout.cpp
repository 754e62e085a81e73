/*
 * Works out the week view's geometry in two steps: piecesOf cuts a span at the local midnights,
 * then place scales each piece to fractions of the hour axis. hourRange comes first, because its
 * result is the axis that weekBlocks, dayShades, nowLine and hourAt measure against; they line up
 * only when given the same range. weekBlocks ends by sharing out columns among overlapping blocks.
 * Nothing is kept between calls.
 */
#include "features/calendar/shared/week_layout.h"

#include "features/calendar/shared/calendar_dates.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vantrel {

namespace week_layout {

namespace {

constexpr int dayMinutes = 24 * 60;

// Wall-clock minutes since the day's midnight.
double minutesOf(const QDateTime &at) {
  return at.time().msecsSinceStartOfDay() / 60000.0;
}

// Text that is no valid time, "24:00" included, gives nothing, and the callers then treat the day
// as having no working hours.
std::optional<QTime> clock(const QString &text) {
  const QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
  return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// A span cut to one day: minutes from that day's midnight (end up to 1440).
struct Piece {
  QString id;
  int day;
  double start;
  double end;
  bool startsEarlier;
  bool endsLater;
};

// The week's eight local midnights (Monday's to the next Monday's) as
// moments, worked out once per list: local-time arithmetic is slow, and a
// week of bookings would otherwise repeat it for every booking and day.
struct WeekBounds {
  explicit WeekBounds(const QDate &monday) {
    for (int day = 0; day <= 7; ++day)
      midnights[day] = QDateTime(monday.addDays(day), QTime(0, 0)).toMSecsSinceEpoch();
  }
  // Day d runs from midnights[d] up to midnights[d + 1], so seven days need eight entries. The gap
  // is not always 24 hours, as the clocks may change.
  qint64 midnights[8];
};

QList<Piece> piecesOf(const QString &id, const QDateTime &startTime, const QDateTime &endTime,
                      const WeekBounds &week) {
  const qint64 start = startTime.toMSecsSinceEpoch();
  // An end before the start is raised to the start, which leaves a span of no length that still
  // gets a piece on its day.
  const qint64 end = std::max(start, endTime.toMSecsSinceEpoch());
  QList<Piece> pieces;
  // The end is compared with < so that a span of no length at Monday 00:00 passes; a longer one
  // ending then is dropped by the day test below.
  if (end < week.midnights[0] || start >= week.midnights[7])
    return pieces;
  std::optional<double> startMinutes;
  std::optional<double> endMinutes;
  for (int day = 0; day < 7; ++day) {
    const qint64 dayStart = week.midnights[day];
    const qint64 dayEnd = week.midnights[day + 1];
    // A longer span must cover part of the day, so Monday 22:00 to Tuesday 00:00 gives no Tuesday
    // piece. A span of no length belongs to the day that holds its moment.
    const bool inside =
        start == end ? start >= dayStart && start < dayEnd : start < dayEnd && end > dayStart;
    if (!inside)
      continue;
    const bool startsEarlier = start < dayStart;
    const bool endsLater = end > dayEnd;
    double from = 0;
    // Minutes are read off the wall clock, not counted from dayStart, so that 10:00 lands at 600
    // also on a day the clocks change.
    if (!startsEarlier) {
      if (!startMinutes)
        startMinutes = minutesOf(startTime.toLocalTime());
      from = *startMinutes;
    }
    double to = dayMinutes;
    // An end exactly at midnight would read as minute 0, so it keeps 1440. Monday 22:00 to Tuesday
    // 02:00 becomes 1320-1440 on Monday and 0-120 on Tuesday.
    if (!endsLater && end != dayEnd) {
      if (!endMinutes)
        endMinutes = minutesOf(QDateTime::fromMSecsSinceEpoch(end));
      to = *endMinutes;
    }
    pieces.append({id, day, from, to, startsEarlier, endsLater});
  }
  return pieces;
}

// Each weekday's row, Monday first; for a day with several rows the later
// one wins, as in the sidebar.
std::array<std::optional<WorkSchedule>, 7> rowsByDay(const QList<WorkSchedule> &schedules) {
  std::array<std::optional<WorkSchedule>, 7> rows;
  for (const WorkSchedule &s : schedules) {
    // Stored days count from 1 for Monday; a row with a number outside 1-7 is skipped, as it would
    // index past the array.
    if (s.dayOfWeek() >= 1 && s.dayOfWeek() <= 7)
      rows[s.dayOfWeek() - 1] = s;
  }
  return rows;
}

// The piece on the axis, or nothing when it lies wholly outside.
std::optional<Block> place(const Piece &piece, const HourRange &range) {
  const double first = range.firstHour * 60.0;
  const double last = range.lastHour * 60.0;
  const double span = last - first;
  // A piece that only touches an end of the axis is left out, but one of no length is kept there.
  const bool visible = piece.start == piece.end ? piece.start >= first && piece.start <= last
                                                : piece.start < last && piece.end > first;
  if (span <= 0 || !visible)
    return std::nullopt;
  const double start = std::clamp(piece.start, first, last);
  const double end = std::clamp(piece.end, first, last);
  Block block;
  block.id = piece.id;
  block.day = piece.day;
  // On an 08:00-20:00 axis (480 to 1200, span 720), 11:00-12:30 gives top 180 / 720 = 0.25 and
  // height 90 / 720 = 0.125.
  block.top = (start - first) / span;
  block.height = (end - start) / span;
  // The flags compare the unclamped piece with the axis, so they cover a cut at midnight and a cut
  // at the axis edge alike.
  block.continuesBefore = piece.startsEarlier || piece.start < first;
  block.continuesAfter = piece.endsLater || piece.end > last;
  return block;
}

// Within each group of transitively overlapping blocks of a day, each block
// takes the leftmost column free at its start; the group shares its width.
void assignColumns(QList<Block> &blocks) {
  // The scan below needs blocks by day and then by start. At equal starts the longer block comes
  // first and takes the left column; full ties keep the order they were added in.
  std::stable_sort(blocks.begin(), blocks.end(), [](const Block &a, const Block &b) {
    if (a.day != b.day)
      return a.day < b.day;
    if (a.top != b.top)
      return a.top < b.top;
    return a.height > b.height;
  });
  qsizetype groupBegin = 0;
  QList<double> columnEnds;
  double groupEnd = -1;
  int groupDay = -1;
  // How many columns a group needs is known only once it ends, so the number is written back to
  // its blocks then.
  auto closeGroup = [&](qsizetype groupEndIndex) {
    for (qsizetype i = groupBegin; i < groupEndIndex; ++i)
      blocks[i].columns = int(columnEnds.size());
  };
  for (qsizetype i = 0; i < blocks.size(); ++i) {
    Block &b = blocks[i];
    const double end = b.top + b.height;
    // A group ends at a new day or at a block starting no earlier than everything before it has
    // ended. For the first block this closes an empty range.
    if (b.day != groupDay || b.top >= groupEnd) {
      closeGroup(i);
      groupBegin = i;
      columnEnds.clear();
      groupEnd = end;
      groupDay = b.day;
    }
    qsizetype column = 0;
    // With 8-10, 9-11 and 10-12 on an 8-20 axis, the third block finds column 0 free again at 10.
    // It still joins the group, which runs to 11, so all three get a width of half.
    while (column < columnEnds.size() && columnEnds[column] > b.top)
      ++column;
    if (column == columnEnds.size())
      columnEnds.append(end);
    else
      columnEnds[column] = end;
    b.column = int(column);
    groupEnd = std::max(groupEnd, end);
  }
  // No later block closes the last group, so it is done here.
  closeGroup(blocks.size());
}

} // namespace

QDate pageWeek(const QDate &date, int weeks) {
  // The widening to qint64 comes before the multiplication, so a large `weeks` cannot overflow
  // int.
  return CalendarDates::weekStart(date).addDays(7 * qint64(weeks));
}

QDateTime weekRangeStart(const QDate &monday) {
  return QDateTime(monday, QTime(0, 0));
}

QDateTime weekRangeEnd(const QDate &monday) {
  return QDateTime(monday.addDays(7), QTime(0, 0));
}

HourRange hourRange(const QList<WorkSchedule> &schedules, const QList<Booking> &bookings,
                    const QDate &monday) {
  // Starting from 08:00 and 20:00 sets the least range; the steps below can only widen it.
  double first = 8 * 60;
  double last = 20 * 60;
  for (const std::optional<WorkSchedule> &s : rowsByDay(schedules)) {
    const auto from = s ? clock(s->startTime()) : std::nullopt;
    const auto to = s ? clock(s->endTime()) : std::nullopt;
    if (!s || !s->isWorkDay() || !from || !to)
      continue;
    first = std::min(first, from->msecsSinceStartOfDay() / 60000.0);
    // An end not later than the start means the hours run past midnight: 22:00-06:00 counts up to
    // 1440, and so does an end of 00:00.
    last = std::max(last, *to > *from ? to->msecsSinceStartOfDay() / 60000.0 : dayMinutes);
  }
  const WeekBounds week(monday);
  for (const Booking &b : bookings) {
    // Pieces come in day order: the first is where the booking starts, or
    // Monday's when it began the week before.
    const QList<Piece> pieces = piecesOf(b.id(), b.startTime(), b.endTime(), week);
    if (pieces.isEmpty())
      continue;
    first = std::min(first, pieces.first().start);
    last = std::max(last, pieces.first().end);
  }
  // Rounding outwards keeps the edges on the axis: 07:30 gives 7 and 20:15 gives 21.
  return {int(std::floor(first / 60)), int(std::ceil(last / 60))};
}

QList<Block> weekBlocks(const QList<Booking> &bookings, const QList<BlockedSlot> &blocked,
                        const QDate &monday, const HourRange &range) {
  QList<Block> blocks;
  const WeekBounds week(monday);
  const auto add = [&](const QString &id, const QDateTime &start, const QDateTime &end,
                       bool isBlocked) {
    for (const Piece &p : piecesOf(id, start, end, week)) {
      // Each piece is placed by itself, so a booking over midnight can yield two blocks with the
      // same id.
      if (auto block = place(p, range)) {
        block->blocked = isBlocked;
        blocks.append(*block);
      }
    }
  };
  for (const Booking &b : bookings)
    add(b.id(), b.startTime(), b.endTime(), false);
  for (const BlockedSlot &s : blocked)
    add(s.id(), s.startTime(), s.endTime(), true);
  // Columns are shared out only after both kinds are in the list, so that a booking and blocked
  // time that overlap see each other. This also sorts the result by day and start.
  assignColumns(blocks);
  return blocks;
}

QList<DayShade> dayShades(const QList<WorkSchedule> &schedules, const HourRange &range) {
  QList<DayShade> shades;
  const auto rows = rowsByDay(schedules);
  for (int day = 0; day < 7; ++day) {
    // The default greys the whole column; it stays when there is no row, no work day, an
    // unreadable time or no working hours on the axis.
    DayShade shade{day, true, 0, 1};
    const std::optional<WorkSchedule> &row = rows[day];
    const auto from = row ? clock(row->startTime()) : std::nullopt;
    const auto to = row ? clock(row->endTime()) : std::nullopt;
    if (row && row->isWorkDay() && from && to) {
      const double start = from->msecsSinceStartOfDay() / 60000.0;
      // Hours past midnight stop at 1440 here and are not carried into the next day's shade.
      const double end = *to > *from ? to->msecsSinceStartOfDay() / 60000.0 : dayMinutes;
      if (auto block = place({QString(), day, start, end, false, false}, range)) {
        shade.dayOff = false;
        shade.top = block->top;
        shade.height = block->height;
      }
    }
    shades.append(shade);
  }
  return shades;
}

NowLine nowLine(const QDateTime &now, const QDate &monday, const HourRange &range) {
  const qint64 day = monday.daysTo(now.date());
  const double minutes = minutesOf(now);
  const double first = range.firstHour * 60.0;
  const double last = range.lastHour * 60.0;
  // Both axis ends count as inside, so at 20:00 on an 8-20 axis the position is 1. The last test
  // prevents a division by zero.
  if (day < 0 || day > 6 || minutes < first || minutes > last || last <= first)
    return {};
  return {int(day), (minutes - first) / (last - first)};
}

int hourAt(double fraction, const HourRange &range) {
  const int hours = range.hours();
  if (hours <= 0)
    return range.firstHour;
  // On an 8-20 axis 0.5 gives 8 + 6 = 14. A fraction of 1 gives offset 12, which the cap below
  // lowers to 11, hour 19.
  const int offset = int(std::floor(std::clamp(fraction, 0.0, 1.0) * hours));
  return range.firstHour + std::min(offset, hours - 1);
}

QString weekTitle(const QDate &monday) {
  const QDate sunday = monday.addDays(6);
  const QLocale locale = CalendarDates::polish();
  const QString end = locale.toString(sunday, QStringLiteral("d MMMM yyyy"));
  // The year is tested before the month, since a week across New Year differs in both and needs
  // the year on each side.
  if (monday.year() != sunday.year())
    return locale.toString(monday, QStringLiteral("d MMMM yyyy")) + QStringLiteral(" - ") + end;
  if (monday.month() != sunday.month())
    return locale.toString(monday, QStringLiteral("d MMMM")) + QStringLiteral(" - ") + end;
  return QString::number(monday.day()) + QStringLiteral(" - ") + end;
}

} // namespace week_layout

} // namespace vantrel
