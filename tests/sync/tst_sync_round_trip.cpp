// A backend questionnaire with every column set, pulled into the local store
// twice (inserted, then written over): the value and storage class of every
// local column after each pull.

#include "../database/store_fixture.h"
#include "core/settings/app_settings.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "services/supabase_service.h"
#include "services/sync_service.h"
#include "sync_fixture.h"

#include <QUuid>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Carries one questionnaire from the backend into the local database and checks what becomes of
// each column. initTestCase() does all the work: it makes the rows, signs the coach in, pulls,
// changes values on both sides, pulls again and keeps a snapshot after each pull. The tests
// afterwards only read those snapshots. The tables delivered() and undelivered() supply both the
// values written and the results expected, so a new column needs one entry in one of them.
const QString kPassword = QStringLiteral("Secret-pass-1");

// A column the backend delivers: the value sent, and what the local column holds.
struct Delivered {
  // The name is the same on both sides: a key of the row sent to the backend and a column of the
  // local table.
  QString column;
  QJsonValue sent;
  QString type; // SQLite's storage class
  // Compared after conversion to the kind that type names, so an int here matches a 64-bit value
  // read from SQLite.
  QVariant stored;
};

// The completion time shows the conversion: 08:30:45.750 at +01:00 is 07:30:45.750 in UTC, and the
// fraction is dropped, not rounded up to 46 seconds.
QList<Delivered> delivered() {
  // A fraction of a second and an offset: stored as whole UTC seconds.
  const qint64 completed =
      QDateTime(QDate(2026, 2, 10), QTime(7, 30, 45), Qt::UTC).toSecsSinceEpoch();
  // Several values are chosen for their conversion: height goes out as 180 and must be stored as a
  // real, consent as true and must become 1. The texts hold a line break, both kinds of quote and
  // letters outside ASCII.
  return {
      {"completed_at", "2026-02-10T08:30:45.750+01:00", "integer", completed},
      {"age", 34, "integer", 34},
      {"gender", "female", "text", "female"},
      {"height", 180, "real", 180.0}, // a JSON integer
      {"weight", 75.5, "real", 75.5},
      {"waist", 70.25, "real", 70.25},
      {"hips", 95.5, "real", 95.5},
      {"chest", 88.75, "real", 88.75},
      {"bicep", 29.5, "real", 29.5},
      {"thigh", 55.25, "real", 55.25},
      {"calf", 36.5, "real", 36.5},
      {"medications", "Euthyrox 50 µg\nrano", "text", "Euthyrox 50 µg\nrano"},
      {"diseases", "Hashimoto", "text", "Hashimoto"},
      {"allergies", "orzechy, 'pyłki', \"kurz\"", "text", "orzechy, 'pyłki', \"kurz\""},
      {"energy_level", 7, "integer", 7},
      {"stress_level", 4, "integer", 4},
      {"sleep_quality", 8, "integer", 8},
      {"work_type", "office", "text", "office"},
      {"daily_steps", 8500, "integer", 8500},
      {"coffees_per_day", 2, "integer", 2},
      {"teas_per_day", 3, "integer", 3},
      {"water_liters", 2.5, "real", 2.5},
      {"current_activities", "bieganie,joga", "text", "bieganie,joga"},
      {"active_days_per_week", 5, "integer", 5},
      {"main_goal", "reduction", "text", "reduction"},
      {"target_areas", "brzuch,nogi", "text", "brzuch,nogi"},
      {"equipment", "full_gym", "text", "full_gym"},
      {"workout_duration", "30-60", "text", "30-60"},
      {"preferred_style", "strength", "text", "strength"},
      {"gdpr_consent", true, "integer", 1},
  };
}

// A delivered value the backend changes between the two pulls.
const QString kChanged = QStringLiteral("weight");
// Differs from the 75.5 sent first, so the second snapshot shows that the pull wrote again. Like
// the other fractions here it is exact in binary, which lets the test compare with ==.
constexpr double kChangedTo = 74.25;

// Local columns the backend does not deliver, set locally between the pulls.
struct Undelivered {
  QString column;
  QString type;
  // Must not be null, or finding null after the second pull would prove nothing. A 0, as for
  // can_heat_meals, still counts as a value.
  QVariant setLocally;
};

// The second pull is expected to set all of these back to null, although they were filled in
// locally.
QList<Undelivered> undelivered() {
  return {
      {"belly", "real", 88.5},
      {"pelvis", "real", 99.5},
      {"digestive_issues", "text", "wzdęcia"},
      {"work_hours", "text", "8-16"},
      {"can_move_at_work", "integer", 1},
      {"can_heat_meals", "integer", 0},
      {"eating_location", "text", "work"},
      {"fast_food_frequency", "text", "rzadko"},
      {"other_drinks", "text", "soki"},
      {"uses_tracker", "integer", 1},
  };
}

