// Opening, creating and upgrading the database file.

#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "database/stats_store.h"
#include "store_fixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A macro, not a constant, so that the compiler can join it with the raw string pieces on either
// side. strftime gives the seconds as text and CAST makes them an integer like the other times.
// The outer parentheses are required, since SQLite accepts an expression as a default only inside
// them.
#define NOW "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"

// The table definitions exactly as a new file must hold them.
const std::pair<const char *, const char *>
    kDefinitions
        [] =
            {
                {"clients",
                 R"(CREATE TABLE IF NOT EXISTS "clients" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "email" TEXT NOT NULL, "phone" TEXT NULL, "joined_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, "avatar_url" TEXT NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "notes" TEXT NULL, "invite_code" TEXT NULL, "invite_status" TEXT NOT NULL DEFAULT 'pending', "supabase_id" TEXT NULL, PRIMARY KEY ("id"));)"},
                {"questionnaire_templates",
                 R"(CREATE TABLE IF NOT EXISTS "questionnaire_templates" ("id" TEXT NOT NULL, "coach_id" TEXT NOT NULL, "name" TEXT NOT NULL, "is_default" INTEGER NOT NULL DEFAULT 1 CHECK ("is_default" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, "updated_at" INTEGER NULL, PRIMARY KEY ("id"));)"},
                {"questionnaire_fields",
                 R"(CREATE TABLE IF NOT EXISTS "questionnaire_fields" ("id" TEXT NOT NULL, "template_id" TEXT NOT NULL REFERENCES questionnaire_templates (id), "field_key" TEXT NOT NULL, "label" TEXT NOT NULL, "field_type" TEXT NOT NULL, "options" TEXT NULL, "section" TEXT NOT NULL, "order_index" INTEGER NOT NULL DEFAULT 0, "is_required" INTEGER NOT NULL DEFAULT 1 CHECK ("is_required" IN (0, 1)), "is_visible" INTEGER NOT NULL DEFAULT 1 CHECK ("is_visible" IN (0, 1)), PRIMARY KEY ("id"));)"},
                {"client_questionnaires",
                 R"(CREATE TABLE IF NOT EXISTS "client_questionnaires" ("id" TEXT NOT NULL, "client_id" TEXT NOT NULL REFERENCES clients (id), "completed_at" INTEGER NULL, "age" INTEGER NULL, "gender" TEXT NULL, "height" REAL NULL, "weight" REAL NULL, "waist" REAL NULL, "hips" REAL NULL, "belly" REAL NULL, "pelvis" REAL NULL, "chest" REAL NULL, "bicep" REAL NULL, "thigh" REAL NULL, "calf" REAL NULL, "medications" TEXT NULL, "diseases" TEXT NULL, "allergies" TEXT NULL, "digestive_issues" TEXT NULL, "energy_level" INTEGER NULL, "stress_level" INTEGER NULL, "sleep_quality" INTEGER NULL, "work_type" TEXT NULL, "work_hours" TEXT NULL, "daily_steps" INTEGER NULL, "can_move_at_work" INTEGER NULL CHECK ("can_move_at_work" IN (0, 1)), "can_heat_meals" INTEGER NULL CHECK ("can_heat_meals" IN (0, 1)), "eating_location" TEXT NULL, "fast_food_frequency" TEXT NULL, "coffees_per_day" INTEGER NULL, "teas_per_day" INTEGER NULL, "water_liters" REAL NULL, "other_drinks" TEXT NULL, "current_activities" TEXT NULL, "active_days_per_week" INTEGER NULL, "uses_tracker" INTEGER NULL CHECK ("uses_tracker" IN (0, 1)), "main_goal" TEXT NULL, "target_areas" TEXT NULL, "equipment" TEXT NULL, "workout_duration" TEXT NULL, "preferred_style" TEXT NULL, "gdpr_consent" INTEGER NOT NULL DEFAULT 0 CHECK ("gdpr_consent" IN (0, 1)), "custom_fields" TEXT NULL, PRIMARY KEY ("id"));)"},
                {"nutrition_plans",
                 R"(CREATE TABLE IF NOT EXISTS "nutrition_plans" ("id" TEXT NOT NULL, "client_id" TEXT NOT NULL REFERENCES clients (id), "name" TEXT NOT NULL, "daily_calories" INTEGER NOT NULL, "protein_grams" INTEGER NOT NULL, "carbs_grams" INTEGER NOT NULL, "fat_grams" INTEGER NOT NULL, "notes" TEXT NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, PRIMARY KEY ("id"));)"},
                {"training_plans",
                 R"(CREATE TABLE IF NOT EXISTS "training_plans" ("id" TEXT NOT NULL, "client_id" TEXT NOT NULL REFERENCES clients (id), "name" TEXT NOT NULL, "description" TEXT NULL, "start_date" INTEGER NOT NULL, "end_date" INTEGER NULL, "days_per_week" INTEGER NOT NULL DEFAULT 3, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, PRIMARY KEY ("id"));)"},
                {"plan_workouts",
                 R"(CREATE TABLE IF NOT EXISTS "plan_workouts" ("id" TEXT NOT NULL, "plan_id" TEXT NOT NULL REFERENCES training_plans (id), "name" TEXT NOT NULL, "day_of_week" INTEGER NOT NULL, "order_index" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ("id"));)"},
                {"workout_exercises",
                 R"(CREATE TABLE IF NOT EXISTS "workout_exercises" ("id" TEXT NOT NULL, "workout_id" TEXT NOT NULL REFERENCES plan_workouts (id), "exercise_name" TEXT NOT NULL, "sets" INTEGER NOT NULL DEFAULT 3, "reps" INTEGER NOT NULL DEFAULT 10, "weight" REAL NULL, "notes" TEXT NULL, "order_index" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ("id"));)"},
                {"client_progress", R"(CREATE TABLE IF NOT EXISTS "client_progress" ("id" TEXT NOT NULL, "client_id" TEXT NOT NULL REFERENCES clients (id), "date" INTEGER NOT NULL, "weight" REAL NULL, "workouts_completed" INTEGER NOT NULL DEFAULT 0, "notes" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT )" NOW
                                    R"(, PRIMARY KEY ("id"));)"},
                {"chat_messages",
                 R"(CREATE TABLE IF NOT EXISTS "chat_messages" ("id" TEXT NOT NULL, "client_id" TEXT NOT NULL REFERENCES clients (id), "content" TEXT NOT NULL, "timestamp" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, "is_from_coach" INTEGER NOT NULL CHECK ("is_from_coach" IN (0, 1)), "is_read" INTEGER NOT NULL DEFAULT 0 CHECK ("is_read" IN (0, 1)), PRIMARY KEY ("id"));)"},
                {"gyms",
                 R"(CREATE TABLE IF NOT EXISTS "gyms" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "address" TEXT NULL, "color" TEXT NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, "supabase_id" TEXT NULL, PRIMARY KEY ("id"));)"},
                {"work_schedules",
                 R"(CREATE TABLE IF NOT EXISTS "work_schedules" ("id" TEXT NOT NULL, "day_of_week" INTEGER NOT NULL, "start_time" TEXT NOT NULL, "end_time" TEXT NOT NULL, "is_work_day" INTEGER NOT NULL DEFAULT 1 CHECK ("is_work_day" IN (0, 1)), "gym_id" TEXT NULL, "supabase_id" TEXT NULL, PRIMARY KEY ("id"));)"},
                {"slot_types",
                 R"(CREATE TABLE IF NOT EXISTS "slot_types" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "duration_minutes" INTEGER NOT NULL, "break_after_minutes" INTEGER NOT NULL DEFAULT 15, "color" TEXT NULL, "price" REAL NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, "supabase_id" TEXT NULL, PRIMARY KEY ("id"));)"},
                {"bookings",
                 R"(CREATE TABLE IF NOT EXISTS "bookings" ("id" TEXT NOT NULL, "client_id" TEXT NOT NULL REFERENCES clients (id), "gym_id" TEXT NOT NULL, "slot_type_id" TEXT NOT NULL, "start_time" INTEGER NOT NULL, "end_time" INTEGER NOT NULL, "status" TEXT NOT NULL DEFAULT 'pending', "client_note" TEXT NULL, "coach_note" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT )" NOW
                 R"(, "updated_at" INTEGER NULL, "supabase_id" TEXT NULL, PRIMARY KEY ("id"));)"},
                {"blocked_slots",
                 R"(CREATE TABLE IF NOT EXISTS "blocked_slots" ("id" TEXT NOT NULL, "start_time" INTEGER NOT NULL, "end_time" INTEGER NOT NULL, "reason" TEXT NULL, "gym_id" TEXT NULL, "supabase_id" TEXT NULL, PRIMARY KEY ("id"));)"},
};

