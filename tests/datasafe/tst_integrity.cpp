// SQLite's check of the database file when it opens, and getting back to a
// sound file from the copies.

#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/client_store.h"
#include "database/damaged_database.h"
#include "database/damaged_file_recovery.h"
#include "database/rows.h"
#include "datasafe_fixture.h"

#include <QDir>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A closed database file with enough rows to span many pages.
void makeFile(const StoreFile &file, int bookings = 400) {
  // The handle is local and goes away on return, so callers can overwrite pages, copy the file or
  // hash it without an open store behind it.
  auto db = file.open();
  fillStore(*db, file.path(), 20, bookings);
}

// Returns an empty string when the file opens, "<timeout>" when no answer comes in time, and the
// error's text otherwise. `damage` is written only in the catch block, so an optional passed to
// two calls keeps what the first one put there.
QString failureOpening(const StoreFile &file, std::optional<DamagedDatabaseError> *damage) {
  auto db = file.open();
  // The query is here to get the file opened; its clients are not looked at. A failure of the
  // opening comes back through the same future.
  auto opened = ClientStore(*db).getAllClients();
  if (!waitFor(opened))
    return QStringLiteral("<timeout>");
  // waitForFinished rethrows an exception stored in the future. The catch-all takes errors of any
  // type and leaves it to damageOf to say whether this one means damage.
  try {
    opened.waitForFinished();
  } catch (...) {
    *damage = damageOf(std::current_exception());
    return errorText(std::current_exception());
  }
  return {};
}

} // namespace

