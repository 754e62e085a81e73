// Where the keys move the calendar's cursors and what a screen reader reads
// on its items: the Polish counted phrases, the month grid's cursor over a
// real store (moves, month changes, where it starts), and the week view's
// cursor among its bookings.
#include "../calendar/calendar_store.h"
#include "features/calendar/month/month_grid_model.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/calendar_reading.h"
#include "features/calendar/week/week_cursor.h"
#include "support/calendar_screen_fixture.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

using Move = week_cursor::Move;
// Calls the cursor logic and the spoken phrases directly, with no key events or clicks. The phrase
// tests mostly pass plain values and compare text. The month tests keep a MonthGridModel and the
// shared selectedWeekProvider on the same date, move or place the cursor, then check that both
// agree on the month shown. The week tests hand over a list of blocks, a booking id and a move,
// and get back the id reached. Registering Move as a metatype lets it be a column in the test
// tables.
Q_DECLARE_METATYPE(week_cursor::Move)

namespace {

// A booking block of the week view: its day column, its top on the axis
// and its place among overlapping ones.
WeekBlockEntry block(const char *id, int day, double top, double left = 0) {
  WeekBlockEntry entry;
  entry.blockId = QString::fromLatin1(id);
  entry.day = day;
  entry.blockTop = top;
  entry.blockLeft = left;
  return entry;
}

// Monday: a (top .1), b and c side by side (.5); Wednesday: d (.2), e (.7);
// Saturday: f (.6); Tuesday, Thursday, Friday and Sunday hold none. Listed
// out of order, as the layout may give them.
QList<WeekBlockEntry> week() {
  // c comes before b although they share a day and a top, so only blockLeft can put b first.
  return {block("e", 2, 0.7), block("c", 0, 0.5, 0.5), block("a", 0, 0.1),
          block("b", 0, 0.5), block("f", 5, 0.6),      block("d", 2, 0.2)};
}

} // namespace

class CalendarCursorsTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  std::unique_ptr<MonthGridModel> monthModel(const QDate &today, const QDate &shown) {
    // The caller owns the model, which is destroyed at the end of the test, before cleanup() stops
    // the screen.
    auto model = std::make_unique<MonthGridModel>();
    model->setToday(today);
    // The provider is shared by the whole process, so it is set for every model; otherwise it
    // would keep the date of an earlier step. The model is given the same midnight on the next
    // line.
    CalendarProviders::instance()->selectedWeekProvider()->setValue(CalendarDates::midnight(shown));
    model->setSelectedWeek(CalendarDates::midnight(shown));
    return model;
  }
  static QDate cursorOf(const MonthGridModel &model) { return model.cursor().date(); }
  static QDate selectedWeek() {
    return CalendarProviders::instance()->selectedWeekProvider()->value().date();
  }

