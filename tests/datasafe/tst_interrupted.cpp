// What a copy or a restore cut short (the program killed, the power gone)
// leaves beside the database, and how the next start settles it. The files
// are laid out as each step of a restore leaves them, with real databases.

#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/client_store.h"
#include "database/database_file_rebuild.h"
#include "database/database_file_swap.h"
#include "database/rows.h"
#include "datasafe_fixture.h"

#include <QDir>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A closed database file with `clients` clients.
void makeDatabase(const QString &path, int clients) {
  // The database object ends with the function, so the file is closed before a test copies, links
  // or cuts it.
  CoachDatabase db(CoachDatabase::openerForPath(path));
  fillStore(db, path, clients, 2);
}

int clientsIn(const QString &path) {
  return RawDb(path).scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInt();
}

// Opened for reading and writing because write-only access would empty the file; only its time may
// change.
void setModified(const QString &path, const QDateTime &moment) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

} // namespace

// The cases never interrupt a running restore. They put the files in the state an interruption
// leaves, open the database once, and then check which file won, what was removed and what the
// user is told.
class InterruptedTest : public QObject {
  Q_OBJECT

private slots:
  // With umask 022 an ordinary new file comes out as 0644. A mode of 0600 in the checks below is
  // therefore set by the program and not inherited from the environment.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    ::umask(022);
  }

  // The database file before the restore holds 3 clients ("old"), the one a
  // finished swap put in place 1 ("new"), the staged copy 2 ("whole").
  void aCutRestoreIsSettledAtTheNextStart_data() {
    // The first four columns describe the folder before the opening, the last three what must hold
    // after it. The client counts 3, 1 and 2 differ on purpose, so the number read back names the
    // file that ended up in place.
    QTest::addColumn<QString>("database"); // old, new, none
    QTest::addColumn<QString>("staged");   // none, partial, whole
    QTest::addColumn<QString>("replaced"); // none, old, second name
    QTest::addColumn<bool>("copyBefore");  // a copy before the restore holds the old file
    QTest::addColumn<int>("clients");      // in the file opened
    QTest::addColumn<bool>("keptAsCopy");  // the old file kept in the backups folder
    QTest::addColumn<QString>("notice");

    // Shared by the three rows in which the interrupted restore is taken back and the old file
    // stays.
    const QString undone = QStringLiteral("Baza danych jest taka jak przed przywracaniem.");
    QTest::newRow("cut while staging") << "old"
                                       << "partial"
                                       << "none" << false << 3 << false << undone;
    QTest::newRow("cut after the old file got its second name")
        << "old"
        << "whole"
        << "second name" << false << 3 << false << undone;
    // The staged copy is whole here, yet the old file wins: as long as it exists, a restore cut
    // before its end is undone, giving 3 clients.
    QTest::newRow("cut between the moves: the old file comes back")
        << "none"
        << "whole"
        << "old" << false << 3 << false << undone;
    // The same gap without an old file to return to. Only the staged copy is left, so the restore
    // is carried through and 2 clients are read.
    QTest::newRow("cut between the moves of the damaged file's page: the copy goes in")
        << "none"
        << "whole"
        << "none" << false << 2 << false << "dokończono je";
    // The swap was done and the replaced file is already held by a copy, so the leftover can go
    // without a word. In the next row no copy holds it, and it must move to the backups folder
    // before its name is freed.
    QTest::newRow("cut after the swap, a copy holds the old file")
        << "new"
        << "none"
        << "old" << true << 1 << false << "";
    QTest::newRow("cut after the swap, the only copy of the old file is kept")
        << "new"
        << "none"
        << "old" << false << 1 << true << "zachowano jako";
    QTest::newRow("nothing left") << "old"
                                  << "none"
                                  << "none" << false << 3 << false << "";
  }
  void aCutRestoreIsSettledAtTheNextStart() {
    QFETCH(QString, database);
    QFETCH(QString, staged);
    QFETCH(QString, replaced);
    QFETCH(bool, copyBefore);
    QFETCH(int, clients);
    QFETCH(bool, keptAsCopy);
    QFETCH(QString, notice);
    StoreFile file;
    QTemporaryDir sources;
    // The sources live in another folder, so the listing at the end shows only what the layout and
    // the opening left beside the database.
    const QString oldFile = sources.filePath(QStringLiteral("old.db"));
    const QString newFile = sources.filePath(QStringLiteral("new.db"));
    makeDatabase(oldFile, 3);
    makeDatabase(newFile, 1);
    const QByteArray oldBytes = fileHash(oldFile);
    const QString stagedPath = file.path() + QStringLiteral(".restoring");
    const QString replacedPath = replacedPathOf(file.path());

    if (staged == QLatin1String("whole")) {
      const QString whole = sources.filePath(QStringLiteral("whole.db"));
      makeDatabase(whole, 2);
      // The program's own rebuildCopy makes the staged file, so the opening meets a real result
      // and not a plain file copy.
      rebuildCopy(whole, stagedPath);
    } else if (staged == QLatin1String("partial")) {
      QFile source(oldFile);
      QVERIFY(source.open(QIODevice::ReadOnly));
      QFile part(stagedPath);
      QVERIFY(part.open(QIODevice::WriteOnly));
      // Half of the bytes: the file exists under the staged name but is no complete database.
      part.write(source.read(source.size() / 2));
    }
    if (database == QLatin1String("old"))
      QVERIFY(QFile::copy(oldFile, file.path()));
    else if (database == QLatin1String("new"))
      QVERIFY(QFile::copy(newFile, file.path()));
    if (replaced == QLatin1String("old")) {
      QVERIFY(QFile::copy(oldFile, replacedPath));
      // Dated an hour back, while the copy made below is named for one minute ago. The copy is
      // thus later than the last change of the file it holds.
      setModified(replacedPath, QDateTime::currentDateTime().addSecs(-3600));
    } else if (replaced == QLatin1String("second name")) {
      // A hard link, so both names lead to one file, and removing either leaves the data under the
      // other. The database file must already be in place, which is why this comes after the
      // copying above.
      QCOMPARE(::link(QFile::encodeName(file.path()).constData(),
                      QFile::encodeName(replacedPath).constData()),
               0);
    }
    const BackupFolder folder(file.path());
    if (copyBefore) {
      folder.ensureExists();
      QVERIFY(QFile::copy(oldFile, folder.freshPathAt(QDateTime::currentDateTime().addSecs(-60),
                                                      BackupKind::BeforeRestore)));
    }
    // Counted before the opening, since settling the leftovers may itself add a copy.
    const int copiesBefore = folder.entries().size();

    // Nothing has opened this path yet, so this is the "next start". The first take on the new
    // object waits for the opening and fails the test if it fails.
    auto db = file.open();
    const QStringList notices = take(db->takeStartNotices());

    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), clients);
    QVERIFY(!QFileInfo::exists(stagedPath));
    QVERIFY(!QFileInfo::exists(replacedPath));
    QCOMPARE(modeOf(file.path()), 0600);
    // An empty expectation means no notice at all. Otherwise the size is tested first, so
    // notices[0] is read only when it exists.
    if (notice.isEmpty())
      QCOMPARE(notices, QStringList());
    else
      QVERIFY2(notices.size() == 1 && notices[0].contains(notice), qPrintable(notices.join('|')));
    const QList<BackupEntry> copies = folder.entries();
    QCOMPARE(copies.size(), copiesBefore + (keptAsCopy ? 1 : 0));
    // Index 0 is certain here: the one row with `keptAsCopy` has no earlier copy, so the list
    // holds a single entry. Its hash shows that the old file was kept byte for byte.
    if (keptAsCopy) {
      QCOMPARE(copies[0].kind, BackupKind::BeforeRestore);
      QCOMPARE(fileHash(copies[0].path), oldBytes);
      QCOMPARE(modeOf(copies[0].path), 0600);
      QVERIFY(notices[0].contains(QDir::toNativeSeparators(copies[0].path)));
    }
    // Given once.
    QCOMPARE(take(db->takeStartNotices()), QStringList());
    QCOMPARE(QDir(file.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("coach.db")});
  }

  void aSecondNameLeftByTheDamagedFilesPageGoes() {
    StoreFile file;
    makeDatabase(file.path(), 3);
    const QString second =
        file.dir.filePath(QStringLiteral("coach-uszkodzony-2026-12-15-091500.db"));
    // This leaves the state of a set-aside cut after the link and before the old name was removed:
    // one file with two names. Removing the second name loses nothing.
    QCOMPARE(
        ::link(QFile::encodeName(file.path()).constData(), QFile::encodeName(second).constData()),
        0);
    // A damaged file set aside for good is a file of its own and stays.
    const QString keptDamaged =
        file.dir.filePath(QStringLiteral("coach-uszkodzony-2026-12-14-080000.db"));
    // The same bytes in a separate file. Comparing contents would take it for a second name as
    // well; only the identity of the file tells the two apart.
    QVERIFY(QFile::copy(file.path(), keptDamaged));
    const QByteArray bytes = fileHash(file.path());

    auto db = file.open();
    // The query waits for the opening, so the folder is looked at only after the leftovers were
    // dealt with.
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 3);

    QVERIFY(!QFileInfo::exists(second));
    QCOMPARE(fileHash(keptDamaged), bytes);
  }

  void whatACutCopyLeftGoesAndTheCopiesStay() {
    StoreFile file;
    QString copy;
    {
      auto db = file.open();
      fillStore(*db, file.path());
      copy = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
    }
    const QByteArray copyBytes = fileHash(copy);
    // A copy killed midway: SQLite's journal of the copy beside it.
    const QString part =
        BackupFolder(file.path()).dailyPath(QDate(2026, 12, 15)) + QStringLiteral(".part-0badf00d");
    // Two leftovers for the 15th, the unfinished copy and its journal, lie next to the finished
    // copy of the 14th. Both must go, and the whole copy must not be touched.
    for (const QString &path : {part, part + QStringLiteral("-journal")}) {
      QFile made(path);
      QVERIFY(made.open(QIODevice::WriteOnly));
      made.write(QByteArray(4096, 'x'));
    }
    // Announced before the opening that logs it. QtTest fails a case whose expected message never
    // comes, so this also checks that the removal is logged.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                        "removed what interrupted copies left.*part-0badf00d")));

    auto db = file.open();
    take(ClientStore(*db).getAllClients());

    QCOMPARE(QDir(QFileInfo(copy).absolutePath()).entryList(QDir::Files),
             QStringList{QFileInfo(copy).fileName()});
    QCOMPARE(fileHash(copy), copyBytes);
    // The day's copy was not taken for written: it is made now.
    QVERIFY(!take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15))).isEmpty());
  }

  // The restored file is private from its first byte, whatever the mode of
  // the copy and whatever the process's umask.
  void theRestoredFileIsPrivateFromTheStart() {
    // With no umask at all, a file created with default permissions would be open to everyone, so
    // 0600 can only come from a mode the program asks for.
    const mode_t previous = ::umask(0);
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    QTemporaryDir stick;
    const QString copy = stick.filePath(QStringLiteral("kopia.db"));
    QVERIFY(QFile::copy(take(BackupStore(*db).writeBackupNow()), copy));
    QCOMPARE(::chmod(QFile::encodeName(copy).constData(), 0666), 0);
    const QString staged = stick.filePath(QStringLiteral("staged.db"));

    // Staging is called directly as well, because after a full restore the staged file no longer
    // exists under its own name and its mode could not be read.
    rebuildCopy(copy, staged);
    const RestoredBackup restored = take(BackupStore(*db).restoreBackup(copy));

    ::umask(previous);
    // The umask is already put back at this point: a failing QCOMPARE leaves the function at once,
    // and the value belongs to the whole process.
    QCOMPARE(modeOf(staged), 0600);
    QCOMPARE(modeOf(file.path()), 0600);
    QCOMPARE(modeOf(restored.savedCurrent), 0600);
  }
};

// Makes a program of its own from this file, so the umask set in initTestCase reaches no other
// test program.
QTEST_GUILESS_MAIN(InterruptedTest)
#include "tst_interrupted.moc"
