/*
 * Pins down the calendar arithmetic and the Polish texts behind a date and time picker. The range
 * and today's date are passed into each call that needs them, so the results do not depend on the
 * day the tests run. Most slots are pairs, a table of rows and a check that runs once per row, and
 * they share no state. Many checks pass a QDateTime late in the day, because a time must not
 * change which day, week or month is meant. The usual range, 2026-12-15 to 2027-12-15, starts and
 * ends mid-month and crosses a new year, which puts the edge cases within reach.
 */
#include "core/ui/picker_dates.h"

#include <QTest>

using vantrel::PickerDates;

class TestPickerDates : public QObject {
  Q_OBJECT

private slots:
  void mondayOf_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("monday");
    QTest::newRow("monday itself") << QDate(2026, 3, 2) << QDate(2026, 3, 2);
    // Sunday closes the week instead of opening it, so its Monday is six days back: 1 March
    // becomes 23 February.
    QTest::newRow("sunday into previous month") << QDate(2026, 3, 1) << QDate(2026, 2, 23);
    // 1 January 2026 is a Thursday; three days back is 29 December of the year before.
    QTest::newRow("across the year") << QDate(2026, 1, 1) << QDate(2025, 12, 29);
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2024, 2, 26);
    // In zones with European summer time this Sunday has 23 hours, so days must be counted by the
    // calendar and not in steps of 24 hours.
    QTest::newRow("dst change sunday") << QDate(2026, 3, 29) << QDate(2026, 3, 23);
    QTest::newRow("dst end week") << QDate(2026, 10, 27) << QDate(2026, 10, 26);
  }
  // Checks the QDate and the QDateTime overloads. The second answers with the start of Monday, and
  // startOfDay() is used for the expected value because midnight does not exist on every day in
  // every zone.
  void mondayOf() {
    QFETCH(QDate, day);
    QFETCH(QDate, monday);
    QCOMPARE(PickerDates::mondayOf(day), monday);
    // QML passes local date-times; the time of day must not move the week.
    QCOMPARE(PickerDates::mondayOf(QDateTime(day, QTime(23, 59))), monday.startOfDay());
  }

  void weekStartsOnMonday() {
    QCOMPARE(PickerDates::mondayFirstLocale().firstDayOfWeek(), Qt::Monday);
    QCOMPARE(PickerDates::weekdayShort(1), QStringLiteral("Pon"));
    // Sunday answers to both 7, Qt's own number, and 0. Any other number outside 1 to 7, such as 8
    // below, gives an empty text instead of wrapping round to Monday.
    QCOMPARE(PickerDates::weekdayShort(7), QStringLiteral("Nd"));
    // Qt Quick's weekday row counts Sunday as 0.
    QCOMPARE(PickerDates::weekdayShort(0), QStringLiteral("Nd"));
    QCOMPARE(PickerDates::weekdayShort(8), QString());
  }

  void inRange_data() {
    QTest::addColumn<QDateTime>("day");
    QTest::addColumn<bool>("expected");
    // The range is 2026-12-15 .. 2027-12-15 (today .. today + 365).
    QTest::newRow("yesterday") << QDateTime(QDate(2026, 12, 14), QTime(12, 0)) << false;
    QTest::newRow("today late") << QDateTime(QDate(2026, 12, 15), QTime(23, 59)) << true;
    // 23:00 is later than the end of the range, which is held as the start of that day. Comparing
    // date-times instead of dates would refuse the last day.
    QTest::newRow("last day") << QDateTime(QDate(2027, 12, 15), QTime(23, 0)) << true;
    QTest::newRow("day after") << QDate(2027, 12, 16).startOfDay() << false;
    QTest::newRow("invalid") << QDateTime() << false;
  }
  void inRange() {
    QFETCH(QDateTime, day);
    QFETCH(bool, expected);
    // The start carries a time, 13:00, as a real "now" would; daysAfter drops it and returns the
    // start of the day.
    const QDateTime from = QDateTime(QDate(2026, 12, 15), QTime(13, 0));
    // No 29 February lies between, so 365 days lead to the same date a year later.
    const QDateTime to = PickerDates::daysAfter(from, 365);
    QCOMPARE(to, QDate(2027, 12, 15).startOfDay());
    QCOMPARE(PickerDates::inRange(day, from, to), expected);
  }

  void paging_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("opening");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    // Range 2026-12-15 .. 2027-12-15.
    QTest::newRow("inside") << QDate(2027, 3, 5) << QDate(2027, 3, 1) << true << true;
    // The page is the month that holds the range's start, given by its first day. 1 December is
    // itself before the range, but the month still has days to pick.
    QTest::newRow("past day opens the first month")
        << QDate(2026, 3, 2) << QDate(2026, 12, 1) << false << true;
    QTest::newRow("beyond opens the last month")
        << QDate(2028, 6, 1) << QDate(2027, 12, 1) << true << false;
    // An invalid date is treated like one before the range.
    QTest::newRow("no day opens the first month") << QDate() << QDate(2026, 12, 1) << false << true;
  }
  void paging() {
    QFETCH(QDate, day);
    QFETCH(QDate, opening);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    const QDate from(2026, 12, 15), to(2027, 12, 15);
    const QDate month = PickerDates::openingMonth(day, from, to);
    QCOMPARE(month, opening);
    // Paging is allowed if the next month in that direction still touches the range. From December
    // 2026 a step back is November, which ends before the 15th, so it is refused; from December
    // 2027 a step on is refused likewise.
    QCOMPARE(PickerDates::canPage(month, -1, from, to), back);
    QCOMPARE(PickerDates::canPage(month, 1, from, to), forward);
    // The result is the first of the month, so going on from 31 January meets no missing 31
    // February.
    QCOMPARE(PickerDates::monthAfter(QDateTime(QDate(2027, 1, 31), QTime(10, 0)), 1),
             QDate(2027, 2, 1).startOfDay());
    QCOMPARE(PickerDates::monthAfter(QDate(2027, 1, 15).startOfDay(), -1),
             QDate(2026, 12, 1).startOfDay());
  }

  // The keyboard's cursor on the month page; the range is 2026-12-15 ..
  // 2027-12-15 and today 2027-03-10.
  void movedDay_data() {
    QTest::addColumn<QDate>("day");
    // The move is kept as an int, which needs no metatype for the enum, and is cast back to
    // DayMove at the call.
    QTest::addColumn<int>("move");
    QTest::addColumn<QDate>("moved");
    QTest::newRow("a day on") << QDate(2027, 3, 5) << int(PickerDates::NextDay)
                              << QDate(2027, 3, 6);
    QTest::newRow("a day back into the month before")
        << QDate(2027, 3, 1) << int(PickerDates::PreviousDay) << QDate(2027, 2, 28);
    QTest::newRow("a week on into the next year")
        << QDate(2026, 12, 28) << int(PickerDates::NextWeek) << QDate(2027, 1, 4);
    // The European clock change of 28 March 2027 lies between the two dates; the week is still
    // seven calendar days.
    QTest::newRow("a week back over the clock change")
        << QDate(2027, 4, 1) << int(PickerDates::PreviousWeek) << QDate(2027, 3, 25);
    QTest::newRow("a month on keeps the day")
        << QDate(2027, 3, 20) << int(PickerDates::NextMonth) << QDate(2027, 4, 20);
    // February 2027 has 28 days, so the 31st is cut to the 28th instead of running over into
    // March.
    QTest::newRow("a month on from the 31st stops at the month's end")
        << QDate(2027, 1, 31) << int(PickerDates::NextMonth) << QDate(2027, 2, 28);
    QTest::newRow("a month back") << QDate(2027, 3, 31) << int(PickerDates::PreviousMonth)
                                  << QDate(2027, 2, 28);
    // This move ignores the cursor's day and goes to the today passed in.
    QTest::newRow("today") << QDate(2027, 8, 1) << int(PickerDates::Today) << QDate(2027, 3, 10);
    QTest::newRow("a day back from the first day stays")
        << QDate(2026, 12, 15) << int(PickerDates::PreviousDay) << QDate(2026, 12, 15);
    // Seven days back would be 13 December, before the range, so the result is held at the 15th.
    // The cursor goes to the edge instead of refusing to move.
    QTest::newRow("a week back past the first day stops on it")
        << QDate(2026, 12, 20) << int(PickerDates::PreviousWeek) << QDate(2026, 12, 15);
    // Two steps: the month back gives 10 December 2026, which the range then lifts to the 15th.
    QTest::newRow("a month back out of the range stops on its first day")
        << QDate(2027, 1, 10) << int(PickerDates::PreviousMonth) << QDate(2026, 12, 15);
    QTest::newRow("a month on past the last day stops on it")
        << QDate(2027, 11, 20) << int(PickerDates::NextMonth) << QDate(2027, 12, 15);
    QTest::newRow("a week on past the last day stops on it")
        << QDate(2027, 12, 10) << int(PickerDates::NextWeek) << QDate(2027, 12, 15);
  }
  void movedDay() {
    QFETCH(QDate, day);
    QFETCH(int, move);
    QFETCH(QDate, moved);
    const QDate from(2026, 12, 15), to(2027, 12, 15), today(2027, 3, 10);
    QCOMPARE(PickerDates::movedDay(day, PickerDates::DayMove(move), today, from, to), moved);
  }

  // Today is held to the range like any other target: a today before it gives the first day, a
  // today after it the last.
  void todayOutsideTheRangeGoesToItsNearestDay() {
    const QDate from(2026, 12, 15), to(2027, 12, 15);
    QCOMPARE(
        PickerDates::movedDay(QDate(2027, 5, 5), PickerDates::Today, QDate(2026, 3, 2), from, to),
        from);
    QCOMPARE(
        PickerDates::movedDay(QDate(2027, 5, 5), PickerDates::Today, QDate(2028, 1, 1), from, to),
        to);
  }

  // The rows follow the order of choice: the cursor if it is on the page, then the chosen day,
  // then today, then the page's first day. The result is then kept inside the range.
  void cursorDay_data() {
    QTest::addColumn<QDate>("cursor");
    QTest::addColumn<QDate>("page");
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QDate>("at");
    // Range 2026-12-15 .. 2027-12-15, today 2027-03-10.
    QTest::newRow("the cursor on the page stays")
        << QDate(2027, 3, 20) << QDate(2027, 3, 1) << QDate(2027, 3, 5) << QDate(2027, 3, 20);
    QTest::newRow("no cursor yet: the chosen day")
        << QDate() << QDate(2027, 3, 1) << QDate(2027, 3, 5) << QDate(2027, 3, 5);
    // 20 February is not on the March page, so the old cursor is passed over.
    QTest::newRow("the cursor on another page: the chosen day")
        << QDate(2027, 2, 20) << QDate(2027, 3, 1) << QDate(2027, 3, 5) << QDate(2027, 3, 5);
    QTest::newRow("nothing chosen on the page: today")
        << QDate() << QDate(2027, 3, 1) << QDate(2027, 6, 5) << QDate(2027, 3, 10);
    // The cursor, the chosen day and today are all in March while the page is May, so nothing is
    // left but 1 May.
    QTest::newRow("neither on the page: its first day")
        << QDate(2027, 3, 20) << QDate(2027, 5, 1) << QDate(2027, 3, 5) << QDate(2027, 5, 1);
    // 3 December is on the page and is taken, but it lies before the range and so becomes the
    // 15th.
    QTest::newRow("a chosen day before the range: the first pickable day")
        << QDate() << QDate(2026, 12, 1) << QDate(2026, 12, 3) << QDate(2026, 12, 15);
  }
  void cursorDay() {
    QFETCH(QDate, cursor);
    QFETCH(QDate, page);
    QFETCH(QDate, chosen);
    QFETCH(QDate, at);
    const QDate from(2026, 12, 15), to(2027, 12, 15), today(2027, 3, 10);
    QCOMPARE(PickerDates::cursorDay(cursor, page, chosen, today, from, to), at);
  }

  void monthsBetween_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("months");
    QTest::newRow("same month") << QDate(2027, 3, 1) << QDate(2027, 3, 31) << 0;
    // One day apart and still 1: month numbers are compared, not the time between the dates. The
    // same-month row, 30 days apart, gives 0.
    QTest::newRow("next month") << QDate(2027, 3, 31) << QDate(2027, 4, 1) << 1;
    // The sign tells the direction: the year counts as -12 and the months, from January to
    // December, as +11, which leaves -1.
    QTest::newRow("back over the year") << QDate(2027, 1, 4) << QDate(2026, 12, 28) << -1;
    QTest::newRow("a year on") << QDate(2026, 12, 15) << QDate(2027, 12, 15) << 12;
  }
  void monthsBetween() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, months);
    // The first date is late in its day and the second at its start, so the hours would show up if
    // they counted.
    QCOMPARE(PickerDates::monthsBetween(QDateTime(from, QTime(23, 30)), to.startOfDay()), months);
  }

  void texts_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("longDate");
    // The month takes two forms: "marzec" alone in the title, but "marca" after a day number. One
    // month name cannot serve both texts.
    QTest::newRow("no zeros") << QDate(2026, 3, 5) << "5.3.2026" << QString::fromUtf8("marzec 2026")
                              << QString::fromUtf8("czwartek, 5 marca 2026");
    QTest::newRow("two digits") << QDate(2026, 12, 14) << "14.12.2026"
                                << QString::fromUtf8("grudzień 2026")
                                << QString::fromUtf8("poniedziałek, 14 grudnia 2026");
  }
  void texts() {
    QFETCH(QDate, day);
    QFETCH(QString, shortDate);
    QFETCH(QString, title);
    QFETCH(QString, longDate);
    QCOMPARE(PickerDates::shortDate(day), shortDate);
    // The date-time forms must give the same texts as the plain date, even at 23:30.
    QCOMPARE(PickerDates::longDate(QDateTime(day, QTime(23, 30))), longDate);
    QCOMPARE(PickerDates::shortDate(QDateTime(day, QTime(23, 30))), shortDate);
    QCOMPARE(PickerDates::monthTitle(day), title);
  }

  void clock_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("text");
    // Hours and minutes each have two digits on a 24-hour clock, so midnight is "00:00", not
    // "0:00" or "24:00".
    QTest::newRow("midnight") << 0 << 0 << "00:00";
    QTest::newRow("morning") << 9 << 5 << "09:05";
    QTest::newRow("afternoon, 24-hour") << 13 << 30 << "13:30";
    QTest::newRow("last minute") << 23 << 59 << "23:59";
  }
  void clock() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, text);
    QCOMPARE(PickerDates::clock(hour, minute), text);
  }
};

QTEST_GUILESS_MAIN(TestPickerDates)
#include "tst_picker_dates.moc"
