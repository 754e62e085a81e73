// The week view's geometry: hour axis, blocks, side-by-side columns, paging.

#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/week_layout.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::week_layout;

namespace {

// A Monday, so monday.addDays(n) is the day with index n in the week view: 0 for Monday, 6 for
// Sunday.
const QDate monday(2026, 12, 14);

// Gives local time, so the moment meant depends on the zone the test process runs in.
QDateTime at(const QDate &date, int h, int m = 0) {
  return QDateTime(date, QTime(h, m));
}

Booking booking(const QString &id, QDateTime start, QDateTime end) {
  return Booking({.id = id,
                  .clientId = "c1",
                  .gymId = "g1",
                  .slotTypeId = "slot_default_60",
                  .startTime = start,
                  .endTime = end,
                  .status = "accepted",
                  .createdAt = start});
}

// Weekdays run from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek, while Block::day counts
// from 0. Two rows for one weekday share an id and differ by place in the list.
WorkSchedule day(int weekday, const QString &from, const QString &to, bool work) {
  return WorkSchedule({.id = QStringLiteral("schedule_%1").arg(weekday),
                       .dayOfWeek = weekday,
                       .startTime = from,
                       .endTime = to,
                       .isWorkDay = work});
}

// The seeded week: 08:00-20:00, Monday to Friday.
QList<WorkSchedule> seeded() {
  QList<WorkSchedule> s;
  // The row of weekday d lands at index d - 1, which the cases below rely on when they replace
  // Monday at [0] or Saturday at [5]. Weekend rows keep the same hours and just have the work flag
  // off.
  for (int d = 1; d <= 7; ++d)
    s << day(d, "08:00", "20:00", d <= 5);
  return s;
}

BlockedSlot blockedSlot(const QString &id, QDateTime start, QDateTime end) {
  return BlockedSlot({.id = id, .startTime = start, .endTime = end});
}

// A block as "day from-to" in wall-clock time on `range`, with "<" when it
// continues from above or the day before and ">" when it goes on below.
QString describe(const Block &b, const HourRange &range) {
  // Turns a fraction of the axis back into clock time: 0.125 on 08:00-20:00 is 480 + 0.125 * 720 =
  // 570 minutes, or 09:30. Rounding absorbs floating-point error. The hour is not wrapped, so
  // midnight at the bottom edge prints as 24:00.
  const auto clock = [&](double fraction) {
    const int minutes = qRound(range.firstHour * 60 + fraction * range.hours() * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
  };
  return QStringLiteral("%1 %2%3-%4%5")
      .arg(b.day)
      .arg(b.continuesBefore ? QStringLiteral("<") : QString(), clock(b.top),
           clock(b.top + b.height), b.continuesAfter ? QStringLiteral(">") : QString());
}

// Returns the first block with the id, or null; a negative dayIndex accepts whichever day comes
// first. A booking cut at midnight gives two blocks with one id, told apart by day. The pointer
// leads into the caller's list, which must outlive it unchanged.
const Block *find(const QList<Block> &blocks, const QString &id, int dayIndex = -1) {
  for (const Block &b : blocks)
    if (b.id == id && (dayIndex < 0 || b.day == dayIndex))
      return &b;
  return nullptr;
}

} // namespace

// Checks the layout functions as plain calculations, with no store or window: rows and a Monday go
// in, and axis fractions, column numbers or dates come out. QtTest runs a slot ending in _data
// first to fill a table, then the slot of the same name once per row. QFETCH looks columns up by
// name, so names and types must match in the pair.
class TestWeekLayout : public QObject {
  Q_OBJECT

private slots:
  void hourRange_data() {
    QTest::addColumn<QList<WorkSchedule>>("schedules");
    QTest::addColumn<QList<Booking>>("bookings");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QList<WorkSchedule> narrow = seeded();
    narrow[0] = day(1, "10:00", "16:00", true);
    QList<WorkSchedule> wide = seeded();
    // 07:30 is rounded down to 7 and 21:15 up to 22, so the whole working time fits.
    wide[2] = day(3, "07:30", "21:15", true);
    QList<WorkSchedule> offHours = seeded();
    offHours[5] = day(6, "05:00", "23:00", false);
    QList<WorkSchedule> night = seeded();
    // An end earlier than the start means the hours run past midnight, so the axis reaches 24
    // instead of stopping at 2.
    night[3] = day(4, "18:00", "02:00", true);
    // A second Wednesday row after the first: the later one wins.
    QList<WorkSchedule> overridden = seeded();
    // Goes in at index 2, ahead of the seeded Wednesday row, so the seeded 08:00-20:00 is the
    // later one and its hours count.
    overridden.insert(2, day(3, "05:00", "23:00", true));

    QTest::newRow("seeded") << seeded() << QList<Booking>() << 8 << 20;
    QTest::newRow("never narrower than 08-20") << narrow << QList<Booking>() << 8 << 20;
    QTest::newRow("no schedule") << QList<WorkSchedule>() << QList<Booking>() << 8 << 20;
    QTest::newRow("wider hours, rounded outwards") << wide << QList<Booking>() << 7 << 22;
    QTest::newRow("a day off's hours do not count") << offHours << QList<Booking>() << 8 << 20;
    QTest::newRow("night hours reach midnight") << night << QList<Booking>() << 8 << 24;
    QTest::newRow("an overridden row does not count") << overridden << QList<Booking>() << 8 << 20;
    QTest::newRow("an early booking")
        << seeded() << QList<Booking>{booking("b", at(monday, 6, 45), at(monday, 7, 15))} << 6
        << 20;
    // An end exactly on the hour adds no further hour: 21:00 gives 21, not 22.
    QTest::newRow("a late booking")
        << seeded()
        << QList<Booking>{booking("b", at(monday.addDays(4), 20, 30), at(monday.addDays(4), 21))}
        << 8 << 21;
    QTest::newRow("a booking of another week")
        << seeded()
        << QList<Booking>{booking("b", at(monday.addDays(7), 5), at(monday.addDays(7), 6))} << 8
        << 20;
  }
  void hourRange() {
    QFETCH(QList<WorkSchedule>, schedules);
    QFETCH(QList<Booking>, bookings);
    QFETCH(int, first);
    QFETCH(int, last);
    // The week_layout:: prefix is needed because this slot hides the free function of the same
    // name. The parentheses around HourRange{first, last} keep the macro from splitting its
    // argument at the comma.
    QCOMPARE(week_layout::hourRange(schedules, bookings, monday), (HourRange{first, last}));
  }

