// Correcting the calendar: blocked time deleted a day or a whole run at a
// time from its card in the week view, gyms and slot types edited, added and
// removed from their menus in the set-up column, and a removal refused while
// bookings or the work schedule refer to one. The rules over a real store on
// a temporary file, then the screens offscreen, by pointer and by keys.
#include "calendar_store.h"
#include "core/ui/message_bar.h"
#include "database/blocked_slot_days.h"
#include "database/calendar_store.h"
#include "features/calendar/blocked/blocked_runs.h"
#include "features/calendar/blocked/blocked_slot_view.h"
#include "features/calendar/setup/setup_corrections.h"
#include "features/calendar/setup/setup_removal.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "support/accessible_tree.h"
#include "support/calendar_screen_fixture.h"
#include "support/message_log.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Checks corrections on three levels: pure functions over hand-made lists, store calls and
// correction commands over a temporary database, and then the same actions by clicks and keys on
// the screens. An action reports its end through a message, so a MessageLog is created before it
// starts, the test waits for the text, and only then are the rows compared. Stored ids are read
// over a second SQLite connection, which sees only what has been committed. The two builders at
// the top make blocked slots in memory and do not touch a store.
BlockedSlot slot(const char *id, const QDateTime &start, const QDateTime &end, const char *reason) {
  return BlockedSlot(BlockedSlot::Fields{
      .id = QString::fromLatin1(id),
      .startTime = start,
      .endTime = end,
      .reason = reason ? std::optional<QString>(QString::fromUtf8(reason)) : std::nullopt});
}

// 08:00-12:00 on 14-16 December "Urlop" (with a second alike row on the
// 15th), then 17-18 alike but "Szkolenie", then the 19th "Urlop" again; an
// hour of other hours on the 15th; a night from the 20th into the 21st; the
// two days of the spring clock change "Urlop".
QList<BlockedSlot> runFixture() {
  // Both times are built from the calendar date and the clock, not by adding 24 hours to the day
  // before, so each morning reads 08:00-12:00 on the clock change too.
  const auto morning = [](const char *id, int month, int day, const char *reason) {
    return slot(id, at(2026, month, day, 8), at(2026, month, day, 12), reason);
  };
  // The list is not sorted by start: "h" on the 15th follows the 19th, and the March rows come
  // last. A search that looked only at neighbours in the list would therefore miss or mix up days.
  return {morning("a1", 12, 14, "Urlop"),
          morning("a2", 12, 15, "Urlop"),
          morning("dup", 12, 15, "Urlop"),
          morning("a3", 12, 16, "Urlop"),
          morning("b1", 12, 17, "Szkolenie"),
          morning("b2", 12, 18, "Szkolenie"),
          morning("c", 12, 19, "Urlop"),
          slot("h", at(2026, 12, 15, 13), at(2026, 12, 15, 14), "Urlop"),
          slot("n", at(2026, 12, 20, 22), at(2026, 12, 21, 2), "Urlop"),
          morning("d1", 3, 28, "Urlop"),
          morning("d2", 3, 29, "Urlop")};
}

} // namespace

