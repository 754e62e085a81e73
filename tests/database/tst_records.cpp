// Row records, change sets and the stored encodings.

#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/rows.h"
#include "store_fixture.h"

#include <QJsonDocument>
#include <QMetaProperty>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Writes the row with plain SQL, past the stores and their checks. The times lie 3600 seconds
// apart, so the booking lasts one hour. No client 'c1' is in the table at that point, so the
// insert relies on the raw connection not enforcing the reference to clients.
void insertBooking(const RawDb &raw, const QString &id, const QString &status) {
  raw.exec(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, "
                          "end_time, status, created_at) VALUES (?, 'c1', 'g1', 's1', 1741000000, "
                          "1741003600, ?, 1740000000)"),
           {id, status});
}

// Reads a field through Gym's meta object, by name, instead of through its accessor. An unknown
// name gives index -1 and from there an invalid QVariant rather than an error.
QVariant gadgetProperty(const Gym &gym, const char *name) {
  const QMetaObject &meta = Gym::staticMetaObject;
  return meta.property(meta.indexOfProperty(name)).readOnGadget(&gym);
}

} // namespace

// Writes through one path and reads through the other: a store call is checked with raw SQL on the
// same file, or a raw row is read back as a record. The text, JSON and property tests compare
// literal forms, so a renamed or reordered field shows up here.
class TestRecords : public QObject {
  Q_OBJECT

