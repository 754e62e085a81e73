// The calendar's providers, actions and list models over a store on a
// temporary file, in Europe/Warsaw.
#include "calendar_store.h"
#include "core/ui/message_bar.h"
#include "database/calendar_store.h"
#include "features/calendar/clashes/booking_clashes_model.h"
#include "features/calendar/day/day_bookings_model.h"
#include "features/calendar/month/month_grid_model.h"
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/booking_with_details.h"
#include "features/calendar/shared/calendar_actions.h"
#include "features/calendar/shared/calendar_commands.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "support/message_log.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {
// The pointer is dereferenced without a check, so call this only while an instance exists, which
// in these tests means after a ScreenFixture has been built.
CalendarProviders &providers() {
  return *CalendarProviders::instance();
}

// Gives local time, since no zone is passed: the clock times in the tests mean what they say only
// in the zone the run is set to. Leaving out the hour gives midnight, so at(2026, 12, 14) is the
// start of that day.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Takes the first result after waitFor returns. If the future is still unfinished by then,
// result() itself blocks until there is one.
template <class T> T await(QFuture<T> future) {
  waitFor(future);
  return future.result();
}
// QFuture<void> has no result() to return, so it needs its own overload. waitForFinished() blocks
// if work remains and rethrows an exception stored in the future.
void await(QFuture<void> future) {
  waitFor(future);
  future.waitForFinished();
}

// A store answer can take seconds on a loaded machine: these wait as long as
// waitFor does, and say so when the answer never came.
constexpr int kAnswerMs = 20000;

// Waits for the first value only. A stream that already has one answers at once with the list it
// holds, so a test that expects a later write to show must poll the stream itself, as
// monthListFollowsWrites does. If the stream's value holds no such list, the result is an empty
// one.
QList<Booking> monthList(const QDate &month) {
  StreamValue *stream = providers().monthBookings(month);
  stream->ensure();
  if (!QTest::qWaitFor([&] { return stream->hasValue(); }, kAnswerMs))
    qWarning("no bookings list came for %s", qPrintable(month.toString(Qt::ISODate)));
  return stream->value().value<QList<Booking>>();
}

// Returns nullopt for a booking that is not there, for a failed read and for a wait that ran out;
// the caller can tell them apart only through the AsyncValue or the warning.
std::optional<BookingWithDetails> details(const QString &id) {
  AsyncValue *value = providers().bookingDetails(id);
  if (!QTest::qWaitFor([&] { return !value->loading(); }, kAnswerMs))
    qWarning("no details came for %s", qPrintable(id));
  // The exact type is compared because value<T>() on a variant of another type would give a
  // default-built BookingWithDetails, which would pass for a booking that was found.
  if (value->value().metaType() != QMetaType::fromType<BookingWithDetails>())
    return std::nullopt;
  return value->value().value<BookingWithDetails>();
}

// Keeps the model's row order, so comparing the result checks the order of the lines as well as
// their text.
QStringList lines(const BookingClashesModel &model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row)
    out << model.index(row).data(BookingClashesModel::TextRole).toString();
  return out;
}

// Sorted by id, so the tests that use it check which bookings are in the list and not the order
// the store returns them in.
QStringList ids(const QList<Booking> &bookings) {
  QStringList out;
  for (const Booking &b : bookings)
    out << b.id();
  std::sort(out.begin(), out.end());
  return out;
}
} // namespace

// Qt Test runs each private slot as a test on the same object, so m_home lasts for the whole run,
// while the ScreenFixture each test builds lasts for that test only. Tests therefore add all the
// rows they need themselves. A slot ending in _data feeds its rows to the test of the same name.
class CalendarStateTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;

