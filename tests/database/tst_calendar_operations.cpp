// Operations on gyms, work schedules, slot types, bookings and blocked slots.

#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/rows.h"
#include "store_fixture.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Writes past the store, so a test can set up a status directly. The ids g1 and s1 need no
// matching rows; init() has emptied those tables. updated_at is 5, far from kClock, so a change
// made by the store shows up in that column.
void insertBooking(const RawDb &raw, const QString &id, const QDateTime &start,
                   const QDateTime &end, const QString &status = QStringLiteral("pending")) {
  raw.exec(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, "
                          "end_time, status, updated_at) VALUES (?, 'c1', 'g1', 's1', ?, ?, ?, 5)"),
           {id, start.toSecsSinceEpoch(), end.toSecsSinceEpoch(), status});
}

// Sorting makes the comparison independent of the order the query returns, so expected lists must
// be written in alphabetical order.
QStringList idsOf(const QList<Booking> &bookings) {
  QStringList ids;
  for (const Booking &b : bookings)
    ids << b.id();
  ids.sort();
  return ids;
}

constexpr qint64 kClock = 1750000000987; // ms; stored as 1750000000

} // namespace

// One StoreFile serves the whole class, while the database object is opened anew for each test.
// Isolation comes from init() emptying the listed tables. The clients table is not among them, so
// rows added there are not cleared for a later test.
class TestCalendarOperations : public QObject {
  Q_OBJECT

  StoreFile m_file;
  // Declared after m_file so that it is destroyed first.
  std::unique_ptr<CoachDatabase> m_db;

  // Opens a new connection per call. Tests that write several rows keep one in a local variable.
  RawDb raw() const { return RawDb(m_file.path()); }