  StoreFile m_file;
  // Opened anew by init() and dropped by cleanup(), while m_file lasts as long as the test object.
  // Rows would therefore outlive a test if init() did not delete them.
  std::unique_ptr<CoachDatabase> m_db;

private slots:
  // Runs before each test function and before each data row, so the four nameLength cases can all
  // reuse the id 'g1'.
  void init() {
    m_db = m_file.open();
    take(ClientStore(*m_db).getAllClients()); // creates the schema
    RawDb raw(m_file.path());
    // The tables that the tests write to or count in m_file. The DELETE needs them to exist, hence
    // the store call first.
    for (const char *table : {"clients", "gyms", "bookings"})
      raw.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));
  }
  void cleanup() { m_db.reset(); }

  void dateTimeDropsMilliseconds() {
    const QDateTime written = localTime(2025, 3, 4, 12, 34, 56, 789);
    take(CalendarStore(*m_db).insertGym(GymsCompanion{
        .id = QStringLiteral("g1"), .name = QStringLiteral("Fit"), .createdAt = written}));
    const Gym gym = *take(CalendarStore(*m_db).getGym(QStringLiteral("g1")));
    QCOMPARE(gym.createdAt(), localTime(2025, 3, 4, 12, 34, 56, 0));
    // QDateTime's == compares instants, so a UTC value for the same moment would pass the line
    // above. The time spec needs its own check.
    QCOMPARE(gym.createdAt().timeSpec(), Qt::LocalTime);
    RawDb raw(m_file.path());
    // The column holds whole seconds since the epoch. The written value ends in 56.789 seconds and
    // toSecsSinceEpoch() gives the second 56, so the 789 milliseconds never reach the file.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT created_at FROM gyms")).toLongLong(),
             written.toSecsSinceEpoch());
  }

  void booleansAreStoredAsZeroOrOne() {
    take(CalendarStore(*m_db).insertGym(GymsCompanion{
        .id = QStringLiteral("g1"), .name = QStringLiteral("Fit"), .isActive = false}));
    RawDb raw(m_file.path());
    QCOMPARE(raw.scalar(QStringLiteral("SELECT is_active FROM gyms")).toInt(), 0);
    QCOMPARE(take(CalendarStore(*m_db).getGym(QStringLiteral("g1")))->isActive(), false);
    // The column's check refuses anything else.
    try {
      // The raw connection reports a failed statement by throwing std::runtime_error. QFAIL is
      // reached only when the update went through.
      raw.exec(QStringLiteral("UPDATE gyms SET is_active = 2"));
      QFAIL("a boolean column accepted 2");
    } catch (const std::runtime_error &e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("CHECK constraint failed")),
               e.what());
    }
  }

  // The lengths sit on both sides of each limit: 0 and 1, 100 and 101. An empty error text stands
  // for a write that must succeed.
  void nameLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << 0 << QStringLiteral("name: Must at least be 1 characters long.");
    QTest::newRow("one") << 1 << QString();
    QTest::newRow("hundred") << 100 << QString();
    QTest::newRow("hundred and one")
        << 101 << QStringLiteral("name: Must at most be 100 characters long.");
  }

  void nameLength() {
    QFETCH(int, length);
    QFETCH(QString, error);
    const QString name(length, QLatin1Char('x'));
    QCOMPARE(failureOf(CalendarStore(*m_db).insertGym(
                 GymsCompanion{.id = QStringLiteral("g1"), .name = name})),
             error);
    RawDb raw(m_file.path());
    // The bool turns into the expected row count: 1 for an accepted name, 0 for a refused one.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM gyms")).toInt(), error.isEmpty());
    if (error.isEmpty())
      return;
    // Checked on every kind of write that carries the column.
    raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g2', 'Fit')"));
    // Row g2 came in through raw SQL, so the update has a real target. A refusal can then only
    // come from the name itself.
    QCOMPARE(failureOf(CalendarStore(*m_db).updateGym(
                 GymsCompanion{.id = QStringLiteral("g2"), .name = name})),
             error);
    // The old name must still be there: the length check has to act before the row is touched.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT name FROM gyms WHERE id = 'g2'")).toString(),
             QStringLiteral("Fit"));
  }

  // The messages are joined with one space, in column order. Columns with a default, such as
  // joined_at and invite_status, are not reported although they are absent too. The update asks
  // for the same three columns as the insert.
  void missingRequiredColumnsAreNamed() {
    const ClientsCompanion onlyFlag{.isActive = false};
    const QString expected = QStringLiteral("id: Required column is missing. "
                                            "name: Required column is missing. "
                                            "email: Required column is missing.");
    QCOMPARE(failureOf(ClientStore(*m_db).insertClient(onlyFlag)), expected);
    QCOMPARE(failureOf(ClientStore(*m_db).updateClient(onlyFlag)), expected);
    RawDb raw(m_file.path());
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInt(), 0);
  }

  void sqliteErrorsKeepTheirText() {
    const GymsCompanion gym{.id = QStringLiteral("g1"), .name = QStringLiteral("Fit")};
    take(CalendarStore(*m_db).insertGym(gym));
    // The second insert repeats the id 'g1', which the primary key refuses. The text must be
    // SQLite's own, with no prefix added.
    QCOMPARE(failureOf(CalendarStore(*m_db).insertGym(gym)),
             QStringLiteral("UNIQUE constraint failed: gyms.id"));
  }

  void nullInANonNullColumnFailsTheQuery() {
    // A file whose clients table lets NULL into name (made by something else).
    StoreFile file;
    {
      RawDb raw(file.path());
      raw.exec(QStringLiteral(
          "CREATE TABLE clients (id TEXT NOT NULL PRIMARY KEY, name TEXT, email TEXT NOT NULL, "
          "phone TEXT, joined_at INTEGER NOT NULL DEFAULT 0, avatar_url TEXT, is_active INTEGER "
          "NOT NULL DEFAULT 1, notes TEXT, invite_code TEXT, invite_status TEXT NOT NULL DEFAULT "
          "'pending', supabase_id TEXT)"));
      raw.exec(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c1', 'Ala', '')"));
      // Version 3 is the current one, so opening the file keeps this looser table instead of
      // creating or upgrading anything.
      raw.exec(QStringLiteral("PRAGMA user_version = 3"));
    }
    auto db = file.open();
    // With only the good row in place the table reads normally, and NULL in the nullable phone
    // becomes nullopt. This shows that the later failure comes from row c2 and not from the
    // table's shape.
    const std::optional<Client> c1 = take(ClientStore(*db).getClient(QStringLiteral("c1")));
    QVERIFY(c1);
    QCOMPARE(c1->phone(), std::nullopt);
    {
      RawDb raw(file.path());
      raw.exec(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c2', NULL, '')"));
    }
    // One bad row fails the whole query. The readable c1 is not returned as a partial result, and
    // the message names table and column.
    QCOMPARE(failureOf(ClientStore(*db).getAllClients()),
             QStringLiteral("Bad state: Null value in the non-null column clients.name"));
  }

  void clientTextForm() {
    // The null QString in email prints as nothing, whereas optional fields left unset print as
    // "null". The time shows three digits of milliseconds even when they are zero.
    const Client client({.id = QStringLiteral("c1"),
                         .name = QStringLiteral("Klient"),
                         .email = QString(),
                         .joinedAt = localTime(2025, 3, 4, 10, 15),
                         .isActive = true,
                         .inviteCode = QStringLiteral("123456"),
                         .inviteStatus = QStringLiteral("sent")});
    QCOMPARE(client.toString(),
             QStringLiteral("Client(id: c1, name: Klient, email: , phone: null, joinedAt: "
                            "2025-03-04 10:15:00.000, avatarUrl: null, isActive: true, notes: "
                            "null, inviteCode: 123456, inviteStatus: sent, supabaseId: null)"));
  }

  void changeSetTextForm() {
    // A change set tells three states apart: a column not mentioned is absent, nullopt is a
    // present null, and anything else is a present value. Here name is absent and address is
    // Value(null).
    const GymsCompanion gym{.id = QStringLiteral("g1"), .address = std::nullopt, .isActive = false};
    QCOMPARE(gym.toString(),
             QStringLiteral("GymsCompanion(id: Value(g1), name: absent, address: Value(null), "
                            "color: absent, isActive: Value(false), createdAt: absent, "
                            "supabaseId: absent, rowid: absent)"));
    const auto blocked = BlockedSlotsCompanion::insert(
        QStringLiteral("b1"), localTime(2025, 3, 4, 8), localTime(2025, 3, 4, 9));
    // insert() takes the columns that have no default and allow no null. The rest stay absent, so
    // the database fills them in.
    QVERIFY(blocked.startTime.present() && blocked.endTime.present());
    QVERIFY(!blocked.reason.present() && !blocked.gymId.present() && !blocked.rowid.present());
  }

  void gymJsonForm() {
    RawDb raw(m_file.path());
    raw.exec(QStringLiteral("INSERT INTO gyms (id, name, color, is_active, created_at) "
                            "VALUES ('g1', 'Fit', '#4CAF50', 1, 1700000123)"));
    const QJsonObject json = take(CalendarStore(*m_db).getGym(QStringLiteral("g1")))->toJson();
    // Seconds become milliseconds, 1700000123 to 1700000123000, and unset fields stay in as null.
    // The keys come out in alphabetical order because QJsonObject sorts them, not in column order.
    QCOMPARE(QJsonDocument(json).toJson(QJsonDocument::Compact),
             QByteArray(R"({"address":null,"color":"#4CAF50","createdAt":1700000123000,)"
                        R"("id":"g1","isActive":true,"name":"Fit","supabaseId":null})"));
  }

  void recordsFromTheSameRowAreEqual() {
    RawDb raw(m_file.path());
    insertBooking(raw, QStringLiteral("b1"), QStringLiteral("pending"));
    const Booking first = *take(CalendarStore(*m_db).getBooking(QStringLiteral("b1")));
    const Booking second = *take(CalendarStore(*m_db).getBooking(QStringLiteral("b1")));
    QCOMPARE(first, second);
    QCOMPARE(qHash(first), qHash(second));
    // Changes one column behind the store's back, so the third read must differ from the first two
    // in status alone.
    raw.exec(QStringLiteral("UPDATE bookings SET status = 'accepted'"));
    const Booking changed = *take(CalendarStore(*m_db).getBooking(QStringLiteral("b1")));
    QVERIFY(!(changed == first));
    QVERIFY(qHash(changed) != qHash(first));
    // Local versus UTC counts too.
    Booking::Fields utc = first.fields();
    // toUTC() keeps the instant and changes only the time spec. QDateTime's own == would still
    // call the two start times equal, so the record has to compare the spec as well.
    utc.startTime = utc.startTime.toUTC();
    QVERIFY(!(Booking(utc) == first));
  }

  void fieldsAreReadableAsProperties() {
    const Gym gym({.id = QStringLiteral("g1"),
                   .name = QStringLiteral("Fit"),
                   .color = QStringLiteral("#FF0000"),
                   .isActive = true});
    QCOMPARE(gadgetProperty(gym, "name"), QVariant(QStringLiteral("Fit")));
    QCOMPARE(gadgetProperty(gym, "color"), QVariant(QStringLiteral("#FF0000")));
    // An optional field without a value must arrive as a null QVariant, not as a variant that
    // wraps an empty optional.
    QVERIFY(gadgetProperty(gym, "address").isNull());
    QCOMPARE(gadgetProperty(gym, "isActive"), QVariant(true));
  }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included after it for the
// meta object to be linked in.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