private slots:
  void selectedWeekStartsOnThisWeeksMonday() {
    ScreenFixture store;
    const QDateTime value = providers().selectedWeekProvider()->value();
    QCOMPARE(value.date(), CalendarDates::weekStart(QDate::currentDate()));
    QCOMPARE(value.time(), QTime(0, 0));
  }

  // Moving by month drops the day: 14 December goes to 1 January, and going back gives 1 December,
  // not the 14th. The December start also takes the step over the end of the year.
  void monthNavigationStoresDayOne() {
    ScreenFixture store;
    DateTimeState *week = providers().selectedWeekProvider();
    week->setValue(at(2026, 12, 14));
    providers().nextMonth();
    QCOMPARE(week->value(), at(2027, 1, 1));
    providers().previousMonth();
    QCOMPARE(week->value(), at(2026, 12, 1));
    // From a Monday in the previous month, "next" shows the month after it.
    week->setValue(at(2026, 2, 23));
    // The step counts from the month of the stored date, here February, although the week of 23
    // February already reaches Sunday 1 March.
    providers().nextMonth();
    QCOMPARE(week->value(), at(2026, 3, 1));
    providers().goToCurrentMonth();
    QCOMPARE(week->value(),
             CalendarDates::midnight(CalendarDates::monthStart(QDate::currentDate())));
  }

  // A booking belongs to the month its start falls in, from midnight on day one up to, but not
  // including, midnight on the next day one. The rows sit on both edges: 1 March 00:00:00 and 31
  // March 23:59:59 are in, 1 April 00:00 is out.
  void monthListHoldsBookingsStartingInTheMonth() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "first_second", .start = at(2026, 3, 1)});
    addBooking(store, {.id = "last_second", .start = at(2026, 3, 31, 23, 59, 59)});
    addBooking(store, {.id = "next_month", .start = at(2026, 4, 1)});
    // Starts at 23:00 on 28 February and runs 120 minutes, to 01:00 on 1 March. It overlaps March
    // but starts before it, so March's list must leave it out.
    addBooking(store, {.id = "from_february", .start = at(2026, 2, 28, 23, 0), .minutes = 120});
    // On 29 March 2026 the clocks go from 02:00 straight to 03:00, so this is the first moment of
    // summer time. A month end worked out with a fixed offset would be an hour off from here on.
    addBooking(store, {.id = "after_the_change", .start = at(2026, 3, 29, 3, 0)});
    // Any day stands for its month: the 12th is passed here and the whole of March comes back.
    QCOMPARE(ids(monthList(QDate(2026, 3, 12))),
             QStringList({"after_the_change", "first_second", "last_second"}));
    QCOMPARE(ids(monthList(QDate(2026, 4, 1))), QStringList({"next_month"}));
  }

  void monthListFollowsWrites() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "b1", .start = at(2026, 12, 14, 10)});
    // This first read matters for the rest of the test: it gets the stream running with the old
    // status, so the change seen below has to come from the write and not from a first read.
    QCOMPARE(monthList(QDate(2026, 12, 1)).value(0).status(), QStringLiteral("pending"));
    StreamValue *stream = providers().monthBookings(QDate(2026, 12, 1));
    await(providers().bookingActionsProvider().accept(QStringLiteral("b1")));
    // Polled, because the write finishing does not mean the new list has arrived. ensure() is not
    // called again: the stream has to pick up the change by itself.
    QTRY_COMPARE(stream->value().value<QList<Booking>>().value(0).status(),
                 QStringLiteral("accepted"));
  }

  // The four parts are the booking, its client, its gym and its slot type. A missing client, gym
  // or slot type leaves only that part empty; a missing booking leaves no details at all.
  void detailsAreReadInFour() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "full", .start = at(2026, 12, 14, 10)});
    addBooking(store, {.id = "no_client", .start = at(2026, 12, 14, 11), .clientId = "gone"});
    addBooking(
        store,
        {.id = "no_gym", .start = at(2026, 12, 14, 12), .gymId = "gone", .slotTypeId = "gone"});
    const auto full = details(QStringLiteral("full"));
    QVERIFY(full);
    QCOMPARE(full->booking.id(), QStringLiteral("full"));
    QCOMPARE(full->client->name(), QStringLiteral("Anna Nowak"));
    QCOMPARE(full->gym->name(), QStringLiteral("Centrum"));
    QCOMPARE(full->slotType->id(), QStringLiteral("slot_default_60"));
    const auto noClient = details(QStringLiteral("no_client"));
    QVERIFY(noClient && !noClient->client && noClient->gym);
    const auto noGym = details(QStringLiteral("no_gym"));
    QVERIFY(noGym && noGym->client && !noGym->gym && !noGym->slotType);
    QVERIFY(!details(QStringLiteral("missing")));
    // A booking that is not found counts as an answer, not as an error. The next test covers a
    // real failure.
    QVERIFY(!providers().bookingDetails(QStringLiteral("missing"))->hasError());
  }

  // Dropping the table makes the query itself fail. The test looks at the AsyncValue directly
  // because details() gives nullopt both for a failure and for a missing booking.
  void detailsFailWhenTheReadFails() {
    ScreenFixture store;
    store.exec(QStringLiteral("DROP TABLE bookings"));
    AsyncValue *value = providers().bookingDetails(QStringLiteral("x"));
    QTRY_VERIFY(value->hasError());
    QVERIFY(value->error().contains(QStringLiteral("bookings")));
  }

  void bookingDecisions() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "b1", .start = at(2026, 12, 14, 10), .coachNote = "stara"});
    BookingActions actions = providers().bookingActionsProvider();
    // Reads the row from the database at each call, so the checks see what was written and not
    // what a provider still holds. The result is dereferenced unchecked, so b1 must exist.
    auto current = [&] {
      return *await(CalendarStore(store.database()).getBooking(QStringLiteral("b1")));
    };

    await(actions.accept(QStringLiteral("b1")));
    QCOMPARE(current().status(), QStringLiteral("accepted"));
    // accept() was called without a note, which must leave the stored "stara" alone and not clear
    // it.
    QCOMPARE(current().coachNote(), std::optional<QString>("stara"));
    QVERIFY(current().updatedAt().has_value());

    // A single space counts as a note: it replaces "stara" and is stored untrimmed. Completing and
    // cancelling, which pass no note, then leave it in place.
    await(actions.reject(QStringLiteral("b1"), QStringLiteral(" ")));
    QCOMPARE(current().status(), QStringLiteral("rejected"));
    QCOMPARE(current().coachNote(), std::optional<QString>(" "));

    await(actions.complete(QStringLiteral("b1")));
    QCOMPARE(current().status(), QStringLiteral("completed"));
    await(actions.cancel(QStringLiteral("b1")));
    QCOMPARE(current().status(), QStringLiteral("cancelled"));
    QCOMPARE(current().coachNote(), std::optional<QString>(" "));
  }

  // A null field text means no note was given, which is different from a note made of blanks.
  // Spaces and line breaks are kept as typed.
  void fieldTextBecomesTheNote() {
    QCOMPARE(CalendarCommands::noteFromField(QString()), std::nullopt);
    QCOMPARE(CalendarCommands::noteFromField(QStringLiteral(" ")), std::optional<QString>(" "));
    QCOMPARE(CalendarCommands::noteFromField(QStringLiteral(" a \n")),
             std::optional<QString>(" a \n"));
  }

  void blockedSlotActionWritesADayOff() {
    ScreenFixture store;
    // Taken before the write, because the id ends in a millisecond timestamp that must not be
    // earlier than this.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    await(providers().blockedSlotActionsProvider().add(at(2026, 12, 14), at(2026, 12, 14, 23, 59)));
    StreamValue *blocked = providers().blockedSlotsProvider();
    QTRY_VERIFY(blocked->hasValue());
    const auto rows = blocked->value().value<QList<BlockedSlot>>();
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows[0].id().startsWith(QStringLiteral("block_")));
    // mid(6) cuts off "block_", which is six characters. toLongLong() gives 0 for text that is not
    // a number, so a malformed id fails here too.
    QVERIFY(rows[0].id().mid(6).toLongLong() >= before);
    QCOMPARE(rows[0].startTime(), at(2026, 12, 14));
    QCOMPARE(rows[0].endTime(), at(2026, 12, 14, 23, 59));
    // Only the two times were passed in, so the reason and the empty gym come from the action
    // itself.
    QCOMPARE(rows[0].reason(), std::optional<QString>("Dzień wolny"));
    QCOMPARE(rows[0].gymId(), std::nullopt);
  }

  void gymActions() {
    ScreenFixture store;
    GymActions actions = providers().gymActionsProvider();
    await(actions.add(QStringLiteral("Fit"), QString(), QStringLiteral("#9C27B0")));
    StreamValue *gyms = providers().gymsProvider();
    // The size is polled first because first() on the next line must not be called on an empty
    // list.
    QTRY_COMPARE(gyms->value().value<QList<Gym>>().size(), 1);
    const Gym added = gyms->value().value<QList<Gym>>().first();
    QVERIFY(added.id().startsWith(QStringLiteral("gym_")));
    // The null QString given as address is stored as an empty text: the optional holds a value and
    // is not nullopt.
    QCOMPARE(added.address(), std::optional<QString>(QString()));
    QVERIFY(added.isActive());

    // This row is added directly so that it has a supabaseId. Switching the gym off must change
    // the flag and leave that id and the creation time as they were.
    addGymRow(store, QStringLiteral("gym_remote"), QStringLiteral("Remote"), std::nullopt,
              QStringLiteral("#00BCD4"), QStringLiteral("sb-7"));
    const Gym before = *await(CalendarStore(store.database()).getGym(QStringLiteral("gym_remote")));
    await(actions.toggleActive(QStringLiteral("gym_remote"), false));
    const Gym after = *await(CalendarStore(store.database()).getGym(QStringLiteral("gym_remote")));
    QVERIFY(!after.isActive());
    QCOMPARE(after.supabaseId(), std::optional<QString>("sb-7"));
    QCOMPARE(after.createdAt(), before.createdAt());
    StreamValue *active = providers().activeGymsProvider();
    // Two gyms exist by now and gym_remote is off, so one is left in the active list.
    QTRY_COMPARE(active->value().value<QList<Gym>>().size(), 1);

    // An unknown gym: nothing written, nothing failed.
    await(actions.toggleActive(QStringLiteral("gym_gone"), true));
    QCOMPARE(await(CalendarStore(store.database()).getGym(QStringLiteral("gym_gone"))),
             std::nullopt);
  }

  void slotTypeAndScheduleActions() {
    ScreenFixture store;
    await(CalendarStore(store.database()).initializeDefaultSlotTypes());
    // Gives the seeded slot type a supabase_id, to show below that an update does not lose it.
    store.exec(QStringLiteral("UPDATE slot_types SET supabase_id = 'sb-1'"));
    SlotType slot =
        *await(CalendarStore(store.database()).getSlotType(QStringLiteral("slot_default_60")));
    // The update passes a whole SlotType, so the test starts from the stored row's fields and
    // changes two. Fields built from nothing would lack the id and the supabase_id.
    SlotType::Fields fields = slot.fields();
    fields.durationMinutes = 45;
    fields.breakAfterMinutes = 5;
    await(providers().slotTypeActionsProvider().update(SlotType(fields)));
    const SlotType updated =
        *await(CalendarStore(store.database()).getSlotType(QStringLiteral("slot_default_60")));
    QCOMPARE(updated.durationMinutes(), 45);
    QCOMPARE(updated.breakAfterMinutes(), 5);
    QCOMPARE(updated.supabaseId(), std::optional<QString>("sb-1"));

    WorkScheduleActions schedule = providers().workScheduleActionsProvider();
    await(schedule.updateDay(3, QStringLiteral("07:00"), QStringLiteral("15:00"), true,
                             QStringLiteral("gym_centrum")));
    // The second call for day 3 replaces the first, since the row id is made from the day: one
    // row, schedule_3, ends at 16:00. Passing nullopt clears the gym set a moment before.
    await(schedule.updateDay(3, QStringLiteral("07:00"), QStringLiteral("16:00"), true,
                             std::nullopt));
    const auto rows = await(CalendarStore(store.database()).getAllWorkSchedules());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].id(), QStringLiteral("schedule_3"));
    QCOMPARE(rows[0].endTime(), QStringLiteral("16:00"));
    QCOMPARE(rows[0].gymId(), std::nullopt);
  }

  void initialDataIsSeededOncePerRun() {
    ScreenFixture store;
    AsyncValue *init = providers().initializeCalendarDataProvider();
    init->ensure();
    QTRY_VERIFY(init->hasValue());
    // Seeding gives one schedule row for each day of the week and one slot type.
    QCOMPARE(await(CalendarStore(store.database()).getAllWorkSchedules()).size(), 7);
    QCOMPARE(await(CalendarStore(store.database()).getAllSlotTypes()).size(), 1);
    // With the slot type deleted, a second seeding would show up as a new row.
    store.exec(QStringLiteral("DELETE FROM slot_types"));
    init->ensure();
    // There is no event to wait for when nothing should happen, so this gives a second seeding
    // time to run before the table is counted.
    QTest::qWait(50);
    QCOMPARE(await(CalendarStore(store.database()).getAllSlotTypes()).size(), 0);
  }

  void pendingCountIsReadAgainAfterADecision() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "b1", .start = at(2026, 12, 14, 10)});
    addBooking(store, {.id = "b2", .start = at(2026, 12, 14, 12)});
    AsyncValue *count = providers().pendingBookingsCountProvider();
    QTRY_COMPARE(count->value().toInt(), 2);
    // Loads b1's details before the decision, so that "accepted" further down shows they were read
    // again and not loaded for the first time.
    QCOMPARE(details(QStringLiteral("b1"))->booking.status(), QStringLiteral("pending"));
    MessageLog log;
    CalendarCommands::instance()->accept(QStringLiteral("b1"), QString());
    // Checked without waiting: the message is shown when the command is called, before the write
    // has come back.
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Rezerwacja zaakceptowana")});
    QTRY_COMPARE(count->value().toInt(), 1);
    // QTRY_COMPARE evaluates its expression at each try, so details() is asked again until the new
    // status comes through.
    QTRY_COMPARE(details(QStringLiteral("b1"))->booking.status(), QStringLiteral("accepted"));
  }

  void failedWritesAreReported_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("first");
    QTest::newRow("decision") << "bookings"
                              << "Rezerwacja odrzucona";
    QTest::newRow("full-day block") << "blocked_slots"
                                    << "Zablokowano cały dzień 14 grudnia";
  }
  void failedWritesAreReported() {
    QFETCH(QString, table);
    QFETCH(QString, first);
    ScreenFixture store;
    // Without its table the write can only fail, and the failure arrives after the command has
    // already shown its success message. That is why two messages are expected.
    store.exec(QStringLiteral("DROP TABLE ") + table);
    MessageLog log;
    if (table == u"bookings")
      CalendarCommands::instance()->reject(QStringLiteral("b1"), QStringLiteral("x"));
    else
      CalendarCommands::instance()->blockWholeDay(at(2026, 12, 14));
    // Both are seen, in order: the failure does not wipe out the first.
    const auto failed = log.waitForPrefix(QStringLiteral("Błąd: "), kAnswerMs);
    QVERIFY2(failed, qPrintable(log.texts().join(u'|')));
    QCOMPARE(log.texts().size(), 2);
    QCOMPARE(log.texts().first(), first);
    // The error text must name the table, which ties the message to this failure.
    QVERIFY(failed->text.contains(table));
    QCOMPARE(failed->color, QColor(0xF4, 0x43, 0x36));
    // A decision re-reads its booking and the count once the write is
    // through; the store must outlive those reads.
    if (table == u"bookings") {
      QTRY_VERIFY_WITH_TIMEOUT(!providers().pendingBookingsCountProvider()->loading(), kAnswerMs);
      QTRY_VERIFY_WITH_TIMEOUT(!providers().bookingDetails(QStringLiteral("b1"))->loading(),
                               kAnswerMs);
    }
  }

  void monthGridModel() {
    ScreenFixture store;
    addUsualRows(store);
    // Five bookings on 10 March, starting at 8, 9, 10, 11 and 12. The earliest is the accepted
    // one, so the first dot's colour also shows that dots follow start time.
    for (int i = 0; i < 5; ++i)
      addBooking(store, {.id = QStringLiteral("busy%1").arg(i),
                         .start = at(2026, 3, 10, 8 + i),
                         .status = i == 0 ? "accepted" : "pending"});
    // Exactly three on 30 March, the most a cell shows as dots, to check that no "more" text
    // appears at the limit.
    for (int i = 0; i < 3; ++i)
      addBooking(store, {.id = QStringLiteral("three%1").arg(i), .start = at(2026, 3, 30, 8 + i)});
    addBooking(store, {.id = "leading", .start = at(2026, 2, 25, 9)});

    MonthGridModel grid;
    // Attached before the grid has a month, so it also checks the signals and indexes of the
    // changes that follow, up to the month switches at the end.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A fixed today keeps the past and today checks independent of the day the test is run.
    grid.setToday(QDate(2026, 3, 15));
    grid.setSelectedWeek(at(2026, 3, 9));
    QTRY_VERIFY(!grid.loading());
    QCOMPARE(grid.title(), QStringLiteral("marca 2026"));
    // 1 March 2026 is a Sunday, so the grid starts on Monday 23 February. Six leading days and 31
    // days of March make 37, which fills up to six full weeks, or 42 cells.
    QCOMPARE(grid.rowCount(), 42);
    QCOMPARE(grid.rows(), 6);

    // Finds a cell by its distance from 23 February: 10 March is row 15. This holds only while the
    // grid shows March.
    auto cell = [&](const QDate &day) { return grid.index(int(QDate(2026, 2, 23).daysTo(day))); };
    for (int i = 0; i < 42; ++i) {
      const QDateTime date = grid.index(i).data(MonthGridModel::DateRole).toDateTime();
      // Days are added to the date, not hours to the time, so each cell is at local midnight even
      // after the clock change on 29 March.
      QCOMPARE(date, CalendarDates::midnight(QDate(2026, 2, 23).addDays(i)));
    }
    const QModelIndex busy = cell(QDate(2026, 3, 10));
    QTRY_COMPARE(busy.data(MonthGridModel::DotColorsRole).value<QList<QColor>>().size(), 3);
    // Five bookings less three dots leaves two.
    QCOMPARE(busy.data(MonthGridModel::MoreTextRole).toString(), QStringLiteral("+2"));
    QCOMPARE(busy.data(MonthGridModel::DotColorsRole).value<QList<QColor>>()[0],
             QColor(0x4C, 0xAF, 0x50));
    QCOMPARE(busy.data(MonthGridModel::IsPastRole).toBool(), true);
    const QModelIndex three = cell(QDate(2026, 3, 30));
    QCOMPARE(three.data(MonthGridModel::DotColorsRole).value<QList<QColor>>().size(), 3);
    QCOMPARE(three.data(MonthGridModel::MoreTextRole).toString(), QString());
    // The leading cells are not part of the month's list.
    const QModelIndex leading = cell(QDate(2026, 2, 25));
    // A booking does exist on 25 February, yet its cell counts none, because the grid is filled
    // from March's list alone.
    QCOMPARE(leading.data(MonthGridModel::InMonthRole).toBool(), false);
    QCOMPARE(leading.data(MonthGridModel::BookingCountRole).toInt(), 0);
    QCOMPARE(grid.bookingsAt(leading.row()).value<QList<Booking>>().size(), 0);
    // The cell hands over all five bookings, including the two that have no dot.
    QCOMPARE(grid.bookingsAt(busy.row()).value<QList<Booking>>().size(), 5);
    const QModelIndex today = cell(QDate(2026, 3, 15));
    QVERIFY(today.data(MonthGridModel::IsTodayRole).toBool());
    QVERIFY(!today.data(MonthGridModel::IsPastRole).toBool());

    // A decision recolours the dot in place: one cell changes, none moves.
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    // The spies start once the month has loaded, so they count only what the decision below
    // causes.
    QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
    await(providers().bookingActionsProvider().reject(QStringLiteral("busy0")));
    QTRY_COMPARE(busy.data(MonthGridModel::DotColorsRole).value<QList<QColor>>()[0],
                 QColor(0xF4, 0x43, 0x36));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), busy);
    QCOMPARE(reset.size() + removed.size(), 0);

    // Another month keeps the days both grids show.
    const QPersistentModelIndex april(cell(QDate(2026, 4, 1)));
    grid.setSelectedWeek(at(2026, 4, 1));
    // The persistent index follows its day: 1 April was row 37 in March's grid and is row 2 in
    // April's, which starts on Monday 30 March. A reset would have made the index invalid.
    QCOMPARE(april.row(), 2);
    QCOMPARE(reset.size(), 0);

    grid.setSelectedWeek(at(2026, 10, 1));
    // 1 October 2026 is a Thursday, so three leading days and 31 days make 34. One more day, 1
    // November, completes five weeks.
    QCOMPARE(grid.rowCount(), 35);
    QCOMPARE(grid.index(0).data(MonthGridModel::DateRole).toDateTime(), at(2026, 9, 28));
    QCOMPARE(grid.index(34).data(MonthGridModel::DateRole).toDateTime(), at(2026, 11, 1));
  }

  // A month the grid has left stops listening, so a write re-runs only the
  // shown month's query; shown again, the grid has the month's last list at
  // once and the fresh one after it.
  void aMonthLeftStopsListening() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "dec", .start = at(2026, 12, 14, 10)});
    CoachDatabase &database = store.database();
    MonthGridModel grid;
    grid.setToday(QDate(2026, 12, 1));
    grid.setSelectedWeek(at(2026, 12, 14));
    // December's grid starts on Monday 30 November, which puts the 14th in row 14. This plain
    // index is used only until the month changes; afterwards a new one is made.
    const QModelIndex cell = grid.index(int(QDate(2026, 11, 30).daysTo(QDate(2026, 12, 14))));
    const auto firstDot = [&] {
      return cell.data(MonthGridModel::DotColorsRole).value<QList<QColor>>().value(0);
    };
    QTRY_COMPARE(firstDot(), booking_status::dotColor(QStringLiteral("pending")));
    // Read once the dot has appeared, when December's list is being watched. It is the figure the
    // count has to return to after the switch.
    const int watches = database.watchCount();

    grid.setSelectedWeek(at(2027, 1, 4));
    QVERIFY(providers().monthBookings(QDate(2027, 1, 1))->listening());
    // January listens as soon as it is selected, but December may let go a little later, so this
    // one is polled.
    QTRY_VERIFY(!providers().monthBookings(QDate(2026, 12, 1))->listening());
    // January's watch in, December's out.
    QTRY_COMPARE(database.watchCount(), watches);
    // Taken only after the watch count has settled, so that one write should add exactly one run,
    // January's. If December were still listening, the write would add two.
    const quint64 runs = database.watchRuns();
    await(providers().bookingActionsProvider().accept(QStringLiteral("dec")));
    await(CalendarStore(database).getPendingBookingsCount()); // queued behind the write's re-runs
    QCOMPARE(database.watchRuns(), runs + 1);

    grid.setSelectedWeek(at(2026, 12, 14));
    const QModelIndex again = grid.index(int(QDate(2026, 11, 30).daysTo(QDate(2026, 12, 14))));
    // Compared without waiting: the old list, still "pending", must be there at once. The polled
    // check after it then waits for the fresh list.
    QCOMPARE(again.data(MonthGridModel::DotColorsRole).value<QList<QColor>>().value(0),
             booking_status::dotColor(QStringLiteral("pending")));
    QTRY_COMPARE(again.data(MonthGridModel::DotColorsRole).value<QList<QColor>>().value(0),
                 booking_status::dotColor(QStringLiteral("accepted")));
  }

  // The tiles come from a snapshot of bookings, and each one then loads its own details. The rows
  // cover a missing client, a missing gym, a status with no wording of its own and a booking that
  // no longer exists.
  void dayBookingsModel() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = "noon", .start = at(2026, 12, 14, 12), .status = "accepted"});
    addBooking(store, {.id = "eight", .start = at(2026, 12, 14, 8), .clientId = "gone"});
    addBooking(store,
               {.id = "ten", .start = at(2026, 12, 14, 10), .status = "no_show", .gymId = "gone"});
    auto snapshot = monthList(QDate(2026, 12, 1));
    // Sorting by id gives eight, noon, ten, which is not the order of their times. The order
    // checked below therefore has to come from the model.
    std::sort(snapshot.begin(), snapshot.end(),
              [](const Booking &a, const Booking &b) { return a.id() < b.id(); });
    // A booking deleted since the grid took its snapshot.
    snapshot.append(Booking(Booking::Fields{.id = "vanished",
                                            .startTime = at(2026, 12, 14, 9),
                                            .endTime = at(2026, 12, 14, 10),
                                            .status = "pending"}));

    DayBookingsModel tiles;
    QAbstractItemModelTester tester(&tiles, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tiles.setBookings(QVariant::fromValue(snapshot));
    QCOMPARE(tiles.count(), 4);
    auto role = [&](int row, int r) { return tiles.index(row).data(r); };
    QStringList order;
    for (int row = 0; row < 4; ++row)
      order << role(row, DayBookingsModel::BookingIdRole).toString();
    QCOMPARE(order, QStringList({"eight", "vanished", "ten", "noon"}));
    // The snapshot still has this booking but the store does not, so its tile ends up hidden, not
    // waiting or failed.
    QTRY_COMPARE(role(1, DayBookingsModel::DetailsStateRole).toInt(),
                 int(DayBookingsModel::Hidden));
    QTRY_COMPARE(role(0, DayBookingsModel::DetailsStateRole).toInt(), int(DayBookingsModel::Ready));
    QTRY_COMPARE(role(3, DayBookingsModel::DetailsStateRole).toInt(), int(DayBookingsModel::Ready));
    // A missing client gets a placeholder name, while a missing gym, checked further down, gives
    // an empty text.
    QCOMPARE(role(0, DayBookingsModel::ClientNameRole).toString(),
             QStringLiteral("Nieznany klient"));
    QCOMPARE(role(0, DayBookingsModel::StartTextRole).toString(), QStringLiteral("08:00"));
    QCOMPARE(role(0, DayBookingsModel::EndTextRole).toString(), QStringLiteral("09:00"));
    QCOMPARE(role(3, DayBookingsModel::ClientNameRole).toString(), QStringLiteral("Anna Nowak"));
    QCOMPARE(role(3, DayBookingsModel::GymNameRole).toString(), QStringLiteral("Centrum"));
    QCOMPARE(role(3, DayBookingsModel::SlotTypeNameRole).toString(),
             QStringLiteral("Trening personalny"));
    QCOMPARE(role(3, DayBookingsModel::StatusTextRole).toString(), QStringLiteral("Zaakceptowane"));
    QTRY_COMPARE(role(2, DayBookingsModel::DetailsStateRole).toInt(), int(DayBookingsModel::Ready));
    QCOMPARE(role(2, DayBookingsModel::GymNameRole).toString(), QString());
    // A status without a label is shown as its raw text, with the help icon and white.
    QCOMPARE(role(2, DayBookingsModel::StatusTextRole).toString(), QStringLiteral("no_show"));
    QCOMPARE(role(2, DayBookingsModel::StatusIconRole).toString(), QStringLiteral("help"));
    QCOMPARE(role(2, DayBookingsModel::StatusColorRole).value<QColor>(), QColor(Qt::white));

    // A new snapshot without one booking removes its tile alone; the others
    // keep their rows and their details.
    QSignalSpy removed(&tiles, &QAbstractItemModel::rowsRemoved);
    // All four tiles have their final state by now, so a dataChanged from here on would mean the
    // new snapshot touched tiles it should keep.
    QSignalSpy changed(&tiles, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&tiles, &QAbstractItemModel::modelReset);
    // "vanished" was appended after the sort, so it is the last in the list, although its 09:00
    // start puts it in row 1 of the model.
    snapshot.removeLast();
    tiles.setBookings(QVariant::fromValue(snapshot));
    QCOMPARE(tiles.count(), 3);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 1);
    QCOMPARE(changed.size() + reset.size(), 0);
    // Row 2 is now "noon", moved up from row 3. It is ready without a wait, so its details were
    // carried over.
    QCOMPARE(role(2, DayBookingsModel::DetailsStateRole).toInt(), int(DayBookingsModel::Ready));
    QCOMPARE(role(2, DayBookingsModel::ClientNameRole).toString(), QStringLiteral("Anna Nowak"));
  }

  // The result is the first days of the months to search, in order and without repeats. A start on
  // the 1st brings in the month before, because a booking from the previous evening may still be
  // running; an end in the next month brings that one in.
  void monthsAroundABooking_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QList<QDate>>("months");
    QTest::newRow("mid-month") << at(2026, 12, 14, 10) << at(2026, 12, 14, 11)
                               << QList<QDate>{QDate(2026, 12, 1)};
    QTest::newRow("the 1st: the evening before")
        << at(2026, 12, 1, 0, 15) << at(2026, 12, 1, 1)
        << QList<QDate>{QDate(2026, 11, 1), QDate(2026, 12, 1)};
    QTest::newRow("the last evening, into the next month")
        << at(2026, 12, 31, 23) << at(2027, 1, 1, 1)
        << QList<QDate>{QDate(2026, 12, 1), QDate(2027, 1, 1)};
  }
  void monthsAroundABooking() {
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QList<QDate>, months);
    QCOMPARE(BookingClashesModel::monthsAround(start, end), months);
  }

  // The warning box's lines follow the calendar's lists while the page is
  // open, and end with the booking's decision.
  void bookingClashesModelFollowsTheCalendar() {
    ScreenFixture store;
    addUsualRows(store);
    // The second expected line needs working hours to compare with; the default Monday is 08:00 to
    // 20:00.
    await(CalendarStore(store.database()).initializeDefaultWorkSchedule());
    addBooking(store,
               {.id = "held", .start = at(2026, 12, 14, 19), .status = "accepted", .minutes = 60});
    // Runs from 19:30 to 20:30, so it overlaps "held" for half an hour and ends half an hour after
    // closing. Those are the two expected lines.
    addBooking(store, {.id = "asked", .start = at(2026, 12, 14, 19, 30), .minutes = 60});
    // Another gym's accepted booking at the same time does not clash.
    addGymRow(store, "gym_park", "Park", std::nullopt, std::nullopt);
    addBooking(store, {.id = "elsewhere",
                       .start = at(2026, 12, 14, 19, 30),
                       .status = "accepted",
                       .gymId = "gym_park"});

    BookingClashesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.count(), 0);
    model.setBookingId(QStringLiteral("asked"));
    const QStringList first{
        QStringLiteral("Nakłada się na zaakceptowaną rezerwację: Anna Nowak, 19:00 - 20:00"),
        QStringLiteral("Koniec o 20:30 poza godzinami pracy (Poniedziałek, 08:00-20:00)"),
    };
    QTRY_COMPARE(lines(model), first);
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.roleNames().value(BookingClashesModel::TextRole), QByteArray("text"));

    // A block written meanwhile joins, in time order.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Written straight to the store and not through the calendar's actions, so the model can learn
    // of it only by following the store.
    await(CalendarStore(store.database())
              .insertBlockedSlot(BlockedSlotsCompanion::insert("lunch", at(2026, 12, 14, 19, 15),
                                                               at(2026, 12, 14, 19, 45),
                                                               std::optional<QString>("Przerwa"))));
    QTRY_COMPARE(model.count(), 3);
    // The new line alone comes in.
    QCOMPARE(inserted.size(), 1);
    // The second argument of rowsInserted is the first new row. The block starts at 19:15, after
    // the 19:00 booking, so it goes in at row 1, ahead of the line about hours.
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(lines(model)[1],
             QStringLiteral("Nakłada się na zablokowany czas: Przerwa, 19:15 - 19:45"));
    // The box shows the reason under the rest of the line.
    QCOMPARE(model.index(1).data(BookingClashesModel::HeadingRole).toString(),
             QStringLiteral("Nakłada się na zablokowany czas: 19:15 - 19:45"));
    QCOMPARE(model.index(1).data(BookingClashesModel::ReasonRole).toString(),
             QStringLiteral("Przerwa"));
    QCOMPARE(model.index(0).data(BookingClashesModel::HeadingRole).toString(), lines(model)[0]);
    QCOMPARE(model.index(0).data(BookingClashesModel::ReasonRole).toString(), QString());
    // Longer hours on Monday end the hours' line.
    await(providers().workScheduleActionsProvider().updateDay(1, "08:00", "21:00", true,
                                                              std::nullopt));
    // With Monday open until 21:00, the 20:30 end fits. The lines for the accepted booking and the
    // block stay.
    QTRY_COMPARE(model.count(), 2);

    // Accepted, the booking has no box to show.
    await(providers().bookingActionsProvider().accept(QStringLiteral("asked")));
    QTRY_COMPARE(model.count(), 0);
  }

  // A booking on the 1st finds the accepted one that started the evening
  // before, in the month before.
  void bookingClashesModelLooksIntoTheMonthBefore() {
    ScreenFixture store;
    addUsualRows(store);
    // Lasts 75 minutes, from 23:30 on 30 November to 00:45 on 1 December, so it overlaps the 00:15
    // booking although it is in November's list.
    addBooking(
        store,
        {.id = "late", .start = at(2026, 11, 30, 23, 30), .status = "accepted", .minutes = 75});
    addBooking(store, {.id = "early", .start = at(2026, 12, 1, 0, 15)});
    BookingClashesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBookingId(QStringLiteral("early"));
    // The line names the day, 30.11, because the other booking starts on a different date. No work
    // schedule is added in this test, so no line about hours is expected.
    QTRY_COMPARE(lines(model),
                 QStringList{QStringLiteral(
                     "Nakłada się na zaakceptowaną rezerwację: Anna Nowak, 30.11 23:30 - 00:45")});
  }
};

// The class is declared in a .cpp file, so moc's output for it is included at the end, after the
// full declaration.
QTEST_MAIN(CalendarStateTest)
#include "tst_calendar_state.moc"