private slots:
  void init() { startScreen(); }
  void cleanup() { stopScreen(); }

  // --- what is read ---------------------------------------------------------------------

  void countsTakeThePolishForm_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("summary");
    QTest::newRow("one") << 1 << "1 rezerwacja: 1 oczekująca";
    QTest::newRow("two to four") << 3 << "3 rezerwacje: 3 oczekujące";
    QTest::newRow("five and on") << 5 << "5 rezerwacji: 5 oczekujących";
    // The teens go with five, though 12 ends in 2.
    QTest::newRow("twelve to fourteen are as five") << 12 << "12 rezerwacji: 12 oczekujących";
    QTest::newRow("twenty-two is as two") << 22 << "22 rezerwacje: 22 oczekujące";
    // Only 1 itself is singular: 21 ends in 1 but takes the form of five.
    QTest::newRow("twenty-one is as five") << 21 << "21 rezerwacji: 21 oczekujących";
    // The last two digits decide, so 112 is read like 12 and not like 2.
    QTest::newRow("one hundred and twelve is as five") << 112 << "112 rezerwacji: 112 oczekujących";
  }
  void countsTakeThePolishForm() {
    QFETCH(int, count);
    QFETCH(QString, summary);
    // Every status is pending, so the total and the counted adjective carry the same number and
    // one row checks both words.
    QCOMPARE(calendar_reading::bookingsSummary(QList<QString>(count, QStringLiteral("pending"))),
             summary);
  }

  void aDayReadsItsBookingsByStatus_data() {
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("name");
    const QString monday = QStringLiteral("poniedziałek, 14 grudnia 2026, ");
    QTest::newRow("none") << QStringList{} << monday + "brak rezerwacji";
    // The known statuses are read in a fixed order, and those with no booking are left out: here
    // 1, 2 and 1 make the total of 4, with nothing said of rejected or cancelled.
    QTest::newRow("pending first whatever the order")
        << QStringList{"accepted", "pending", "accepted", "completed"}
        << monday + "4 rezerwacje: 1 oczekująca, 2 zaakceptowane, 1 zakończona";
    QTest::newRow("every status")
        << QStringList{"cancelled", "rejected", "completed", "accepted", "pending"}
        << monday + "5 rezerwacji: 1 oczekująca, 1 zaakceptowana, 1 odrzucona, 1 zakończona, "
                    "1 anulowana";
    // Unknown statuses still count towards the total, 1 + 2 = 3, and equal ones are grouped under
    // their stored text.
    QTest::newRow("an unknown status as stored, after the known ones")
        << QStringList{"no_show", "accepted", "no_show"}
        << monday + "3 rezerwacje: 1 zaakceptowana, 2 ze statusem „no_show”";
  }
  void aDayReadsItsBookingsByStatus() {
    QFETCH(QStringList, statuses);
    QFETCH(QString, name);
    QCOMPARE(calendar_reading::dayCell(QDate(2026, 12, 14), statuses), name);
  }

  void aBookingReadsClientTimeAndStatus() {
    QCOMPARE(calendar_reading::bookingTile(QStringLiteral("Anna Nowak"), at(2026, 12, 14, 10),
                                           at(2026, 12, 14, 11, 30), QStringLiteral("pending")),
             QStringLiteral("Anna Nowak, 10:00 - 11:30, Oczekuje"));
    // Unlike the tile, this one takes its hours as ready text and says the day, without the year.
    // Both read the status as a label of its own, "Anulowane" here, not as the adjective used in
    // the counts.
    QCOMPARE(calendar_reading::weekBooking(QStringLiteral("Ola Wiśniewska"), QDate(2026, 12, 16),
                                           QStringLiteral("12:00 - 13:00"),
                                           QStringLiteral("cancelled")),
             QStringLiteral("Ola Wiśniewska, środa 16 grudnia, 12:00 - 13:00, Anulowane"));
  }

  // The grid's cells read their day and bookings from the live month list.
  void theGridsCellsReadTheirBookings() {
    addUsualRows(screen());
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10)});
    addBooking(screen(), {.id = "b2", .start = at(2026, 12, 14, 12), .status = "accepted"});
    auto model = monthModel(QDate(2026, 12, 2), QDate(2026, 12, 1));
    const int row = 14; // the grid starts on Monday 30 November
    // Polled, because the bookings reach the model some time after it is made.
    QTRY_COMPARE(model->data(model->index(row), MonthGridModel::SpokenNameRole).toString(),
                 QStringLiteral("poniedziałek, 14 grudnia 2026, 2 rezerwacje: 1 oczekująca, 1 "
                                "zaakceptowana"));
    // 30 November is on the page but in another month. It is read after the wait above, when the
    // list is known to have arrived, so "brak rezerwacji" does not merely mean that nothing was
    // loaded yet.
    QCOMPARE(model->data(model->index(0), MonthGridModel::SpokenNameRole).toString(),
             QStringLiteral("poniedziałek, 30 listopada 2026, brak rezerwacji"));
  }

  // --- the month grid's cursor ----------------------------------------------------------

  void theCursorStartsOnTodayElseOnTheSelectedDay_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("cursor");
    QTest::newRow("today in the month")
        << QDate(2026, 12, 9) << QDate(2026, 12, 1) << QDate(2026, 12, 9);
    QTest::newRow("another month: its first day, as the arrows store it")
        << QDate(2026, 12, 9) << QDate(2027, 2, 1) << QDate(2027, 2, 1);
    QTest::newRow("a week chosen in the small calendar: its Monday")
        << QDate(2026, 12, 9) << QDate(2027, 3, 15) << QDate(2027, 3, 15);
  }
  void theCursorStartsOnTodayElseOnTheSelectedDay() {
    QFETCH(QDate, today);
    QFETCH(QDate, shown);
    QFETCH(QDate, cursor);
    auto model = monthModel(today, shown);
    QCOMPARE(cursorOf(*model), cursor);
    // The index counts days from the grid's first cell, not from the first of the month:
    // December's grid starts on 30 November, so 9 December is index 9.
    QCOMPARE(model->cursorIndex(), int(CalendarDates::grid(shown).start.daysTo(cursor)));
  }

  void theKeysMoveTheCursorAndShowItsMonth_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QDate>("cursor");
    QTest::addColumn<QDate>("stored"); // selectedWeekProvider afterwards
    const QDate december(2026, 12, 1);
    using P = PickerDates;
    QTest::newRow("a day on") << QDate(2026, 12, 14) << QList<int>{P::NextDay}
                              << QDate(2026, 12, 15) << december;
    QTest::newRow("a week back") << QDate(2026, 12, 14) << QList<int>{P::PreviousWeek}
                                 << QDate(2026, 12, 7) << december;
    // The cursor is on the 30th but the provider holds the 1st: a move that changes the month
    // stores the month's first day, not the cursor's.
    QTest::newRow("off the first day: the month before, on its last day")
        << QDate(2026, 12, 1) << QList<int>{P::PreviousDay} << QDate(2026, 11, 30)
        << QDate(2026, 11, 1);
    QTest::newRow("a week past the end: the next year's January")
        << QDate(2026, 12, 28) << QList<int>{P::NextWeek} << QDate(2027, 1, 4) << QDate(2027, 1, 1);
    // February 2027 has 28 days, so the 31st is held to the last one instead of running over into
    // March.
    QTest::newRow("Page Down on the 31st: the next month's last day")
        << QDate(2027, 1, 31) << QList<int>{P::NextMonth} << QDate(2027, 2, 28)
        << QDate(2027, 2, 1);
    QTest::newRow("Page Up twice")
        << QDate(2026, 12, 14) << QList<int>{P::PreviousMonth, P::PreviousMonth}
        << QDate(2026, 10, 14) << QDate(2026, 10, 1);
    // Today is fixed at 9 December 2026 in the test body, so the result does not depend on the day
    // it runs.
    QTest::newRow("Home: today in its month")
        << QDate(2027, 3, 20) << QList<int>{P::Today} << QDate(2026, 12, 9) << december;
    // The clocks go back on 25 October 2026, which makes that day 25 hours long. Adding 24 hours
    // to its midnight would give 23:00 on the same day and the cursor would stick; steps by date
    // go on to the 26th and 27th.
    QTest::newRow("across the clocks' change, a day at a time")
        << QDate(2026, 10, 24) << QList<int>{P::NextDay, P::NextDay, P::NextDay}
        << QDate(2026, 10, 27) << QDate(2026, 10, 1);
  }
  void theKeysMoveTheCursorAndShowItsMonth() {
    QFETCH(QDate, from);
    QFETCH(QList<int>, moves);
    QFETCH(QDate, cursor);
    QFETCH(QDate, stored);
    auto model = monthModel(QDate(2026, 12, 9), CalendarDates::monthStart(from));
    // Placing takes a grid index, and only days of the shown month are accepted, which is why the
    // model was opened on the month of `from`. The check below makes sure of the start before
    // anything moves.
    model->placeCursor(int(CalendarDates::grid(from).start.daysTo(from)));
    QCOMPARE(cursorOf(*model), from);
    for (const int move : moves)
      model->moveCursor(PickerDates::DayMove(move));
    QCOMPARE(cursorOf(*model), cursor);
    QCOMPARE(selectedWeek(), stored);
    QCOMPARE(model->selectedWeek().date(), stored);
    // The index has to be counted again in the month reached: 30 November is index 0 of December's
    // grid but a later cell of November's own.
    QCOMPARE(model->cursorIndex(), int(CalendarDates::grid(stored).start.daysTo(cursor)));
  }

  // A month changed by the header's buttons puts the cursor on today or the
  // month's first day; a click puts it on a day of the month only.
  void buttonsAndClicksPlaceTheCursor() {
    auto model = monthModel(QDate(2026, 12, 9), QDate(2026, 12, 1));
    CalendarProviders::instance()->nextMonth();
    // The buttons' functions change only the provider here, so the test carries the new date over
    // to the model itself.
    model->setSelectedWeek(CalendarProviders::instance()->selectedWeekProvider()->value());
    QCOMPARE(cursorOf(*model), QDate(2027, 1, 1));
    CalendarProviders::instance()->previousMonth();
    model->setSelectedWeek(CalendarProviders::instance()->selectedWeekProvider()->value());
    // Back in December the cursor goes to today, not to the 1st and not to where it stood in
    // January.
    QCOMPARE(cursorOf(*model), QDate(2026, 12, 9));
    model->placeCursor(0); // 30 November, shown but of another month
    QCOMPARE(cursorOf(*model), QDate(2026, 12, 9));
    // Index 20 is 20 days after 30 November, so 20 December.
    model->placeCursor(20);
    QCOMPARE(cursorOf(*model), QDate(2026, 12, 20));
  }

  // --- the week view's cursor -----------------------------------------------------------

  void theWeekCursorMovesAmongTheBookings_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<Move>("move");
    QTest::addColumn<QString>("reached");
    QTest::newRow("down the day") << "a" << Move::Down << "b";
    // b and c begin at the same height, so the order within a day is by top and then by left.
    QTest::newRow("side by side: the left one first") << "b" << Move::Down << "c";
    QTest::newRow("the day's last stays") << "c" << Move::Down << "c";
    QTest::newRow("up the day") << "c" << Move::Up << "b";
    QTest::newRow("the day's first stays") << "a" << Move::Up << "a";
    // Tuesday is empty and skipped. On Wednesday d is 0.1 away from a's top and e is 0.6 away, so
    // d is reached.
    QTest::newRow("right over an empty day, to the nearest in time") << "a" << Move::Right << "d";
    // From c at 0.5, d is 0.3 away and e only 0.2, so the same two days lead to the other booking.
    QTest::newRow("right from later in the day") << "c" << Move::Right << "e";
    QTest::newRow("right over two empty days") << "e" << Move::Right << "f";
    QTest::newRow("the last day with bookings stays") << "f" << Move::Right << "f";
    // From f at 0.6, e is 0.1 away and d 0.4, so it is nearness that decides, not the first
    // booking of the day.
    QTest::newRow("left over two empty days, to the nearest in time") << "f" << Move::Left << "e";
    QTest::newRow("left over an empty day") << "d" << Move::Left << "a";
    QTest::newRow("the first day stays") << "b" << Move::Left << "b";
    // An id that is no longer in the list gives the week's first booking instead of a move.
    QTest::newRow("from a booking gone: the first") << "gone" << Move::Down << "a";
  }
  void theWeekCursorMovesAmongTheBookings() {
    QFETCH(QString, from);
    QFETCH(Move, move);
    QFETCH(QString, reached);
    QCOMPARE(week_cursor::moved(week(), from, move), reached);
  }

  void aBookingOverMidnightIsOneStop() {
    // "m" runs from Monday night into Tuesday: a block on each day.
    const QList<WeekBlockEntry> blocks{block("m", 1, 0), block("a", 0, 0.1), block("m", 0, 0.9),
                                       block("t", 1, 0.5)};
    // The Tuesday part of "m" is listed first, yet "a" is the first stop, because days are
    // compared before list order.
    QCOMPARE(week_cursor::first(blocks), QStringLiteral("a"));
    QCOMPARE(week_cursor::moved(blocks, QStringLiteral("a"), Move::Down), QStringLiteral("m"));
    // "m" is Monday's last stop, and its own block on Tuesday does not count as another one below
    // it.
    QCOMPARE(week_cursor::moved(blocks, QStringLiteral("m"), Move::Down), QStringLiteral("m"));
    // On Tuesday the block at the top is "m" again, so moving right has to pass it and reach "t";
    // otherwise the cursor would stay on the same booking.
    QCOMPARE(week_cursor::moved(blocks, QStringLiteral("m"), Move::Right), QStringLiteral("t"));
    // Without bookings there is nothing to stand on, and both functions give an empty id.
    QCOMPARE(week_cursor::first({}), QString());
    QCOMPARE(week_cursor::moved({}, QString(), Move::Right), QString());
  }
};

QTEST_MAIN(CalendarCursorsTest)
#include "tst_calendar_cursors.moc"