  // A booking widens the axis where it starts; what it continues into
  // after midnight is cut at the axis, and left out when wholly above it.
  void nightBookingsOnTheirAxis_data() {
    QTest::addColumn<QList<Booking>>("bookings");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("pieces");
    const QDate tue = monday.addDays(1);
    const QDate wed = monday.addDays(2);
    // The end at 00:30 does not pull the axis up to 0. Tuesday's piece takes it down to 24, and
    // Wednesday's half hour lies above 08:00, so one piece is left.
    QTest::newRow("across midnight: the next morning stays off the axis")
        << QList<Booking>{booking("n", at(tue, 23, 30), at(wed, 0, 30))} << 8 << 24
        << QStringList{"1 23:30-24:00>"};
    // Ending exactly at midnight leaves nothing for Wednesday: no empty piece there, and no ">" on
    // Tuesday's.
    QTest::newRow("ending at midnight") << QList<Booking>{booking("n", at(tue, 22), at(wed, 0))}
                                        << 8 << 24 << QStringList{"1 22:00-24:00"};
    QTest::newRow("a long night: the next morning's part on the axis")
        << QList<Booking>{booking("n", at(tue, 22), at(wed, 9, 30))} << 8 << 24
        << QStringList{"1 22:00-24:00>", "2 <08:00-09:30"};
    // The second booking moves the top to 6, which still leaves the first one's 00:00-00:30 above
    // the axis.
    QTest::newRow("an early booking of the next day still widens")
        << QList<Booking>{booking("n", at(tue, 23, 30), at(wed, 0, 30)),
                          booking("e", at(wed, 6), at(wed, 7))}
        << 6 << 24 << QStringList{"1 23:30-24:00>", "2 06:00-07:00"};
    QTest::newRow("into the next week's Monday")
        << QList<Booking>{booking("n", at(monday.addDays(6), 22), at(monday.addDays(7), 1))} << 8
        << 24 << QStringList{"6 22:00-24:00>"};
    // Its only piece in the week: left out, it would be nowhere.
    QTest::newRow("from the last week's Sunday")
        << QList<Booking>{booking("n", at(monday.addDays(-1), 23), at(monday, 1))} << 0 << 20
        << QStringList{"0 <00:00-01:00"};
  }
  void nightBookingsOnTheirAxis() {
    QFETCH(QList<Booking>, bookings);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, pieces);
    // The axis comes from the same bookings that are then laid out on it, because the two steps
    // have to agree: this range decides which pieces are cut or dropped.
    const HourRange range = week_layout::hourRange(seeded(), bookings, monday);
    QCOMPARE(range, (HourRange{first, last}));
    QStringList got;
    for (const Block &b : weekBlocks(bookings, {}, monday, range))
      got << describe(b, range);
    QCOMPARE(got, pieces);
  }