// SQLite keeps the statement without "IF NOT EXISTS" and the final ";".
QString stored(const char *definition) {
  // Turns CREATE TABLE IF NOT EXISTS "gyms" (...); into CREATE TABLE "gyms" (...). The replaced
  // text includes its trailing space, or two spaces would be left behind.
  QString text = QString::fromUtf8(definition);
  text.replace(QStringLiteral("IF NOT EXISTS "), QString());
  // Drops the last character without looking at it, so a definition has to end in ";" with nothing
  // after it.
  text.chop(1);
  return text;
}

// Returns the full statement for one table, ready to be run. Names are compared with qstrcmp
// because == on two char pointers would compare addresses.
QString definitionOf(const char *table) {
  for (const auto &[name, ddl] : kDefinitions) {
    if (qstrcmp(name, table) == 0)
      return QString::fromUtf8(ddl);
  }
  // An unlisted name yields a null string and no error here, so callers must spell the table as
  // kDefinitions does.
  return {};
}

// Version 1: clients without the three invitation/backend columns plus the
// five plan and message tables.
void makeVersion1(const RawDb &raw) {
  // Written out by hand because the listed definition of clients already has invite_code,
  // invite_status and supabase_id, the very columns that the upgrade has to add.
  raw.exec(QStringLiteral(
      R"(CREATE TABLE "clients" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "email" TEXT NOT NULL, "phone" TEXT NULL, "joined_at" INTEGER NOT NULL DEFAULT )" NOW
      R"(, "avatar_url" TEXT NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "notes" TEXT NULL, PRIMARY KEY ("id")))"));
  // These five tables have the same shape in version 1 as in a new file, so the current
  // definitions can be reused.
  for (const char *table :
       {"training_plans", "plan_workouts", "workout_exercises", "client_progress", "chat_messages"})
    raw.exec(definitionOf(table));
  // The two rows differ in is_active and joined_at. An upgrade that rebuilt the table and let
  // defaults fill those columns would be noticed.
  raw.exec(QStringLiteral("INSERT INTO clients (id, name, email, joined_at, is_active) "
                          "VALUES ('c1', 'Anna', 'a@x.pl', 1700000000, 1), "
                          "('c2', 'Bartek', '', 1700000100, 0)"));
  raw.exec(QStringLiteral("INSERT INTO training_plans (id, client_id, name, start_date) "
                          "VALUES ('p1', 'c1', 'Plan', 1700000000)"));
  // SQLite starts a file at user_version 0, so the old version has to be stamped explicitly.
  raw.exec(QStringLiteral("PRAGMA user_version = 1"));
}

