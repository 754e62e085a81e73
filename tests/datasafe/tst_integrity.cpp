// SQLite's check of the database file when it opens, and getting back to a
// sound file from the copies.

#include "database/backup_folder.h"
#include "database/damaged_database.h"
#include "database/damaged_file_recovery.h"
#include "datasafe_fixture.h"

#include <QDir>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A closed database file with enough rows to span many pages.
void makeFile(const StoreFile &file, int bookings = 400) {
  // The store closes when db goes out of scope at the end, so callers can damage or hash a file
  // nobody holds open.
  auto db = file.open();
  fillStore(*db, file.path(), 20, bookings);
}

// Returns an empty text if the file opens, "<timeout>" if no answer comes, and otherwise the
// error's text. The damage is set only in the last case, and stays empty there if the error is of
// another kind.
QString failureOpening(const StoreFile &file, std::optional<DamagedDatabaseError> *damage) {
  auto db = file.open();
  // An opening failure arrives through the future of a query, so a plain read is enough to bring
  // it out.
  auto opened = db->getAllClients();
  if (!waitFor(opened))
    return QStringLiteral("<timeout>");
  try {
    // Rethrows the exception stored in the future.
    opened.waitForFinished();
  } catch (...) {
    *damage = damageOf(std::current_exception());
    return errorText(std::current_exception());
  }
  return {};
}

} // namespace

// Damages pages of closed files and checks two things: that opening reports the damage without
// writing to the file, and that restoreNewestSoundBackup swaps in a sound copy or leaves
// everything as it was. File hashes show that bytes did not change, dumps show that the rows are
// the expected ones.
class IntegrityTest : public QObject {
  Q_OBJECT

private slots:
  // Keeps the standard locations away from the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void damagedPagesFailTheOpeningAndAreNotWritten_data() {
    QTest::addColumn<int>("page");
    // Pages count from 1, so this one holds the file header.
    QTest::newRow("first page (header and schema)") << 1;
    QTest::newRow("a page of the tables") << 3;
    QTest::newRow("a page in the middle") << 12;
  }
  void damagedPagesFailTheOpeningAndAreNotWritten() {
    QFETCH(int, page);
    StoreFile file;
    makeFile(file);
    damagePage(file.path(), page);
    const QByteArray damaged = fileHash(file.path());

    std::optional<DamagedDatabaseError> damage;
    const QString failure = failureOpening(file, &damage);

    QVERIFY2(damage.has_value(), qPrintable(failure));
    QCOMPARE(damage->path(), file.path());
    QVERIFY(!damage->problems().isEmpty());
    QVERIFY(failure.contains(file.path()));
    // Neither the schema upgrade nor the seeding touched it.
    QCOMPARE(fileHash(file.path()), damaged);
  }

  void soundFilesOpen() {
    StoreFile file;
    makeFile(file, 10);
    std::optional<DamagedDatabaseError> damage;
    QCOMPARE(failureOpening(file, &damage), QString());
    StoreFile fresh;
    QCOMPARE(failureOpening(fresh, &damage), QString());
    // Neither opening may have set it, as both calls share the variable.
    QVERIFY(!damage);
  }

  void otherOpeningFailuresAreNotDamage() {
    QTemporaryDir dir;
    // A folder where the file should be: SQLite cannot open it at all.
    QDir(dir.path()).mkpath(QStringLiteral("coach.db"));
    CoachDatabase db(CoachDatabase::openerForPath(dir.filePath(QStringLiteral("coach.db"))));
    auto opened = db.getAllClients();
    QVERIFY(waitFor(opened));
    try {
      opened.waitForFinished();
      QFAIL("opening a folder must fail");
    } catch (...) {
      // The failure must still be reported, but not as damage, which would offer a restore for a
      // file that is not broken.
      QVERIFY(!damageOf(std::current_exception()));
    }
  }

  void newestSoundCopyReplacesTheDamagedFile() {
    StoreFile file;
    QString sound;
    {
      auto db = file.open();
      fillStore(*db, file.path(), 5, 300);
      sound = take(db->writeDailyBackup(QDate(2026, 12, 13)));
      // Makes the two copies differ, so the restored rows show which of them was used.
      take(db->archiveClient(QStringLiteral("c0")));
      const QString newest = take(db->writeDailyBackup(QDate(2026, 12, 14)));
      damagePage(newest, 5); // the newest copy is damaged too
    }
    const QStringList soundRows = dumpDatabase(sound);
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());
    // A fixed time makes the kept file's name predictable: 09:15:00 on 15 December 2026 becomes
    // 2026-12-15-091500.
    const QDateTime now(QDate(2026, 12, 15), QTime(9, 15, 0));

    const RecoveryResult result = restoreNewestSoundBackup(file.path(), now);

    QCOMPARE(result.restoredFrom, sound);
    QCOMPARE(QFileInfo(result.keptAt).fileName(),
             QStringLiteral("coach-uszkodzony-2026-12-15-091500.db"));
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
    damagePage(file.path(), 6);
    const QByteArray damaged = fileHash(file.path());

    // Stays empty if nothing is thrown, and then the check of the message below fails.
    QString failure;
    try {
      restoreNewestSoundBackup(file.path(), QDateTime::currentDateTime());
    } catch (const Error &e) {
      failure = e.text();
    }

    QVERIFY(failure.contains(QStringLiteral("Nie znaleziono kopii")));
    QCOMPARE(fileHash(file.path()), damaged);
    // The database is the only file left, so no kept or half-made file was put beside it either.
    QCOMPARE(QDir(file.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("coach.db")});
  }
};

QTEST_GUILESS_MAIN(IntegrityTest)
#include "tst_integrity.moc"
