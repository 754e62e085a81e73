// The week view over a real store: its models (geometry, colours, paging,
// hit-testing) and the screen offscreen inside the main screen (the switch,
// blocks where they belong, a decision recolouring its block, a click on an
// empty hour offering to book or block it, one on blocked time its card).
#include "../calendar/calendar_store.h"
#include "database/calendar_store.h"
#include "features/calendar/block/block_time_form.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/week/week_view_model.h"
#include "features/providers/coach_providers.h"
#include "support/calendar_screen_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QDate monday(2026, 12, 14);
// Colours expected on blocks: green for an accepted booking, orange while a decision is awaited.
const QColor green(0x4C, 0xAF, 0x50);
const QColor orange(0xFF, 0x98, 0x00);

// The week of 14 December 2026 on the seeded schedule (08:00-20:00, Monday to
// Friday): five bookings (two overlapping on Monday, one on Saturday at 07:00
// for a client the store lacks) and Thursday's blocked morning.
void addWeek(ScreenFixture &store) {
  addUsualRows(store);
  waitFor(CalendarStore(store.database()).initializeDefaultWorkSchedule());
  addClientRow(store, QStringLiteral("client_ola"), QStringLiteral("Ola Wiśniewska"));
  addBooking(store, {.id = "mon1", .start = at(2026, 12, 14, 9, 30), .minutes = 45});
  addBooking(store, {.id = "mon2",
                     .start = at(2026, 12, 14, 10, 0),
                     .status = "accepted",
                     .clientId = "client_ola"});
  // Rejected and cancelled bookings stay in the week view, which is why the tests wait for five
  // rows and not three.
  addBooking(store, {.id = "tue", .start = at(2026, 12, 15, 18, 0), .status = "rejected"});
  addBooking(store, {.id = "wed", .start = at(2026, 12, 16, 12, 0), .status = "cancelled"});
  addBooking(store, {.id = "sat", .start = at(2026, 12, 19, 7, 0), .clientId = "client_gone"});
  waitFor(CalendarStore(store.database())
              .insertBlockedSlot(BlockedSlotsCompanion::insert(
                  QStringLiteral("blk"), at(2026, 12, 17, 8, 0), at(2026, 12, 17, 12, 0),
                  std::optional<QString>(QStringLiteral("Urlop")))));
}

// Returns the first row with the id, or null. The pointer leads into the model's own rows and
// holds until they change, so the tests look the entry up again after a write instead of keeping
// it.
const WeekBlockEntry *entry(const WeekBlocksModel &model, const QString &id) {
  for (const WeekBlockEntry &e : model.rows())
    if (e.blockId == id)
      return &e;
  return nullptr;
}

} // namespace