// The one local value that a pull must leave alone.
const QString kCustomFields = QStringLiteral("{\"a\":1}");

// The storage class is kept beside the value, since 180 and 180.0 would compare equal as numbers
// and hide a column stored as the wrong kind.
struct Stored {
  QString type;
  QVariant value;
};
using Snapshot = QHash<QString, Stored>;

// Has to run before SupabaseService::initialize(). The program gets the anonymous key, so its
// pulls run under row-level security, unlike the rows arranged with the service key.
void useBackend(const QString &url) {
  AppSettings settings;
  settings.backendUrl = url;
  settings.backendAnonKey = backendEnv().anonKey;
  settings.webDomain = QStringLiteral("vantrel.app");
  AppSettings::setCurrent(settings);
}

} // namespace

class SyncRoundTripTest : public QObject {
  Q_OBJECT

public:
  static void initMain() { home(); }
  // A local static is made on the first call and lives until the process ends, so the temporary
  // home outlasts every test.
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private:
  // Declared before the database, so the folder is removed after the database object is gone.
  QTemporaryDir m_dir;
  std::unique_ptr<CoachDatabase> m_db;
  // Built on a reference to *m_db, so it has to be reset before m_db is.
  std::unique_ptr<SyncService> m_sync;
  QString m_coachId;
  QString m_localClientId;
  // snapshot() walks this list, so it must be filled before the first snapshot is taken.
  QStringList m_localColumns;
  Snapshot m_inserted;
  Snapshot m_overwritten;

  QString dbPath() const { return m_dir.filePath(QStringLiteral("coach.db")); }

  // The queries have no WHERE clause and make sense only for a table of one row. With any other
  // count the result is empty, and initTestCase() takes that as a failure.
  Snapshot snapshot() const {
    RawDb raw(dbPath());
    if (raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt() != 1)
      return {};
    Snapshot out;
    for (const QString &column : m_localColumns) {
      // The name becomes part of the SQL text as an identifier, which cannot be bound as a
      // parameter, hence the double quotes.
      const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
      out.insert(
          column,
          {raw.scalar(QStringLiteral("SELECT typeof(%1) FROM client_questionnaires").arg(quoted))
               .toString(),
           raw.scalar(QStringLiteral("SELECT %1 FROM client_questionnaires").arg(quoted))});
    }
    return out;
  }