  // Dereferences the result without a check, so the id must exist. Each call reads the row again,
  // which lets a test look at it after each step.
  Booking booking(const char *id) {
    return *take(CalendarStore(*m_db).getBooking(QString::fromLatin1(id)));
  }

private slots:
  void init() {
    m_db = m_file.open();
    // A fixed clock makes the updated_at written by status changes predictable.
    m_db->setClock([] { return kClock; });
    take(CalendarStore(*m_db).getPendingBookingsCount()); // creates the schema
    // The deletes need existing tables, hence the store call before them. pendingCount() relies on
    // this to start from 0.
    for (const char *table : {"gyms", "work_schedules", "slot_types", "bookings", "blocked_slots"})
      raw().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));
  }
  void cleanup() { m_db.reset(); }

  // The range is half-open and looks at the start alone. Midnight on 1 March is in and midnight on
  // 1 April is out. A booking from 23:30 on 31 March counts although it ends in April; one from
  // 23:00 on 28 February does not, although it reaches into March.
  void rangeCountsOnlyTheStart() {
    const RawDb r = raw();
    insertBooking(r, "first-minute", localTime(2025, 3, 1), localTime(2025, 3, 1, 1));
    insertBooking(r, "last-evening", localTime(2025, 3, 31, 23, 30), localTime(2025, 4, 1, 0, 30));
    insertBooking(r, "april", localTime(2025, 4, 1), localTime(2025, 4, 1, 1));
    insertBooking(r, "overlapping", localTime(2025, 2, 28, 23), localTime(2025, 3, 1, 1));
    // The watcher starts after the raw inserts, so its first value already holds them.
    Recorder<QList<Booking>> march;
    march.listen(
        CalendarStore(*m_db).watchBookingsInRange(localTime(2025, 3, 1), localTime(2025, 4, 1)));
    QVERIFY(march.waitForValues(1));
    QCOMPARE(idsOf(march.values.first()), (QStringList{"first-minute", "last-evening"}));
  }

  // One booking goes through accepted, completed and rejected. The note given with the first step
  // must outlive the later calls that pass none.
  void decisionsAndNotes() {
    insertBooking(raw(), "b1", localTime(2025, 3, 3, 10), localTime(2025, 3, 3, 11));
    QCOMPARE(take(CalendarStore(*m_db).acceptBooking(QStringLiteral("b1"),
                                                     QStringLiteral("Do zobaczenia"))),
             1);
    Booking b = booking("b1");
    QCOMPARE(b.status(), QStringLiteral("accepted"));
    QCOMPARE(b.coachNote(), std::optional<QString>(QStringLiteral("Do zobaczenia")));
    // The clock's last 987 ms are cut off, not rounded up to the next second.
    QCOMPARE(b.updatedAt(), std::optional<QDateTime>(QDateTime::fromSecsSinceEpoch(1750000000)));

    take(CalendarStore(*m_db).completeBooking(QStringLiteral("b1")));
    QCOMPARE(booking("b1").status(), QStringLiteral("completed"));
    QCOMPARE(booking("b1").coachNote(), std::optional<QString>(QStringLiteral("Do zobaczenia")));

    // The booking is completed at this point; rejectBooking does not ask for a particular earlier
    // status.
    take(CalendarStore(*m_db).rejectBooking(QStringLiteral("b1")));
    QCOMPARE(booking("b1").status(), QStringLiteral("rejected"));
    QCOMPARE(booking("b1").coachNote(), std::optional<QString>(QStringLiteral("Do zobaczenia")));

    // A blank note is still a note.
    take(CalendarStore(*m_db).rejectBooking(QStringLiteral("b1"), QStringLiteral(" ")));
    QCOMPARE(booking("b1").coachNote(), std::optional<QString>(QStringLiteral(" ")));
  }

  // acceptBooking does not look at the old status either: a cancelled booking becomes accepted and
  // gets a new updated_at. No note was stored or passed, so the note stays null.
  void acceptingACancelledBooking() {
    insertBooking(raw(), "b1", localTime(2025, 3, 3, 10), localTime(2025, 3, 3, 11),
                  QStringLiteral("cancelled"));
    take(CalendarStore(*m_db).acceptBooking(QStringLiteral("b1")));
    const Booking b = booking("b1");
    QCOMPARE(b.status(), QStringLiteral("accepted"));
    QCOMPARE(b.updatedAt()->toSecsSinceEpoch(), 1750000000);
    QCOMPARE(b.coachNote(), std::nullopt);
  }

  // An id that matches nothing is not an error: the call reports 0 rows, watchers hear nothing and
  // the other booking stays as it was.
  void unknownBookingChangesNothing() {
    insertBooking(raw(), "b1", localTime(2025, 3, 3, 10), localTime(2025, 3, 3, 11));
    // A full copy of the row, so the comparison at the end would also catch a changed updated_at.
    const Booking before = booking("b1");
    Recorder<QList<Booking>> march;
    march.listen(
        CalendarStore(*m_db).watchBookingsInRange(localTime(2025, 3, 1), localTime(2025, 4, 1)));
    QVERIFY(march.waitForValues(1));
    QCOMPARE(
        take(CalendarStore(*m_db).acceptBooking(QStringLiteral("missing"), QStringLiteral("x"))),
        0);
    QCOMPARE(take(CalendarStore(*m_db).cancelBooking(QStringLiteral("missing"))), 0);
    // A further round trip and a pause let a needless emission arrive before the values are
    // counted.
    take(CalendarStore(*m_db).getPendingBookingsCount());
    QTest::qWait(100);
    QCOMPARE(march.values.size(), 1);
    QCOMPARE(booking("b1"), before);
  }

  void pendingCount() {
    QCOMPARE(take(CalendarStore(*m_db).getPendingBookingsCount()), 0);
    const RawDb r = raw();
    insertBooking(r, "b1", localTime(2025, 3, 3, 10), localTime(2025, 3, 3, 11));
    insertBooking(r, "b2", localTime(2025, 3, 4, 10), localTime(2025, 3, 4, 11));
    insertBooking(r, "b3", localTime(2025, 3, 5, 10), localTime(2025, 3, 5, 11),
                  QStringLiteral("accepted"));
    // Two of the three are pending; b3 is accepted and does not count.
    QCOMPARE(take(CalendarStore(*m_db).getPendingBookingsCount()), 2);
  }

  // The stored row differs on purpose from what the update should leave: break 30 against the
  // default 15, inactive against active, and a creation time of 1000 against now. Values that were
  // merely kept would be noticed.
  void replacementResetsDefaultsAndKeepsTheRest() {
    raw().exec(QStringLiteral(
        "INSERT INTO slot_types (id, name, duration_minutes, break_after_minutes, color, price, "
        "is_active, created_at, supabase_id) "
        "VALUES ('s1', 'Stary', 45, 30, '#000000', 99.5, 0, 1000, 'remote-s1')"));
    // A field left out differs from one set to null. Price is given as null and gets cleared. The
    // break, the active flag and the creation time are left out and fall back to their defaults.
    const bool changed = take(CalendarStore(*m_db).updateSlotType(SlotTypesCompanion{
        .id = QStringLiteral("s1"),
        .name = QStringLiteral("Nowy"),
        .durationMinutes = qint64(60),
        .color = std::optional<QString>(QStringLiteral("#4CAF50")),
        .price = std::nullopt,
    }));
    QVERIFY(changed);
    const SlotType s = *take(CalendarStore(*m_db).getSlotType(QStringLiteral("s1")));
    QCOMPARE(s.name(), QStringLiteral("Nowy"));
    QCOMPARE(s.durationMinutes(), 60);
    QCOMPARE(s.price(), std::nullopt);
    QCOMPARE(s.breakAfterMinutes(), 15);                                    // back to the default
    QCOMPARE(s.isActive(), true);                                           // back to the default
    // The default comes from the system time, not from the clock set in init(), so the test allows
    // a minute's difference.
    QVERIFY(qAbs(s.createdAt().secsTo(QDateTime::currentDateTime())) < 60); // now
    // Also left out above, but kept: the replacement does not wipe the link to the backend.
    QCOMPARE(s.supabaseId(), std::optional<QString>(QStringLiteral("remote-s1")));
  }

  // updateGym reports false when no row has the id, and it does not insert one. The read
  // afterwards confirms the second part.
  void updateGymOnAMissingRow() {
    const bool changed = take(CalendarStore(*m_db).updateGym(GymsCompanion{
        .id = QStringLiteral("gone"), .name = QStringLiteral("Fit"), .isActive = false}));
    QVERIFY(!changed);
    QCOMPARE(take(CalendarStore(*m_db).getGym(QStringLiteral("gone"))), std::nullopt);
  }

  void upsertWorkSchedule() {
    WorkSchedulesCompanion wednesday{.id = QStringLiteral("schedule_3"),
                                     .dayOfWeek = qint64(3),
                                     .startTime = QStringLiteral("09:00"),
                                     .endTime = QStringLiteral("17:00"),
                                     .isWorkDay = true,
                                     .gymId = std::optional<QString>(QStringLiteral("g1"))};
    take(CalendarStore(*m_db).upsertWorkSchedule(wednesday));
    // No WHERE is needed with a single row in the table. The companion never names supabase_id, so
    // the value survives only if the second upsert updates the row instead of replacing it.
    raw().exec(QStringLiteral("UPDATE work_schedules SET supabase_id = 'remote-3'"));

    wednesday.startTime = QStringLiteral("10:00");
    wednesday.isWorkDay = false;
    // Null is a value to write here, so the gym is cleared. Leaving the field unset would mean
    // something else, as supabase_id shows below.
    wednesday.gymId = std::nullopt;
    take(CalendarStore(*m_db).upsertWorkSchedule(wednesday));

    const QList<WorkSchedule> rows = take(CalendarStore(*m_db).getAllWorkSchedules());
    // One row proves that the second call matched the first by its id.
    QCOMPARE(rows.size(), 1);
    const WorkSchedule &w = rows.first();
    QCOMPARE(w.startTime(), QStringLiteral("10:00"));
    QCOMPARE(w.endTime(), QStringLiteral("17:00"));
    QCOMPARE(w.isWorkDay(), false);
    QCOMPARE(w.gymId(), std::nullopt);
    QCOMPARE(w.supabaseId(), std::optional<QString>(QStringLiteral("remote-3"))); // absent: kept
  }

  // The insert form takes the required columns as arguments and the reason as an option. The gym
  // is not given and reads back as null.
  void blockedSlotInsertForm() {
    Recorder<QList<BlockedSlot>> blocked;
    blocked.listen(CalendarStore(*m_db).watchAllBlockedSlots());
    QVERIFY(blocked.waitForValues(1));
    take(CalendarStore(*m_db).insertBlockedSlot(BlockedSlotsCompanion::insert(
        QStringLiteral("block_1"), localTime(2025, 3, 3), localTime(2025, 3, 3, 23, 59),
        std::optional<QString>(QStringLiteral("Dzień wolny")))));
    QVERIFY(blocked.waitForValues(2));
    QCOMPARE(blocked.values.last().size(), 1);
    const BlockedSlot &slot = blocked.values.last().first();
    QCOMPARE(slot.reason(), std::optional<QString>(QStringLiteral("Dzień wolny")));
    QCOMPARE(slot.gymId(), std::nullopt);
    QCOMPARE(slot.endTime(), localTime(2025, 3, 3, 23, 59));
  }

  void activeGymsFollowTheSwitch() {
    // QString() inside the optional is a present but empty address, whereas the colour is a real
    // null.
    take(CalendarStore(*m_db).insertGym(GymsCompanion{.id = QStringLiteral("g1"),
                                                      .name = QStringLiteral("Fit"),
                                                      .address = std::optional<QString>(QString()),
                                                      .color = std::nullopt}));
    Recorder<QList<Gym>> active;
    active.listen(CalendarStore(*m_db).watchActiveGyms());
    QVERIFY(active.waitForValues(1));
    QCOMPARE(active.values.last().size(), 1);
    // Taken by value because the next emission appends to active.values, which could invalidate a
    // reference into it.
    const Gym g = active.values.last().first();
    QCOMPARE(g.address(), std::optional<QString>(QString())); // empty, not null
    // The whole gym is passed, creation time included, because a replacing update can reset what
    // is left out, as the slot type test shows. Only the active flag differs from the stored row.
    take(CalendarStore(*m_db).updateGym(GymsCompanion{.id = g.id(),
                                                      .name = g.name(),
                                                      .address = g.address(),
                                                      .color = g.color(),
                                                      .isActive = false,
                                                      .createdAt = g.createdAt()}));
    QVERIFY(active.waitForValues(2));
    // The watcher emits an empty list once its last gym is switched off; it does not fall silent.
    QVERIFY(active.values.last().isEmpty());
  }

  void severalRowsFailASingleRead() {
    const RawDb r = raw();
    // The table accepts the same supabase_id twice, so the lookup itself has to notice the
    // ambiguity.
    r.exec(QStringLiteral("INSERT INTO clients (id, name, email, supabase_id) VALUES "
                          "('c1', 'A', '', 'same'), ('c2', 'B', '', 'same')"));
    QCOMPARE(failureOf(ClientStore(*m_db).getClientBySupabaseId(QStringLiteral("same"))),
             QStringLiteral("Bad state: Too many elements: 2 local clients carry the backend id "
                            "same"));
    // No match is an ordinary empty result; more than one match is the failure.
    QCOMPARE(take(ClientStore(*m_db).getClientBySupabaseId(QStringLiteral("other"))), std::nullopt);
  }
};

QTEST_MAIN(TestCalendarOperations)
#include "tst_calendar_operations.moc"
