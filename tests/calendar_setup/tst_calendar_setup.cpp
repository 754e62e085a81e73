// The calendar screen's set-up around the month grid, offscreen over a store
// on a temporary file: where the block-time dialog opens from and on which day.
#include "calendar_store.h"
#include "core/ui/message_bar.h"
#include "database/calendar_store.h"
#include "features/calendar/setup/setup_list_models.h"
#include "features/calendar/setup/week_selection.h"
#include "features/calendar/setup/work_week_model.h"
#include "features/calendar/shared/calendar_actions.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "support/calendar_screen_fixture.h"
#include "support/message_log.h"

#include <QAbstractItemModelTester>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

// Drives the calendar screen's side column over a real store and checks both ends of a change:
// what the screen shows and what row the store then holds. A typical test writes its rows first,
// then calls showCalendar, then clicks items found by object name. Writes and list updates arrive
// later through the event loop, so most results are polled with the QTRY macros instead of being
// compared at once. The provider and message-bar singletons are shared with the screen, so state
// goes back and forth through them as well as through the store. The small helpers read the stored
// rows afresh, so a check does not rest on what the screen claims.
class CalendarSetupTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  QString visibleText(const QString &name) {
    // A missing or hidden item gives the same empty string as an item without text, so comparing
    // with an empty string proves nothing unless the item was found first.
    QQuickItem *item = visibleItem(name);
    return item ? item->property("text").toString() : QString();
  }
  // Days count from Monday as 1, so 4 is Thursday. The id has the form "schedule_4", the same form
  // a row gets when the screen creates it, so both meet on one row per weekday. A failed QVERIFY
  // leaves only this helper: the failure is recorded, but the calling test goes on.
  void writeDay(int day, const char *start, const char *end, bool workDay,
                const std::optional<QString> &gymId = {}) {
    QVERIFY(waitFor(
        CalendarStore(screen().database())
            .upsertWorkSchedule(WorkSchedulesCompanion{.id = QStringLiteral("schedule_%1").arg(day),
                                                       .dayOfWeek = qint64(day),
                                                       .startTime = QString::fromLatin1(start),
                                                       .endTime = QString::fromLatin1(end),
                                                       .isWorkDay = workDay,
                                                       .gymId = gymId})));
  }
  // Runs a new query on each call, so placed inside QTRY_COMPARE it polls the store until a write
  // has landed. The row is picked by weekday and not by id. A weekday without a row gives a
  // default-built schedule, so callers compare its times, id or gym to notice the absence.
  WorkSchedule storedDay(int day) {
    auto read = CalendarStore(screen().database()).getAllWorkSchedules();
    waitFor(read);
    for (const WorkSchedule &schedule : read.result())
      if (schedule.dayOfWeek() == day)
        return schedule;
    return WorkSchedule(WorkSchedule::Fields{});
  }
  // Waits for one read to finish, not for the gym to appear: an unknown id gives a default-built
  // gym straight away.
  Gym waitForGym(const QString &id) {
    auto read = CalendarStore(screen().database()).getGym(id);
    waitFor(read);
    return read.result().value_or(Gym(Gym::Fields{}));
  }
  // Takes the provider's latest value and not the store's rows, so it may lag behind a write and
  // callers poll it. A value that holds no gym list converts to an empty one, so a size of 0 can
  // also mean that nothing has been loaded yet.
  QList<Gym> gyms() {
    return CalendarProviders::instance()->gymsProvider()->value().value<QList<Gym>>();
  }
  // Opens the time picker of `box` and picks hour:minute.
  void pickTime(const QString &box, int hour, int minute) {
    clickVisible(box);
    QQuickItem *hours = nullptr;
    QTRY_VERIFY((hours = visibleItem(QStringLiteral("timePickerHour"))));
    settle();
    // The index of an hour or minute entry equals its value, so 20 and 0 give "20:00". Setting the
    // index directly stands in for scrolling the two columns.
    hours->setProperty("currentIndex", hour);
    visibleItem(QStringLiteral("timePickerMinute"))->setProperty("currentIndex", minute);
    clickVisible(QStringLiteral("timePickerOk"));
    // The picker has to be gone before the caller opens the next one: a second pickTime would
    // otherwise find the closing picker's columns and set the wrong time.
    QTRY_VERIFY(!visibleItem(QStringLiteral("timePickerHour")));
  }

