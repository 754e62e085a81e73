// Bookings the coach makes: the weeks of a series, the clash check of every
// week (the detail page's rules and the break after another booking), and
// what a save writes to a real store: one row or N in one transaction.
#include "../calendar/calendar_store.h"
#include "database/calendar_store.h"
#include "features/calendar/booking/booking_series.h"
#include "features/calendar/booking/new_booking_form.h"
#include "features/calendar/clashes/booking_conflicts.h"
#include "support/calendar_screen_fixture.h"
#include "support/message_log.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Mondays from 11 January 2027 on; `week` 0 is the first.
QDateTime monday(int week, int h, int m = 0) {
  // The weeks are added to the date before the time is joined to it, so the wall-clock hour is the
  // one asked for in each week: monday(1, 10) is 18 January 2027, 10:00 local time.
  return QDateTime(QDate(2027, 1, 11).addDays(7 * week), QTime(h, m));
}

// The end is derived from the start, so an entry is given by its start and length. Client c1 and
// gym g1 are fixed; the status can be replaced to make the pending and cancelled entries.
Booking accepted(const QString &id, const QDateTime &start, int minutes,
                 const QString &slot = QStringLiteral("slot_60"),
                 const QString &status = QStringLiteral("accepted")) {
  return Booking({.id = id,
                  .clientId = QStringLiteral("c1"),
                  .gymId = QStringLiteral("g1"),
                  .slotTypeId = slot,
                  .startTime = start,
                  .endTime = start.addSecs(minutes * 60),
                  .status = status});
}

// Weekdays count from 1 for Monday to 7 for Sunday. A day off keeps its 08:00-20:00 hours, so the
// flag alone makes it one; without a gym the day has nothing to compare a booking's gym with.
WorkSchedule day(int weekday, bool work, std::optional<QString> gym = std::nullopt) {
  return WorkSchedule({.id = QStringLiteral("schedule_%1").arg(weekday),
                       .dayOfWeek = weekday,
                       .startTime = QStringLiteral("08:00"),
                       .endTime = QStringLiteral("20:00"),
                       .isWorkDay = work,
                       .gymId = gym});
}

// Four Mondays: in week 1 an accepted booking 10:00-11:00 with a 15-minute
// break after it, in week 2 one 15:00-16:00 with none, in week 3 blocked
// time 17:00-18:00; a pending and a cancelled one that never clash, and one
// just after midnight. Mondays work at g1, Saturday is off, Tuesday has no
// gym.
ClashIndex calendar() {
  ClashContext c;
  // The entries that must not clash lie where the cases below would hit them: the 12:00 case
  // covers the cancelled one in week 0, and the 10:30 case overlaps the pending one there yet
  // expects a clash in week 1 only.
  c.bookings = {
      accepted("b1", monday(1, 10), 60),
      accepted("b2", monday(2, 15), 60, QStringLiteral("slot_nobreak")),
      accepted("p", monday(0, 10), 60, QStringLiteral("slot_60"), QStringLiteral("pending")),
      accepted("x", monday(0, 12), 60, QStringLiteral("slot_60"), QStringLiteral("cancelled")),
      // Tuesday of week 0 just after midnight.
      accepted("n", monday(0, 0).addDays(1), 60),
  };
  c.blockedSlots = {BlockedSlot({.id = QStringLiteral("k"),
                                 .startTime = monday(3, 17),
                                 .endTime = monday(3, 18),
                                 .reason = QStringLiteral("Urlop")})};
  c.schedules = {day(1, true, QStringLiteral("g1")),
                 day(2, true),
                 day(3, true),
                 day(4, true),
                 day(5, true),
                 day(6, false),
                 day(7, false)};
  c.clientNames = {{QStringLiteral("c1"), QStringLiteral("Anna Nowak")}};
  c.gymNames = {{QStringLiteral("g1"), QStringLiteral("Centrum")},
                {QStringLiteral("g2"), QStringLiteral("Mokotów")}};
  // The break hangs on the slot type of the earlier booking. b1 ends at 11:00 and its slot_60 adds
  // 15 minutes, so the next start without a clash is 11:15; b2 adds none and can be followed at
  // 16:00.
  c.breakMinutes = {{QStringLiteral("slot_60"), 15}, {QStringLiteral("slot_nobreak"), 0}};
  return ClashIndex(c);
}