// Builds ten of the fifteen tables, all but the calendar ones. By version 2 clients has its full
// set of columns, so each table can use its listed definition.
void makeVersion2(const RawDb &raw) {
  for (const char *table :
       {"clients", "questionnaire_templates", "questionnaire_fields", "client_questionnaires",
        "nutrition_plans", "training_plans", "plan_workouts", "workout_exercises",
        "client_progress", "chat_messages"})
    raw.exec(definitionOf(table));
  // 'accepted' and 'remote-1' differ from the column defaults, so an upgrade that wrongly added
  // these columns afresh could not go unseen.
  raw.exec(QStringLiteral("INSERT INTO clients (id, name, email, invite_status, supabase_id) "
                          "VALUES ('c1', 'Anna', 'a@x.pl', 'accepted', 'remote-1')"));
  // is_default is left out and becomes 1 through the column default. The upgrade test later
  // fetches this row as the default template.
  raw.exec(QStringLiteral("INSERT INTO questionnaire_templates (id, coach_id, name) "
                          "VALUES ('t1', 'default', 'Ankieta')"));
  raw.exec(QStringLiteral("PRAGMA user_version = 2"));
}

// Sorted, because it is compared with raw.tables() as a whole list. The order in which tables are
// created is checked separately, against kDefinitions itself.
const QStringList kAllTables = [] {
  QStringList names;
  for (const auto &[name, ddl] : kDefinitions)
    names << QString::fromLatin1(name);
  names.sort();
  return names;
}();

} // namespace