private slots:
  // Starts the fixture without showing the calendar, so a test can put its rows, triggers or
  // dropped tables in place before the lists are first read.
  void init() { startScreen(); }
  // The message bar is a singleton that outlives the screen. It is cleared after the screen has
  // stopped, so that neither the test's message nor one shown while closing is taken for the next
  // test's result.
  void cleanup() {
    stopScreen();
    MessageBar::instance()->clear();
  }

  // The days on both sides of each edge are covered: 22 February and 2 March lie one day outside,
  // 23 February and 1 March are the first and last day inside. February 2026 has 28 days, so the
  // same week also crosses a month's end.
  void selectedWeekSpansMondayToSunday_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("inWeek");
    // The week of Sunday 2026-03-01 runs from Monday 2026-02-23.
    QTest::newRow("Sunday before") << QDate(2026, 2, 22) << false;
    QTest::newRow("Monday") << QDate(2026, 2, 23) << true;
    QTest::newRow("across the month") << QDate(2026, 2, 28) << true;
    QTest::newRow("Sunday") << QDate(2026, 3, 1) << true;
    QTest::newRow("next Monday") << QDate(2026, 3, 2) << false;
  }
  void selectedWeekSpansMondayToSunday() {
    QFETCH(QDate, day);
    QFETCH(bool, inWeek);
    // The second argument may be any day of the week asked about, not just its Monday. Sunday 1
    // March and Wednesday 25 February name the same week, so both calls must give the same answer.
    QCOMPARE(WeekSelection::inWeek(day, QDate(2026, 3, 1)), inWeek);
    QCOMPARE(WeekSelection::inWeek(day, QDate(2026, 2, 25)), inWeek);
  }

  // Selecting Sunday 2026-03-01 stores its Monday, and the big grid follows
  // to February; paging the small calendar leaves the selection alone.
  void selectingADayStoresItsMonday() {
    showCalendar(at(2026, 3, 2));
    QTRY_COMPARE(visibleText(QStringLiteral("miniCalendarTitle")), QStringLiteral("marzec 2026"));
    QList<QQuickItem *> weekdays = screen().items(QStringLiteral("miniWeekday"));
    // Sorted by position, so the comparison is about the order seen on screen and not about the
    // order in which the items were found.
    std::sort(weekdays.begin(), weekdays.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    QStringList labels;
    for (QQuickItem *weekday : weekdays)
      labels << weekday->property("text").toString();
    QCOMPARE(labels, QStringList({"Pon", "Wt", "Śr", "Czw", "Pt", "Sob", "Nd"}));
    // The hidden Saturday of February before it takes no tap.
    QQuickItem *first = visibleItem(QStringLiteral("miniDay1"));
    QVERIFY(first);
    scrollIntoView(first);
    // 1 March 2026 is a Sunday, in the last column, so a point half a cell to its left falls on
    // the place of Saturday 28 February. The click goes by coordinates because the hidden cell
    // cannot be looked up as a visible item.
    QTest::mouseClick(
        screen().window(), Qt::LeftButton, {},
        first->mapToScene(QPointF(-first->width() / 2, first->height() / 2)).toPoint());
    // A tap that is ignored gives no signal to wait for, so the test allows a short time for a
    // wrong selection to show before it compares.
    QTest::qWait(50);
    QCOMPARE(CalendarProviders::instance()->selectedWeekProvider()->value(), at(2026, 3, 2));
    clickVisible(QStringLiteral("miniDay1"));
    QTRY_COMPARE(CalendarProviders::instance()->selectedWeekProvider()->value(), at(2026, 2, 23));
    // The large grid's title has the month in the genitive, "lutego", while the small calendar's
    // has it in the nominative, "marzec" and "kwiecień". The two texts are not interchangeable.
    QTRY_COMPARE(visibleText(QStringLiteral("monthTitle")), QStringLiteral("lutego 2026"));
    // Two pages forward end in April, so the small calendar must have followed the selection back
    // to February; starting from March they would end in May.
    clickVisible(QStringLiteral("miniCalendarNext"));
    clickVisible(QStringLiteral("miniCalendarNext"));
    QTRY_COMPARE(visibleText(QStringLiteral("miniCalendarTitle")), QStringLiteral("kwiecień 2026"));
    QCOMPARE(CalendarProviders::instance()->selectedWeekProvider()->value(), at(2026, 2, 23));
  }

  // With no day chosen, the dialog takes the Monday of the selected week and starts at 09:00. Its
  // date has no leading zeros: "23.2.2026".
  void floatingButtonOpensOnTheSelectedWeek() {
    showCalendar(at(2026, 2, 23));
    clickVisible(QStringLiteral("blockTimeButton"));
    QTRY_COMPARE(visibleText(QStringLiteral("blockDateText")), QStringLiteral("23.2.2026"));
    QCOMPARE(visibleText(QStringLiteral("blockStartBoxText")), QStringLiteral("09:00"));
  }

  // Each opening starts afresh: what a dismissed dialog held is gone.
  void reopenedDialogStartsAfresh() {
    showCalendar(at(2026, 2, 23));
    clickVisible(QStringLiteral("blockTimeButton"));
    clickVisible(QStringLiteral("reasonChip_Urlop"));
    QTRY_COMPARE(visibleText(QStringLiteral("blockReasonField")), QStringLiteral("Urlop"));
    clickVisible(QStringLiteral("blockCancel"));
    // Both the dialog and its field must be gone before the button is clicked again, or the next
    // check could read the field of the dialog that is still closing.
    QTRY_VERIFY(!visibleItem(QStringLiteral("blockTimeDialog")) &&
                !visibleItem(QStringLiteral("blockReasonField")));
    clickVisible(QStringLiteral("blockTimeButton"));
    // The field is awaited first because visibleText also gives an empty string for a field that
    // is not there, and the comparison would then pass without a dialog.
    QTRY_VERIFY(visibleItem(QStringLiteral("blockReasonField")));
    QCOMPARE(visibleText(QStringLiteral("blockReasonField")), QString());
  }

  // The selected week is the one that holds 1 March, while the clicked cell is the 18th. The
  // block-time dialog must therefore take its date from the day dialog and not from the selected
  // week.
  void dayDialogOpensOnItsDayAndSaves() {
    showCalendar(at(2026, 3, 1));
    QTRY_VERIFY(cell(QDate(2026, 3, 18)));
    screen().click(cell(QDate(2026, 3, 18)));
    settle();
    clickVisible(QStringLiteral("blockHoursButton"));
    QTRY_COMPARE(visibleText(QStringLiteral("blockDateText")), QStringLiteral("18.3.2026"));
    // The day dialog closes while the block-time dialog opens. Waiting until it has gone keeps the
    // click on the save button from meeting the outgoing dialog.
    QTRY_VERIFY(!visibleItem(QStringLiteral("dayDialogDate")));
    settle();
    clickVisible(QStringLiteral("blockSave"));
    QTRY_COMPARE(MessageBar::instance()->text(), QStringLiteral("Czas zablokowany"));
    // Read from the provider, so the check covers the write and also its way back into the list
    // the screens use. The start of 09:00 is the dialog's own, as the test picks no time.
    StreamValue *blocked = CalendarProviders::instance()->blockedSlotsProvider();
    QTRY_COMPARE(blocked->value().value<QList<BlockedSlot>>().size(), 1);
    QCOMPARE(blocked->value().value<QList<BlockedSlot>>().first().startTime(), at(2026, 3, 18, 9));
  }

  // ---- The set-up column ----------------------------------------------------

  void tickingADayWithoutARowCreatesIt() {
    // Only Monday gets a row, so Wednesday has none. Monday's 07:00-15:00 differs from the
    // 08:00-20:00 expected on Wednesday, which shows that the new row takes default hours and does
    // not copy another day.
    writeDay(1, "07:00", "15:00", true);
    showCalendar(at(2026, 3, 2));
    QTRY_COMPARE(visibleText(QStringLiteral("workHoursText3")), QStringLiteral("--:--"));
    QVERIFY(!visibleItem(QStringLiteral("workDayGym3")));
    clickVisible(QStringLiteral("workDayBox3"));
    QTRY_COMPARE(visibleText(QStringLiteral("workHoursText3")), QStringLiteral("08:00-20:00"));
    const WorkSchedule created = storedDay(3);
    QCOMPARE(created.id(), QStringLiteral("schedule_3"));
    QCOMPARE(created.startTime(), QStringLiteral("08:00"));
    QCOMPARE(created.endTime(), QStringLiteral("20:00"));
    QVERIFY(created.isWorkDay());
    QCOMPARE(created.gymId(), std::optional<QString>());
  }

  // The screen hides the hours and the gym of a day off, but the row keeps them, which is what
  // lets a second tick bring them back. The hours 06:00-14:00 are not the 08:00-20:00 a new row
  // gets, so a row created anew would be noticed.
  void untickingKeepsTimesAndGym() {
    addGymRow(screen(), QStringLiteral("gym_centrum"), QStringLiteral("Centrum"), {}, {});
    writeDay(2, "06:00", "14:00", true, QStringLiteral("gym_centrum"));
    showCalendar(at(2026, 3, 2));
    QTRY_COMPARE(visibleText(QStringLiteral("workHoursText2")), QStringLiteral("06:00-14:00"));
    QTRY_COMPARE(visibleItem(QStringLiteral("workDayGym2"))->property("displayText").toString(),
                 QStringLiteral("Centrum"));

    clickVisible(QStringLiteral("workDayBox2"));
    QTRY_COMPARE(visibleText(QStringLiteral("workHoursText2")), QStringLiteral("--:--"));
    QVERIFY(!visibleItem(QStringLiteral("workDayGym2")));
    // The store is read because the screen shows "--:--" both for a day off and for a day without
    // a row, and so cannot tell whether the times were kept.
    const WorkSchedule off = storedDay(2);
    QVERIFY(!off.isWorkDay());
    QCOMPARE(off.startTime(), QStringLiteral("06:00"));
    QCOMPARE(off.gymId(), std::optional<QString>("gym_centrum"));

    clickVisible(QStringLiteral("workDayBox2"));
    QTRY_COMPARE(visibleText(QStringLiteral("workHoursText2")), QStringLiteral("06:00-14:00"));
    QTRY_VERIFY(visibleItem(QStringLiteral("workDayGym2")));
    QCOMPARE(visibleItem(QStringLiteral("workDayGym2"))->property("displayText").toString(),
             QStringLiteral("Centrum"));
  }

  // The drop-down offers the active gyms under their cut names; a day whose
  // gym was made inactive shows none chosen.
  void aGymMadeInactiveLeavesTheDayWithoutAChoice() {
    addGymRow(screen(), QStringLiteral("gym_a"), QStringLiteral("Centrum"), {},
              QStringLiteral("#4CAF50"));
    addGymRow(screen(), QStringLiteral("gym_b"), QStringLiteral("Siłownia Centrum"), {}, {});
    writeDay(1, "08:00", "20:00", true, QStringLiteral("gym_a"));
    showCalendar(at(2026, 3, 2));
    QQuickItem *dropDown = nullptr;
    QTRY_VERIFY((dropDown = visibleItem(QStringLiteral("workDayGym1"))));
    QTRY_COMPARE(dropDown->property("displayText").toString(), QStringLiteral("Centrum"));

    clickVisible(QStringLiteral("gymActive0"));
    // The list loses the inactive gym, so the day's gym matches no entry: index -1, an empty
    // label, and a count of 1 for the gym that is left.
    QTRY_COMPARE(dropDown->property("currentIndex").toInt(), -1);
    QCOMPARE(dropDown->property("displayText").toString(), QString());
    QCOMPARE(dropDown->property("count").toInt(), 1);
    // The inactive gym stays listed with its box unticked.
    QTRY_VERIFY(!visibleItem(QStringLiteral("gymActive0"))->property("checked").toBool());
    QVERIFY(!waitForGym(QStringLiteral("gym_a")).isActive());

    // Choosing the remaining gym writes it as the day's gym.
    QMetaObject::invokeMethod(dropDown, "activated", Q_ARG(int, 0));
    // Index 0 now means "gym_b", the only entry left. Emitting the drop-down's signal goes through
    // the same handler as a choice by the user. "Siłownia Centrum" is shown as its first eight
    // letters and three dots, while the seven letters of "Centrum" stay whole.
    QTRY_COMPARE(storedDay(1).gymId(), std::optional<QString>("gym_b"));
    QTRY_COMPARE(dropDown->property("displayText").toString(), QStringLiteral("Siłownia..."));
  }

  // A cut name shows whole before the arrow; the list opens dark over the
  // dark column, and a click or the keys choose from it.
  void theDropDownShowsItsLabelsWholeOnADarkList() {
    addGymRow(screen(), QStringLiteral("gym_fit"), QStringLiteral("FitFabric Centrum"), {}, {});
    addGymRow(screen(), QStringLiteral("gym_park"), QStringLiteral("Park"), {}, {});
    writeDay(1, "08:00", "20:00", true, QStringLiteral("gym_fit"));
    showCalendar(at(2026, 3, 2));
    QQuickItem *dropDown = nullptr;
    QTRY_VERIFY((dropDown = visibleItem(QStringLiteral("workDayGym1"))));
    QTRY_COMPARE(dropDown->property("displayText").toString(), QStringLiteral("FitFabri..."));
    QQuickItem *label = within(dropDown, QStringLiteral("gymChoiceText")).value(0);
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("FitFabri..."));
    auto *arrow = dropDown->property("indicator").value<QQuickItem *>();
    QVERIFY(arrow);
    // The implicit width is what the text needs when nothing is cut off. It must fit the label,
    // and the text's right end must not pass the arrow's left edge: a wide enough label could
    // still run under the arrow.
    QVERIFY(label->implicitWidth() <= label->width());
    QVERIFY(label->x() + label->implicitWidth() <= arrow->x());

    clickVisible(QStringLiteral("workDayGym1"));
    settle();
    QQuickItem *list = nullptr;
    QTRY_VERIFY((list = visibleItem(QStringLiteral("gymChoiceList"))));
    QCOMPARE(list->property("color").value<QColor>(), QColor(0x1A, 0x1A, 0x2E));
    QList<QQuickItem *> entries;
    // The entries are collected again on each poll, inside the macro's expression, because they
    // are created only once the list opens. After the loop the variable holds the two that were
    // found last.
    QTRY_COMPARE(
        (entries = within(screen().window()->contentItem(), QStringLiteral("gymChoiceEntry")))
            .size(),
        2);
    QCOMPARE(entries[0]->property("text").toString(), QStringLiteral("FitFabri..."));
    QCOMPARE(entries[1]->property("text").toString(), QStringLiteral("Park"));
    screen().click(entries[1]);
    QTRY_COMPARE(storedDay(1).gymId(), std::optional<QString>("gym_park"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("gymChoiceList")));
    QTRY_COMPARE(dropDown->property("displayText").toString(), QStringLiteral("Park"));

    settle();
    // Focus is given with the Tab reason, as if the coach had come here by keyboard, and Space
    // then has to open the list as a click does.
    dropDown->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(screen().window(), Qt::Key_Space);
    QTRY_VERIFY(visibleItem(QStringLiteral("gymChoiceList")));
    settle();
    // The highlight starts on the current choice, "Park" at index 1, so one step up reaches
    // "FitFabric Centrum" at index 0, and Return writes it to the store.
    QTest::keyClick(screen().window(), Qt::Key_Up);
    QTest::keyClick(screen().window(), Qt::Key_Return);
    QTRY_COMPARE(storedDay(1).gymId(), std::optional<QString>("gym_fit"));
  }

  // An end earlier than the start is accepted and stored as it is: 20:00-08:00 stands for a shift
  // past midnight. No gym row exists for "gym_x", so the last check shows that saving hours
  // carries the day's gym id over without looking it up.
  void theWorkHoursDialogWritesANightShift() {
    writeDay(4, "09:00", "17:00", true, QStringLiteral("gym_x"));
    showCalendar(at(2026, 3, 2));
    clickVisible(QStringLiteral("workHours4"));
    QTRY_COMPARE(visibleText(QStringLiteral("setupDialogTitle")),
                 QStringLiteral("Godziny pracy - Czwartek"));
    QCOMPARE(visibleText(QStringLiteral("workHoursStartText")), QStringLiteral("09:00"));
    QCOMPARE(visibleText(QStringLiteral("workHoursEndText")), QStringLiteral("17:00"));
    pickTime(QStringLiteral("workHoursStart"), 20, 0);
    pickTime(QStringLiteral("workHoursEnd"), 8, 0);
    // The dialog already shows the picked time although nothing is written yet; only the confirm
    // button below saves both times.
    QCOMPARE(visibleText(QStringLiteral("workHoursStartText")), QStringLiteral("20:00"));
    clickVisible(QStringLiteral("setupDialogConfirm"));
    QTRY_COMPARE(visibleText(QStringLiteral("workHoursText4")), QStringLiteral("20:00-08:00"));
    QCOMPARE(storedDay(4).gymId(), std::optional<QString>("gym_x"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("workHoursStart")));
  }

  // Tab reaches the time box, which opens its picker by key; Return in the
  // picker picks the time and leaves the dialog under it open, where the
  // next Return saves.
  void theKeyboardAlonePicksAWorkHoursTime() {
    writeDay(4, "09:00", "17:00", true, QStringLiteral("gym_x"));
    showCalendar(at(2026, 3, 2));
    clickVisible(QStringLiteral("workHours4"));
    QTRY_VERIFY(visibleItem(QStringLiteral("workHoursStart")));
    settle();
    QQuickWindow *window = screen().window();
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *focused = window->activeFocusItem();
    // The focused item may be a child of the time box, so the test asks for the box to be its
    // ancestor and not for the two to be the same item.
    QVERIFY(focused && visibleItem(QStringLiteral("workHoursStart"))->isAncestorOf(focused));
    QVERIFY(findItem(focused, QStringLiteral("focusRing"))->isVisible());
    QTest::keyClick(window, Qt::Key_Space);
    QQuickItem *hours = nullptr;
    QTRY_VERIFY((hours = visibleItem(QStringLiteral("timePickerHour"))));
    settle();
    QVERIFY(hours->hasActiveFocus());
    // Down moves the hour from 09 to 10, Tab goes to the minutes, and Down moves 00 to 01. The
    // result, 10:01, shows that both columns took their key.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(!visibleItem(QStringLiteral("timePickerHour")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("workHoursStartText")), QStringLiteral("10:01"));
    // Return must be used up by the picker. If it also reached the dialog below, the dialog would
    // close and the store would already hold 10:01 instead of 09:00.
    QVERIFY(visibleItem(QStringLiteral("workHoursStart")));
    QCOMPARE(storedDay(4).startTime(), QStringLiteral("09:00"));

    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(storedDay(4).startTime(), QStringLiteral("10:01"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("workHoursStart")));
  }

  // Steps are 15 minutes from whatever is stored and are not rounded to a multiple of 15: 50 goes
  // to 35, 20 and 5. Each list ends at the value where the button must switch itself off; from 5
  // another step would give -10.
  void theSlotTypeDialogStepsWithoutClamping_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("60 down") << 60 << "slotDurationMinus"
                             << QStringList{"45 min", "30 min", "15 min"};
    QTest::newRow("50 down") << 50 << "slotDurationMinus"
                             << QStringList{"35 min", "20 min", "5 min"};
    QTest::newRow("170 up") << 170 << "slotDurationPlus" << QStringList{"185 min"};
  }
  void theSlotTypeDialogStepsWithoutClamping() {
    QFETCH(int, stored);
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    waitFor(CalendarStore(screen().database()).initializeDefaultSlotTypes());
    // Written by SQL because 50 and 170 cannot be reached from the usual 60 in steps of 15. The
    // statement has no condition and changes all slot types, and it runs before the calendar is
    // shown so that the first line already has the value.
    screen().exec(QStringLiteral("UPDATE slot_types SET duration_minutes = ?"), {stored});
    showCalendar(at(2026, 3, 2));
    QTRY_COMPARE(visibleText(QStringLiteral("slotTypeText0")),
                 QStringLiteral("%1 min + 15 min przerwa").arg(stored));
    clickVisible(QStringLiteral("slotTypeLine0"));
    QTRY_COMPARE(visibleText(QStringLiteral("slotDurationValue")),
                 QStringLiteral("%1 min").arg(stored));
    for (const QString &value : shown) {
      clickVisible(button);
      QCOMPARE(visibleText(QStringLiteral("slotDurationValue")), value);
    }
    // Checked after the last step only: the loop has just shown that the button still worked on
    // each value before it.
    QVERIFY(!visibleItem(button)->isEnabled());
    clickVisible(QStringLiteral("setupDialogConfirm"));
    // Dropping the last four characters takes " min" off, so "15 min" becomes "15" and the
    // expected line is "15 min + 15 min przerwa". The second number is the break, which the
    // duration buttons leave alone.
    const QString line = shown.last().chopped(4) + QStringLiteral(" min + 15 min przerwa");
    QTRY_COMPARE(visibleText(QStringLiteral("slotTypeText0")), line);
  }

  void addingAGym() {
    showCalendar(at(2026, 3, 2));
    QTRY_VERIFY(visibleItem(QStringLiteral("gymsSectionEmpty")));
    QCOMPARE(visibleText(QStringLiteral("gymsSectionEmpty")), QStringLiteral("Brak siłowni"));
    clickVisible(QStringLiteral("addGymButton"));
    QQuickItem *name = nullptr;
    QTRY_VERIFY((name = visibleItem(QStringLiteral("gymNameField"))));
    // A blank name: nothing written, the dialog stays, no word.
    name->setProperty("text", QStringLiteral("   "));
    clickVisible(QStringLiteral("setupDialogConfirm"));
    // A refused save sends nothing to wait for, so a fixed pause gives an unwanted write or
    // closing time to happen before both are ruled out.
    QTest::qWait(200);
    QVERIFY(visibleItem(QStringLiteral("gymNameField")));
    QCOMPARE(gyms().size(), 0);

    // The spaces around the name are cut off before it is stored. The address field is left
    // untouched and is stored as an empty string, not as null.
    name->setProperty("text", QStringLiteral(" Siłownia Centrum "));
    clickVisible(QStringLiteral("gymColor4"));
    clickVisible(QStringLiteral("setupDialogConfirm"));
    QTRY_COMPARE(gyms().size(), 1);
    const Gym added = gyms().first();
    QVERIFY(added.id().startsWith(QStringLiteral("gym_")));
    QCOMPARE(added.name(), QStringLiteral("Siłownia Centrum"));
    QCOMPARE(added.color(), std::optional<QString>("#9C27B0"));
    QCOMPARE(added.address(), std::optional<QString>(""));
    QVERIFY(added.isActive());
    QTRY_VERIFY(!visibleItem(QStringLiteral("gymNameField")));
    QTRY_COMPARE(visibleItem(QStringLiteral("gymDot0"))->property("color").value<QColor>(),
                 QColor(0x9C, 0x27, 0xB0));
  }

  // A write the store refuses: the box shows the stored state again and the
  // coach is told why.
  void aFailedWriteIsReported() {
    addGymRow(screen(), QStringLiteral("gym_a"), QStringLiteral("Centrum"), {}, {});
    // The trigger makes SQLite abort any update of a gym with a text of the test's own. Finding
    // that text in the message shows that the store's reason reaches the coach, and not just a
    // general error.
    screen().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON gyms "
                                 "BEGIN SELECT RAISE(ABORT, 'zapis odrzucony'); END"));
    showCalendar(at(2026, 3, 2));
    // Every message shown: the start-up version check may speak meanwhile.
    MessageLog log;
    clickVisible(QStringLiteral("gymActive0"));
    const auto failed = log.waitForPrefix(QStringLiteral("Błąd: "));
    QVERIFY2(failed, qPrintable(log.texts().join(u'|')));
    QVERIFY(failed->text.contains(QStringLiteral("zapis odrzucony")));
    // The click has already unticked the box, so the box must be set back from the stored row. The
    // row itself is read too, because a correct box alone would not prove that nothing was
    // written.
    QTRY_VERIFY(visibleItem(QStringLiteral("gymActive0"))->property("checked").toBool());
    QVERIFY(waitForGym(QStringLiteral("gym_a")).isActive());
  }

  // A list that cannot be read shows "Błąd" in its own section only.
  void aFailedListShowsErrorInItsSectionOnly() {
    // The table goes before the calendar is shown, so the very first read of the slot types fails.
    // The gym section must still reach its empty state, which shows that its own read succeeded.
    screen().exec(QStringLiteral("DROP TABLE slot_types"));
    showCalendar(at(2026, 3, 2));
    QTRY_VERIFY(visibleItem(QStringLiteral("slotTypesSectionError")));
    QCOMPARE(visibleText(QStringLiteral("slotTypesSectionError")), QStringLiteral("Błąd"));
    QTRY_VERIFY(visibleItem(QStringLiteral("gymsSectionEmpty")));
    QVERIFY(!visibleItem(QStringLiteral("gymsSectionError")));
    QVERIFY(!visibleItem(QStringLiteral("workScheduleSectionError")));
  }

  // The lists follow their providers change by change, never by a reset.
  void theListsFollowTheirProviders() {
    writeDay(1, "08:00", "20:00", true);
    auto *providers = CalendarProviders::instance();
    WorkWeekModel week;
    // The tester listens to the model's signals and checks that they agree with its rows. In this
    // mode a broken rule counts as a test failure and is not merely logged.
    QAbstractItemModelTester weekTester(&week,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    week.setSource(providers->workSchedulesProvider());
    week.setActiveGyms(providers->activeGymsProvider());
    GymListModel gymList;
    QAbstractItemModelTester gymTester(&gymList,
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
    gymList.setSource(providers->gymsProvider());
    // One stored row still gives seven lines, because the model has a line for each weekday
    // whether or not a row exists.
    QTRY_COMPARE(week.count(), 7);
    // The spies are attached only once the model is filled, so whatever signals the first load
    // sends are not counted against it.
    QSignalSpy resets(&week, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&week, &QAbstractItemModel::dataChanged);

    waitFor(providers->gymActionsProvider().add(QStringLiteral("Nowa"), QString(), "#00BCD4"));
    QTRY_COMPARE(gymList.count(), 1);
    waitFor(providers->workScheduleActionsProvider().updateDay(6, "10:00", "14:00", true, {}));
    // Day 6 is Saturday and sits at row 5, as days count from 1 and rows from 0.
    QTRY_VERIFY(week.at(5).workDay);
    QCOMPARE(resets.size(), 0);
    QVERIFY(!changes.isEmpty());
  }
};

// The class with Q_OBJECT lives in this source file, so the generated moc code has to be included
// below it; without that the test would not link.
QTEST_MAIN(CalendarSetupTest)
#include "tst_calendar_setup.moc"