  // Clients go first, because a questionnaire is stored only when its client is already in the
  // local database.
  void pull() {
    take(m_sync->pullClients());
    take(m_sync->pullClientQuestionnaires());
  }

private slots:
  void initTestCase() {
    // Has to stand in the test function itself, as the failure and skip macros inside it return
    // from the function they are in.
    VANTREL_REQUIRE_BACKEND(true);
    useBackend(backendEnv().url);
    QVERIFY(waitFor(SupabaseService::initialize()));
    const QString email = uniqueEmail(QStringLiteral("roundtrip"));
    const QString authId = createUser(email, kPassword);
    QVERIFY(!authId.isEmpty());
    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));
    // Clients refer to the coach row's own id and not to the id of the signed-in user, so it is
    // looked up here.
    m_coachId = coachRows(authId).at(0).toObject().value("id").toString();
    QVERIFY(!m_coachId.isEmpty());

    const QString clientId =
        serviceInsert(QStringLiteral("clients"),
                      QJsonObject{{"coach_id", m_coachId}, {"name", "Anna Kowalska"}})
            .at(0)
            .toObject()
            .value("id")
            .toString();
    QVERIFY(!clientId.isEmpty());
    QJsonObject row{{"client_id", clientId}};
    for (const Delivered &d : delivered())
      row.insert(d.column, d.sent);
    const QJsonArray stored = serviceInsert(QStringLiteral("client_questionnaires"), row);
    // A refused insert answers with an error object instead of a list. That reads as an empty
    // array, and the test stops here.
    QCOMPARE(stored.size(), 1);
    const QString questionnaireId = stored.at(0).toObject().value("id").toString();

    m_db = std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(dbPath()));
    m_sync = std::make_unique<SyncService>(*m_db, SupabaseService::client());

    pull();
    // Asks SQLite for the columns and not the program's schema, so a column added to the table
    // without an entry here makes everyLocalColumnHasARow() fail.
    m_localColumns = RawDb(dbPath()).column(
        QStringLiteral("SELECT name FROM pragma_table_info('client_questionnaires')"));
    QVERIFY(!m_localColumns.isEmpty());
    m_localClientId = take(ClientStore(*m_db).getClientBySupabaseId(clientId))->id();
    m_inserted = snapshot();
    QVERIFY(!m_inserted.isEmpty());

    // Between the pulls: the backend changes one answer and the coach's copy
    // gains values the backend never delivers.
    QCOMPARE(serviceUpdate(QStringLiteral("client_questionnaires"), questionnaireId,
                           {{kChanged, kChangedTo}})
                 .size(),
             1);
    {
      // The updates need no WHERE clause, as the first snapshot has shown that there is one row.
      // The block ends the raw connection before the next pull.
      RawDb raw(dbPath());
      for (const Undelivered &u : undelivered())
        raw.exec(QStringLiteral("UPDATE client_questionnaires SET \"%1\" = ?").arg(u.column),
                 {u.setLocally});
      raw.exec(QStringLiteral("UPDATE client_questionnaires SET custom_fields = ?"),
               {kCustomFields});
    }
    pull();
    m_overwritten = snapshot();
    QVERIFY(!m_overwritten.isEmpty());
  }

  // Also runs when initTestCase() has failed or skipped, so the coach's id may still be empty. The
  // service goes before the database it refers to.
  void cleanupTestCase() {
    m_sync.reset();
    if (!m_coachId.isEmpty())
      serviceDelete(QStringLiteral("coaches"), whereEq(QStringLiteral("id"), m_coachId));
    SupabaseService::resetForTesting();
    m_db.reset();
  }

  // A row below for each local column, and no other.
  void everyLocalColumnHasARow() {
    // The three columns that neither table lists; everyLocalColumn_data() adds their rows by hand.
    QStringList decided{"id", "client_id", "custom_fields"};
    for (const Delivered &d : delivered())
      decided << d.column;
    for (const Undelivered &u : undelivered())
      decided << u.column;
    QStringList local = m_localColumns;
    // Table order and list order differ, so both are sorted. The comparison also catches a column
    // listed twice.
    local.sort();
    decided.sort();
    QCOMPARE(local, decided);
  }

  // Reads members that initTestCase() has filled, so the expected values exist only after both
  // pulls.
  void everyLocalColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");      // when not null
    QTest::addColumn<QVariant>("inserted"); // invalid: null
    QTest::addColumn<QVariant>("overwritten");
    // The id is made during the pull and cannot be known beforehand. Expecting the first pull's id
    // both times checks that the overwrite kept it.
    const QVariant firstId = m_inserted.value(QStringLiteral("id")).value;
    QTest::newRow("id: kept") << "id"
                              << "text" << firstId << firstId;
    QTest::newRow("client_id: the local client")
        << "client_id"
        << "text" << QVariant(m_localClientId) << QVariant(m_localClientId);
    for (const Delivered &d : delivered()) {
      // weight is expected as 75.5 and then 74.25; the other delivered columns keep their value.
      const QVariant later = d.column == kChanged ? QVariant(kChangedTo) : d.stored;
      QTest::addRow("%s: delivered", qPrintable(d.column))
          << d.column << d.type << d.stored << later;
    }
    for (const Undelivered &u : undelivered())
      QTest::addRow("%s: null on every pull", qPrintable(u.column))
          << u.column << u.type << QVariant() << QVariant();
    QTest::newRow("custom_fields: kept") << "custom_fields"
                                         << "text" << QVariant() << QVariant(kCustomFields);
  }

  void everyLocalColumn() {
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(QVariant, inserted);
    QFETCH(QVariant, overwritten);
    const std::pair<const char *, const Snapshot *> pulls[] = {{"first pull", &m_inserted},
                                                               {"second pull", &m_overwritten}};
    const QVariant expected[] = {inserted, overwritten};
    for (int i = 0; i < 2; ++i) {
      // A missing column would otherwise give a default entry with an empty type and a misleading
      // message.
      QVERIFY2(pulls[i].second->contains(column), pulls[i].first);
      const Stored got = pulls[i].second->value(column);
      const QVariant &want = expected[i];
      const QByteArray where = QByteArray(pulls[i].first) + ": " + got.value.toString().toUtf8();
      // The storage class is checked before the value. An invalid expected value stands for null,
      // whose typeof() is "null" whatever the column's declared type.
      QVERIFY2(got.type == (want.isValid() ? type : QStringLiteral("null")),
               (where + " stored as " + got.type.toUtf8()).constData());
      if (!want.isValid())
        continue;
      if (type == QStringLiteral("integer"))
        QVERIFY2(got.value.toLongLong() == want.toLongLong(), where.constData());
      else if (type == QStringLiteral("real"))
        QVERIFY2(got.value.toDouble() == want.toDouble(), where.constData());
      else
        QVERIFY2(got.value.toString() == want.toString(), where.constData());
    }
    // Expecting the first snapshot's own id proves nothing about its form, so this checks that it
    // is a random UUID.
    if (column == QStringLiteral("id"))
      QCOMPARE(QUuid(inserted.toString()).version(), QUuid::Random);
  }
};

// The tests need an event loop for the network but no window, so the application object is made
// without a GUI.
QTEST_GUILESS_MAIN(SyncRoundTripTest)
#include "tst_sync_round_trip.moc"