// Tests the week view at two levels over the same seeded rows. Some tests build their own
// WeekViewModel through weekModel and read its rows and hit-testing directly; others open the real
// screen through showWeek, then click it and look items up by name. Writes go straight to the
// store, and the tests poll until the model or the screen has followed.
class WeekViewTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  // A model on the week of `day`, once its bookings are in.
  std::unique_ptr<WeekViewModel> weekModel(const QDate &day, int bookings) {
    auto model = std::make_unique<WeekViewModel>();
    // A fixed "now", Wednesday 16 December at 14:00, keeps today's column and the now line
    // independent of the day the tests run on.
    model->setNow(at(2026, 12, 16, 14, 0));
    model->setSelectedWeek(CalendarDates::midnight(day));
    // When QTRY_COMPARE fails it leaves its function with a bare return, which does not compile
    // where a unique_ptr is due, so a lambda called on the spot gives it a void function. After a
    // failure the model is still returned, with the test already marked as failed.
    [&] { QTRY_COMPARE(model->bookings()->rowCount(), bookings); }();
    return model;
  }

  // Opens the calendar on the seeded week and switches to the week view. It returns after the five
  // booking blocks exist, so callers can look blocks up and click them at once.
  void showWeek() {
    showCalendar(CalendarDates::midnight(monday));
    clickVisible(QStringLiteral("weekViewButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("weekCalendarView")));
    QTRY_COMPARE(weekItems(QStringLiteral("weekBooking")).size(), 5);
    settle();
  }

  QList<QQuickItem *> weekItems(const QString &name) {
    return within(visibleItem(QStringLiteral("weekDays")), name);
  }
  // Finds the block item on screen by its blockId, or gives null. Tests call it again after a
  // change, since the items may have been rebuilt by then.
  QQuickItem *bookingBlock(const QString &id) {
    for (QQuickItem *item : weekItems(QStringLiteral("weekBooking")))
      if (item->property("blockId").toString() == id)
        return item;
    return nullptr;
  }
  // Clicks the week at a day and a time given as fractions of the axis.
  void clickWeek(int day, double hourFraction) {
    QQuickItem *days = visibleItem(QStringLiteral("weekDays"));
    QVERIFY(days);
    // Adding 0.5 aims at the middle of the day's column, so day 3 is clicked at 3.5/7 of the
    // width. With two blocks side by side that point is the border between them.
    const QPointF at((day + 0.5) * days->width() / 7, hourFraction * days->height());
    QTest::mouseClick(screen().window(), Qt::LeftButton, {}, days->mapToScene(at).toPoint());
  }

private slots:
  void init() {
    // The screen has to be started first, because addWeek writes its rows into the store that
    // belongs to it.
    startScreen();
    addWeek(screen());
  }
  void cleanup() { stopScreen(); }

  void modelsPlaceTheWeek() {
    auto model = weekModel(monday, 5);
    // The testers follow the models' signals for the rest of the test and fail it when a model
    // breaks the rules of QAbstractItemModel.
    QAbstractItemModelTester days(model->days(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester bookings(model->bookings(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester blocked(model->blockedSlots(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->title(), QStringLiteral("14 - 20 grudnia 2026"));
    // Saturday's 07:00 booking widens the seeded 08:00-20:00 axis.
    QCOMPARE(model->firstHour(), 7);
    QCOMPARE(model->lastHour(), 20);
    QCOMPARE(model->hourLabels().first(), QStringLiteral("07:00"));
    // There is one label for each hour row, 07:00 to 19:00; the closing 20:00 has none, as no row
    // begins there.
    QCOMPARE(model->hourLabels().size(), 13);

    const WeekBlockEntry *first = entry(*model->bookings(), "mon1");
    QVERIFY(first);
    QCOMPARE(first->day, 0);
    // 09:30 is 2.5 hours below 07:00 on an axis of 13 hours, and 45 minutes are 0.75 of an hour.
    QCOMPARE(first->blockTop, 2.5 / 13);
    QCOMPARE(first->blockHeight, 0.75 / 13);
    QCOMPARE(first->title, QStringLiteral("Anna Nowak"));
    QCOMPARE(first->timeText, QStringLiteral("09:30 - 10:15"));
    QCOMPARE(first->blockColor, orange);
    // 10:00-11:00 overlaps 09:30-10:15: side by side.
    const WeekBlockEntry *second = entry(*model->bookings(), "mon2");
    QCOMPARE(first->blockLeft, 0.0);
    QCOMPARE(first->blockWidth, 0.5);
    QCOMPARE(second->blockLeft, 0.5);
    QCOMPARE(second->blockColor, green);
    QCOMPARE(second->title, QStringLiteral("Ola Wiśniewska"));
    QCOMPARE(entry(*model->bookings(), "tue")->blockColor, QColor(0xF4, 0x43, 0x36));
    QCOMPARE(entry(*model->bookings(), "wed")->blockWidth, 1.0);
    QCOMPARE(entry(*model->bookings(), "sat")->title, QStringLiteral("Nieznany klient"));

    const WeekBlockEntry *urlop = entry(*model->blockedSlots(), "blk");
    QVERIFY(urlop);
    QCOMPARE(urlop->day, 3);
    QCOMPARE(urlop->title, QStringLiteral("Urlop"));
    QCOMPARE(urlop->timeText, QStringLiteral("08:00 - 12:00"));
    QCOMPARE(urlop->blockTop, 1.0 / 13);

    const QList<WeekDayColumn> &columns = model->days()->rows();
    QCOMPARE(columns.size(), 7);
    QCOMPARE(columns[0].dayName, QStringLiteral("Pon"));
    QCOMPARE(columns[6].dayName, QStringLiteral("Nd"));
    QCOMPARE(columns[2].dateText, QStringLiteral("16.12"));
    // Today is the 16th as given to setNow, not the date of the machine.
    QVERIFY(columns[2].isToday);
    QVERIFY(!columns[0].dayOff);
    // The shade starts at 08:00, one hour below the top that Saturday's booking set, and covers 12
    // of the 13 hours.
    QCOMPARE(columns[0].workTop, 1.0 / 13);
    QCOMPARE(columns[0].workHeight, 12.0 / 13);
    QVERIFY(columns[5].dayOff);
    QVERIFY(columns[6].dayOff);
    QCOMPARE(model->nowDay(), 2);
    // 14:00 is seven hours below 07:00.
    QCOMPARE(model->nowPosition(), 7.0 / 13);
  }

  void clicksFindWhatIsDrawn() {
    auto model = weekModel(monday, 5);
    const double hour = 1.0 / 13; // the axis starts at 07:00
    // Monday 09:45: the first of the two side-by-side bookings; 10:30 right: the second.
    QCOMPARE(model->bookingAt(0.25 / 7, 2.75 * hour), QStringLiteral("mon1"));
    QCOMPARE(model->bookingAt(0.75 / 7, 3.5 * hour), QStringLiteral("mon2"));
    // At 10:30 the left half is empty, since mon1 ended at 10:15, and mon2 is not reported outside
    // its own half.
    QCOMPARE(model->bookingAt(0.25 / 7, 3.5 * hour), QString());
    // Thursday 09:00 is blocked, 15:00 is free.
    QVERIFY(model->blockedAt(3.5 / 7, 2 * hour));
    QVERIFY(!model->blockedAt(3.5 / 7, 8.5 * hour));
    QCOMPARE(model->dateAt(3.5 / 7), at(2026, 12, 17));
    // 8.5 hours below 07:00 is 15:30, which is cut down to the full hour.
    QCOMPARE(model->hourAt(8.5 * hour), 15);
  }

  void aDecisionRecoloursItsBlockInPlace() {
    auto model = weekModel(monday, 5);
    QAbstractItemModelTester tester(model->bookings(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The three spies count the signals that would make a view drop or rebuild items. Their sum
    // must stay 0, so the new colour has to reach the view as a change to the existing row.
    QSignalSpy inserted(model->bookings(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model->bookings(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model->bookings(), &QAbstractItemModel::modelReset);
    waitFor(CalendarStore(screen().database()).acceptBooking(QStringLiteral("mon1")));
    QTRY_COMPARE(entry(*model->bookings(), "mon1")->blockColor, green);
    QCOMPARE(inserted.size() + removed.size() + reset.size(), 0);
  }

  void pagingRewritesTheRowsInPlace() {
    addBooking(screen(), {.id = "next", .start = at(2026, 12, 22, 9, 0)});
    auto model = weekModel(monday, 5);
    QSignalSpy reset(model->bookings(), &QAbstractItemModel::modelReset);
    // A Wednesday at 10:00 is passed in, and the model shows the week from Monday the 21st. The
    // title is compared at once, while the rows are polled for because their list may still be
    // loading.
    model->setSelectedWeek(at(2026, 12, 23, 10));
    QCOMPARE(model->title(), QStringLiteral("21 - 27 grudnia 2026"));
    QTRY_COMPARE(model->bookings()->rowCount(), 1);
    QCOMPARE(model->bookings()->at(0).blockId, QStringLiteral("next"));
    QCOMPARE(model->blockedSlots()->rowCount(), 0);
    // The fixed "now" lies in the week before, so no column gets the line.
    QCOMPARE(model->nowDay(), -1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model->days()->at(0).dateText, QStringLiteral("21.12"));
  }

  // The axis reaches midnight for the evening it starts in; the hour after
  // midnight lies above the next day's axis, and the block names both days.
  void aBookingPastMidnightShowsWhereItStarts() {
    addBooking(screen(), {.id = "late", .start = at(2027, 1, 5, 23, 0), .minutes = 120});
    // One row is expected, not two: the piece after midnight, 00:00-01:00 on Wednesday, is above
    // the 08:00 top and gets no row.
    auto model = weekModel(QDate(2027, 1, 4), 1);
    const WeekBlockEntry &piece = model->bookings()->at(0);
    QCOMPARE(model->firstHour(), 8);
    QCOMPARE(model->lastHour(), 24);
    QCOMPARE(piece.day, 1);
    // 23:00 is 15 hours below 08:00 on an axis of 16 hours, and the piece fills the last one.
    QCOMPARE(piece.blockTop, 15.0 / 16);
    QCOMPARE(piece.blockTop + piece.blockHeight, 1.0);
    QCOMPARE(piece.timeText, QStringLiteral("05.01 23:00 - 06.01 01:00"));
  }

  // Thursday 10:00-11:00 over the blocked morning (08:00-12:00): side by
  // side, and a click finds each where it is drawn.
  void blockedTimeAndABookingSitSideBySide() {
    addBooking(screen(), {.id = "thu", .start = at(2026, 12, 17, 10, 0)});
    // Six rows: the five seeded bookings and the one added here.
    auto model = weekModel(monday, 6);
    const WeekBlockEntry *urlop = entry(*model->blockedSlots(), "blk");
    const WeekBlockEntry *thursday = entry(*model->bookings(), "thu");
    QVERIFY(urlop && thursday);
    QCOMPARE(urlop->blockLeft, 0.0);
    QCOMPARE(urlop->blockWidth, 0.5);
    QCOMPARE(thursday->blockLeft, 0.5);
    QCOMPARE(thursday->blockWidth, 0.5);
    const double hour = 1.0 / 13; // the axis starts at 07:00
    // 3.5 hours down is 10:30, which both blocks cover, so the horizontal position alone decides:
    // 3.25 / 7 is the left half of Thursday, 3.75 / 7 the right.
    QVERIFY(model->blockedAt(3.25 / 7, 3.5 * hour));
    QCOMPARE(model->bookingAt(3.25 / 7, 3.5 * hour), QString());
    QVERIFY(!model->blockedAt(3.75 / 7, 3.5 * hour));
    QCOMPARE(model->bookingAt(3.75 / 7, 3.5 * hour), QStringLiteral("thu"));
  }

  void aHiddenViewShowsItsWeekOnlyWhenShownAgain() {
    auto model = weekModel(monday, 5);
    model->setActive(false);
    model->setSelectedWeek(at(2026, 12, 21));
    waitFor(CalendarStore(screen().database()).acceptBooking(QStringLiteral("mon1")));
    // The checks that follow expect nothing to have changed, so there is no condition to poll for;
    // the fixed wait gives a wrong update time to show up.
    QTest::qWait(200);
    QCOMPARE(model->title(), QStringLiteral("14 - 20 grudnia 2026"));
    QCOMPARE(entry(*model->bookings(), "mon1")->blockColor, orange);
    // The week's list was loaded meanwhile.
    QVERIFY(CalendarProviders::instance()->weekBookings(QDate(2026, 12, 21))->hasValue());
    model->setActive(true);
    // These are plain comparisons without polling: the list was loaded while the model was hidden,
    // so the week appears in the same call that activates it.
    QCOMPARE(model->title(), QStringLiteral("21 - 27 grudnia 2026"));
    QCOMPARE(model->bookings()->rowCount(), 0);
    // The week left while hidden stopped listening: shown again, it reads
    // its list afresh.
    model->setSelectedWeek(at(2026, 12, 14));
    QTRY_COMPARE(entry(*model->bookings(), "mon1")->blockColor, green);
  }

  // Shown, the week and those either side listen; paging or hiding leaves
  // the rest, so a write re-runs only the lists that may be shown next.
  void onlyTheShownWeekAndThoseBesideItListen() {
    CalendarProviders *calendar = CalendarProviders::instance();
    const auto listening = [calendar](const QDate &week) {
      return calendar->weekBookings(week)->listening();
    };
    const QDate before = monday.addDays(-7);
    const QDate next = monday.addDays(7);
    const QDate afterNext = monday.addDays(14);
    auto model = weekModel(monday, 5);
    QVERIFY(listening(before) && listening(monday) && listening(next));
    model->setSelectedWeek(CalendarDates::midnight(next));
    // Listening ends some time after the page turn, so it is polled for, while the newly needed
    // weeks must be listening as soon as setSelectedWeek returns.
    QTRY_VERIFY(!listening(before));
    QVERIFY(listening(monday) && listening(next) && listening(afterNext));
    // Hidden, it keeps only the selected week loading.
    model->setActive(false);
    QTRY_VERIFY(!listening(monday) && !listening(afterNext));
    QVERIFY(listening(next));
    model->setActive(true);
    QVERIFY(listening(monday) && listening(next) && listening(afterNext));
    // Destroying the model has to release its weeks as well, or they would go on re-running after
    // each write.
    model.reset();
    QTRY_VERIFY(!listening(monday) && !listening(next) && !listening(afterNext));
  }

  void weekNavigationStoresMondays() {
    CalendarProviders *calendar = CalendarProviders::instance();
    DateTimeState *selected = calendar->selectedWeekProvider();
    selected->setValue(at(2026, 12, 1)); // as month paging leaves it: day 1
    calendar->nextWeek();
    // 1 December 2026 is a Tuesday in the week of 30 November, so the next week starts on the 7th.
    // Two steps back from there give 23 November.
    QCOMPARE(selected->value(), at(2026, 12, 7));
    calendar->previousWeek();
    calendar->previousWeek();
    QCOMPARE(selected->value(), at(2026, 11, 23));
    calendar->goToCurrentWeek();
    QCOMPARE(selected->value(),
             CalendarDates::midnight(CalendarDates::weekStart(QDate::currentDate())));
  }

  void theSwitchShowsTheWeekAndIsRemembered() {
    QVERIFY(!CalendarProviders::instance()->weekViewShownProvider()->value());
    showWeek();
    QVERIFY(!visibleItem(QStringLiteral("monthGrid")));
    QCOMPARE(visibleItem(QStringLiteral("weekTitle"))->property("text").toString(),
             QStringLiteral("14 - 20 grudnia 2026"));
    QCOMPARE(weekItems(QStringLiteral("weekBlocked")).size(), 1);
    QCOMPARE(
        within(visibleItem(QStringLiteral("weekCalendarView")), QStringLiteral("weekDayHeader"))
            .size(),
        7);

    // Blocks sit where their fractions say: 09:30-10:15 on Monday's left half.
    QQuickItem *days = visibleItem(QStringLiteral("weekDays"));
    QQuickItem *first = bookingBlock(QStringLiteral("mon1"));
    QVERIFY(first);
    const double column = days->width() / 7;
    // A block is inset from its cell by 2 pixels on the left and right and 1 at the top, so half a
    // column leaves a width of column / 2 - 4. The half-pixel tolerance below allows for rounding.
    QCOMPARE(qRound(first->x()), qRound(2.0));
    QVERIFY(qAbs(first->y() - (2.5 / 13 * days->height() + 1)) < 0.5);
    QVERIFY(qAbs(first->width() - (column / 2 - 4)) < 0.5);
    QQuickItem *second = bookingBlock(QStringLiteral("mon2"));
    QVERIFY(qAbs(second->x() - (column / 2 + 2)) < 0.5);
    QQuickItem *saturday = bookingBlock(QStringLiteral("sat"));
    QVERIFY(qAbs(saturday->x() - (5 * column + 2)) < 0.5);

    // Paging moves the selected week; the next page is empty.
    clickVisible(QStringLiteral("nextWeekButton"));
    QTRY_COMPARE(visibleItem(QStringLiteral("weekTitle"))->property("text").toString(),
                 QStringLiteral("21 - 27 grudnia 2026"));
    QCOMPARE(CalendarProviders::instance()->selectedWeekProvider()->value(), at(2026, 12, 21));
    QTRY_COMPARE(weekItems(QStringLiteral("weekBooking")).size(), 0);
    clickVisible(QStringLiteral("previousWeekButton"));
    QTRY_COMPARE(weekItems(QStringLiteral("weekBooking")).size(), 5);

    // Another section and back: still the week.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(0);
    QTRY_VERIFY(!visibleItem(QStringLiteral("calendarScreen")));
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(2);
    QTRY_VERIFY(visibleItem(QStringLiteral("weekCalendarView")));

    clickVisible(QStringLiteral("monthViewButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("monthGrid")));
    QVERIFY(!visibleItem(QStringLiteral("weekCalendarView")));
  }

  void aClickedBookingOpensItsPageAndAnAcceptRecoloursIt() {
    showWeek();
    QCOMPARE(bookingBlock(QStringLiteral("mon1"))->property("blockColor").value<QColor>(), orange);
    screen().click(bookingBlock(QStringLiteral("mon1")));
    QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
    settle();
    QCOMPARE(visibleItem(QStringLiteral("statusLabel"))->property("text").toString(),
             QStringLiteral("Oczekuje na akceptacje"));
    clickVisible(QStringLiteral("acceptButton"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("bookingDetailScreen")));
    // The block is looked up afresh on each poll, so the check holds whether the item was updated
    // or rebuilt while the booking's page was open.
    QTRY_COMPARE(bookingBlock(QStringLiteral("mon1"))->property("blockColor").value<QColor>(),
                 green);
  }

  // Through the menu at the click: "Zablokuj czas".
  void anEmptyHourOffersToBlockIt() {
    showWeek();
    // Thursday 15:30 (the axis runs 07:00-20:00).
    clickWeek(3, 8.5 / 13);
    QTRY_VERIFY(visibleItem(QStringLiteral("slotMenuBlock")));
    settle();
    clickVisible(QStringLiteral("slotMenuBlock"));
    BlockTimeForm *form = nullptr;
    // The assignment sits inside the condition so that each poll repeats the search and keeps its
    // result; once the check passes, form points to the dialog the menu opened.
    QTRY_VERIFY((form = screen().window()->findChild<BlockTimeForm *>()));
    QCOMPARE(form->date(), at(2026, 12, 17));
    // The click was at 15:30, but the form starts at the full hour and proposes one hour,
    // 15:00-16:00.
    QCOMPARE(form->startHour(), 15);
    QCOMPARE(form->startMinute(), 0);
    QCOMPARE(form->endHour(), 16);
    QCOMPARE(form->endMinute(), 0);
  }

  // Blocked time opens its own card, not the block dialog or a page.
  void blockedTimeOpensItsCard() {
    showWeek();
    clickWeek(3, 2.0 / 13); // Thursday 09:00, inside "Urlop"
    QTRY_VERIFY(visibleItem(QStringLiteral("blockedCardDate")));
    settle();
    // The card is already showing here, so what else the click could have opened is checked after
    // it has taken effect.
    QVERIFY(!screen().window()->findChild<BlockTimeForm *>());
    QVERIFY(!visibleItem(QStringLiteral("slotMenuBook")));
    QVERIFY(!visibleItem(QStringLiteral("bookingDetailScreen")));
  }
};

QTEST_MAIN(WeekViewTest)
#include "tst_week_view.moc"