  // On 29 March 2026 the clocks skip an hour, so 09:30 comes 8.5 hours after midnight; on 25
  // October it comes 10.5 hours after. Geometry taken from elapsed time would shift the block by
  // an hour on those two days.
  void blockGeometry_data() {
    QTest::addColumn<QDate>("date");
    QTest::newRow("an ordinary Monday") << monday;
    QTest::newRow("the spring change's Sunday") << QDate(2026, 3, 29);
    QTest::newRow("the autumn change's Sunday") << QDate(2026, 10, 25);
  }
  // 09:30-10:15 on an 08:00-20:00 axis, whatever the clocks did that night.
  void blockGeometry() {
    QFETCH(QDate, date);
    const QList<Block> blocks = weekBlocks({booking("b", at(date, 9, 30), at(date, 10, 15))}, {},
                                           CalendarDates::weekStart(date), {8, 20});
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks[0].day, date.dayOfWeek() - 1);
    // 09:30 is 90 minutes below the top of a 720-minute axis. QCOMPARE allows doubles a tiny
    // relative error, but a comparison with 0.0, as for left() below, has to match exactly.
    QCOMPARE(blocks[0].top, 90.0 / 720);
    QCOMPARE(blocks[0].height, 45.0 / 720);
    QCOMPARE(blocks[0].left(), 0.0);
    QCOMPARE(blocks[0].width(), 1.0);
    QVERIFY(!blocks[0].continuesBefore);
    QVERIFY(!blocks[0].continuesAfter);
  }

  // The expected strings also fix the order of the result: by day, then by start, the longer block
  // first when starts are equal. Blocks joined by a chain of overlaps form a group and share one
  // column count.
  void overlapColumns_data() {
    QTest::addColumn<QList<Booking>>("bookings");
    QTest::addColumn<QList<BlockedSlot>>("blocked");
    QTest::addColumn<QStringList>("expected"); // id:column/columns
    const QDate tue = monday.addDays(1);
    QTest::newRow("alone") << QList<Booking>{booking("a", at(monday, 9), at(monday, 10))}
                           << QList<BlockedSlot>() << QStringList{"a:0/1"};
    QTest::newRow("touching ends stay full width")
        << QList<Booking>{booking("a", at(monday, 9), at(monday, 10)),
                          booking("b", at(monday, 10), at(monday, 11))}
        << QList<BlockedSlot>() << QStringList{"a:0/1", "b:0/1"};
    QTest::newRow("two overlapping")
        << QList<Booking>{booking("a", at(monday, 9), at(monday, 10)),
                          booking("b", at(monday, 9, 30), at(monday, 10, 30))}
        << QList<BlockedSlot>() << QStringList{"a:0/2", "b:1/2"};
    // The input order is c, a, b, and the result comes out sorted. a ends at 10:00 and frees
    // column 0 just as c starts, while b runs to 10:30 and keeps the group open. Three blocks
    // therefore need two columns.
    QTest::newRow("a chain reuses the freed column")
        << QList<Booking>{booking("c", at(monday, 10), at(monday, 11)),
                          booking("a", at(monday, 9), at(monday, 10)),
                          booking("b", at(monday, 9, 30), at(monday, 10, 30))}
        << QList<BlockedSlot>() << QStringList{"a:0/2", "b:1/2", "c:0/2"};
    // The third overlaps only the long one, which keeps the group open.
    QTest::newRow("a short one inside a long one, then a third")
        << QList<Booking>{booking("long", at(monday, 9), at(monday, 12)),
                          booking("inside", at(monday, 9, 30), at(monday, 10)),
                          booking("third", at(monday, 10, 30), at(monday, 11, 30))}
        << QList<BlockedSlot>() << QStringList{"long:0/2", "inside:1/2", "third:1/2"};
    // e and f both start at 14:00, and e is longer, so it takes column 0. At 14:30 both are still
    // running, so g opens a third column and the count becomes 3 for the whole group.
    QTest::newRow("three at once, the longest leftmost")
        << QList<Booking>{booking("f", at(monday, 14), at(monday, 15)),
                          booking("e", at(monday, 14), at(monday, 17)),
                          booking("g", at(monday, 14, 30), at(monday, 15, 30))}
        << QList<BlockedSlot>() << QStringList{"e:0/3", "f:1/3", "g:2/3"};
    // d starts after b has ended, so it begins a new group. c matches b's hours but lies on
    // Tuesday, and comes after Monday's blocks.
    QTest::newRow("other days and later groups keep their width")
        << QList<Booking>{booking("a", at(monday, 9), at(monday, 10)),
                          booking("b", at(monday, 9, 30), at(monday, 10, 30)),
                          booking("c", at(tue, 9, 30), at(tue, 10)),
                          booking("d", at(monday, 12), at(monday, 13))}
        << QList<BlockedSlot>() << QStringList{"a:0/2", "b:1/2", "d:0/1", "c:0/1"};
    QTest::newRow("blocked time beside a booking it overlaps")
        << QList<Booking>{booking("a", at(monday, 13, 30), at(monday, 14, 30))}
        << QList<BlockedSlot>{blockedSlot("x", at(monday, 13), at(monday, 16))}
        << QStringList{"x:0/2", "a:1/2"};
    QTest::newRow("blocked time touching a booking stays full width")
        << QList<Booking>{booking("a", at(monday, 12), at(monday, 13))}
        << QList<BlockedSlot>{blockedSlot("x", at(monday, 13), at(monday, 16))}
        << QStringList{"a:0/1", "x:0/1"};
    QTest::newRow("overlapping blocked slots side by side")
        << QList<Booking>()
        << QList<BlockedSlot>{blockedSlot("w1", at(monday, 10), at(monday, 11)),
                              blockedSlot("w2", at(monday, 10), at(monday, 11))}
        << QStringList{"w1:0/2", "w2:1/2"};
  }
  void overlapColumns() {
    QFETCH(QList<Booking>, bookings);
    QFETCH(QList<BlockedSlot>, blocked);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const Block &b : weekBlocks(bookings, blocked, monday, {8, 20})) {
      // In this table the ids of blocked slots start with x or w and no booking's id does, so the
      // id tells which flag to expect.
      QCOMPARE(b.blocked, b.id.startsWith(u'x') || b.id.startsWith(u'w'));
      got << QStringLiteral("%1:%2/%3").arg(b.id).arg(b.column).arg(b.columns);
    }
    QCOMPARE(got, expected);
  }

  // The axis covers the full day so that both pieces stay on it; with a top at 08:00 the second
  // one, 00:00-01:00, would be left out.
  void acrossMidnightSplitsIntoTwoDays() {
    const QDate tue = monday.addDays(1);
    const QList<Block> blocks =
        weekBlocks({booking("n", at(tue, 23), at(tue.addDays(1), 1))}, {}, monday, {0, 24});
    QCOMPARE(blocks.size(), 2);
    const Block *first = find(blocks, "n", 1);
    const Block *second = find(blocks, "n", 2);
    QVERIFY(first && second);
    QCOMPARE(first->top, 23.0 / 24);
    QCOMPARE(first->height, 1.0 / 24);
    QVERIFY(!first->continuesBefore && first->continuesAfter);
    QCOMPARE(second->top, 0.0);
    QCOMPARE(second->height, 1.0 / 24);
    QVERIFY(second->continuesBefore && !second->continuesAfter);
  }

  // hourRange takes no blocked slots, so they cannot widen the axis and are cut to it instead.
  // "early" keeps 08:00-09:00 and "late" 19:00-20:00. "before" ends exactly at the top edge, so
  // nothing of it is left, and "next week" is outside the seven days.
  void blockedSlotsAreCutAtTheAxis() {
    const QList<BlockedSlot> rows{
        BlockedSlot({.id = "early", .startTime = at(monday, 6), .endTime = at(monday, 9)}),
        BlockedSlot({.id = "before", .startTime = at(monday, 5), .endTime = at(monday, 8)}),
        BlockedSlot({.id = "late", .startTime = at(monday, 19), .endTime = at(monday, 23)}),
        BlockedSlot({.id = "next week",
                     .startTime = at(monday.addDays(7), 9),
                     .endTime = at(monday.addDays(7), 10)}),
    };
    const HourRange range{8, 20};
    QStringList got;
    for (const Block &b : weekBlocks({}, rows, monday, range)) {
      QVERIFY(b.blocked);
      got << b.id + u' ' + describe(b, range);
    }
    QCOMPARE(got, (QStringList{"early 0 <08:00-09:00", "late 0 19:00-20:00>"}));
  }

  // Monday's shade on a 06:00-22:00 axis.
  void shadesWorkingHoursAndDaysOff_data() {
    QTest::addColumn<QList<WorkSchedule>>("schedules");
    QTest::addColumn<bool>("dayOff");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QList<WorkSchedule> without = seeded();
    without.removeFirst();
    QList<WorkSchedule> off = seeded();
    off[0] = day(1, "08:00", "20:00", false);
    // 08:00 is 2 hours below the top of a 16-hour axis and the working day lasts 12, hence 2/16
    // and 12/16.
    QTest::newRow("a working day") << seeded() << false << 2.0 / 16 << 12.0 / 16;
    QTest::newRow("a day off") << off << true << 0.0 << 1.0;
    QTest::newRow("a day without a row") << without << true << 0.0 << 1.0;
    // The later row replaces the earlier one and is not merged with it: 10:00-14:00 starts 4 hours
    // down and is 4 hours tall.
    QTest::newRow("two rows: the later one's hours")
        << (QList<WorkSchedule>(seeded()) << day(1, "10:00", "14:00", true)) << false << 4.0 / 16
        << 4.0 / 16;
    QTest::newRow("two rows: the later one a day off")
        << (QList<WorkSchedule>(seeded()) << day(1, "10:00", "14:00", false)) << true << 0.0 << 1.0;
    QTest::newRow("two rows: the later one a working day")
        << (QList<WorkSchedule>(off) << day(1, "10:00", "14:00", true)) << false << 4.0 / 16
        << 4.0 / 16;
  }
  void shadesWorkingHoursAndDaysOff() {
    QFETCH(QList<WorkSchedule>, schedules);
    QFETCH(bool, dayOff);
    QFETCH(double, top);
    QFETCH(double, height);
    const QList<DayShade> shades = dayShades(schedules, {6, 22});
    // The count stays at seven whether six, seven or eight rows came in, so index 0 is Monday in
    // each case.
    QCOMPARE(shades.size(), 7);
    QCOMPARE(shades[0].dayOff, dayOff);
    QCOMPARE(shades[0].top, top);
    QCOMPARE(shades[0].height, height);
    // The rest of the week as seeded: Saturday off.
    QVERIFY(!shades[4].dayOff);
    QVERIFY(shades[5].dayOff);
  }

  void nowLineOnTodaysColumn() {
    const NowLine wednesday = nowLine(at(monday.addDays(2), 14), monday, {8, 20});
    QCOMPARE(wednesday.day, 2);
    QCOMPARE(wednesday.position, 0.5);
    // Day -1 means there is no line: here the date is outside the week, and below 21:00 is past
    // the end of the axis.
    QCOMPARE(nowLine(at(monday.addDays(7), 14), monday, {8, 20}).day, -1);
    QCOMPARE(nowLine(at(monday, 21), monday, {8, 20}).day, -1);
  }

  void paging_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<int>("hoursInWeek");
    // The start need not be a Monday: Wednesday the 16th is first taken back to the 14th, then
    // moved on a week to the 21st.
    QTest::newRow("next") << QDate(2026, 12, 16) << 1 << QDate(2026, 12, 21) << 168;
    QTest::newRow("previous") << QDate(2026, 12, 14) << -1 << QDate(2026, 12, 7) << 168;
    QTest::newRow("this week from Sunday")
        << QDate(2026, 12, 20) << 0 << QDate(2026, 12, 14) << 168;
    QTest::newRow("over the year's end") << QDate(2026, 12, 28) << 1 << QDate(2027, 1, 4) << 168;
    QTest::newRow("into the spring change") << QDate(2026, 3, 16) << 1 << QDate(2026, 3, 23) << 167;
    QTest::newRow("out of the spring change")
        << QDate(2026, 3, 29) << 1 << QDate(2026, 3, 30) << 168;
    QTest::newRow("back into the autumn change")
        << QDate(2026, 10, 26) << -1 << QDate(2026, 10, 19) << 169;
  }
  void paging() {
    QFETCH(QDate, from);
    QFETCH(int, weeks);
    QFETCH(QDate, expected);
    QFETCH(int, hoursInWeek);
    const QDate page = pageWeek(from, weeks);
    QCOMPARE(page, expected);
    QCOMPARE(weekRangeStart(page), at(expected, 0));
    QCOMPARE(weekRangeEnd(page), at(expected.addDays(7), 0));
    // secsTo measures elapsed time, so the spring week has 167 * 3600 = 601200 seconds. An end
    // found by adding 168 hours to the start would miss Monday's midnight there.
    QCOMPARE(weekRangeStart(page).secsTo(weekRangeEnd(page)), hoursInWeek * 3600);
  }

  // Where a click lands on the axis: a whole hour, the bottom edge in the
  // last one, outside the axis clamped.
  void hourAtAFraction_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("hour");
    QTest::newRow("top") << 0.0 << 8 << 20 << 8;
    // 1/12 of this axis is the 09:00 line itself; the added 1e-9 keeps a rounding error from
    // dropping the value into hour 8.
    QTest::newRow("just inside the second hour") << 1.0 / 12 + 1e-9 << 8 << 20 << 9;
    QTest::newRow("middle") << 0.5 << 8 << 20 << 14;
    // A fraction of 1.0 works out as 20, the end of the axis and not an hour on it, so the result
    // is held at 19.
    QTest::newRow("bottom edge") << 1.0 << 8 << 20 << 19;
    QTest::newRow("below") << 1.4 << 8 << 20 << 19;
    QTest::newRow("above") << -0.2 << 8 << 20 << 8;
    // 6 + 0.99 * 18 = 23.82, cut down to 23.
    QTest::newRow("to midnight") << 0.99 << 6 << 24 << 23;
  }
  void hourAtAFraction() {
    QFETCH(double, fraction);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, hour);
    QCOMPARE(hourAt(fraction, {first, last}), hour);
  }

  void weekTitles_data() {
    QTest::addColumn<QDate>("monday");
    QTest::addColumn<QString>("title");
    QTest::newRow("one month") << QDate(2026, 12, 14) << QStringLiteral("14 - 20 grudnia 2026");
    QTest::newRow("two months") << QDate(2026, 11, 30)
                                << QStringLiteral("30 listopada - 6 grudnia 2026");
    QTest::newRow("two years") << QDate(2026, 12, 28)
                               << QStringLiteral("28 grudnia 2026 - 3 stycznia 2027");
    QTest::newRow("single digits") << QDate(2027, 2, 1) << QStringLiteral("1 - 7 lutego 2027");
  }
  void weekTitles() {
    // This local hides the constant of the same name at the top of the file, so the title is for
    // the row's own date.
    QFETCH(QDate, monday);
    QFETCH(QString, title);
    QCOMPARE(weekTitle(monday), title);
  }

  void theTestsRunInWarsaw() {
    // The change weeks above only test something in a zone that changes.
    QCOMPARE(QDateTime(QDate(2026, 3, 29), QTime(3, 0)).offsetFromUtc(), 7200);
    QCOMPARE(QDateTime(QDate(2026, 3, 28), QTime(3, 0)).offsetFromUtc(), 3600);
  }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code is missing at link time.
QTEST_MAIN(TestWeekLayout)
#include "tst_week_layout.moc"
