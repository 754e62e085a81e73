// Automatic and requested copies of the database file.

#include "database/backup_folder.h"
#include "datasafe_fixture.h"

#include <QDir>
#include <QHash>
#include <QSignalSpy>

using namespace vantrel;
using namespace vantrel::test;

class BackupTest : public QObject {
  Q_OBJECT

  static QStringList folderFiles(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }

private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    ::umask(022); // the usual one: what the program gets unless it says otherwise
  }

  void copyOpensAsTheSameDatabase() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 4, 12);
    const QDate day(2026, 12, 15);

    const QString copy = take(db->writeDailyBackup(day));

    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("coach-2026-12-15.db"));
    QCOMPARE(QFileInfo(copy).absolutePath(), file.dir.filePath(QStringLiteral("backups")));
    const QStringList original = dumpDatabase(file.path());
    QVERIFY(original.size() > 30);
    QCOMPARE(dumpDatabase(copy), original);
    // Nothing but the finished copy: no temporary file stays behind.
    QCOMPARE(folderFiles(file.dir.filePath(QStringLiteral("backups"))),
             QStringList{QStringLiteral("coach-2026-12-15.db")});
    // The copy is a file of its own, not tied to the live one.
    take(db->archiveClient(QStringLiteral("c0")));
    QVERIFY(dumpDatabase(copy) != dumpDatabase(file.path()));
  }

  void fifteenthCopyRemovesTheOldest() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 1, 1);
    const QDate first(2026, 12, 1);
    for (int i = 0; i < 14; ++i)
      QVERIFY(!take(db->writeDailyBackup(first.addDays(i))).isEmpty());
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QCOMPARE(folderFiles(folder).size(), 14);

    take(db->writeDailyBackup(first.addDays(14)));

    const QStringList files = folderFiles(folder);
    QCOMPARE(files.size(), 14);
    QVERIFY(!files.contains(BackupFolder::dailyName(first)));
    QCOMPARE(files.first(), BackupFolder::dailyName(first.addDays(1)));
    QCOMPARE(files.last(), BackupFolder::dailyName(first.addDays(14)));

    // A copy made on request is kept by its own count: no daily one goes.
    const QString requested = take(db->writeBackupNow());
    QVERIFY(QFileInfo::exists(requested));
    QCOMPARE(folderFiles(folder).size(), 15);
    QVERIFY(folderFiles(folder).contains(BackupFolder::dailyName(first.addDays(1))));
  }

  void eachKindKeepsItsOwnNewestFourteen() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 1, 1);
    const QString daily = take(db->writeDailyBackup(QDate(2026, 11, 1)));
    const BackupFolder folder(file.path());
    const QDateTime start(QDate(2026, 11, 2), QTime(10, 0));
    // Fifteen of each kind, the kinds interleaved in time; the requested ones
    // as older versions named them, which copies before a restore had too.
    for (int i = 0; i < 15; ++i) {
      const QDateTime moment = start.addDays(i);
      if (i > 0)
        QVERIFY(QFile::copy(daily, folder.dailyPath(moment.date())));
      QVERIFY(QFile::copy(daily, folder.freshPathAt(moment.addSecs(60))));
      QVERIFY(
          QFile::copy(daily, folder.freshPathAt(moment.addSecs(120), BackupKind::BeforeRestore)));
    }
    QVERIFY(
        QFile::copy(daily, folder.path() + QStringLiteral("/coach-2026-11-03.db.part-0badf00d")));
    QCOMPARE(folder.entries().size(), 45);

    QStringList removed = folder.prune();

    removed.sort();
    QCOMPARE(removed, (QStringList{"coach-2026-11-01.db", "coach-2026-11-02-100100.db",
                                   "coach-2026-11-03.db.part-0badf00d",
                                   "coach-przed-przywroceniem-2026-11-02-100200.db"}));
    QHash<BackupKind, int> kept;
    for (const BackupEntry &entry : folder.entries())
      ++kept[entry.kind];
    QCOMPARE(kept.value(BackupKind::Daily), 14);
    QCOMPARE(kept.value(BackupKind::Manual), 14);
    QCOMPARE(kept.value(BackupKind::BeforeRestore), 14);
  }

  void copiesAreReadableByTheirOwnerOnly() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString daily = take(db->writeDailyBackup(QDate(2026, 12, 15)));
    const QString requested = take(db->writeBackupNow());
    const QString copy = take(db->writeBackupNow());
    const QString beforeRestore = take(db->restoreBackup(copy)).savedCurrent;

    QCOMPARE(modeOf(file.dir.filePath(QStringLiteral("backups"))), 0700);
    for (const QString &path : {daily, requested, beforeRestore})
      QCOMPARE(modeOf(path), 0600);
    QCOMPARE(modeOf(file.path()), 0600);
  }

  void existingCopiesAreTightenedAtStartWithoutFollowingLinks() {
    StoreFile file;
    QString copy;
    {
      auto db = file.open();
      fillStore(*db, file.path());
      copy = take(db->writeDailyBackup(QDate(2026, 12, 14)));
    }
    // As older versions left them, with a link to a file of someone else's.
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("coach-2026-12-13.db"));
    QVERIFY(QFile::copy(copy, outside));
    const QString link = QDir(folder).filePath(QStringLiteral("coach-2026-12-13.db"));
    QVERIFY(QFile::link(outside, link));
    const QString leftover = copy + QStringLiteral(".part-0badf00d");
    QVERIFY(QFile::copy(copy, leftover));
    for (const QString &path : {folder, elsewhere.path()})
      QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    for (const QString &path : {copy, outside, leftover})
      QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const QByteArray before = fileHash(copy);

    auto db = file.open();
    take(db->getAllClients());

    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(copy), 0600);
    QVERIFY(!QFileInfo::exists(leftover)); // what an interrupted copy left goes
    QCOMPARE(fileHash(copy), before);
    QCOMPARE(modeOf(outside), 0644);
    QCOMPARE(modeOf(elsewhere.path()), 0755);
  }

  void aLinkedBackupsFolderIsLeftAlone() {
    StoreFile file;
    QTemporaryDir elsewhere;
    QCOMPARE(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    const QString inside = elsewhere.filePath(QStringLiteral("coach-2026-12-13.db"));
    {
      QFile made(inside);
      QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::chmod(QFile::encodeName(inside).constData(), 0644), 0);
    QVERIFY(QFile::link(elsewhere.path(), file.dir.filePath(QStringLiteral("backups"))));

    auto db = file.open();
    take(db->getAllClients());

    QCOMPARE(modeOf(elsewhere.path()), 0755);
    QCOMPARE(modeOf(inside), 0644);
  }

  void secondStartOnTheSameDayWritesNone() {
    StoreFile file;
    const QDate day(2026, 12, 15);
    QString copy;
    {
      auto db = file.open();
      fillStore(*db, file.path());
      copy = take(db->writeDailyBackup(day));
    }
    const QByteArray before = fileHash(copy);
    const QDateTime modified = QFileInfo(copy).lastModified();
    auto again = file.open();
    take(again->archiveClient(QStringLiteral("c1")));

    QCOMPARE(take(again->writeDailyBackup(day)), QString());

    QCOMPARE(folderFiles(QFileInfo(copy).absolutePath()), QStringList{QFileInfo(copy).fileName()});
    QCOMPARE(fileHash(copy), before);
    QCOMPARE(QFileInfo(copy).lastModified(), modified);
    // The next day gets its own.
    QVERIFY(!take(again->writeDailyBackup(day.addDays(1))).isEmpty());
  }

  void readOnlyFolderFailsAndTheStoreCarriesOn() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    ReadOnlyFolder locked(file.dir.filePath(QStringLiteral("backups")));
    if (!locked.effective())
      QSKIP("this machine cannot make a folder read-only");

    const QString failure = failureOf(db->writeDailyBackup(QDate(2026, 12, 15)));

    QVERIFY2(!failure.isEmpty(), "the copy must fail");
    QVERIFY(folderFiles(file.dir.filePath(QStringLiteral("backups"))).isEmpty());
    // The live file is untouched and still in use.
    QCOMPARE(take(db->getAllClients()).size(), 3);
    QCOMPARE(take(db->archiveClient(QStringLiteral("c0"))), 1);
  }

  void requestedCopiesGetTheirOwnNames() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    db->setClock(
        [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5)).toMSecsSinceEpoch(); });

    const QString first = take(db->writeBackupNow());
    const QString second = take(db->writeBackupNow());
    take(db->writeDailyBackup(QDate(2026, 12, 15)));

    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("coach-2026-12-15-103005.db"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("coach-2026-12-15-103005-2.db"));
    const QList<BackupInfo> list = take(db->listBackups());
    QCOMPARE(list.size(), 3);
    for (const BackupInfo &info : list) {
      QVERIFY(info.readable);
      QCOMPARE(info.clients, 3);
      QCOMPARE(info.bookings, 5);
      QCOMPARE(info.entry.size, QFileInfo(info.entry.path).size());
    }
    // Newest first: requested copies by the time in their names, the daily
    // one by the time it was written (after them, on the real clock).
    QStringList order;
    for (const BackupInfo &info : list)
      order << info.entry.fileName;
    if (QDate::currentDate() == QDate(2026, 12, 15) && QTime::currentTime() > QTime(10, 30, 5))
      QCOMPARE(order, (QStringList{"coach-2026-12-15.db", "coach-2026-12-15-103005-2.db",
                                   "coach-2026-12-15-103005.db"}));
    QCOMPARE(order.indexOf("coach-2026-12-15-103005-2.db") + 1,
             order.indexOf("coach-2026-12-15-103005.db"));
  }

  void unreadableFilesInTheFolderAreListedAsSuch() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    take(db->writeDailyBackup(QDate(2026, 12, 14)));
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QFile junk(QDir(folder).filePath(QStringLiteral("coach-2026-12-15.db")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    const QList<BackupInfo> list = take(db->listBackups());

    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].entry.fileName, QStringLiteral("coach-2026-12-15.db"));
    QVERIFY(!list[0].readable);
    QVERIFY(list[1].readable);
  }
};

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