// The client is c2, while the calendar's bookings belong to c1, so the clashes found are between
// different clients. The length is kept in minutes beside the start, which lets a booking run past
// midnight: 23:30 with 60 minutes ends at 00:30.
BookingDraft draft(const QDateTime &start, int minutes, int weeks,
                   const QString &gym = QStringLiteral("g1")) {
  return {.clientId = QStringLiteral("c2"),
          .gymId = gym,
          .slotTypeId = QStringLiteral("slot_60"),
          .date = start.date(),
          .start = start.time(),
          .durationMinutes = minutes,
          .weeks = weeks};
}

// "<week> <kind>" for every clash.
QStringList weeksAndKinds(const QList<SeriesClash> &clashes) {
  // Keeps the order of the clashes, so a comparison with the expected list checks the sorting as
  // well as the content. Weeks count from 0, as in monday().
  QStringList lines;
  for (const SeriesClash &c : clashes)
    lines << QString::number(c.week) + u' ' + c.kindText;
  return lines;
}

struct StoredBooking {
  QString id, clientId, gymId, slotTypeId, status;
  QDateTime start, end, createdAt;
  // Columns that may be NULL stay QVariant, because turning them into text here would make NULL
  // and an empty string look the same to the tests.
  QVariant updatedAt, clientNote, coachNote, supabaseId;
};

} // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each starts
// on a newly filled store. The week and clash tests work on the in-memory calendar() instead and
// don't read that store.
class BookingSeriesTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  // Every stored booking by start, read on a connection of its own.
  QList<StoredBooking> stored() {
    QList<StoredBooking> rows;
    const QString name = QStringLiteral("series-probe");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(screen().databasePath());
      if (!db.open())
        return rows;
      QSqlQuery q(db);
      // The column order must match the member order of StoredBooking, which is filled by position
      // below. Sorting by start makes row w the booking of week w in a series.
      q.exec(QStringLiteral("SELECT id, client_id, gym_id, slot_type_id, status, start_time, "
                            "end_time, created_at, updated_at, client_note, coach_note, "
                            "supabase_id FROM bookings ORDER BY start_time"));
      while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(),
                     QDateTime::fromSecsSinceEpoch(q.value(5).toLongLong()),
                     QDateTime::fromSecsSinceEpoch(q.value(6).toLongLong()),
                     QDateTime::fromSecsSinceEpoch(q.value(7).toLongLong()), q.value(8), q.value(9),
                     q.value(10), q.value(11)});
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
  }

  // A form whose lists are in: the clients, the slot types and the gyms.
  std::unique_ptr<NewBookingForm> loadedForm() {
    auto form = std::make_unique<NewBookingForm>();
    // The QTRY macros leave the enclosing function with a plain return, which doesn't compile in
    // one that returns a value, hence the void lambda. After a timeout the test is marked as
    // failed, but the form is still returned and the caller goes on.
    [&] {
      // Two of the three stored clients: the archived one is not listed.
      QTRY_COMPARE(form->clients()->count(), 2);
      QTRY_COMPARE(form->slotTypes()->count(), 2);
      QTRY_COMPARE(form->gyms()->count(), 2);
    }();
    return form;
  }
  // Saves and waits for the outcome; the green message's text.
  QString saveAndWait(NewBookingForm &form, bool skipClashing = false) {
    // Both spies exist before save() is called, so an outcome that is signalled during the call is
    // counted too.
    QSignalSpy saved(&form, &NewBookingForm::saved);
    QSignalSpy failed(&form, &NewBookingForm::failed);
    // A refused save ends here without waiting for a signal. Refused and failed saves both give an
    // empty string, so comparing with a message also checks that the save went through.
    if (!form.save(skipClashing))
      return QString();
    [&] { QTRY_VERIFY(saved.size() + failed.size() == 1); }();
    return saved.isEmpty() ? QString() : saved.first().first().toString();
  }