// QtTest runs only the private slots, each after init and before cleanup, and takes the rows for a
// test from the function of the same name with "_data" added. The methods above the slots are
// plain helpers, and their waiting and checking is written so that they can return values.
class SetupCorrectionsTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  CalendarStore store() { return CalendarStore(screen().database()); }
  // The first column of a query, read afresh over a connection of the
  // test's own.
  QStringList column(const QString &sql, const QVariantList &values = {}) {
    QStringList found;
    {
      // The inner block matters: the connection object and the query must be destroyed before the
      // connection is removed by name below, or Qt warns that it is still in use.
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
      db.setDatabaseName(screen().databasePath());
      // QVERIFY contains a plain return, which does not compile in a function that returns a list.
      // Inside a lambda called on the spot it leaves just the lambda, so after a failure the
      // helper goes on and returns what it has.
      [&] { QVERIFY(db.open()); }();
      QSqlQuery query(db);
      query.prepare(sql);
      // Values are bound in order, one for each question mark in the query, so their number and
      // order must match the SQL.
      for (const QVariant &value : values)
        query.addBindValue(value);
      [&] { QVERIFY2(query.exec(), qPrintable(query.lastError().text())); }();
      while (query.next())
        found << query.value(0).toString();
    }
    // The name is given back on each call, so the next call can register "peek" again without
    // replacing a connection that is still open.
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return found;
  }
  // Rows with the same start are ordered by rowid, which makes the result the same on each run and
  // lets tests compare whole lists.
  QStringList storedBlockIds() {
    return column(QStringLiteral("SELECT id FROM blocked_slots ORDER BY start_time, rowid"));
  }
  // A table name cannot be bound as a value, so it is put into the SQL text in quotes, while the
  // id is bound. Callers pass fixed names. As the id is unique, the answer is 1 while the row
  // exists and 0 once it is gone.
  int rowsIn(const char *table, const QString &id) {
    return int(
        column(QStringLiteral("SELECT id FROM \"%1\" WHERE id = ?").arg(QLatin1String(table)), {id})
            .size());
  }
  // A missing gym gives a default-built one, so polling its name simply goes on until the expected
  // text appears or the time runs out.
  Gym storedGym(const QString &id) {
    auto read = store().getGym(id);
    waitFor(read);
    return read.result().value_or(Gym(Gym::Fields{}));
  }
  // A block written as the block-time dialog writes several days.
  QStringList writeDays(const QDate &from, const QDate &to, int startHour, int endHour,
                        const QString &reason) {
    // Ids are predictable, so tests can name a day: "Wyjazd" from 14 December gives "wyj1214_0",
    // "wyj1214_1" and "wyj1214_2". They are built from the first three letters of the reason, the
    // month and day of the first date, and a counter.
    int n = 0;
    const QString prefix = reason.left(3).toLower() + from.toString(QStringLiteral("MMdd"));
    const QList<BlockedSlotsCompanion> rows =
        blockedSlotsForDays({from, to, QTime(startHour, 0), QTime(endHour, 0), reason},
                            [&] { return prefix + QStringLiteral("_%1").arg(n++); });
    // All days go in with one call, and the ids come back in day order, so written[2] is the third
    // day of the block.
    waitFor(store().insertBlockedSlots(rows));
    QStringList written;
    for (const BlockedSlotsCompanion &row : rows)
      written << row.id.value();
    return written;
  }
  // Two bookings at "gym_busy" of "slot_busy", the gym in Monday's schedule
  // and Tuesday's (a day off keeps its gym); "gym_plan" only in Wednesday's.
  void addUsedSetup() {
    addClientRow(screen(), QStringLiteral("client_anna"), QStringLiteral("Anna Nowak"));
    // The first four characters, "gym_", are cut from the id to make the name, so the messages
    // checked later speak of "free" and "busy".
    for (const char *id : {"gym_free", "gym_busy", "gym_plan"})
      addGymRow(screen(), QString::fromLatin1(id), QString::fromLatin1(id).mid(4), {}, {});
    // The default slot types are needed as well, because one of the removal cases asks for
    // "slot_default_60".
    waitFor(store().initializeDefaultSlotTypes());
    for (const char *id : {"slot_free", "slot_busy"})
      waitFor(store().insertSlotType(
          SetupCorrections::newSlotType(QString::fromLatin1(id), QString::fromLatin1(id), 60, 15)));
    // Both bookings are already completed. They still count as references, so a finished booking
    // protects its gym and slot type just as an open one does.
    for (const char *id : {"k1", "k2"})
      addBooking(screen(), {.id = QString::fromLatin1(id),
                            .start = at(2026, 12, 14, 10),
                            .status = QStringLiteral("completed"),
                            .gymId = QStringLiteral("gym_busy"),
                            .slotTypeId = QStringLiteral("slot_busy")});
    // Writes one weekday with its gym, whether or not it is a working day. The lambda captures
    // this object because each call opens the store anew.
    const auto day = [this](int d, bool work, const char *gym) {
      waitFor(store().upsertWorkSchedule(
          WorkSchedulesCompanion{.id = QStringLiteral("schedule_%1").arg(d),
                                 .dayOfWeek = qint64(d),
                                 .startTime = QStringLiteral("08:00"),
                                 .endTime = QStringLiteral("20:00"),
                                 .isWorkDay = work,
                                 .gymId = std::optional<QString>(QString::fromLatin1(gym))}));
    };
    day(1, true, "gym_busy");
    day(2, false, "gym_busy");
    day(3, true, "gym_plan");
  }

  // --- the screens -----------------------------------------------------------------------

  void showWeek(const QDate &monday) {
    // The week is selected first and the view switched by its own button. Waiting for the view to
    // appear lets blockedBlock search inside it afterwards.
    showCalendar(CalendarDates::midnight(monday));
    clickVisible(QStringLiteral("weekViewButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("weekCalendarView")));
    settle();
  }
  // Searches only inside the week's days and compares the id each block carries. It gives null
  // while the block has not been drawn, so callers first wait for the expected number of blocks or
  // poll this call itself.
  QQuickItem *blockedBlock(const QString &id) {
    for (QQuickItem *item :
         within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBlocked")))
      if (item->property("blockId").toString() == id)
        return item;
    return nullptr;
  }
  // Gives an empty string for an item that is not visible, so it can be used in QTRY_COMPARE
  // before a card or dialog has opened.
  QString visibleText(const QString &name) {
    QQuickItem *item = visibleItem(name);
    return item ? item->property("text").toString() : QString();
  }
  QQuickItem *focusItem() { return screen().window()->activeFocusItem(); }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(screen().window(), Qt::Key(key), modifiers);
  }
  // Presses Tab before it reads, so the first name belongs to the stop after the current one. The
  // focus stays where the last press left it, and a second call continues from there.
  QStringList tabThrough(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
      key(Qt::Key_Tab);
      names << accessibleName(focusItem());
    }
    return names;
  }
  // The menu entry named `name` of the open set-up menu.
  QQuickItem *menuEntry(const QString &name) {
    QQuickItem *entry = nullptr;
    // The polling macro returns on failure, so it too runs in a lambda. The helper then returns
    // null, with the failure already recorded.
    [&] { QTRY_VERIFY((entry = visibleItem(name))); }();
    return entry;
  }
  // The menu is allowed to settle before its entry is clicked, and whatever the entry opens is
  // allowed to settle before the caller looks for it.
  void chooseFromMenu(const QString &options, const QString &entry) {
    clickVisible(options);
    settle();
    screen().click(menuEntry(entry));
    settle();
  }

private slots:
  // Runs once, before the first screen exists, so the accessible names and roles read later are
  // there for every screen the tests build.
  void initTestCase() { activateAccessibility(); }
  // The bar is cleared after the start as well as at the end, so a message shown while the screen
  // comes up does not count as the test's own.
  void init() {
    startScreen();
    MessageBar::instance()->clear();
  }
  void cleanup() {
    stopScreen();
    MessageBar::instance()->clear();
  }

  // --- runs of blocked days ---------------------------------------------------------------

  void aRunIsTheAlikeDaysAround_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("run");
    QTest::addColumn<int>("days");
    QTest::newRow("from its middle, a day's second alike row too")
        << "a2" << QStringList{"a1", "a2", "dup", "a3"} << 3;
    QTest::newRow("from its last day") << "a3" << QStringList{"a1", "a2", "dup", "a3"} << 3;
    QTest::newRow("another reason starts another run") << "b1" << QStringList{"b1", "b2"} << 2;
    // The 19th follows the 18th without a gap and has the reason of the 14th to 16th, but the two
    // days of "Szkolenie" between them break the run.
    QTest::newRow("past the other reason, the same reason stands alone")
        << "c" << QStringList{"c"} << 1;
    QTest::newRow("other hours on a run's day stand alone") << "h" << QStringList{"h"} << 1;
    QTest::newRow("a night past midnight stands alone") << "n" << QStringList{"n"} << 1;
    // Where clocks go forward on 29 March 2026, the two starts at 08:00 are 23 hours apart.
    // Comparing dates and clock times still joins the days, while adding 24 hours would not.
    QTest::newRow("over the clock change, by wall-clock hours")
        << "d2" << QStringList{"d1", "d2"} << 2;
    // An id that is not in the list gives an empty run, not an error: no ids and 0 days.
    QTest::newRow("an unknown row") << "gone" << QStringList{} << 0;
  }
  void aRunIsTheAlikeDaysAround() {
    QFETCH(QString, clicked);
    QFETCH(QStringList, run);
    QFETCH(int, days);
    const blocked_runs::Run found = blocked_runs::runOf(runFixture(), clicked);
    // Ids count rows, days count dates: from "a2" the run has four ids but three days, because
    // "dup" shares the 15th with it.
    QCOMPARE(found.ids, run);
    QCOMPARE(found.days, days);
    // First and last are both part of the run, so one is added to their distance: from the 14th to
    // the 16th is 2, plus 1 gives 3. An empty run has no dates to compare and is left out.
    if (days > 0)
      QCOMPARE(int(found.first.daysTo(found.last)) + 1, days);
  }

  // A run of five days loses its middle day: two runs of two are left;
  // then one of them goes whole, in one transaction.
  void deletingADayThenARun() {
    const QStringList written =
        writeDays(QDate(2026, 12, 14), QDate(2026, 12, 18), 10, 12, "Urlop");
    BlockedSlotView view;
    // The view is given only an id and works out its texts and its run from the provider's list.
    // That list may still be loading, so the first property is polled and the others are then
    // compared at once.
    view.setSlotId(written[2]);
    QTRY_COMPARE(view.runDays(), 5);
    QCOMPARE(view.dateText(), QStringLiteral("środa, 16 grudnia 2026"));
    QCOMPARE(view.hoursText(), QStringLiteral("10:00 - 12:00"));
    QCOMPARE(view.reasonText(), QStringLiteral("Urlop"));
    QCOMPARE(view.runText(), QStringLiteral("14 - 18 grudnia 2026 (5 dni)"));
    QCOMPARE(view.removeRunLabel(), QStringLiteral("Usuń wszystkie (5 dni)"));
    QCOMPARE(view.removeDayQuestion(), QStringLiteral("Usunąć blokadę z 16 grudnia 2026?"));
    QCOMPARE(view.removeRunQuestion(),
             QStringLiteral("Usunąć blokadę ze wszystkich 5 dni, od 14 do 18 grudnia 2026?"));
    QCOMPARE(view.runIds(), written);

    MessageLog log;
    // The ids and the message text are taken from the view before the deletion starts; once the
    // row is gone the view has nothing to describe.
    SetupCorrections::instance()->removeBlockedSlots(view.dayIds(), view.dayRemovedText());
    QVERIFY(log.waitForText(QStringLiteral("Usunięto blokadę z 16 grudnia 2026")));
    // Only the third of the five rows is missing, and the order is unchanged, so a deletion in the
    // middle leaves its neighbours alone.
    QCOMPARE(storedBlockIds(), (QStringList{written[0], written[1], written[3], written[4]}));
    // The card's view follows: its row is gone.
    QTRY_VERIFY(!view.found());

    view.setSlotId(written[4]);
    // With the 16th gone, the 18th has only the 17th next to it, so the run is two days where it
    // was five. The 14th and 15th form a run of their own, and the last check finds them still
    // there.
    QCOMPARE(view.runDays(), 2);
    QCOMPARE(view.runIds(), (QStringList{written[3], written[4]}));
    SetupCorrections::instance()->removeBlockedSlots(view.runIds(), view.runRemovedText());
    QVERIFY(log.waitForText(QStringLiteral("Usunięto blokadę z 2 dni")));
    QCOMPARE(storedBlockIds(), (QStringList{written[0], written[1]}));
  }

  // One row the store refuses to delete: none of the run goes, in red.
  void aRunIsDeletedWholeOrNotAtAll() {
    const QStringList written =
        writeDays(QDate(2026, 12, 14), QDate(2026, 12, 16), 8, 9, "Przerwa");
    // The trigger refuses the last of the three rows, so the other two can already have been
    // deleted within the transaction when the error comes. They must return, which a row-by-row
    // deletion without a rollback would not manage.
    screen().exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON blocked_slots WHEN "
                                 "old.id = '%1' BEGIN SELECT RAISE(ABORT, 'usuwanie odrzucone'); "
                                 "END")
                      .arg(written[2]));
    MessageLog log;
    // The second argument is the message for success. It is given an odd text here, and the test
    // waits for the error's prefix instead.
    SetupCorrections::instance()->removeBlockedSlots(written, QStringLiteral("nie to"));
    const auto failed = log.waitForPrefix(QStringLiteral("Błąd: "));
    QVERIFY2(failed, qPrintable(log.texts().join(u'|')));
    QVERIFY(failed->text.contains(QStringLiteral("usuwanie odrzucone")));
    QCOMPARE(storedBlockIds(), written);
  }

  // What both ends share is written once: within a month only the second date has month and year,
  // within a year only the second has the year, and across years both are complete. Equal dates
  // shrink to a single day.
  void spansAndCountsReadInPolish_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("span");
    QTest::newRow("one day") << QDate(2026, 12, 16) << QDate(2026, 12, 16) << "16 grudnia 2026";
    QTest::newRow("in a month") << QDate(2026, 12, 14) << QDate(2026, 12, 18)
                                << "14 - 18 grudnia 2026";
    QTest::newRow("across months")
        << QDate(2026, 11, 30) << QDate(2026, 12, 2) << "30 listopada - 2 grudnia 2026";
    QTest::newRow("across years") << QDate(2026, 12, 28) << QDate(2027, 1, 3)
                                  << "28 grudnia 2026 - 3 stycznia 2027";
  }
  void spansAndCountsReadInPolish() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, span);
    QCOMPARE(BlockedSlotView::daySpan(first, last), span);
    // Only one day takes "dzień"; other counts take "dni", also 22. Bookings differ: the refusal
    // text further down uses a separate form for 22.
    QCOMPARE(BlockedSlotView::dayCount(1), QStringLiteral("1 dzień"));
    QCOMPARE(BlockedSlotView::dayCount(22), QStringLiteral("22 dni"));
  }

  // --- gyms and slot types ----------------------------------------------------------------

  void aRemovalGoesOnlyWhileNothingRefersToIt_data() {
    // The kind is passed as an int because QFETCH needs a type known to the meta-object system,
    // and an int needs no registration.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("bookings");
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<bool>("removed");
    const int gym = SetupRemoval::GymKind;
    const int slotType = SetupRemoval::SlotTypeKind;
    QTest::newRow("an unused gym") << gym << "gym_free" << 0 << 0 << true;
    // Tuesday counts although it is a day off, since its row still names the gym and would point
    // to nothing after a removal.
    QTest::newRow("a gym of bookings and two weekdays, one a day off")
        << gym << "gym_busy" << 2 << 2 << false;
    QTest::newRow("a gym of the schedule alone") << gym << "gym_plan" << 0 << 1 << false;
    QTest::newRow("an unused slot type") << slotType << "slot_free" << 0 << 0 << true;
    QTest::newRow("a slot type of bookings") << slotType << "slot_busy" << 2 << 0 << false;
    // No booking uses this slot type, and it still must stay: being the default is a reason of its
    // own, apart from both counts.
    QTest::newRow("the default slot type, unused")
        << slotType << "slot_default_60" << 0 << 0 << false;
  }
  void aRemovalGoesOnlyWhileNothingRefersToIt() {
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(int, bookings);
    QFETCH(int, weekdays);
    QFETCH(bool, removed);
    addUsedSetup();
    const bool gym = kind == SetupRemoval::GymKind;
    auto asked = gym ? store().gymUsage(id) : store().slotTypeUsage(id);
    waitFor(asked);
    QCOMPARE(asked.result().bookings, bookings);
    QCOMPARE(asked.result().weekdays, weekdays);
    // The answer given beforehand and the removal below must agree, so the screen can ask one and
    // rely on the other. The removal decides for itself and reports whether it deleted the row.
    QCOMPARE(asked.result().removable(), removed);
    auto removal = gym ? store().removeGymIfUnused(id) : store().removeSlotTypeIfUnused(id);
    waitFor(removal);
    QCOMPARE(removal.result().removed, removed);
    // The table is read as well, because the reported result alone would not show whether the row
    // is really gone.
    QCOMPARE(rowsIn(gym ? "gyms" : "slot_types", id), removed ? 0 : 1);
    // What referred to it is untouched.
    QCOMPARE(rowsIn("bookings", QStringLiteral("k1")) + rowsIn("bookings", QStringLiteral("k2")),
             2);
    // Three weekdays were written during set-up, and all three must remain, whichever gym or slot
    // type was asked about.
    auto schedules = store().getAllWorkSchedules();
    waitFor(schedules);
    QCOMPARE(schedules.result().size(), 3);
  }

  // Polish has three forms after a number: 1 takes "rezerwację", 2 to 4 and also 22 take
  // "rezerwacje", while 5 and more take "rezerwacji". Twelve ends in 2 but follows five, so
  // looking at the last digit alone would be wrong. A count of 0 drops its half of the sentence
  // together with the joining "i".
  void aRefusalSaysWhatRefersToIt_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bookings");
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QString>("text");
    const int gym = SetupRemoval::GymKind;
    const int slotType = SetupRemoval::SlotTypeKind;
    QTest::newRow("one and one") << gym << 1 << 1 << false
                                 << "„Centrum” ma 1 rezerwację i jest w grafiku na 1 dzień "
                                    "tygodnia.";
    QTest::newRow("two to four") << gym << 3 << 4 << false
                                 << "„Centrum” ma 3 rezerwacje i jest w grafiku na 4 dni "
                                    "tygodnia.";
    QTest::newRow("twelve as five, five on")
        << gym << 12 << 5 << false
        << "„Centrum” ma 12 rezerwacji i jest w grafiku na 5 dni tygodnia.";
    QTest::newRow("bookings only, twenty-two as two")
        << slotType << 22 << 0 << false << "„Centrum” ma 22 rezerwacje.";
    QTest::newRow("the schedule only")
        << gym << 0 << 2 << false << "„Centrum” jest w grafiku na 2 dni tygodnia.";
    QTest::newRow("the default slot type") << slotType << 0 << 0 << true
                                           << "„Centrum” to domyślny typ treningu: nie można go "
                                              "usunąć.";
  }
  void aRefusalSaysWhatRefersToIt() {
    QFETCH(int, kind);
    QFETCH(int, bookings);
    QFETCH(int, weekdays);
    QFETCH(bool, isDefault);
    QFETCH(QString, text);
    // Built by hand, so the wording can be checked with counts that would take many rows to set
    // up, such as 22 bookings. No store is read here.
    const SetupUsage usage{
        .found = true, .bookings = bookings, .weekdays = weekdays, .isDefault = isDefault};
    QCOMPARE(SetupRemoval::refusalText(SetupRemoval::Kind(kind), QStringLiteral("Centrum"), usage),
             text);
  }

  // An edit rewrites the name, address and (when picked) colour, and keeps
  // what the coach does not edit: active flag, creation time, remote id.
  void editingAGymKeepsWhatIsNotEdited_data() {
    QTest::addColumn<bool>("colorPicked");
    QTest::addColumn<QString>("color");
    QTest::newRow("colour left alone") << false << "#E91E63";
    QTest::newRow("colour picked") << true << "#9C27B0";
  }
  // Both rows pass the same new colour, and only the flag differs. With the flag off the old
  // #E91E63 has to survive, so the colour argument must be ignored and not merely compared.
  void editingAGymKeepsWhatIsNotEdited() {
    QFETCH(bool, colorPicked);
    QFETCH(QString, color);
    addGymRow(screen(), QStringLiteral("gym_x"), QStringLiteral("Centrun"),
              QStringLiteral("ul. Prsota 1"), QStringLiteral("#E91E63"),
              QStringLiteral("remote-7"));
    // An inactive gym created in 2025 differs from a newly made one, so an edit that rebuilt the
    // row with default values would be caught. The creation time is stored in whole seconds since
    // the epoch.
    screen().exec(QStringLiteral("UPDATE gyms SET is_active = 0, created_at = ? WHERE id = ?"),
                  {at(2025, 1, 2, 3, 4).toSecsSinceEpoch(), QStringLiteral("gym_x")});
    const Gym before = storedGym(QStringLiteral("gym_x"));
    // A name of spaces only is refused before anything is started: the call gives null instead of
    // a command, so callers must test the result before they use it.
    QVERIFY(!SetupCorrections::instance()->editGym(QStringLiteral("gym_x"), QStringLiteral("  "),
                                                   QString(), true, QColor(0x9C, 0x27, 0xB0)));
    PendingCommand *edit = SetupCorrections::instance()->editGym(
        QStringLiteral("gym_x"), QStringLiteral(" Centrum "), QStringLiteral(" ul. Prosta 1 "),
        colorPicked, QColor(0x9C, 0x27, 0xB0));
    QVERIFY(edit);
    // The edit runs in the background, so the new name serves as the sign that it has landed. The
    // spaces around both the name and the address have been removed.
    QTRY_VERIFY(storedGym(QStringLiteral("gym_x")).name() == QStringLiteral("Centrum"));
    const Gym after = storedGym(QStringLiteral("gym_x"));
    QCOMPARE(after.address(), std::optional<QString>("ul. Prosta 1"));
    QCOMPARE(after.color(), std::optional<QString>(color));
    QVERIFY(!after.isActive());
    // Compared with the value read before and also with the date that was planted, so a read that
    // returned the same wrong time twice would not pass.
    QCOMPARE(after.createdAt(), before.createdAt());
    QCOMPARE(after.createdAt(), at(2025, 1, 2, 3, 4));
    QCOMPARE(after.supabaseId(), std::optional<QString>("remote-7"));
  }

  // --- the blocked-time card --------------------------------------------------------------

  void theCardDeletesADayOrItsRun_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("done");
    // Removing the 15th leaves the days around it, "wyj1214_0" and "wyj1214_2". The row "alone" on
    // the 17th stays in both cases: it has the same reason but ends at 13:00 and not at 12:00.
    QTest::newRow("the day") << "blockedCardRemove"
                             << "Usunąć blokadę z 15 grudnia 2026?"
                             << QStringList{"wyj1214_0", "wyj1214_2", "alone"}
                             << "Usunięto blokadę z 15 grudnia 2026";
    QTest::newRow("the whole run") << "blockedCardRemoveRun"
                                   << "Usunąć blokadę ze wszystkich 3 dni, od 14 do 16 grudnia "
                                      "2026?"
                                   << QStringList{"alone"} << "Usunięto blokadę z 3 dni";
  }
  void theCardDeletesADayOrItsRun() {
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    QFETCH(QString, done);
    addUsualRows(screen());
    writeDays(QDate(2026, 12, 14), QDate(2026, 12, 16), 10, 12, QStringLiteral("Wyjazd"));
    // The next day, the same reason at other hours: no part of the run.
    waitFor(store().insertBlockedSlot(BlockedSlotsCompanion::insert(
        QStringLiteral("alone"), at(2026, 12, 17, 10), at(2026, 12, 17, 13),
        std::optional<QString>(QStringLiteral("Wyjazd")))));
    showWeek(QDate(2026, 12, 14));
    // Four blocks are expected, three of the run and one alone. Waiting for all of them guards the
    // lookup below, whose result is clicked without a check for null.
    QTRY_COMPARE(
        within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBlocked")).size(), 4);
    screen().click(blockedBlock(QStringLiteral("wyj1214_1")));
    QTRY_VERIFY(visibleItem(QStringLiteral("blockedCardDate")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("blockedCardTitle")), QStringLiteral("Zablokowane"));
    QCOMPARE(visibleText(QStringLiteral("blockedCardDate")),
             QStringLiteral("wtorek, 15 grudnia 2026"));
    QCOMPARE(visibleText(QStringLiteral("blockedCardHours")), QStringLiteral("10:00 - 12:00"));
    QCOMPARE(visibleText(QStringLiteral("blockedCardReason")), QStringLiteral("Wyjazd"));
    QCOMPARE(visibleText(QStringLiteral("blockedCardRun")),
             QStringLiteral("Część blokady: 14 - 16 grudnia 2026 (3 dni)"));
    QCOMPARE(visibleText(QStringLiteral("blockedCardRemoveRun")),
             QStringLiteral("Usuń wszystkie (3 dni)"));

    MessageLog log;
    // The button deletes nothing by itself. It closes the card and opens a question, and only the
    // confirm button starts the deletion.
    clickVisible(button);
    QTRY_VERIFY(visibleItem(QStringLiteral("confirmMessage")));
    settle();
    QTRY_VERIFY(!visibleItem(QStringLiteral("blockedCardDate")));
    QCOMPARE(visibleText(QStringLiteral("confirmMessage")), question);
    clickVisible(QStringLiteral("confirmAction"));
    QVERIFY2(log.waitForText(done), qPrintable(log.texts().join(u'|')));
    // By the time the message appears the rows must be gone, so the store is compared at once,
    // while the views below are given time to catch up.
    QCOMPARE(storedBlockIds(), left);
    // The week, and the list the month grid and the clash box read, follow.
    QTRY_COMPARE(
        within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBlocked")).size(),
        left.size());
    // The provider's list is checked apart from the week view, because other parts of the calendar
    // read the same list and would keep showing a deleted block if only the view were updated.
    QTRY_COMPARE(CalendarProviders::instance()
                     ->blockedSlotsProvider()
                     ->value()
                     .value<QList<BlockedSlot>>()
                     .size(),
                 left.size());
  }

  // Declining the question, or closing the card, deletes nothing; a block
  // alone offers no deletion of a run.
  void aDeclinedQuestionDeletesNothing() {
    addUsualRows(screen());
    // The row has no reason, and the card shows "Bez powodu" in its place instead of an empty
    // line.
    waitFor(store().insertBlockedSlot(BlockedSlotsCompanion::insert(
        QStringLiteral("alone"), at(2026, 12, 17, 10), at(2026, 12, 17, 13), {})));
    showWeek(QDate(2026, 12, 14));
    QQuickItem *block = nullptr;
    QTRY_VERIFY((block = blockedBlock(QStringLiteral("alone"))));
    screen().click(block);
    QTRY_VERIFY(visibleItem(QStringLiteral("blockedCardDate")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("blockedCardReason")), QStringLiteral("Bez powodu"));
    // The run's text and its button are absent for a block of one day, where they would do the
    // same as the ordinary deletion.
    QVERIFY(!visibleItem(QStringLiteral("blockedCardRemoveRun")));
    QVERIFY(!visibleItem(QStringLiteral("blockedCardRun")));
    clickVisible(QStringLiteral("blockedCardRemove"));
    QTRY_VERIFY(visibleItem(QStringLiteral("confirmDecline")));
    settle();
    clickVisible(QStringLiteral("confirmDecline"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("confirmDecline")));
    settle();
    // The row is looked up only after the question has closed and the screen has settled, so a
    // deletion started by the wrong button would have had time to show.
    QCOMPARE(storedBlockIds(), QStringList{QStringLiteral("alone")});
  }

  // The keys reach blocked time as they reach bookings, read it with its
  // day, and open its card with Return; the card's buttons are named Tab
  // stops in reading order, and Escape gives the keys back to the block.
  void theKeysOpenTheCard() {
    addUsualRows(screen());
    addBooking(screen(), {.id = "mon", .start = at(2026, 12, 14, 9)});
    writeDays(QDate(2026, 12, 17), QDate(2026, 12, 18), 8, 12, QStringLiteral("Urlop"));
    showWeek(QDate(2026, 12, 14));
    // Blocks and bookings are both awaited before the keys are used, since the arrow keys move
    // among the items that exist at that moment.
    QTRY_COMPARE(
        within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBlocked")).size(), 2);
    QTRY_COMPARE(
        within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBooking")).size(), 1);
    QQuickItem *week = visibleItem(QStringLiteral("weekDays"));
    week->forceActiveFocus(Qt::TabFocusReason);
    // Entering the week puts the focus on its earliest item, the booking on Monday. The name
    // includes the day, because a listener cannot see the column it stands in.
    QTRY_COMPARE(accessibleName(focusItem()),
                 QStringLiteral("Anna Nowak, poniedziałek 14 grudnia, 09:00 - 10:00, Oczekuje"));
    // One press goes from Monday to Thursday: the empty days in between are skipped, and blocked
    // time follows the booking in the same sequence.
    key(Qt::Key_Right);
    const QString thursday =
        QStringLiteral("Zablokowane: Urlop, czwartek 17 grudnia, 08:00 - 12:00");
    QCOMPARE(accessibleName(focusItem()), thursday);
    QCOMPARE(accessibleOf(focusItem())->role(), QAccessible::ListItem);
    key(Qt::Key_Return);
    QTRY_VERIFY(visibleItem(QStringLiteral("blockedCardDate")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("blockedCardDate")),
             QStringLiteral("czwartek, 17 grudnia 2026"));
    const QStringList order{"Usuń blokadę", "Usuń wszystkie (2 dni)", "Zamknij"};
    // The first Tab lands on the deletion of the day, and the three names follow the card from its
    // first button to the one that closes it.
    QCOMPARE(tabThrough(3), order);
    QCOMPARE(tabThrough(1), QStringList{order.first()}); // round inside the card
    // Lists the controls without an accessible name while the card is open. The names found are
    // joined into the failure text, so a failing run says which controls they are.
    const QStringList unnamed = unnamedControls(screen().window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!visibleItem(QStringLiteral("blockedCardDate")));
    settle();
    // The focus must return to the very block that opened the card, or a keyboard user would have
    // to walk through the week again from its start.
    QTRY_COMPARE(accessibleName(focusItem()), thursday);
    QCOMPARE(storedBlockIds().size(), 2);
  }

  // --- the set-up column's menus ----------------------------------------------------------

  // "Edytuj" opens the add-gym dialog filled in; saving rewrites the gym in
  // place, keeping its flags and remote id.
  void aGymsMenuEditsIt() {
    // The name and address are planted with spelling mistakes, so the edit has something to
    // correct and the new texts cannot be mistaken for the old ones.
    addGymRow(screen(), QStringLiteral("gym_x"), QStringLiteral("Centrun"),
              QStringLiteral("ul. Prsota 1"), QStringLiteral("#E91E63"),
              QStringLiteral("remote-7"));
    screen().exec(QStringLiteral("UPDATE gyms SET is_active = 0 WHERE id = 'gym_x'"));
    const Gym before = storedGym(QStringLiteral("gym_x"));
    showCalendar(at(2026, 12, 14));
    chooseFromMenu(QStringLiteral("gymOptions0"), QStringLiteral("setupMenuEdit"));
    QQuickItem *name = nullptr;
    QTRY_VERIFY((name = visibleItem(QStringLiteral("gymNameField"))));
    settle();
    // Adding and editing share one dialog, so the title, the filled fields and the button's label
    // are what shows that it was opened for an existing gym.
    QCOMPARE(visibleText(QStringLiteral("setupDialogTitle")), QStringLiteral("Edytuj siłownię"));
    QCOMPARE(name->property("text").toString(), QStringLiteral("Centrun"));
    QCOMPARE(visibleText(QStringLiteral("gymAddressField")), QStringLiteral("ul. Prsota 1"));
    QCOMPARE(visibleText(QStringLiteral("setupDialogConfirm")), QStringLiteral("Zapisz"));
    name->setProperty("text", QStringLiteral("Centrum"));
    visibleItem(QStringLiteral("gymAddressField"))
        ->setProperty("text", QStringLiteral("ul. Prosta 1"));
    clickVisible(QStringLiteral("setupDialogConfirm"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("gymNameField")));
    QTRY_COMPARE(storedGym(QStringLiteral("gym_x")).name(), QStringLiteral("Centrum"));
    const Gym after = storedGym(QStringLiteral("gym_x"));
    QCOMPARE(after.address(), std::optional<QString>("ul. Prosta 1"));
    // No colour is clicked in the dialog, so the stored one has to remain as it was.
    QCOMPARE(after.color(), std::optional<QString>("#E91E63"));
    QVERIFY(!after.isActive());
    QCOMPARE(after.createdAt(), before.createdAt());
    QCOMPARE(after.supabaseId(), std::optional<QString>("remote-7"));
    // Exactly one id remains, the old one, so the save changed the row and did not add a second
    // gym under a new id.
    QCOMPARE(column(QStringLiteral("SELECT id FROM gyms")), QStringList{QStringLiteral("gym_x")});
  }

  // "Usuń" on an unused gym asks, then removes it; on a used one it says by
  // how many bookings and weekdays, removes nothing, and offers to make it
  // inactive instead.
  void aGymsMenuRemovesItOrSaysWhyNot() {
    addUsedSetup();
    showCalendar(at(2026, 12, 14));
    // Options are numbered by line from 0, so the third one appearing means that all three gyms
    // are listed and that index 0 is safe to use.
    QTRY_VERIFY(visibleItem(QStringLiteral("gymOptions2")));
    // Listed in the store's order: free, busy, plan.
    MessageLog log;
    chooseFromMenu(QStringLiteral("gymOptions0"), QStringLiteral("setupMenuRemove"));
    QTRY_VERIFY(visibleItem(QStringLiteral("confirmMessage")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("confirmMessage")),
             QStringLiteral("Usunąć siłownię „free”?"));
    clickVisible(QStringLiteral("confirmAction"));
    QVERIFY2(log.waitForText(QStringLiteral("Usunięto siłownię „free”")),
             qPrintable(log.texts().join(u'|')));
    QCOMPARE(rowsIn("gyms", QStringLiteral("gym_free")), 0);
    // Once the list has shrunk to two lines, index 0 stands for "busy". Clicking earlier could
    // still open the menu of the removed gym.
    QTRY_VERIFY(!visibleItem(QStringLiteral("gymOptions2")));
    settle();

    chooseFromMenu(QStringLiteral("gymOptions0"), QStringLiteral("setupMenuRemove"));
    QTRY_VERIFY(visibleItem(QStringLiteral("refusalMessage")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("refusalTitle")),
             QStringLiteral("Nie można usunąć siłowni"));
    // Only the beginning is compared. The two weekdays include Tuesday, a day off, and the offer
    // to make the gym inactive follows after an empty line.
    QVERIFY(visibleText(QStringLiteral("refusalMessage"))
                .startsWith(QStringLiteral("„busy” ma 2 rezerwacje i jest w grafiku na 2 dni "
                                           "tygodnia.\n\nMożesz ją zamiast tego oznaczyć jako "
                                           "nieaktywną")));
    // The offer replaces the removal: the gym's active flag is cleared, while its row stays and
    // keeps the bookings' reference valid.
    clickVisible(QStringLiteral("refusalDeactivate"));
    QTRY_VERIFY(!storedGym(QStringLiteral("gym_busy")).isActive());
    QCOMPARE(rowsIn("gyms", QStringLiteral("gym_busy")), 1);
    QTRY_VERIFY(!visibleItem(QStringLiteral("refusalMessage")));
    settle();

    // Inactive now: the refusal has no offer left.
    chooseFromMenu(QStringLiteral("gymOptions0"), QStringLiteral("setupMenuRemove"));
    QTRY_VERIFY(visibleItem(QStringLiteral("refusalMessage")));
    settle();
    // An inactive gym is still refused for the same references, but the button that would
    // deactivate it is gone, so the only way on is to close the box.
    QVERIFY(!visibleItem(QStringLiteral("refusalDeactivate")));
    clickVisible(QStringLiteral("refusalClose"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("refusalMessage")));
    QCOMPARE(rowsIn("gyms", QStringLiteral("gym_busy")), 1);
  }

  // The default slot type is refused; "Dodaj typ" adds one with a name, and
  // a right-click on it removes it again.
  void slotTypesAreAddedAndRemoved() {
    waitFor(store().initializeDefaultSlotTypes());
    showCalendar(at(2026, 12, 14));
    chooseFromMenu(QStringLiteral("slotTypeOptions0"), QStringLiteral("setupMenuRemove"));
    QTRY_VERIFY(visibleItem(QStringLiteral("refusalMessage")));
    settle();
    // The "…" over the line took the click alone: no editor under the menu.
    QVERIFY(!visibleItem(QStringLiteral("slotDurationValue")));
    QCOMPARE(visibleText(QStringLiteral("refusalMessage")),
             QStringLiteral("„Trening personalny” to domyślny typ treningu: nie można go usunąć."));
    QVERIFY(!visibleItem(QStringLiteral("refusalDeactivate")));
    clickVisible(QStringLiteral("refusalClose"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("refusalMessage")));
    settle();

    clickVisible(QStringLiteral("addSlotTypeButton"));
    QQuickItem *name = nullptr;
    QTRY_VERIFY((name = visibleItem(QStringLiteral("slotTypeNameField"))));
    settle();
    QCOMPARE(visibleText(QStringLiteral("setupDialogTitle")), QStringLiteral("Nowy typ treningu"));
    QCOMPARE(name->property("text").toString(), QString());
    // A new slot type starts at 60 minutes. One press of the plus button then gives 75, and the
    // line shows the break of 15 minutes although the test never sets it.
    QCOMPARE(visibleText(QStringLiteral("slotDurationValue")), QStringLiteral("60 min"));
    // A blank name: nothing written, the dialog stays.
    name->setProperty("text", QStringLiteral("  "));
    clickVisible(QStringLiteral("setupDialogConfirm"));
    // Nothing announces a refused save, so a pause is needed before the dialog is checked to be
    // still open.
    QTest::qWait(200);
    QVERIFY(visibleItem(QStringLiteral("slotTypeNameField")));
    name->setProperty("text", QStringLiteral(" Trening w parze "));
    clickVisible(QStringLiteral("slotDurationPlus"));
    clickVisible(QStringLiteral("setupDialogConfirm"));
    QTRY_COMPARE(visibleText(QStringLiteral("slotTypeText1")),
                 QStringLiteral("75 min + 15 min przerwa"));
    // The name is searched without the spaces that were typed around it, so finding one row shows
    // both that they were cut off and that the earlier blank name left no row of its own.
    const QStringList added = column(QStringLiteral("SELECT id FROM slot_types WHERE name = ?"),
                                     {QStringLiteral("Trening w parze")});
    QCOMPARE(added.size(), 1);
    QVERIFY(added.first().startsWith(QStringLiteral("slot_")));
    settle();

    QQuickItem *line = visibleItem(QStringLiteral("slotTypeLine1"));
    // The click below uses window coordinates, so the line must first be scrolled into the visible
    // part of the column or the press would land elsewhere.
    scrollIntoView(line);
    QTest::mouseClick(screen().window(), Qt::RightButton, {},
                      line->mapToScene(QPointF(20, line->height() / 2)).toPoint());
    settle();
    MessageLog log;
    screen().click(menuEntry(QStringLiteral("setupMenuRemove")));
    QTRY_VERIFY(visibleItem(QStringLiteral("confirmMessage")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("confirmMessage")),
             QStringLiteral("Usunąć typ treningu „Trening w parze”?"));
    clickVisible(QStringLiteral("confirmAction"));
    QVERIFY(log.waitForText(QStringLiteral("Usunięto typ treningu „Trening w parze”")));
    QTRY_VERIFY(!visibleItem(QStringLiteral("slotTypeLine1")));
  }

  // The "…" buttons are Tab stops named for their line, seen once they
  // have the keys; Space opens the menu, whose entries are named, and the
  // keys come back to the button when it closes.
  void theOptionsButtonsWorkByKeys() {
    addGymRow(screen(), QStringLiteral("gym_x"), QStringLiteral("Centrum"), {}, {});
    waitFor(store().initializeDefaultSlotTypes());
    showCalendar(at(2026, 12, 14));
    QQuickItem *options = nullptr;
    QTRY_VERIFY((options = visibleItem(QStringLiteral("gymOptions0"))));
    // The button is fully transparent but still counts as visible in the item tree, which is why
    // the lookup finds it and why it can be a Tab stop. It becomes opaque with the focus.
    QCOMPARE(options->opacity(), 0.0);
    // Focus starts on the button just before the gyms, so a single Tab has to reach the options of
    // the first line.
    visibleItem(QStringLiteral("addGymButton"))->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(tabThrough(1), QStringList{QStringLiteral("Więcej opcji: Centrum")});
    QCOMPARE(focusItem(), options);
    QCOMPARE(options->opacity(), 1.0);
    key(Qt::Key_Space);
    QQuickItem *edit = menuEntry(QStringLiteral("setupMenuEdit"));
    settle();
    QCOMPARE(accessibleName(edit), QStringLiteral("Edytuj"));
    QCOMPARE(accessibleName(visibleItem(QStringLiteral("setupMenuRemove"))),
             QStringLiteral("Usuń"));
    const QStringList unnamed = unnamedControls(screen().window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!visibleItem(QStringLiteral("setupMenuEdit")));
    settle();
    // The focus comes back only after the menu has finished closing, so it is polled here. The
    // three stops below are counted from this button, and a lost focus would shift them all.
    QTRY_COMPARE(focusItem(), options);
    QCOMPARE(tabThrough(3),
             (QStringList{QStringLiteral("Centrum"),
                          QStringLiteral("Trening personalny, 60 min + 15 min przerwa"),
                          QStringLiteral("Więcej opcji: Trening personalny")}));
    // Return on the slot type's "…" opens its menu, and "Edytuj" its dialog.
    key(Qt::Key_Return);
    menuEntry(QStringLiteral("setupMenuEdit"));
    settle();
    // Opening the menu highlights no entry yet: the first Down lands on "Edytuj", and Return then
    // opens the slot type's editor.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_VERIFY(visibleItem(QStringLiteral("slotDurationValue")));
    QCOMPARE(visibleText(QStringLiteral("setupDialogTitle")), QStringLiteral("Trening personalny"));
  }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(SetupCorrectionsTest)
#include "tst_setup_corrections.moc"