// Each case works on a temporary database of its own. The usual pattern is to build a file, damage
// it, hash it, run one operation and compare: the hash shows whether the damaged bytes were left
// alone or moved whole, and failureOpening shows whether the result opens again.
class IntegrityTest : public QObject {
  Q_OBJECT

private slots:
  // In test mode QStandardPaths hands out separate locations, so nothing here reaches the user's
  // own data or settings.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void damagedPagesFailTheOpeningAndAreNotWritten_data() {
    QTest::addColumn<int>("page");
    // Page 1 of an SQLite file carries the file header and the root of the schema table, so damage
    // there is met before any table can be read. The other two rows leave that page whole, so only
    // a check of the further pages finds them.
    QTest::newRow("first page (header and schema)") << 1;
    QTest::newRow("a page of the tables") << 3;
    QTest::newRow("a page in the middle") << 12;
  }
  void damagedPagesFailTheOpeningAndAreNotWritten() {
    QFETCH(int, page);
    StoreFile file;
    makeFile(file);
    damagePage(file.path(), page);
    // Hashed after the damage, not before, so the last comparison shows what the opening itself
    // wrote.
    const QByteArray damaged = fileHash(file.path());

    std::optional<DamagedDatabaseError> damage;
    const QString failure = failureOpening(file, &damage);

    // The failure text is the message here, so a timeout or an error of another kind can be told
    // from the test log.
    QVERIFY2(damage.has_value(), qPrintable(failure));
    QCOMPARE(damage->path(), file.path());
    QVERIFY(!damage->problems().isEmpty());
    QVERIFY(failure.contains(file.path()));
    // Neither the schema upgrade nor the seeding touched it.
    QCOMPARE(fileHash(file.path()), damaged);
  }

  // Covers both ways a sound opening starts: a file that already has rows and a path this test has
  // not opened yet. Both calls share `damage`, and nothing resets it, so the one check at the end
  // holds for both.
  void soundFilesOpen() {
    StoreFile file;
    makeFile(file, 10);
    std::optional<DamagedDatabaseError> damage;
    QCOMPARE(failureOpening(file, &damage), QString());
    StoreFile fresh;
    QCOMPARE(failureOpening(fresh, &damage), QString());
    QVERIFY(!damage);
  }

  // Damage leads to offering recovery from copies, so an error that says nothing about the file's
  // contents has to stay outside damageOf.
  void otherOpeningFailuresAreNotDamage() {
    QTemporaryDir dir;
    // A folder where the file should be: SQLite cannot open it at all.
    QDir(dir.path()).mkpath(QStringLiteral("coach.db"));
    CoachDatabase db(CoachDatabase::openerForPath(dir.filePath(QStringLiteral("coach.db"))));
    auto opened = ClientStore(db).getAllClients();
    QVERIFY(waitFor(opened));
    try {
      opened.waitForFinished();
      // Reached only if no exception came. Without it, an opening that wrongly succeeded would
      // pass the case unnoticed.
      QFAIL("opening a folder must fail");
    } catch (...) {
      QVERIFY(!damageOf(std::current_exception()));
    }
  }

  // Three files are in play: the database and the copy of the 14th are both damaged, the copy of
  // the 13th is whole. The search must pass over the newest copy and settle on the older one.
  void newestSoundCopyReplacesTheDamagedFile() {
    StoreFile file;
    QString sound;
    {
      auto db = file.open();
      fillStore(*db, file.path(), 5, 300);
      sound = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 13)));
      // A change between the two copies gives them different rows, so the comparison with
      // `soundRows` also tells which copy was restored.
      take(ClientStore(*db).archiveClient(QStringLiteral("c0")));
      const QString newest = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
      damagePage(newest, 5); // the newest copy is damaged too
    }
    const QStringList soundRows = dumpDatabase(sound);
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());
    // The moment is passed in and not read from the clock, so the name of the file set aside is
    // known beforehand: 2026-12-15 at 09:15:00 gives "2026-12-15-091500".
    const QDateTime now(QDate(2026, 12, 15), QTime(9, 15, 0));

    const std::optional<RecoveryResult> recovered = restoreNewestSoundBackup(file.path(), now);

    QVERIFY(recovered);
    const RecoveryResult result = *recovered;
    QCOMPARE(result.restoredFrom, sound);
    // The date of the copy that was used, neither that of the newer damaged one nor the moment of
    // the restore.
    QCOMPARE(result.takenAt.date(), QDate(2026, 12, 13));
    QCOMPARE(QFileInfo(result.keptAt).fileName(),
             QStringLiteral("coach-uszkodzony-2026-12-15-091500.db"));
    // The damaged file stays in the database's own folder and with its bytes unchanged, so it can
    // still be examined after the restore.
    QCOMPARE(QFileInfo(result.keptAt).absolutePath(), file.dir.path());
    QCOMPARE(fileHash(result.keptAt), damaged);
    QCOMPARE(dumpDatabase(file.path()), soundRows);
    std::optional<DamagedDatabaseError> damage;
    QCOMPARE(failureOpening(file, &damage), QString());
    // The damaged file is not taken for a copy.
    QCOMPARE(BackupFolder(file.path()).entries().size(), 2);
  }

  void withoutASoundCopyNothingMoves() {
    StoreFile file;
    makeFile(file, 300);
    // The temporary handle lives until the end of this statement. `take` has the finished copy by
    // then, and the database is closed before its pages are damaged.
    const QString copy = take(BackupStore(*file.open()).writeDailyBackup(QDate(2026, 12, 14)));
    damagePage(copy, 6);
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());

    // An empty result, not an exception, is the answer when no copy is sound.
    QVERIFY(!restoreNewestSoundBackup(file.path(), QDateTime::currentDateTime()));

    QCOMPARE(fileHash(file.path()), damaged);
    // entryList with QDir::Files leaves folders out, so the backups folder does not count. A
    // damaged file set aside or a half-made replacement would show up here.
    QCOMPARE(QDir(file.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("coach.db")});
  }

  void aCopyKeptElsewhereReplacesTheDamagedFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("takenAt"); // invalid: the file's own time
    // The time is read from the name: "081500" is 08:15:00. A name with a date alone, as in the
    // next row, counts as midnight of that day.
    QTest::newRow("a copy's name: its date")
        << "coach-2026-11-30-081500.db" << QDateTime(QDate(2026, 11, 30), QTime(8, 15));
    QTest::newRow("an old daily copy")
        << "coach-2026-11-29.db" << QDateTime(QDate(2026, 11, 29), QTime(0, 0));
    QTest::newRow("any other name: when it was written") << "moja kopia.db" << QDateTime();
  }
  void aCopyKeptElsewhereReplacesTheDamagedFile() {
    QFETCH(QString, name);
    QFETCH(QDateTime, takenAt);
    StoreFile file;
    makeFile(file, 300);
    QTemporaryDir stick;
    const QString copy = stick.filePath(name);
    QVERIFY(QFile::copy(file.path(), copy));
    // Readable by all where it was kept, as files on a stick often are.
    QCOMPARE(::chmod(QFile::encodeName(copy).constData(), 0644), 0);
    // The rows expected later are read from the copy before the restore, and after the original
    // was still whole when it was copied.
    const QStringList soundRows = dumpDatabase(copy);
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());

    const RecoveryResult result =
        restoreChosenCopy(file.path(), copy, QDateTime(QDate(2026, 12, 15), QTime(9, 15, 0)));

    QCOMPARE(result.restoredFrom, copy);
    // Rows with an invalid `takenAt` expect the copy's modification time, since a name such as
    // "moja kopia.db" holds no date.
    QCOMPARE(result.takenAt, takenAt.isValid() ? takenAt : QFileInfo(copy).lastModified());
    QCOMPARE(QFileInfo(result.keptAt).fileName(),
             QStringLiteral("coach-uszkodzony-2026-12-15-091500.db"));
    QCOMPARE(fileHash(result.keptAt), damaged);
    QCOMPARE(dumpDatabase(file.path()), soundRows);
    // The copy was 0644, so the restored file cannot have taken over its mode.
    QCOMPARE(modeOf(file.path()), 0600);
    QVERIFY(QFileInfo::exists(copy)); // the coach's own copy stays where it was
    std::optional<DamagedDatabaseError> damage;
    QCOMPARE(failureOpening(file, &damage), QString());
  }

  void aCopyKeptElsewhereComesBackWithoutObjectsOfItsOwn() {
    StoreFile file;
    makeFile(file, 20);
    QTemporaryDir stick;
    const QString copy = stick.filePath(QStringLiteral("kopia.db"));
    QVERIFY(QFile::copy(file.path(), copy));
    // Dumped before the trigger and the view are added: the restore must bring back these rows and
    // nothing of what is crafted next.
    const QStringList rows = dumpDatabase(copy);
    {
      // The scope closes this connection, so both statements are in the file before the restore
      // reads it.
      RawDb crafted(copy);
      crafted.exec(QStringLiteral("CREATE TRIGGER wipe AFTER UPDATE ON bookings BEGIN DELETE FROM "
                                  "clients; END"));
      crafted.exec(QStringLiteral("CREATE VIEW everyone AS SELECT * FROM clients"));
    }
    damagePage(file.path(), 6);

    const RecoveryResult result =
        restoreChosenCopy(file.path(), copy, QDateTime(QDate(2026, 12, 15), QTime(9, 15, 0)));

    QCOMPARE(result.leftOut.triggers, 1);
    QCOMPARE(result.leftOut.views, 1);
    // Compared with the schema of a newly made database, which catches any extra object and not
    // just the two added above.
    QCOMPARE(schemaOf(file.path()), freshSchema());
    QCOMPARE(dumpDatabase(file.path()), rows);
  }

  // Each row pairs a way of spoiling the copy with a fragment of the message expected for it, so a
  // refusal for the wrong reason fails too. Text that is no database at all is reported like a
  // damaged copy.
  void aRefusedCopyKeptElsewhereChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged") << "damaged"
                             << "uszkodzona";
    QTest::newRow("newer schema") << "newer"
                                  << "nowszej wersji";
    QTest::newRow("no clients table") << "foreign"
                                      << "nie jest kopią bazy danych";
    QTest::newRow("not a database") << "text"
                                    << "uszkodzona";
    QTest::newRow("missing") << "missing"
                             << "Nie znaleziono pliku";
    QTest::newRow("the damaged file itself") << "itself"
                                             << "uszkodzony plik bazy";
  }
  void aRefusedCopyKeptElsewhereChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    StoreFile file;
    makeFile(file, 300);
    QTemporaryDir stick;
    QString copy = stick.filePath(QStringLiteral("kopia.db"));
    // There is no branch for "missing": `copy` then names a file that nobody creates. The copy for
    // the first two kinds is made while the database is still whole, so its only fault is the one
    // added here.
    if (kind == QLatin1String("damaged") || kind == QLatin1String("newer")) {
      QVERIFY(QFile::copy(file.path(), copy));
      if (kind == QLatin1String("damaged"))
        damagePage(copy, 6);
      else
        RawDb(copy).exec(QStringLiteral("PRAGMA user_version = 9"));
    } else if (kind == QLatin1String("foreign")) {
      RawDb(copy).exec(QStringLiteral("CREATE TABLE notes (id TEXT)"));
      // Stamped with the program's current version, so the version cannot be the reason for
      // refusing it; the absent clients table has to be.
      RawDb(copy).exec(QStringLiteral("PRAGMA user_version = 3"));
    } else if (kind == QLatin1String("text")) {
      QFile text(copy);
      QVERIFY(text.open(QIODevice::WriteOnly));
      // 17 bytes 500 times make 8500, so the file is far longer than SQLite's 100-byte header and
      // is not refused merely for being short.
      text.write(QByteArray("to nie jest baza\n").repeated(500));
    } else if (kind == QLatin1String("itself")) {
      copy = file.path();
    }
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());

    // Stays empty if nothing is thrown, and then the check for the message fails, as no expected
    // fragment is empty.
    QString failure;
    try {
      restoreChosenCopy(file.path(), copy, QDateTime::currentDateTime());
    } catch (const Error &e) {
      failure = e.text();
    }

    QVERIFY2(failure.contains(message), qPrintable(failure));
    QCOMPARE(fileHash(file.path()), damaged);
    QCOMPARE(QDir(file.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("coach.db")});
  }

  void startingEmptyKeepsTheDamagedFileAside() {
    StoreFile file;
    makeFile(file, 300);
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());
    // A journal left by the last run belongs to the damaged file.
    {
      // SQLite finds a rollback journal by the database's name. If this one stayed behind, it
      // would lie beside the next file made under that name.
      QFile journal(file.path() + QStringLiteral("-journal"));
      QVERIFY(journal.open(QIODevice::WriteOnly));
      journal.write("journal bytes");
    }

    const RecoveryResult result =
        setDamagedFileAside(file.path(), QDateTime(QDate(2026, 12, 15), QTime(9, 15, 0)));

    // An empty path tells the caller that no copy was used.
    QCOMPARE(result.restoredFrom, QString());
    QCOMPARE(QFileInfo(result.keptAt).fileName(),
             QStringLiteral("coach-uszkodzony-2026-12-15-091500.db"));
    QCOMPARE(fileHash(result.keptAt), damaged);
    // The journal follows its database under the matching name, "…-091500.db-journal", so the pair
    // stays together.
    QVERIFY(QFileInfo::exists(result.keptAt + QStringLiteral("-journal")));
    QVERIFY(!QFileInfo::exists(file.path()));
    QVERIFY(!QFileInfo::exists(file.path() + QStringLiteral("-journal")));
    // The next opening makes a new, sound file.
    auto db = file.open();
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 0);
    QCOMPARE(RawDb(file.path()).version(), 3);
    // A second time the same second gets its own name.
    db.reset();
    // The handle has to be released first: the file is about to be overwritten and moved. The same
    // moment is then passed again, so "…-091500.db" is already taken and the new file gets "-2"
    // before its extension.
    damagePage(file.path(), 1);
    const RecoveryResult again =
        setDamagedFileAside(file.path(), QDateTime(QDate(2026, 12, 15), QTime(9, 15, 0)));
    QCOMPARE(QFileInfo(again.keptAt).fileName(),
             QStringLiteral("coach-uszkodzony-2026-12-15-091500-2.db"));
    // The first damaged file still has its bytes, so the second was not written over it.
    QCOMPARE(fileHash(result.keptAt), damaged);
  }
};

// Runs the cases under a QCoreApplication: futures and the event loop work, and no display is
// needed.
QTEST_GUILESS_MAIN(IntegrityTest)
#include "tst_integrity.moc"
