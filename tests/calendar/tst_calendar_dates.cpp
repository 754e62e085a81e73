// The calendar's date arithmetic and Polish texts, run in Europe/Warsaw so
// the daylight-saving changes of March and October fall inside the grids.
#include "features/calendar/shared/calendar_dates.h"

#include <QTest>

using namespace vantrel;

// Tables of fixed dates go through CalendarDates, and nothing here reads today's date. No test
// sets the time zone either: QDateTime built from a date and a time uses the zone of the process,
// so the clock-change duration holds only where 29 March 2026 loses an hour.
class CalendarDatesTest : public QObject {
  Q_OBJECT

private slots:
  void weekStartsOnMonday_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("monday");
    QTest::newRow("Wednesday across a month") << QDate(2026, 12, 2) << QDate(2026, 11, 30);
    QTest::newRow("Friday across a year") << QDate(2027, 1, 1) << QDate(2026, 12, 28);
    // Sunday closes the week instead of opening it, so 1 March goes back six days, to 23 February.
    QTest::newRow("Sunday") << QDate(2026, 3, 1) << QDate(2026, 2, 23);
    QTest::newRow("Monday itself") << QDate(2026, 12, 14) << QDate(2026, 12, 14);
    QTest::newRow("leap February") << QDate(2024, 3, 3) << QDate(2024, 2, 26);
    QTest::newRow("Sunday after the spring change") << QDate(2026, 3, 29) << QDate(2026, 3, 23);
    QTest::newRow("Sunday of the autumn change") << QDate(2026, 10, 25) << QDate(2026, 10, 19);
  }
  void weekStartsOnMonday() {
    QFETCH(QDate, day);
    QFETCH(QDate, monday);
    QCOMPARE(CalendarDates::weekStart(day), monday);
  }

  void monthNavigationLandsOnDayOne_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QDate>("target");
    QTest::newRow("next from December") << QDate(2026, 12, 14) << 1 << QDate(2027, 1, 1);
    QTest::newRow("previous from January") << QDate(2027, 1, 15) << -1 << QDate(2026, 12, 1);
    QTest::newRow("current") << QDate(2026, 12, 14) << 0 << QDate(2026, 12, 1);
    // The day of the month is dropped before the month moves. Adding a month to 31 January must
    // give 1 February and not spill into March.
    QTest::newRow("next from the 31st") << QDate(2026, 1, 31) << 1 << QDate(2026, 2, 1);
    QTest::newRow("previous from the 31st") << QDate(2026, 3, 31) << -1 << QDate(2026, 2, 1);
    QTest::newRow("next from a Monday-start week") << QDate(2026, 2, 23) << 1 << QDate(2026, 3, 1);
  }
  void monthNavigationLandsOnDayOne() {
    QFETCH(QDate, from);
    QFETCH(int, offset);
    QFETCH(QDate, target);
    QCOMPARE(CalendarDates::monthStart(from, offset), target);
    QCOMPARE(CalendarDates::midnight(target).time(), QTime(0, 0));
  }

  // The grid runs from the Monday on or before day one to the Sunday on or after the last day, so
  // the number of rows changes with the month. February 2021 starts on a Monday and has 28 days,
  // which fills exactly four rows.
  void gridCoversWholeWeeks_data() {
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("rows");
    QTest::newRow("February 2021")
        << QDate(2021, 2, 10) << QDate(2021, 2, 1) << QDate(2021, 2, 28) << 4;
    // Day one is a Sunday, so six days of February come first: 6 + 31 = 37 cells, which need six
    // rows, and the 42nd cell is 5 April.
    QTest::newRow("March 2026") << QDate(2026, 3, 1) << QDate(2026, 2, 23) << QDate(2026, 4, 5)
                                << 6;
    // Three days of September and 31 of October make 34, so one day of November completes the
    // fifth row.
    QTest::newRow("October 2026") << QDate(2026, 10, 31) << QDate(2026, 9, 28) << QDate(2026, 11, 1)
                                  << 5;
  }
  void gridCoversWholeWeeks() {
    QFETCH(QDate, month);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, rows);
    const auto grid = CalendarDates::grid(month);
    QCOMPARE(grid.start, start);
    QCOMPARE(grid.end, end);
    QCOMPARE(grid.rows, rows);
    QCOMPARE(grid.days, rows * 7);
    // Each cell's local midnight is a different date, one day apart, also
    // across the 23- and 25-hour days.
    QSet<QDate> seen;
    // The step is a calendar day added to a QDate, not 24 hours added to a time. From midnight on
    // 25 October 2026, 24 hours lead to 23:00 of the same day, and that date would fill two cells.
    for (int i = 0; i < grid.days; ++i) {
      const QDateTime cell = CalendarDates::midnight(grid.start.addDays(i));
      QCOMPARE(cell.time(), QTime(0, 0));
      QVERIFY(!seen.contains(cell.date()));
      seen.insert(cell.date());
    }
    // As many different dates as cells: none was skipped by landing twice on another.
    QCOMPARE(seen.size(), grid.days);
  }

  // Any day of the month may be given; 17 March yields 1 March to 1 April. The end is exclusive,
  // and for December it falls in the next year.
  void monthRangeIsDayOneToNextDayOne() {
    const QDate march(2026, 3, 17);
    QCOMPARE(CalendarDates::monthRangeStart(march), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    QCOMPARE(CalendarDates::monthRangeEnd(march), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    const QDate december(2026, 12, 31);
    QCOMPARE(CalendarDates::monthRangeEnd(december), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    // The last second of the month lies inside the half-open range.
    const QDateTime lastSecond(QDate(2026, 3, 31), QTime(23, 59, 59));
    QVERIFY(lastSecond < CalendarDates::monthRangeEnd(march));
  }

  // Today is passed in, so the rule can be checked without the clock. A day is past when its date
  // is before today's; today itself is not.
  void pastIsByCalendarDate_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("past");
    QTest::newRow("yesterday") << QDate(2026, 12, 13) << QDate(2026, 12, 14) << true;
    QTest::newRow("today") << QDate(2026, 12, 14) << QDate(2026, 12, 14) << false;
    QTest::newRow("tomorrow") << QDate(2026, 12, 15) << QDate(2026, 12, 14) << false;
    QTest::newRow("day before the 23-hour day") << QDate(2026, 3, 28) << QDate(2026, 3, 29) << true;
    QTest::newRow("day before the 25-hour day")
        << QDate(2026, 10, 24) << QDate(2026, 10, 25) << true;
  }
  void pastIsByCalendarDate() {
    QFETCH(QDate, day);
    QFETCH(QDate, today);
    QFETCH(bool, past);
    QCOMPARE(CalendarDates::isPast(day, today), past);
  }

  // The month keeps the same form, "grudnia", in the title as in the dates, and names stay in
  // lower case even at the start of a text.
  void polishTexts() {
    const QDateTime start(QDate(2026, 12, 14), QTime(10, 0));
    QCOMPARE(CalendarDates::monthTitle(QDate(2026, 12, 1)), QStringLiteral("grudnia 2026"));
    QCOMPARE(CalendarDates::weekdayName(start), QStringLiteral("poniedziałek"));
    QCOMPARE(CalendarDates::longDate(start), QStringLiteral("14 grudnia 2026"));
    QCOMPARE(CalendarDates::dayAndMonth(start), QStringLiteral("14 grudnia"));
    QCOMPARE(CalendarDates::fullDate(start), QStringLiteral("poniedziałek, 14 grudnia 2026"));
    // Hours, days and months below ten are padded to two digits, here and in the stamp.
    QCOMPARE(CalendarDates::clock(QDateTime(QDate(2026, 3, 5), QTime(8, 5))),
             QStringLiteral("08:05"));
    QCOMPARE(CalendarDates::stamp(QDateTime(QDate(2026, 3, 5), QTime(8, 5))),
             QStringLiteral("05.03.2026 08:05"));
  }

  void durationDropsFractions_data() {
    QTest::addColumn<QTime>("end");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("an hour and a half") << QTime(11, 30) << qint64(90);
    // From 10:00:00 to 10:59:59 is 3599 seconds, or 59.98 minutes; the part minute is cut, not
    // rounded up to 60.
    QTest::newRow("a second short of an hour") << QTime(10, 59, 59) << qint64(59);
  }
  void durationDropsFractions() {
    QFETCH(QTime, end);
    QFETCH(qint64, minutes);
    const QDate day(2026, 12, 14);
    QCOMPARE(CalendarDates::durationMinutes(QDateTime(day, QTime(10, 0)), QDateTime(day, end)),
             minutes);
  }

  void durationAcrossTheClockChange() {
    // 01:00 to 04:00 on the spring change is two hours of real time.
    const QDate day(2026, 3, 29);
    // The clock faces are 180 minutes apart, but the hour from 02:00 to 03:00 does not exist that
    // day. Subtracting the times of day instead of the moments would give the wrong answer.
    QCOMPARE(
        CalendarDates::durationMinutes(QDateTime(day, QTime(1, 0)), QDateTime(day, QTime(4, 0))),
        qint64(120));
  }

  // One takes "zajęcia"; two and five share "zajęć", so there is no separate form for small
  // plurals.
  void bookingCountWords_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << QStringLiteral("1 zajęcia");
    QTest::newRow("two") << 2 << QStringLiteral("2 zajęć");
    QTest::newRow("five") << 5 << QStringLiteral("5 zajęć");
  }
  void bookingCountWords() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(CalendarDates::bookingCount(count), text);
  }
};

QTEST_GUILESS_MAIN(CalendarDatesTest)
#include "tst_calendar_dates.moc"
