// Watched queries: when they emit, sharing, newest result, errors, stopping.

#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/database_tasks.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "store_fixture.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Adds a watch on clients, the one table with a delete operation.
class WatchingDatabase : public CoachDatabase {
public:
  using CoachDatabase::CoachDatabase;
  QueryStream<QList<Client>> watchClients() {
    // The second argument names the table the result depends on: a write that changes clients runs
    // the query again. The query has no condition, so each value is the full list of clients.
    return watch<QList<Client>>(
        QStringLiteral("test:clients"), {schema::clients.sqlName()},
        [](Session &s) { return s.select<Client>(selectFrom(schema::clients)); });
  }
  // A partial update of one client through a change set.
  QFuture<int> updateClientColumns(const ClientsCompanion &values, const QString &id) {
    // The lambda holds copies of the values and the id, since it may run after this function has
    // returned. The future gives the number of rows changed, 0 when no client has the id.
    return run<int>(
        [values, id](Session &s) { return s.update(values, QStringLiteral("\"id\" = ?"), {id}); });
  }
};

// Gives a default Client when no row has the id, which differs from the filled rows the tests
// insert.
Client byId(const QList<Client> &clients, const QString &id) {
  for (const Client &c : clients)
    if (c.id() == id)
      return c;
  return {};
}

// Sorted, so that comparisons do not depend on the order in which the query returns the rows.
QStringList names(const QList<Gym> &gyms) {
  QStringList out;
  for (const Gym &g : gyms)
    out << g.name();
  out.sort();
  return out;
}

GymsCompanion gym(const QString &id, const QString &name, bool active = true) {
  return GymsCompanion{.id = id, .name = name, .isActive = active};
}

} // namespace

// Each test, and each data row of a test, works on a database file of its own. Values reach the
// recorders through the event loop, so tests wait with waitForValues() for what must come and call
// settle() before claiming that nothing more came.
class TestWatch : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<WatchingDatabase> m_db;
  // Raised before every test because m_dir is shared by the whole class: the first test uses
  // coach1.db, the next coach2.db, and no rows carry over.
  int m_round = 0;

  QString path() const { return m_dir.filePath(QStringLiteral("coach%1.db").arg(m_round)); }

  // Lets any queued re-run arrive before counting emissions.
  void settle() {
    // The count itself is not used. Waiting for a query lets earlier database work finish, and the
    // wait after it runs the event loop so that results already on their way are delivered.
    take(CalendarStore(*m_db).getPendingBookingsCount());
    QTest::qWait(100);
  }