private slots:
  // The store: Anna and Ola (and an archived client), Centrum and Park, the
  // default slot type and a 90-minute one with a 10-minute break, the seeded
  // schedule (Monday to Friday, 08:00-20:00) with Park on Mondays.
  void init() {
    startScreen();
    addUsualRows(screen());
    addClientRow(screen(), QStringLiteral("client_ola"), QStringLiteral("Ola Wiśniewska"));
    addClientRow(screen(), QStringLiteral("client_old"), QStringLiteral("Ewa Archiwalna"));
    // The client is stored first and then archived, which leaves a row that exists but must not be
    // offered by the form.
    screen().exec(QStringLiteral("UPDATE clients SET is_active = 0 WHERE id = 'client_old'"));
    addGymRow(screen(), QStringLiteral("gym_park"), QStringLiteral("Park"), std::nullopt,
              std::nullopt);
    screen().exec(QStringLiteral("INSERT INTO slot_types (id, name, duration_minutes, "
                                 "break_after_minutes) VALUES ('slot_90', 'Długi', 90, 10)"));
    // The seeded week goes in before Monday's own row, schedule_1 with weekday 1, which gives
    // Monday the Park gym. The tests rely on Tuesday still having no gym.
    CalendarStore store(screen().database());
    QVERIFY(waitFor(store.initializeDefaultWorkSchedule()));
    QVERIFY(waitFor(store.upsertWorkSchedule({.id = QStringLiteral("schedule_1"),
                                              .dayOfWeek = qint64(1),
                                              .startTime = QStringLiteral("08:00"),
                                              .endTime = QStringLiteral("20:00"),
                                              .isWorkDay = true,
                                              .gymId = std::optional<QString>(u"gym_park"_qs)})));
  }
  void cleanup() { stopScreen(); }

  // ---- The weeks of a series --------------------------------------------------

  void weeksUpToAnEndDate_data() {
    // The count is the full weeks between the dates plus one for the first booking: 17 days hold
    // two full weeks, so the result is 3. It stops at 52, so an end 60 weeks on gives 52 rather
    // than 61.
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("weeks");
    const QDate first(2027, 1, 11);
    QTest::newRow("the same day") << first << 1;
    QTest::newRow("six days on") << first.addDays(6) << 1;
    QTest::newRow("a week on") << first.addDays(7) << 2;
    QTest::newRow("between two weeks") << first.addDays(17) << 3;
    QTest::newRow("the 52nd week") << booking_series::lastEndDate(first) << 52;
    QTest::newRow("past the 52nd week") << first.addDays(7 * 60) << 52;
    // Needs a case of its own: integer division rounds toward zero, so -1 / 7 + 1 would give 1
    // booking instead of none.
    QTest::newRow("before the start") << first.addDays(-1) << 0;
  }
  void weeksUpToAnEndDate() {
    QFETCH(QDate, last);
    QFETCH(int, weeks);
    QCOMPARE(booking_series::weeksUntil(QDate(2027, 1, 11), last), weeks);
  }

  // One a week by the calendar: over the change to summer time (28 March
  // 2027) the wall-clock start stays, and each ends its duration later.
  void weeksKeepTheirTimeOverADaylightSavingChange() {
    // In a time zone with this change, adding 7 * 24 hours to 22 March 18:00 would give 19:00 on
    // 29 March. Stepping by dates keeps 18:00, and both sides are compared as local times.
    const auto weeks =
        booking_series::occurrences(draft(QDateTime(QDate(2027, 3, 22), QTime(18, 0)), 90, 3));
    QCOMPARE(weeks.size(), 3);
    for (int w = 0; w < 3; ++w) {
      QCOMPARE(weeks[w].start, QDateTime(QDate(2027, 3, 22).addDays(7 * w), QTime(18, 0)));
      QCOMPARE(weeks[w].end, QDateTime(QDate(2027, 3, 22).addDays(7 * w), QTime(19, 30)));
    }
  }

  // ---- The clash check of every week ------------------------------------------

  void clashes_data() {
    // Each row gives the booking of week 0, and the test repeats it for four weeks. The number in
    // an expected line is therefore the week whose calendar entry was hit, not the week of the
    // given start.
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("gym");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("clean") << monday(0, 12) << 60 << "g1" << QStringList();
    // 10:30-11:30 in week 1 overlaps b1 and also runs through its break until 11:15, yet one line
    // is expected: an overlap is not reported as a short break as well.
    QTest::newRow("overlap") << monday(0, 10, 30) << 60 << "g1" << QStringList{"1 Inna rezerwacja"};
    // Two touching ends at once: in week 2 the booking starts as b2 ends at 16:00, and in week 3
    // it ends as the blocked time starts at 17:00. Neither counts as an overlap.
    QTest::newRow("touching ends, no break") << monday(0, 16) << 60 << "g1" << QStringList();
    // The new booking is a slot_60 too, with 15 minutes of break, but ending at 10:00 right before
    // b1 is accepted. Only the break after an existing booking counts, not the new one's own.
    QTest::newRow("ends where another starts") << monday(0, 9) << 60 << "g1" << QStringList();
    QTest::newRow("touching ends, inside the break")
        << monday(0, 11) << 60 << "g1" << QStringList{"1 Za mało przerwy"};
    QTest::newRow("inside the break")
        << monday(0, 11, 10) << 30 << "g1" << QStringList{"1 Za mało przerwy"};
    // The limit itself is free: b1 ends at 11:00, its break at 11:15, and a start at exactly 11:15
    // is no clash.
    QTest::newRow("after the break") << monday(0, 11, 15) << 30 << "g1" << QStringList();
    QTest::newRow("blocked slot") << monday(0, 17, 30) << 60 << "g1"
                                  << QStringList{"3 Zablokowany czas"};
    QTest::newRow("day off") << monday(0, 10).addDays(5) << 60 << "g1"
                             << QStringList{"0 Dzień wolny", "1 Dzień wolny", "2 Dzień wolny",
                                            "3 Dzień wolny"};
    QTest::newRow("other gym") << monday(0, 12) << 60 << "g2"
                               << QStringList{"0 Inna siłownia", "1 Inna siłownia",
                                              "2 Inna siłownia", "3 Inna siłownia"};
    // 23:30-00:30 touches two days, both outside 08:00-20:00, which gives two lines in each of the
    // four weeks. Week 0 has a third, listed first, because its last half hour overlaps the
    // booking at Tuesday 00:00.
    QTest::newRow("across midnight")
        << monday(0, 23, 30) << 60 << "g1"
        << QStringList{
               "0 Inna rezerwacja",      "0 Poza godzinami pracy", "0 Poza godzinami pracy",
               "1 Poza godzinami pracy", "1 Poza godzinami pracy", "2 Poza godzinami pracy",
               "2 Poza godzinami pracy", "3 Poza godzinami pracy", "3 Poza godzinami pracy"};
  }
  void clashes() {
    QFETCH(QDateTime, start);
    QFETCH(int, minutes);
    QFETCH(QString, gym);
    QFETCH(QStringList, expected);
    const QList<SeriesClash> found =
        booking_series::clashes(draft(start, minutes, 4, gym), calendar());
    QCOMPARE(weeksAndKinds(found), expected);
  }

  // The list names the booking before and the break; each week's first line
  // carries its date.
  void theListNamesWhatClashes() {
    const QList<SeriesClash> found =
        booking_series::clashes(draft(monday(0, 11), 60, 4), calendar());
    // Must come before found[0] is read: a failed QCOMPARE leaves the test, so an empty list is
    // never indexed.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].text,
             QStringLiteral("Za mało przerwy po rezerwacji: Anna Nowak, 10:00 - 11:00 "
                            "(przerwa 15 min)"));
    QCOMPARE(found[0].dateText, QStringLiteral("Pon 18.1.2027"));
    QVERIFY(found[0].firstOfWeek);
    // Two weeks of the midnight booking give five clashes, three in week 0 and two in week 1;
    // clashingWeeks() names each week once.
    QCOMPARE(booking_series::clashingWeeks(
                 booking_series::clashes(draft(monday(0, 23, 30), 60, 2), calendar())),
             (QList<int>{0, 1}));
  }

  // The detail page keeps its rules: no break rule there.
  void theDetailPageHasNoBreakRule() {
    // Starts at 11:00 in week 1, just as b1 ends and its 15-minute break begins. The same booking
    // is checked twice, so the difference comes from the break option alone.
    Booking pending =
        accepted("new", monday(1, 11), 60, QStringLiteral("slot_60"), QStringLiteral("pending"));
    QVERIFY(shownClashes(pending, calendar().context()).isEmpty());
    QCOMPARE(calendar().clashes(pending, {.breaks = true}).size(), 1);
  }

  // ---- What a save writes -----------------------------------------------------

  void savingWritesOneRowAWeek_data() {
    // The note of the second row has a semicolon and a Polish letter and must come back from the
    // store unchanged; the empty one must be stored as NULL.
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    QTest::newRow("one, no note") << false << "" << 1
                                  << "Zarezerwowano trening: Anna Nowak, Pon 8.2.2027 10:00-11:30";
    QTest::newRow("a series of 4, a note")
        << true << "Kolano; ostrożnie, bez skoków" << 4
        << "Zarezerwowano 4 treningi: Anna Nowak, od Pon 8.2.2027, 10:00-11:30";
  }
  void savingWritesOneRowAWeek() {
    QFETCH(bool, repeats);
    QFETCH(QString, note);
    QFETCH(int, rows);
    QFETCH(QString, message);
    auto form = loadedForm();
    // The hour argument sets the start and the 13:00 of the date is ignored: with the 90-minute
    // slot type the end is 11:30, so the start is 10:00.
    form->preset(QDateTime(QDate(2027, 2, 8), QTime(13, 0)), 10, QStringLiteral("client_anna"));
    form->setSlotTypeId(QStringLiteral("slot_90"));
    form->setNote(note);
    // No week count is set, so the series row also checks the form's default of 4.
    form->setRepeats(repeats);
    QCOMPARE(form->endText(), QStringLiteral("11:30"));
    // Monday's scheduled gym, once the schedule is in.
    QTRY_COMPARE(form->gymId(), QStringLiteral("gym_park"));
    // Stored times are whole seconds, so a row made at 12:00:00.700 reads back as 12:00:00.
    // Without the two seconds of slack it could seem older than the moment taken here.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    QCOMPARE(saveAndWait(*form), message);

    const QList<StoredBooking> written = stored();
    QCOMPARE(written.size(), rows);
    QSet<QString> ids;
    for (int w = 0; w < rows; ++w) {
      const StoredBooking &b = written[w];
      ids.insert(b.id);
      // fromString() also reads ids in braces; the length of 36 rules those out, as braces would
      // make it 38.
      QCOMPARE(QUuid::fromString(b.id).version(), QUuid::Random);
      QCOMPARE(b.id.size(), 36);
      QCOMPARE(b.clientId, QStringLiteral("client_anna"));
      QCOMPARE(b.gymId, QStringLiteral("gym_park"));
      QCOMPARE(b.slotTypeId, QStringLiteral("slot_90"));
      QCOMPARE(b.status, QStringLiteral("accepted"));
      QCOMPARE(b.start, QDateTime(QDate(2027, 2, 8).addDays(7 * w), QTime(10, 0)));
      QCOMPARE(b.end, b.start.addSecs(90 * 60));
      QVERIFY(b.createdAt >= before && b.createdAt <= QDateTime::currentDateTime());
      QVERIFY(b.updatedAt.isNull());
      // The coach's note goes to its own column, so the client's must stay NULL even when a note
      // was typed.
      QVERIFY(b.clientNote.isNull());
      QVERIFY(b.supabaseId.isNull());
      if (note.isEmpty())
        QVERIFY(b.coachNote.isNull());
      else
        QCOMPARE(b.coachNote.toString(), note);
    }
    QCOMPARE(ids.size(), rows);
  }

  // The weekday's gym until the coach picks one; only active clients.
  void theGymFollowsTheScheduleUntilChosen() {
    auto form = loadedForm();
    QCOMPARE(form->clients()->indexOf(QStringLiteral("client_old")), -1);
    form->setDate(QDateTime(QDate(2027, 2, 8), QTime()));
    // The schedule arrives some time after the form is made, so the first gym is waited for. Later
    // date changes are compared at once, as the schedule is in by then.
    QTRY_COMPARE(form->gymId(), QStringLiteral("gym_park"));
    form->setDate(QDateTime(QDate(2027, 2, 9), QTime())); // Tuesday: no scheduled gym
    // A day without a scheduled gym keeps the gym shown before instead of clearing it.
    QCOMPARE(form->gymId(), QStringLiteral("gym_park"));
    form->setGymId(QStringLiteral("gym_centrum"));
    // 15 February is a Monday again, so the schedule would bring back Park if the coach's choice
    // did not win.
    form->setDate(QDateTime(QDate(2027, 2, 15), QTime()));
    QCOMPARE(form->gymId(), QStringLiteral("gym_centrum"));
  }

  // A series of 4 whose third week clashes: skipped, or saved anyway.
  void theClashingWeekIsSkippedOrKept_data() {
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QString>("message");
    QTest::newRow("skip the clashing week")
        << true << QList<QDate>{QDate(2027, 2, 8), QDate(2027, 2, 15), QDate(2027, 3, 1)}
        << "Zarezerwowano 3 treningi: Anna Nowak, od Pon 8.2.2027, 10:00-11:00";
    QTest::newRow("save anyway") << false
                                 << QList<QDate>{QDate(2027, 2, 8), QDate(2027, 2, 15),
                                                 QDate(2027, 2, 22), QDate(2027, 3, 1)}
                                 << "Zarezerwowano 4 treningi: Anna Nowak, od Pon 8.2.2027, "
                                    "10:00-11:00";
  }
  void theClashingWeekIsSkippedOrKept() {
    QFETCH(bool, skip);
    QFETCH(QList<QDate>, days);
    QFETCH(QString, message);
    // Ola's 10:30 start falls inside the third 10:00-11:00 booking, on 22 February. The other
    // three Mondays stay free, so there is something left to save when that week is skipped.
    addBooking(screen(), {.id = "taken",
                          .start = QDateTime(QDate(2027, 2, 22), QTime(10, 30)),
                          .status = "accepted",
                          .clientId = "client_ola",
                          .gymId = "gym_park"});
    auto form = loadedForm();
    form->preset(QDateTime(QDate(2027, 2, 8), QTime()), 10, QStringLiteral("client_anna"));
    form->setRepeats(true);
    form->setWeekCount(4);
    // Waits until the stored booking has reached the form's check; the summary and the save below
    // depend on it.
    QTRY_COMPARE(form->clashingWeekCount(), 1);
    QVERIFY(form->canSkip());
    QCOMPARE(form->clashSummary(), QStringLiteral("Kolizje w 1 z 4 tygodni"));
    QCOMPARE(saveAndWait(*form, skip), message);
    QList<QDate> written;
    // Ola's booking is in the same table and is left out here. The rest is already in order of
    // start, as the expected days are.
    for (const StoredBooking &b : stored())
      if (b.clientId == QLatin1String("client_anna"))
        written << b.start.date();
    QCOMPARE(written, days);
  }

  // "Do dnia": the weeks up to it; a day before the second week is refused,
  // and a start moved past it clears it rather than moving it.
  void aSeriesUpToAnEndDate() {
    auto form = loadedForm();
    form->setDate(QDateTime(QDate(2027, 2, 8), QTime()));
    form->setRepeats(true);
    form->setUntilDate(true);
    QCOMPARE(form->endDate().date(), QDate(2027, 3, 1)); // the count's last week
    // A Wednesday: the Mondays up to it are 8, 15 and 22 February and 1 and 8 March, so five
    // bookings.
    form->setEndDate(QDateTime(QDate(2027, 3, 10), QTime()));
    QCOMPARE(form->bookingCount(), 5);
    QCOMPARE(form->bookingCountText(), QStringLiteral("5 treningów"));
    // One day before the second booking on 15 February, so the end date set before stays.
    form->setEndDate(QDateTime(QDate(2027, 2, 14), QTime()));
    QCOMPARE(form->endDate().date(), QDate(2027, 3, 10));
    // 10 March is still after the new start but before its second week, 15 March, so it no longer
    // fits a series. The date is cleared and one booking is left.
    form->setDate(QDateTime(QDate(2027, 3, 8), QTime()));
    QVERIFY(!form->endDate().isValid());
    QCOMPARE(form->bookingCount(), 1);
  }

  // One transaction: a row that fails (here the second one's id is the
  // first's) leaves none written.
  void aFailingRowWritesNone() {
    BookingDraft series =
        draft(QDateTime(QDate(2027, 2, 8), QTime(10, 0)), 60, 3, QStringLiteral("gym_centrum"));
    // The draft's c2 and slot_60 exist only in calendar(). With ids meant for the real store, the
    // repeated booking id is what makes the write fail.
    series.clientId = QStringLiteral("client_anna");
    series.slotTypeId = QStringLiteral("slot_default_60");
    int made = 0;
    // The counter hands out the same id for the first two calls and another for the third, so the
    // first row is good by itself and the second breaks the write.
    const auto rows = booking_series::rows(series, {}, QDateTime::currentDateTime(), [&made] {
      return made++ < 2 ? QStringLiteral("same-id") : QStringLiteral("other-id");
    });
    QCOMPARE(rows.size(), 3);
    auto write = CalendarStore(screen().database()).insertBookings(rows);
    QVERIFY(waitFor(write));
    // waitFor() is true once the future has ended, however it ended. A QFuture that ends with an
    // exception counts as cancelled, so this is the line that tells failure from success.
    QVERIFY(write.isCanceled()); // failed
    QVERIFY(stored().isEmpty());
  }

  void refusedFormsWriteNothing_data() {
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("message");
    QTest::newRow("no client") << ""
                               << "Wybierz klienta";
    QTest::newRow("an archived client") << "client_old"
                                        << "Wybierz klienta";
  }
  void refusedFormsWriteNothing() {
    QFETCH(QString, client);
    QFETCH(QString, message);
    // Made before save() so that the message shown during the call is caught.
    MessageLog log;
    auto form = loadedForm();
    form->setClientId(client);
    // save() itself returns false, so there is no signal to wait for and the store can be read
    // right away.
    QVERIFY(!form->save());
    QVERIFY(log.waitForText(message));
    QVERIFY(stored().isEmpty());
  }
};

// The .moc file included next holds the meta-object of the class; it is needed because the class
// is declared in a .cpp file, and QtTest finds the test slots through it.
QTEST_MAIN(BookingSeriesTest)
#include "tst_booking_series.moc"
