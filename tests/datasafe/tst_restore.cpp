// Putting a copy back in place of the database file.

#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "datasafe_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <numeric>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Reports failure by throwing, as QVERIFY's bare return does not fit a function with a result. The
// file is closed on return, so the bytes are on disk for the caller.
QString writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw std::runtime_error("cannot write fixture");
  file.write(bytes);
  return path;
}

// Sorted, so comparisons do not depend on the order in which the query gives the clients.
QStringList clientNames(CoachDatabase &db) {
  QStringList names;
  for (const Client &c : take(ClientStore(db).getAllClients()))
    names << c.name();
  names.sort();
  return names;
}

} // namespace

// Unlike the recovery of a damaged file, a restore here runs on an open store. The cases therefore
// check three things together: the file on disk, the folder of copies, and whether the same
// database object goes on working. Expected states are dumped or hashed before the restore.
class RestoreTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Follows one restore through all its visible effects: rows back, watchers told, the replaced
  // state saved, nothing left over, and the store still able to write.
  void roundTripBringsTheRowsBack() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 3, 5);
    const QString copy = take(BackupStore(*db).writeBackupNow());
    // Nothing is written between the copy and this dump, so it stands for the copy's contents as
    // well.
    const QStringList before = dumpDatabase(file.path());
    Recorder<QList<Booking>> bookings;
    bookings.listen(
        CalendarStore(*db).watchBookingsInRange(localTime(2000, 1, 1), localTime(2100, 1, 1)));
    // Waits for the first result before anything changes, so the watch is running when the file is
    // replaced. The range from 2000 to 2100 is wide enough to hold all five bookings.
    QVERIFY(bookings.waitForValues(1));
    QCOMPARE(bookings.values.last().size(), 5);
    // Changes after the copy: a client renamed, one deleted, a booking gone.
    {
      // A connection of its own, closed by the scope so that it does not hold the file during the
      // restore. The edits cover a changed row, a removed parent row and a removed booking.
      RawDb raw(file.path());
      raw.exec(QStringLiteral("UPDATE clients SET name = 'Zmieniony' WHERE id = 'c0'"));
      raw.exec(QStringLiteral("DELETE FROM clients WHERE id = 'c2'"));
      raw.exec(QStringLiteral("DELETE FROM bookings WHERE id = 'b4'"));
    }
    // The state just before the restore; the safety copy must hold exactly this.
    const QStringList changed = dumpDatabase(file.path());
    // Has to exist before the restore, as a spy records only signals sent after it was made.
    QSignalSpy replaced(db.get(), &CoachDatabase::fileReplaced);

    const QString savedCurrent = take(BackupStore(*db).restoreBackup(copy)).savedCurrent;

    QCOMPARE(replaced.size(), 1);
    QCOMPARE(dumpDatabase(file.path()), before);
    QCOMPARE(clientNames(*db),
             (QStringList{QStringLiteral("Łucja Żółć 0"), QStringLiteral("Łucja Żółć 1"),
                          QStringLiteral("Łucja Żółć 2")}));
    // Watched queries see the restored rows without anyone asking.
    QVERIFY(QTest::qWaitFor([&] { return bookings.values.last().size() == 5; }, 5000));
    // The replaced file was copied first, with the changes it held.
    QCOMPARE(QFileInfo(savedCurrent).absolutePath(), QFileInfo(copy).absolutePath());
    // Same folder, different file: saving the current state must not overwrite the copy being
    // restored.
    QVERIFY(savedCurrent != copy);
    QCOMPARE(dumpDatabase(savedCurrent), changed);
    // Named as taken before a restore, so the list tells it apart.
    QVERIFY2(
        QFileInfo(savedCurrent).fileName().startsWith(QStringLiteral("coach-przed-przywroceniem-")),
        qPrintable(savedCurrent));
    const QList<BackupInfo> listed = take(BackupStore(*db).listBackups());
    // Looked up by path because the listing also holds the copy made at the start.
    const auto saved = std::find_if(listed.begin(), listed.end(), [&](const BackupInfo &info) {
      return info.entry.path == savedCurrent;
    });
    // Checked before `saved` is dereferenced; QVERIFY leaves the function when the entry is not
    // there.
    QVERIFY(saved != listed.end());
    QCOMPARE(saved->entry.kind, BackupKind::BeforeRestore);
    QVERIFY(saved->readable);
    // Nothing is left beside the database.
    QCOMPARE(QDir(file.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("coach.db")});
    // And the store keeps writing to the restored file.
    QCOMPARE(take(ClientStore(*db).archiveClient(QStringLiteral("c1"))), 1);
  }

  // The kinds fall into groups: a version too new, an unreadable file, a foreign structure, and a
  // database that looks right but whose rows do not fit the program's tables. Only the last group
  // names the table concerned.
  void refusedCopiesChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer schema") << "newer"
                                  << "nowszej wersji programu";
    QTest::newRow("damaged pages") << "damaged"
                                   << "uszkodzona";
    QTest::newRow("not a database") << "text"
                                    << "uszkodzona";
    QTest::newRow("another program's database") << "foreign"
                                                << "nie jest kopią bazy danych";
    // A missing file is reported as a damaged copy here, whereas restoreChosenCopy has a message
    // of its own for it.
    QTest::newRow("missing file") << "missing"
                                  << "uszkodzona";
    QTest::newRow("a virtual table named like the program's") << "virtual"
                                                              << "nie jest kopią bazy danych";
    QTest::newRow("rows the program's keys refuse") << "duplicate ids"
                                                    << "Dane tabeli clients w tej kopii nie pasują";
    QTest::newRow("a required column missing") << "no name column"
                                               << "Dane tabeli clients w tej kopii nie pasują";
  }
  void refusedCopiesChangeNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 3, 5);
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QString copy = QDir(folder).filePath(QStringLiteral("coach-2026-12-01.db"));
    // A second database supplies the copies that start out valid, so they are made by the program
    // itself and then spoiled in one respect. They stay in that database's own folder of copies.
    StoreFile source;
    if (kind == QLatin1String("newer") || kind == QLatin1String("damaged")) {
      auto other = source.open();
      fillStore(*other, source.path(), 3, 300); // enough pages to damage one in the middle
      copy = take(BackupStore(*other).writeDailyBackup(QDate(2026, 12, 1)));
      if (kind == QLatin1String("newer")) {
        // One above 3, the version this program writes: the smallest number that has to be
        // refused.
        RawDb(copy).exec(QStringLiteral("PRAGMA user_version = 4"));
      } else {
        damagePage(copy, 4);
      }
    } else if (kind == QLatin1String("text")) {
      QDir().mkpath(folder);
      // 32 bytes 200 times give 6400: plain text under a copy's proper name, so the name alone
      // must not be believed.
      writeFile(copy, QByteArray("Imię;Nazwisko\nto nie jest baza\n").repeated(200));
    } else if (kind == QLatin1String("foreign")) {
      QDir().mkpath(folder);
      // No version is set, so it stays at SQLite's default of 0 and the file has neither the
      // version nor the tables of the program.
      RawDb(copy).exec(QStringLiteral("CREATE TABLE notes (id TEXT)"));
    } else if (kind != QLatin1String("missing")) {
      // Crafted by hand, stamped as this version.
      QDir().mkpath(folder);
      RawDb crafted(copy);
      if (kind == QLatin1String("virtual")) {
        // The name and columns look familiar, but this is a virtual table run by the fts5 module
        // and not an ordinary one, so it is turned away like a foreign database.
        crafted.exec(QStringLiteral("CREATE VIRTUAL TABLE clients USING fts5(id, name, email)"));
      } else if (kind == QLatin1String("duplicate ids")) {
        // No primary key here, so SQLite accepts 'c1' twice. The clash appears only when the rows
        // are put into the program's own table, where id is the key.
        crafted.exec(QStringLiteral("CREATE TABLE clients (id TEXT, name TEXT, email TEXT)"));
        crafted.exec(QStringLiteral("INSERT INTO clients VALUES ('c1', 'A', ''), ('c1', 'B', '')"));
      } else {
        // Without a name column there is nothing to fill a column that the program's table
        // requires.
        crafted.exec(QStringLiteral("CREATE TABLE clients (id TEXT, email TEXT)"));
        crafted.exec(QStringLiteral("INSERT INTO clients VALUES ('c1', '')"));
      }
      // The current version, so the check of the version lets the file through and the refusal has
      // to come from its contents.
      crafted.exec(QStringLiteral("PRAGMA user_version = 3"));
    }
    const QByteArray current = fileHash(file.path());
    // For some kinds nothing in this test creates the folder; entryList then gives an empty list,
    // and the comparison at the end still holds.
    const QStringList backupsBefore = QDir(folder).entryList(QDir::Files);
    QSignalSpy replaced(db.get(), &CoachDatabase::fileReplaced);

    const QString failure = failureOf(BackupStore(*db).restoreBackup(copy));

    QVERIFY2(failure.contains(message), qPrintable(failure));
    // The message promises that nothing was changed. The checks after it hold the program to that:
    // no signal, the same bytes, no new copy and no staged file.
    QVERIFY(failure.contains(QStringLiteral("Nic nie zostało zmienione")));
    QCOMPARE(replaced.size(), 0);
    QCOMPARE(fileHash(file.path()), current);
    // Not even a copy of the current file: the copy was refused before.
    QCOMPARE(QDir(folder).entryList(QDir::Files), backupsBefore);
    // Nor a file made from it beside the database.
    QCOMPARE(QDir(file.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("coach.db")});
    // The store must still answer after the refusal, so the database was not left closed.
    QVERIFY(take(ClientStore(*db).getAllClients()).size() >= 3);
  }

  // Objects a copy may carry besides rows; none of them reaches the file.
  void aCopyComesBackWithTheProgramsSchemaOnly_data() {
    QTest::addColumn<QStringList>("crafting");
    // Counts in a fixed order, which the comparison below has to build in the same way. They count
    // objects and not statements: the table of its own takes two statements, a CREATE and an
    // INSERT, and counts once.
    QTest::addColumn<QList<int>>("leftOut"); // triggers, views, indexes, tables, columns
    QTest::newRow("a trigger on bookings")
        << QStringList{"CREATE TRIGGER takeover AFTER UPDATE ON bookings BEGIN DELETE FROM "
                       "clients; UPDATE bookings SET coach_note = 'przejęte' WHERE id <> "
                       "NEW.id; END"}
        << QList<int>{1, 0, 0, 0, 0};
    QTest::newRow("a view")
        << QStringList{"CREATE VIEW everyone AS SELECT name, email FROM clients"}
        << QList<int>{0, 1, 0, 0, 0};
    QTest::newRow("a table of its own") << QStringList{"CREATE TABLE stash (id TEXT, payload TEXT)",
                                                       "INSERT INTO stash VALUES ('1', 'x')"}
                                        << QList<int>{0, 0, 0, 1, 0};
    // A column is left out on its own: its table and the rows in it are still restored, only
    // without the extra values.
    QTest::newRow("a column of its own")
        << QStringList{"ALTER TABLE clients ADD COLUMN shadow TEXT DEFAULT 'x'"}
        << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("an index") << QStringList{"CREATE INDEX by_email ON clients (email)"}
                              << QList<int>{0, 0, 1, 0, 0};
    // Two triggers and one of each other kind, six objects in all, so a restore that stops after
    // the first object of a kind is noticed.
    QTest::newRow("all at once")
        << QStringList{"CREATE TRIGGER t1 AFTER INSERT ON clients BEGIN DELETE FROM bookings; END",
                       "CREATE TRIGGER t2 BEFORE DELETE ON gyms BEGIN SELECT 1; END",
                       "CREATE VIEW v AS SELECT * FROM bookings",
                       "CREATE INDEX i ON bookings (status)",
                       "ALTER TABLE bookings ADD COLUMN extra INTEGER",
                       "CREATE TABLE more (x)"}
        << QList<int>{2, 1, 1, 1, 1};
  }
  void aCopyComesBackWithTheProgramsSchemaOnly() {
    QFETCH(QStringList, crafting);
    QFETCH(QList<int>, leftOut);
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 5, 5);
    const QString copy = take(BackupStore(*db).writeBackupNow());
    // Taken before the crafting. The restored file must dump the same, so neither the stash table
    // nor the shadow column may add anything to it.
    const QStringList rows = dumpDatabase(copy);
    {
      // The scope closes the connection, so every statement is in the file before it is restored.
      RawDb crafted(copy);
      for (const QString &statement : crafting)
        crafted.exec(statement);
    }

    const RestoredBackup restored = take(BackupStore(*db).restoreBackup(copy));

    const QStringList fresh = freshSchema();
    QCOMPARE(schemaOf(file.path()), fresh);
    QCOMPARE(dumpDatabase(file.path()), rows);
    const LeftOut &out = restored.leftOut;
    QCOMPARE((QList<int>{out.triggers, out.views, out.indexes, out.tables, out.columns}), leftOut);
    // One name for each object left out: the last row expects 2+1+1+1+1 = 6.
    QCOMPARE(out.names.size(), std::accumulate(leftOut.begin(), leftOut.end(), 0));
    // Accepting a booking touches nothing else, and later copies carry
    // nothing of the crafted file either.
    QCOMPARE(take(CalendarStore(*db).acceptBooking(QStringLiteral("b0"))), 1);
    // Had the trigger "takeover" come along, accepting b0 would have fired it and emptied this
    // table: 0 clients and not 5.
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 5);
    // The same trigger would have written a note into the four bookings other than b0, so the
    // count must be 0.
    QCOMPARE(RawDb(file.path())
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM bookings WHERE "
                                        "coach_note IS NOT NULL")),
             QVariant(0));
    // A copy made now starts from the restored file, so objects that had slipped in would be
    // passed on from copy to copy.
    QCOMPARE(schemaOf(take(BackupStore(*db).writeBackupNow())), fresh);
  }

  void olderSchemaCopyIsBroughtUpToDate() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("coach-2025-01-01.db"));
    {
      // Built by hand as a version 1 file: a clients table without invite_status and no bookings
      // table at all.
      RawDb old(copy);
      old.exec(QStringLiteral("CREATE TABLE \"clients\" (\"id\" TEXT NOT NULL, \"name\" TEXT NOT "
                              "NULL, \"email\" TEXT NOT NULL, \"phone\" TEXT NULL, \"joined_at\" "
                              "INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) "
                              "AS INTEGER)), \"avatar_url\" TEXT NULL, \"is_active\" INTEGER NOT "
                              "NULL DEFAULT 1 CHECK (\"is_active\" IN (0, 1)), \"notes\" TEXT "
                              "NULL, PRIMARY KEY (\"id\"));"));
      // Only the three columns without a default are given, so the others come from the old
      // table's own defaults or stay NULL.
      old.exec(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('old', 'Stary', '')"));
      old.exec(QStringLiteral("PRAGMA user_version = 1"));
    }

    take(BackupStore(*db).restoreBackup(copy));

    // One client: the rows the store held before are replaced, not merged with those of the copy.
    QCOMPARE(clientNames(*db), QStringList{QStringLiteral("Stary")});
    QCOMPARE(RawDb(file.path()).version(), 3);
    // The old table has no such column, so "pending" can only be the value the current schema
    // gives to rows without one.
    QCOMPARE(RawDb(file.path()).scalar(QStringLiteral("SELECT invite_status FROM clients")),
             QVariant(QStringLiteral("pending")));
    // Brought up as a new file of this version is, not by upgrade steps.
    QCOMPARE(schemaOf(file.path()), freshSchema());
    // The copy had no bookings table, yet the query works and finds none. The table was made anew,
    // and the store's earlier bookings are gone.
    QCOMPARE(take(CalendarStore(*db).getPendingBookingsCount()), 0);
  }

  // A copy restored by an earlier version left its trigger and view in the
  // database file itself: they go when the file opens, and the coach is told.
  void codeInTheDatabaseFileItselfGoesWhenItOpens() {
    StoreFile file;
    {
      // Closed before the next block adds the objects, so the opening after it is the first to
      // meet them.
      auto db = file.open();
      fillStore(*db, file.path(), 5, 5);
    }
    {
      RawDb raw(file.path());
      // The trigger's name is a "quoted" one, with spaces and quotation marks in it. Removing it
      // takes a statement that doubles the marks again; a name pasted in plainly would break the
      // SQL.
      raw.exec(QStringLiteral("CREATE TRIGGER \"a \"\"quoted\"\" one\" AFTER UPDATE ON bookings "
                              "BEGIN DELETE FROM clients; END"));
      raw.exec(QStringLiteral("CREATE VIEW everyone AS SELECT * FROM clients"));
    }

    auto db = file.open();
    // The very first use of the reopened store is the update that this trigger waits for. The
    // trigger has to be gone before any query runs, not merely some time after the opening.
    QCOMPARE(take(CalendarStore(*db).acceptBooking(QStringLiteral("b0"))), 1);

    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 5);
    QCOMPARE(schemaOf(file.path()), freshSchema());
    // The whole text is compared, so the counts must be right: one trigger and one view.
    QCOMPARE(take(db->takeStartNotices()),
             QStringList{QStringLiteral(
                 "Z pliku bazy danych usunięto 1 wyzwalacz i 1 widok, których ten program nie "
                 "tworzy; mogły przyjść z kopii przywróconej wcześniejszą wersją programu.")});
    QCOMPARE(schemaOf(take(BackupStore(*db).writeBackupNow())), freshSchema());
  }

  void failedCopyOfTheCurrentFileStopsTheRestore() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString copy = take(BackupStore(*db).writeBackupNow());
    // Makes the database differ from the copy, so a restore that went ahead in spite of the error
    // would show in the bytes and in the bookings.
    RawDb(file.path()).exec(QStringLiteral("DELETE FROM bookings"));
    const QByteArray current = fileHash(file.path());
    // The restore must save the current file in this folder first, and here it cannot. The folder
    // stays locked for as long as this object lives.
    ReadOnlyFolder locked(file.dir.filePath(QStringLiteral("backups")));
    // Some accounts, root for one, write in spite of folder permissions. The saving would then
    // succeed and the case would prove nothing, so it is skipped.
    if (!locked.effective())
      QSKIP("this machine cannot make a folder read-only");

    const QString failure = failureOf(BackupStore(*db).restoreBackup(copy));

    // Any text will do, as the wording depends on the system's error. What matters is that the
    // restore reports a failure and does not go on without a saved copy.
    QVERIFY(!failure.isEmpty());
    QCOMPARE(fileHash(file.path()), current);
    // Still none pending: the bookings in the copy did not come back, and the store answers as
    // before.
    QCOMPARE(take(CalendarStore(*db).getPendingBookingsCount()), 0);
  }
};

// A QCoreApplication provides the event loop that the watched queries and the waiting for them
// rely on.
QTEST_GUILESS_MAIN(RestoreTest)
#include "tst_restore.moc"