private slots:
  void init() {
    ++m_round;
    m_db = std::make_unique<WatchingDatabase>(CoachDatabase::openerForPath(path()));
  }
  // Closes this round's database before init() moves on to the next file.
  void cleanup() { m_db.reset(); }

  void emitsOnListenAndAfterEveryChange() {
    Recorder<QList<Gym>> all;
    all.listen(CalendarStore(*m_db).watchAllGyms());
    // The first value must arrive before the insert. Otherwise the write could overtake the first
    // run and the two expected values would merge into one.
    QVERIFY(all.waitForValues(1));
    QVERIFY(all.values[0].isEmpty());

    take(CalendarStore(*m_db).insertGym(gym(QStringLiteral("g1"), QStringLiteral("Fit"))));
    QVERIFY(all.waitForValues(2));
    QCOMPARE(names(all.values[1]), QStringList{"Fit"});

    // Emits again even when the result is the same as before.
    take(CalendarStore(*m_db).updateGym(gym(QStringLiteral("g1"), QStringLiteral("Fit"))));
    QVERIFY(all.waitForValues(3));
    QCOMPARE(all.values[2], all.values[1]);
    QVERIFY(all.errors.isEmpty());
  }

  void emitsAfterADelete() {
    take(ClientStore(*m_db).insertClient(ClientsCompanion{
        .id = QStringLiteral("c1"), .name = QStringLiteral("Ala"), .email = QString()}));
    Recorder<QList<Client>> clients;
    clients.listen(m_db->watchClients());
    QVERIFY(clients.waitForValues(1));
    QCOMPARE(clients.values[0].size(), 1);
    // The result is the number of rows deleted: 1 here, and 0 for the second call below, which is
    // why that one emits nothing.
    QCOMPARE(take(ClientStore(*m_db).deleteClient(QStringLiteral("c1"))), 1);
    QVERIFY(clients.waitForValues(2));
    QVERIFY(clients.values[1].isEmpty());
    // Deleting what is not there wakes nobody.
    QCOMPARE(take(ClientStore(*m_db).deleteClient(QStringLiteral("c1"))), 0);
    settle();
    QCOMPARE(clients.values.size(), 2);
  }

  void partialUpdateWakesWithOnlyThatColumnChanged_data() {
    QTest::addColumn<QString>("column");
    QTest::newRow("archiving writes is_active") << "isActive";
    QTest::newRow("a required text") << "name";
    QTest::newRow("a nullable text to a value") << "notes";
    QTest::newRow("a nullable text to null") << "phone";
  }

  void partialUpdateWakesWithOnlyThatColumnChanged() {
    QFETCH(QString, column);
    // Two clients with the same contents: an update that lost its condition on the id would change
    // c2 as well, which the check on the other row catches.
    for (const char *id : {"c1", "c2"})
      take(ClientStore(*m_db).insertClient(
          ClientsCompanion{.id = QString::fromLatin1(id),
                           .name = QStringLiteral("Ala"),
                           .email = QStringLiteral("ala@x.pl"),
                           .phone = std::optional<QString>("600100200"),
                           .inviteCode = std::optional<QString>("123456"),
                           .inviteStatus = QStringLiteral("sent"),
                           .supabaseId = std::optional<QString>("b-1")}));
    Recorder<QList<Client>> clients;
    clients.listen(m_db->watchClients());
    QVERIFY(clients.waitForValues(1));
    const Client before = byId(clients.values[0], QStringLiteral("c1"));
    // The expected record is the old one with a single field replaced, so comparing whole records
    // also proves that the other columns kept their values.
    Client::Fields expected = before.fields();

    int changed = 0;
    if (column == "isActive") {
      // Archiving goes through the store's own operation; the other columns go through
      // updateClientColumns().
      changed = take(ClientStore(*m_db).archiveClient(QStringLiteral("c1")));
      expected.isActive = false;
    } else if (column == "name") {
      changed = take(m_db->updateClientColumns({.name = QStringLiteral("Ola")}, "c1"));
      expected.name = QStringLiteral("Ola");
    } else if (column == "notes") {
      changed = take(m_db->updateClientColumns({.notes = std::optional<QString>("kolano")}, "c1"));
      expected.notes = QStringLiteral("kolano");
    } else if (column == "phone") {
      // An empty optional that is set writes NULL, while a field left out of the companion is not
      // written at all. This row tells the two apart.
      changed = take(m_db->updateClientColumns({.phone = std::optional<QString>()}, "c1"));
      expected.phone = std::nullopt;
    }
    QCOMPARE(changed, 1);
    QVERIFY(clients.waitForValues(2));
    const Client after = byId(clients.values[1], QStringLiteral("c1"));
    // Shows that the comparison sees the changed column. If equality ignored that column, the
    // check against the expected record could pass without the update having worked.
    QVERIFY2(!(after == before), qPrintable(after.toString()));
    QVERIFY2(after == Client(expected), qPrintable(after.toString()));
    // The other row is untouched.
    QVERIFY(byId(clients.values[1], QStringLiteral("c2")) ==
            byId(clients.values[0], QStringLiteral("c2")));
    settle();
    QCOMPARE(clients.values.size(), 2);
  }

  void silentWrites_data() {
    QTest::addColumn<int>("write");
    QTest::newRow("replacement of a missing row") << 0;
    QTest::newRow("decision on an unknown booking") << 1;
    QTest::newRow("insert into another table") << 2;
    QTest::newRow("refused change set") << 3;
    QTest::newRow("partial update without slots") << 4;
  }

  // Every case is a write that leaves the gyms table unchanged, either because it matches no row,
  // is refused, or goes to another table. The watch must stay at its first value.
  void silentWrites() {
    QFETCH(int, write);
    Recorder<QList<Gym>> all;
    all.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(all.waitForValues(1));
    switch (write) {
    case 0:
      // false means that no row had this id; a replacement does not insert the missing gym.
      QCOMPARE(
          take(CalendarStore(*m_db).updateGym(gym(QStringLiteral("none"), QStringLiteral("X")))),
          false);
      break;
    case 1:
      QCOMPARE(take(CalendarStore(*m_db).acceptBooking(QStringLiteral("none"))), 0);
      break;
    case 2:
      // This write does succeed and changes a row, but in a table the gyms watch does not read.
      take(CalendarStore(*m_db).insertSlotType(SlotTypesCompanion{.id = QStringLiteral("s1"),
                                                                  .name = QStringLiteral("Trening"),
                                                                  .durationMinutes = qint64(60)}));
      break;
    case 3:
      // A null name is refused before any row is stored; a non-empty failure text proves that the
      // insert did not go through.
      QVERIFY(!failureOf(CalendarStore(*m_db).insertGym(gym(QStringLiteral("g1"), QString())))
                   .isEmpty());
      break;
    case 4:
      QCOMPARE(
          take(QuestionnaireStore(*m_db).updateQuestionnaireField(QStringLiteral("f"), {}, {}, {})),
          0);
      break;
    }
    // An emission that must not come cannot be waited for, so the queue is given time to empty
    // before the count is checked.
    settle();
    QCOMPARE(all.values.size(), 1);
  }

  void listenersShareOneWatch() {
    Recorder<QList<Gym>> first, second;
    first.listen(CalendarStore(*m_db).watchAllGyms());
    second.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(first.waitForValues(1) && second.waitForValues(1));

    // Written behind the store's back: only a new run would see it.
    {
      // The plain connection goes round the store, so the watch is not told of this row and its
      // shared result stays empty.
      RawDb raw(path());
      raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('raw', 'Raw')"));
    }
    Recorder<QList<Gym>> late;
    late.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(late.waitForValues(1));
    QVERIFY(late.values[0].isEmpty()); // the shared last result, not a new run

    // An insert through the store wakes the watch. The new run reads the whole table and so picks
    // up the raw row too, giving two names after a single insert.
    take(CalendarStore(*m_db).insertGym(gym(QStringLiteral("g1"), QStringLiteral("Fit"))));
    QVERIFY(first.waitForValues(2) && second.waitForValues(2) && late.waitForValues(2));
    QCOMPARE(names(late.values[1]), (QStringList{"Fit", "Raw"}));
    settle();
    QCOMPARE(first.values.size(), 2);

    // Other arguments are another watch.
    Recorder<QList<Gym>> active;
    // This watch has no earlier result to share, so it runs its own query and sees both gyms at
    // once.
    active.listen(CalendarStore(*m_db).watchActiveGyms());
    QVERIFY(active.waitForValues(1));
    QCOMPARE(active.values[0].size(), 2);
  }

  // A listener that joins as a write finishes must end on the written
  // state, even when the re-run's result arrives before the shared last one.
  void lateJoinerAfterAWriteEndsOnTheNewResult() {
    Recorder<QList<Gym>> first;
    first.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(first.waitForValues(1));

    Recorder<QList<Gym>> late;
    // The continuation runs in this object's thread, the test's own. Declared after `late`, it is
    // destroyed first, so the continuation cannot run on a recorder that is gone.
    QObject context;
    CalendarStore(*m_db)
        .insertGym(gym(QStringLiteral("g1"), QStringLiteral("Fit")))
        .then(&context, [&] { late.listen(CalendarStore(*m_db).watchAllGyms()); });
    QVERIFY(first.waitForValues(2));
    QVERIFY(late.waitForValues(1));
    settle();
    // The late listener may get one value or two, depending on whether the shared result or the
    // new run reaches it first. Only the last one is fixed, so the number is not checked.
    QCOMPARE(names(late.values.last()), QStringList{"Fit"});
  }

  void onlyTheNewestResultArrives() {
    take(CalendarStore(*m_db).insertGym(gym(QStringLiteral("g1"), QStringLiteral("n0"))));
    Recorder<QList<Gym>> all;
    all.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(all.waitForValues(1));
    constexpr int kWrites = 30;
    QList<QFuture<bool>> writes;
    // The updates are started without waiting for each one, so that new writes arrive while
    // earlier runs are still under way.
    for (int n = 1; n <= kWrites; ++n)
      writes << CalendarStore(*m_db).updateGym(
          gym(QStringLiteral("g1"), QStringLiteral("n%1").arg(n)));
    take(writes.last());
    // The last write being finished does not mean that its result has been delivered, so the event
    // loop runs until n30 is seen, for five seconds at most.
    QVERIFY(QTest::qWaitFor(
        [&] { return names(all.values.last()) == QStringList{QStringLiteral("n30")}; }, 5000));
    settle();
    // Never an older state after a newer one, and overtaken runs were dropped.
    int previous = 0;
    for (const QList<Gym> &value : std::as_const(all.values)) {
      // The number after the "n" is the write the value comes from: "n17" gives 17, and the row as
      // first inserted gives 0.
      const int n = value.first().name().mid(1).toInt();
      // Numbers must strictly rise, with 0 allowed only at the start. 0, 4, 30 passes; 0, 9, 4
      // fails at 4 because an older state came after a newer one.
      QVERIFY2(n > previous || (n == 0 && previous == 0), qPrintable(value.first().name()));
      previous = n;
    }
    // One value per write plus the first would make 31. Fewer means that at least one overtaken
    // run was dropped.
    QVERIFY2(all.values.size() < kWrites + 1, qPrintable(QString::number(all.values.size())));
    QCOMPARE(names(all.values.last()), QStringList{"n30"});
  }

  void failingRunIsAnErrorEventAndTheWatchGoesOn() {
    // A gyms table that lets NULL into name, so a read can fail.
    {
      // Works because init() only constructs the database; the file is opened at the first query.
      // Had the store made its schema already, this CREATE TABLE would fail.
      RawDb raw(path());
      raw.exec(QStringLiteral(
          "CREATE TABLE gyms (id TEXT NOT NULL PRIMARY KEY, name TEXT, address TEXT, color TEXT, "
          "is_active INTEGER NOT NULL DEFAULT 1, created_at INTEGER NOT NULL DEFAULT 0, "
          "supabase_id TEXT)"));
      raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('broken', NULL)"));
      raw.exec(QStringLiteral("PRAGMA user_version = 3"));
    }
    Recorder<QList<Gym>> all;
    all.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(QTest::qWaitFor([&] { return !all.errors.isEmpty(); }, 5000));
    QCOMPARE(all.errors.first(),
             QStringLiteral("Bad state: Null value in the non-null column gyms.name"));
    QVERIFY(all.values.isEmpty());

    {
      // Repairs the row without waking the watch. The insert through the store that follows causes
      // the new run.
      RawDb raw(path());
      raw.exec(QStringLiteral("UPDATE gyms SET name = 'Fixed'"));
    }
    take(CalendarStore(*m_db).insertGym(gym(QStringLiteral("g1"), QStringLiteral("Fit"))));
    QVERIFY(all.waitForValues(1));
    QCOMPARE(names(all.values[0]), (QStringList{"Fit", "Fixed"}));
    // The error did not end the subscription: the same listener receives a normal value afterwards
    // and no second error.
    QCOMPARE(all.errors.size(), 1);
  }

  void cancelledListenerGetsNothing() {
    Recorder<QList<Gym>> all, other;
    all.listen(CalendarStore(*m_db).watchAllGyms());
    other.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(all.waitForValues(1) && other.waitForValues(1));
    // `other` stays subscribed as a control. Its second value proves that the write was announced,
    // so the silence of `all` comes from the cancelling.
    all.subscription.cancel();
    QVERIFY(!all.subscription.active());
    take(CalendarStore(*m_db).insertGym(gym(QStringLiteral("g1"), QStringLiteral("Fit"))));
    QVERIFY(other.waitForValues(2));
    settle();
    QCOMPARE(all.values.size(), 1);

    // A destroyed context ends its listener too.
    auto context = std::make_unique<QObject>();
    int calls = 0;
    Subscription kept = CalendarStore(*m_db).watchAllGyms().listen(
        context.get(), [&](const QList<Gym> &) { ++calls; });
    // Waits for the first call so that the subscription is known to have been working before its
    // context goes.
    QVERIFY(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    // The Subscription object is still held here; destroying the context alone is enough to make
    // it inactive.
    context.reset();
    QVERIFY(!kept.active());
  }

  void watchStopsAfterItsLastListener_data() {
    QTest::addColumn<int>("lingerMs");
    QTest::addColumn<bool>("seesRawRow");
    // The test waits 200 ms between the listeners: far less than a linger of 10000 ms, so the
    // watch is still there, and far more than 20 ms, so it has stopped.
    QTest::newRow("rejoined while lingering: last result") << 10000 << false;
    QTest::newRow("rejoined after it stopped: new run") << 20 << true;
  }

  void watchStopsAfterItsLastListener() {
    QFETCH(int, lingerMs);
    QFETCH(bool, seesRawRow);
    // Set before the first listener, so that it is in force when that listener leaves.
    m_db->setWatchLinger(std::chrono::milliseconds(lingerMs));
    {
      // The recorder and its subscription end with this block, which leaves the watch without
      // listeners and starts the linger time.
      Recorder<QList<Gym>> first;
      first.listen(CalendarStore(*m_db).watchAllGyms());
      QVERIFY(first.waitForValues(1));
    }
    {
      RawDb raw(path());
      raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('raw', 'Raw')"));
    }
    QTest::qWait(200);
    Recorder<QList<Gym>> again;
    again.listen(CalendarStore(*m_db).watchAllGyms());
    QVERIFY(again.waitForValues(1));
    // No rows means the result kept from before the raw insert was handed over; one row means that
    // a new run read the table.
    QCOMPARE(again.values[0].size(), seesRawRow ? 1 : 0);
  }

  void databaseGoneLeavesInertStreams() {
    // The stream is kept in a variable so that it outlives the database and can be listened to
    // again afterwards.
    QueryStream<QList<Gym>> stream = CalendarStore(*m_db).watchAllGyms();
    Recorder<QList<Gym>> all;
    all.listen(stream);
    QVERIFY(all.waitForValues(1));
    // The database goes while a listener is still attached, which must end the subscription. The
    // reset in cleanup() then finds an empty pointer and does nothing.
    m_db.reset();
    QVERIFY(!all.subscription.active());
    Recorder<QList<Gym>> after;
    after.listen(stream);
    QVERIFY(!after.subscription.active());
  }
};

QTEST_MAIN(TestWatch)
#include "tst_watch.moc"