// Most tests follow one path: prepare a file with RawDb, open it as a CoachDatabase, make a store
// call to trigger the schema work, then inspect the file through a second RawDb. Each of these
// uses a StoreFile of its own, so no state passes between them. The last two tests use the default
// opener instead and share the documents folder inside m_home, which makes their order matter.
class TestSchema : public QObject {
  Q_OBJECT

  std::optional<IsolatedHome> m_home;

private slots:
  // Set up once, before the first test, and kept until the test object goes away. The documents
  // folder that QStandardPaths reports must lie inside this home.
  void initTestCase() { m_home.emplace(); }

  void tableDefinitions_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("definition");
    // One data row per table, so a wrong definition is reported under that table's name and does
    // not hide the others.
    for (const auto &[name, ddl] : kDefinitions)
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(ddl);
  }

  void tableDefinitions() {
    QFETCH(QString, table);
    QFETCH(QString, definition);
    StoreFile file;
    auto db = file.open();
    // The query is needed for its side effect: opening alone does nothing to the file, and the
    // first statement creates the schema.
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 0);
    RawDb raw(file.path());
    // The comparison is character by character, so a change in spacing, quoting or column order
    // fails too. The temporary from toUtf8() lives until the full expression ends, which keeps the
    // pointer valid while stored() reads it.
    QCOMPARE(raw.ddl(table), stored(definition.toUtf8().constData()));
  }

  void newFileHasVersion3AndFifteenEmptyTables() {
    StoreFile file;
    auto db = file.open();
    take(ClientStore(*db).getAllClients());
    RawDb raw(file.path());
    QCOMPARE(raw.version(), 3);
    QCOMPARE(raw.tables(), kAllTables);
    // Creating the schema must not add any rows. The default template, slot type and work week are
    // written by separate calls.
    for (const QString &table : kAllTables)
      QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(), 0);
    // Creation order is the listed order.
    const QStringList created = raw.column(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    // Rowids in sqlite_master grow as tables are added to a new file, so sorting by them gives the
    // order of creation.
    QStringList listed;
    for (const auto &[name, ddl] : kDefinitions)
      listed << QString::fromLatin1(name);
    QCOMPARE(created, listed);
  }

  // Checks three things after the upgrade from version 1: old rows keep their values, new columns
  // get their defaults, and the stored schema equals that of a new file. The last is possible
  // because SQLite's ADD COLUMN writes the column into the stored statement ahead of the PRIMARY
  // KEY clause.
  void version1IsUpgraded() {
    StoreFile file;
    {
      // The inner scope closes the raw connection before the file is opened as a CoachDatabase.
      RawDb raw(file.path());
      makeVersion1(raw);
    }
    auto db = file.open();
    const QList<Client> clients = take(ClientStore(*db).getAllClients());
    QCOMPARE(clients.size(), 2);
    // Rows that predate the columns get 'pending' from the default of the non-null invite_status.
    // The other two are nullable and read as nullopt.
    for (const Client &c : clients) {
      QCOMPARE(c.inviteStatus(), QStringLiteral("pending"));
      QCOMPARE(c.inviteCode(), std::nullopt);
      QCOMPARE(c.supabaseId(), std::nullopt);
    }
    RawDb raw(file.path());
    QCOMPARE(raw.version(), 3);
    QCOMPARE(raw.tables(), kAllTables);
    // Folds each row into one string, for example Anna:1:1700000000, so a single comparison covers
    // three columns. None of them may be NULL, since || with a NULL operand gives NULL.
    QCOMPARE(raw.column(QStringLiteral("SELECT name || ':' || is_active || ':' || joined_at "
                                       "FROM clients ORDER BY id")),
             (QStringList{"Anna:1:1700000000", "Bartek:0:1700000100"}));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT name FROM training_plans")).toString(),
             QStringLiteral("Plan"));
    // The added columns carry the same definitions as in a new file.
    QCOMPARE(raw.ddl(QStringLiteral("clients")), stored(kDefinitions[0].second));
  }

  void version2GainsOnlyTheCalendarTables() {
    StoreFile file;
    QStringList before;
    {
      RawDb raw(file.path());
      makeVersion2(raw);
      // Taken before the database is opened, to be compared with the same ten tables afterwards.
      // Sorting by name makes the two lists line up.
      before = raw.column(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
    }
    auto db = file.open();
    const std::optional<Client> client = take(ClientStore(*db).getClient(QStringLiteral("c1")));
    QVERIFY(client);
    // Would be 'pending' if the upgrade had treated this file like version 1 and created the
    // invitation columns again.
    QCOMPARE(client->inviteStatus(), QStringLiteral("accepted"));
    QCOMPARE(client->supabaseId(), std::optional<QString>(QStringLiteral("remote-1")));
    QCOMPARE(take(QuestionnaireStore(*db).getDefaultTemplate())->name(), QStringLiteral("Ankieta"));

    RawDb raw(file.path());
    QCOMPARE(raw.version(), 3);
    QCOMPARE(raw.tables(), kAllTables);
    // The ten tables of version 2 were created first and have the lowest rowids, so skipping ten
    // leaves the new ones in creation order. LIMIT -1 means no limit and is there because SQLite
    // allows OFFSET only after a LIMIT.
    const QStringList created = raw.column(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid LIMIT -1 OFFSET 10"));
    QCOMPARE(created,
             (QStringList{"gyms", "work_schedules", "slot_types", "bookings", "blocked_slots"}));
    // Filters on tbl_name, not name. The automatic indexes behind the text primary keys have names
    // of their own but carry their table's name in tbl_name, so those of the calendar tables are
    // left out too.
    const QStringList after = raw.column(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE tbl_name NOT IN ('gyms', 'work_schedules', "
        "'slot_types', 'bookings', 'blocked_slots') ORDER BY name"));
    QCOMPARE(after, before);
  }

  // Version 4 is one above the current version, 3 is the current one. Both must end at 3 with
  // their tables as they were.
  void otherVersionsKeepTheirSchema_data() {
    QTest::addColumn<int>("storedVersion");
    QTest::newRow("newer file is re-stamped") << 4;
    QTest::newRow("current file is left alone") << 3;
  }

  void otherVersionsKeepTheirSchema() {
    QFETCH(int, storedVersion);
    StoreFile file;
    QStringList before;
    {
      RawDb raw(file.path());
      // The file holds gyms alone, though a full schema has fifteen tables. If opening it ran the
      // creation or an upgrade step, extra entries would appear in sqlite_master.
      raw.exec(definitionOf("gyms"));
      raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Fit')"));
      raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(storedVersion));
      before = raw.column(QStringLiteral("SELECT sql FROM sqlite_master"));
    }
    auto db = file.open();
    // Reads from gyms because it is the one table present. The call also triggers the version
    // handling that is checked below.
    QCOMPARE(take(CalendarStore(*db).getGym(QStringLiteral("g1")))->name(), QStringLiteral("Fit"));
    RawDb raw(file.path());
    // For the newer file this means the stamp goes from 4 down to 3. For the current file it stays
    // as it was.
    QCOMPARE(raw.version(), 3);
    QCOMPARE(raw.column(QStringLiteral("SELECT sql FROM sqlite_master")), before);
  }

  // The upgrade has to be all or nothing. If the tables or columns added before the failure
  // stayed, the next attempt would stumble over them; if the version moved on, the missing parts
  // would never be added.
  void failingUpgradeKeepsTheOldVersion() {
    StoreFile file;
    {
      RawDb raw(file.path());
      makeVersion1(raw);
      // A column the upgrade is about to add already exists: its ALTER fails.
      raw.exec(QStringLiteral("ALTER TABLE clients ADD COLUMN \"supabase_id\" TEXT NULL"));
    }
    auto db = file.open();
    // The failure surfaces at the first store call, not at open(). The text is kept because a
    // different store must report exactly the same one.
    const QString first = failureOf(ClientStore(*db).getAllClients());
    QVERIFY2(first.contains(QStringLiteral("duplicate column name: supabase_id")),
             qPrintable(first));
    // Remembered for the run: later statements fail alike without a new attempt.
    QCOMPARE(failureOf(StatsStore(*db).getActiveClientsCount()), first);

    RawDb raw(file.path());
    QCOMPARE(raw.version(), 1);
    // Nothing of the attempted upgrade stays behind, so the next start can run it again.
    QVERIFY(!raw.tables().contains(QStringLiteral("questionnaire_templates")));
    QVERIFY(!raw.ddl(QStringLiteral("clients")).contains(QStringLiteral("invite_code")));
  }

  // Runs before the unusable-folder case below, which spoils the documents folder.
  void documentsFolderIsCreatedAndReused() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Guards the next line, which deletes the folder with all its contents: the test stops here if
    // the path is not inside the isolated home.
    QVERIFY(documents.startsWith(m_home->path()));
    // Starts without a documents folder, so the opener has to create both it and vantrel_coach.
    // removeRecursively() also returns true when there was nothing to remove.
    QVERIFY(QDir(documents).removeRecursively());
    const QString path = documents + QStringLiteral("/vantrel_coach/coach.db");
    {
      CoachDatabase db;              // the default opener
      QVERIFY(!QFile::exists(path)); // nothing happens before the first statement
      take(CalendarStore(db).insertGym(
          GymsCompanion{.id = QStringLiteral("g1"), .name = QStringLiteral("Fit")}));
    }
    QVERIFY(QFile::exists(path));
    // The first database is closed by now. Finding g1 through a second one proves that the
    // existing file was opened and not replaced.
    CoachDatabase again;
    QCOMPARE(take(CalendarStore(again).getGym(QStringLiteral("g1")))->name(),
             QStringLiteral("Fit"));
  }

  void unusableDocumentsFolderFailsEveryStatement() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = documents + QStringLiteral("/vantrel_coach");
    // The previous test leaves vantrel_coach behind with a database in it. It must go before a
    // plain file can take its name.
    QVERIFY(QDir(folder).removeRecursively());
    // Only the inner folder may be unusable. Without its parent the blocking file could not be
    // created.
    QVERIFY(QDir().mkpath(documents));
    QFile blocker(folder); // a file where the folder should be
    // Opening for writing is enough to create the file; its content does not matter.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    CoachDatabase db;
    const QString first = failureOf(ClientStore(db).getAllClients());
    QCOMPARE(first, QStringLiteral("Exception: Cannot create the folder ") + folder);
    QCOMPARE(failureOf(CalendarStore(db).insertGym(
                 GymsCompanion{.id = QStringLiteral("g"), .name = QStringLiteral("Fit")})),
             first);
    // A watched query has no single result to fail, so its error arrives through the stream. The
    // recorder collects it while qWaitFor() runs the event loop, for at most five seconds.
    Recorder<QList<Gym>> watcher;
    watcher.listen(CalendarStore(db).watchAllGyms());
    QVERIFY(QTest::qWaitFor([&] { return !watcher.errors.isEmpty(); }, 5000));
    // Exactly one error, with the same text as the reads and writes above.
    QCOMPARE(watcher.errors, QStringList{first});
    // Not retried, even once the folder could be made.
    QVERIFY(QFile::remove(folder));
    QCOMPARE(failureOf(ClientStore(db).getAllClients()), first);
  }
};

// Qt Test runs the slots in the order they are declared, which the two documents folder tests
// depend on.
QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
