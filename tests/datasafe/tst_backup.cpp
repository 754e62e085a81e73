// Automatic and requested copies of the database file.

#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "datasafe_fixture.h"
#include "features/data_safety/data_safety.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace vantrel;
using namespace vantrel::test;

// Most tests drive BackupStore on a temporary store and then look at the folder from outside.
// Pruning is tested on BackupFolder directly, and the messages for the user through DataSafety.
// DataSafety is a single shared object, so the tests that give it their database reset it at the
// end; otherwise it would keep a pointer to a database that no longer exists.
class BackupTest : public QObject {
  Q_OBJECT

  static QStringList folderFiles(const QString &folder) {
    // Sorting by name puts daily copies in order of date, since their names hold year, month and
    // day. A folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }

private slots:
  void initTestCase() {
    // Keeps the standard paths in Qt's test locations, away from the real data of the user who
    // runs the tests.
    QStandardPaths::setTestModeEnabled(true);
    ::umask(022); // the usual one: what the program gets unless it says otherwise
  }

  void copyOpensAsTheSameDatabase() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 4, 12);
    const QDate day(2026, 12, 15);

    // The day is passed in and not read from the clock, so file names and pruning do not depend on
    // when the test runs.
    const QString copy = take(BackupStore(*db).writeDailyBackup(day));

    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("coach-2026-12-15.db"));
    QCOMPARE(QFileInfo(copy).absolutePath(), file.dir.filePath(QStringLiteral("backups")));
    const QStringList original = dumpDatabase(file.path());
    // Guards the next comparison: two empty or nearly empty dumps would also be equal.
    QVERIFY(original.size() > 30);
    QCOMPARE(dumpDatabase(copy), original);
    // Nothing but the finished copy: no temporary file stays behind.
    QCOMPARE(folderFiles(file.dir.filePath(QStringLiteral("backups"))),
             QStringList{QStringLiteral("coach-2026-12-15.db")});
    // The copy is a file of its own, not tied to the live one.
    take(ClientStore(*db).archiveClient(QStringLiteral("c0")));
    // Archiving changed a row in the live file only, so the dumps now have to differ.
    QVERIFY(dumpDatabase(copy) != dumpDatabase(file.path()));
  }

  void fifteenthCopyRemovesTheOldest() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 1, 1);
    const QDate first(2026, 12, 1);
    // Fills the folder to its limit with 1 to 14 December; none of these may push another out.
    for (int i = 0; i < 14; ++i)
      QVERIFY(!take(BackupStore(*db).writeDailyBackup(first.addDays(i))).isEmpty());
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QCOMPARE(folderFiles(folder).size(), 14);

    // The copy for 15 December is one too many: 1 December goes, and 2 to 15 December remain.
    take(BackupStore(*db).writeDailyBackup(first.addDays(14)));

    const QStringList files = folderFiles(folder);
    QCOMPARE(files.size(), 14);
    QVERIFY(!files.contains(BackupFolder::dailyName(first)));
    QCOMPARE(files.first(), BackupFolder::dailyName(first.addDays(1)));
    QCOMPARE(files.last(), BackupFolder::dailyName(first.addDays(14)));

    // A copy made on request is kept by its own count: no daily one goes.
    const QString requested = take(BackupStore(*db).writeBackupNow());
    QVERIFY(QFileInfo::exists(requested));
    // Fourteen daily copies and one requested copy. With a common count of fourteen, a daily one
    // would have been removed.
    QCOMPARE(folderFiles(folder).size(), 15);
    QVERIFY(folderFiles(folder).contains(BackupFolder::dailyName(first.addDays(1))));
  }

  void eachKindKeepsItsOwnNewestFourteen() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 1, 1);
    // A real copy for 1 November, which also serves as the source of all the files made below.
    const QString daily = take(BackupStore(*db).writeDailyBackup(QDate(2026, 11, 1)));
    const BackupFolder folder(file.path());
    const QDateTime start(QDate(2026, 11, 2), QTime(10, 0));
    // Fifteen of each kind, the kinds interleaved in time; the requested ones
    // as older versions named them, which copies before a restore had too.
    for (int i = 0; i < 15; ++i) {
      const QDateTime moment = start.addDays(i);
      // The first round adds no daily copy because the one for 1 November is already there. Daily
      // copies then exist for 1 and 3 to 16 November, fifteen like the other kinds.
      if (i > 0)
        QVERIFY(QFile::copy(daily, folder.dailyPath(moment.date())));
      // One minute past ten, so the first of these is named coach-2026-11-02-100100.db; the copies
      // before a restore follow a minute later, with 100200.
      QVERIFY(QFile::copy(daily, folder.freshPathAt(moment.addSecs(60))));
      QVERIFY(
          QFile::copy(daily, folder.freshPathAt(moment.addSecs(120), BackupKind::BeforeRestore)));
    }
    QVERIFY(
        QFile::copy(daily, folder.path() + QStringLiteral("/coach-2026-11-03.db.part-0badf00d")));
    // Three kinds of fifteen. The unfinished .part file is in the folder but does not count as a
    // copy.
    QCOMPARE(folder.entries().size(), 45);

    // Returns the names of the files it removed. They are sorted below because their order does
    // not matter here.
    QStringList removed = folder.prune();

    removed.sort();
    // The oldest of each kind, and the unfinished file whatever its age. The kinds overlap in
    // time, so a rule based on age alone would have removed a different set.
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
    const QString daily = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));
    const QString requested = take(BackupStore(*db).writeBackupNow());
    const QString copy = take(BackupStore(*db).writeBackupNow());
    // Restoring first saves the current database as a copy of its own; savedCurrent is the path of
    // that copy, the third kind to be checked.
    const QString beforeRestore = take(BackupStore(*db).restoreBackup(copy)).savedCurrent;

    QCOMPARE(modeOf(file.dir.filePath(QStringLiteral("backups"))), 0700);
    for (const QString &path : {daily, requested, beforeRestore})
      QCOMPARE(modeOf(path), 0600);
    // After the restore the live file holds the contents of the copy, and its mode must still be
    // private.
    QCOMPARE(modeOf(file.path()), 0600);
  }

  void existingCopiesAreTightenedAtStartWithoutFollowingLinks() {
    StoreFile file;
    QString copy;
    {
      // The store is closed at the end of this block, so the files can be changed before the next
      // opening, which stands for a new start of the program.
      auto db = file.open();
      fillStore(*db, file.path());
      copy = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
    }
    // As older versions left them, with a link to a file of someone else's.
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QTemporaryDir elsewhere;
    // The outside file and the link to it are named like a daily copy, so going by names alone
    // would pick the link up. chmod follows links, so tightening the link would change the outside
    // file.
    const QString outside = elsewhere.filePath(QStringLiteral("coach-2026-12-13.db"));
    QVERIFY(QFile::copy(copy, outside));
    const QString link = QDir(folder).filePath(QStringLiteral("coach-2026-12-13.db"));
    QVERIFY(QFile::link(outside, link));
    const QString leftover = copy + QStringLiteral(".part-0badf00d");
    QVERIFY(QFile::copy(copy, leftover));
    // The modes are loosened last, after all the files are in place. The link is not listed, since
    // chmod on it would act on its target.
    for (const QString &path : {folder, elsewhere.path()})
      QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    for (const QString &path : {copy, outside, leftover})
      QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const QByteArray before = fileHash(copy);

    auto db = file.open();
    // The first query opens the database, and the existing copies are dealt with as part of that.
    take(ClientStore(*db).getAllClients());

    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(copy), 0600);
    QVERIFY(!QFileInfo::exists(leftover)); // what an interrupted copy left goes
    QCOMPARE(fileHash(copy), before);
    // The link's target and the folder it lies in keep the modes they were given, so the link was
    // not followed.
    QCOMPARE(modeOf(outside), 0644);
    QCOMPARE(modeOf(elsewhere.path()), 0755);
  }

  void aLinkedBackupsFolderIsLeftAlone() {
    StoreFile file;
    QTemporaryDir elsewhere;
    QCOMPARE(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    const QString inside = elsewhere.filePath(QStringLiteral("coach-2026-12-13.db"));
    {
      // An empty file is enough, because only its mode is looked at.
      QFile made(inside);
      QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::chmod(QFile::encodeName(inside).constData(), 0644), 0);
    // Here the backups folder itself is the link, put in place before the store is first opened.
    QVERIFY(QFile::link(elsewhere.path(), file.dir.filePath(QStringLiteral("backups"))));

    auto db = file.open();
    take(ClientStore(*db).getAllClients());

    QCOMPARE(modeOf(elsewhere.path()), 0755);
    QCOMPARE(modeOf(inside), 0644);
  }

  // The folder is used only as a real folder of this user's, as the
  // self-update's private folder is; anything else is refused with a log line
  // and a message, and nothing is written through it or read from it.
  void aBackupsFolderThatIsNotOursIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link to a folder open to all") << "link"
                                                    << "nie jest zwykłym folderem (to dowiązanie";
    QTest::newRow("a file in its place") << "file"
                                         << "nie jest zwykłym folderem (to dowiązanie";
    QTest::newRow("another user's folder") << "foreign"
                                           << "należy do innego użytkownika";
  }
  // Three ways in are tried on the same folder: the daily copy, the requested copy with its
  // message to the user, and the list of copies. Each must be refused, and the shared folder must
  // end up as it began.
  void aBackupsFolderThatIsNotOursIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QTemporaryDir shared;
    QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    // A copy someone else left there, to be restored by mistake.
    const QString planted = QDir(shared.path()).filePath(QStringLiteral("coach-2026-12-13.db"));
    // A real copy with a valid name: if the link were followed, it would appear in the list and
    // could be restored.
    QVERIFY(QFile::copy(take(BackupStore(*db).writeBackupNow()), planted));
    // Writing the copy above created the proper folder, which has to go before something else can
    // take its name.
    QVERIFY(QDir(folder).removeRecursively());
    if (kind == QLatin1String("link")) {
      QVERIFY(QFile::link(shared.path(), folder));
    } else if (kind == QLatin1String("file")) {
      QFile made(folder);
      QVERIFY(made.open(QIODevice::WriteOnly));
    } else {
      // Only root can give a folder away, so this row is skipped for other users. The skip comes
      // before DataSafety gets the database, so nothing has to be reset.
      if (::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
      QVERIFY(QDir().mkdir(folder));
      QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    }
    // Taken after the planted file is in place, so any file added or removed later shows as a
    // difference.
    const QStringList sharedBefore = folderFiles(shared.path());
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    QSignalSpy reports(safety, &DataSafety::reported);
    // Each call covers one message, and the test fails if an expected message does not come. Two
    // identical calls therefore ask for two refusals in the log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refusing the backups")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refusing the backups")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("copy on request failed")));

    const QString daily = failureOf(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));
    safety->backupNow();
    // backupNow() returns no result; its outcome comes through the reported signal, with the text
    // first and then whether it is an error.
    QVERIFY(reports.wait(10000));
    const QString listed = failureOf(BackupStore(*db).listBackups());

    QVERIFY2(daily.contains(reason), qPrintable(daily));
    QVERIFY(reports[0][1].toBool());
    QVERIFY2(reports[0][0].toString().startsWith(
                 QStringLiteral("Nie udało się zapisać kopii zapasowej: Folder kopii zapasowych ")),
             qPrintable(reports[0][0].toString()));
    QVERIFY(listed.contains(reason));
    // With the link in place the folder behind it does hold a valid copy, so an empty list shows
    // that it was not read.
    QVERIFY(BackupFolder(file.path()).entries().isEmpty());
    QCOMPARE(folderFiles(shared.path()), sharedBefore);
    QCOMPARE(modeOf(shared.path()), 0777);
    // Must come before `db` is destroyed at the end of the test, since DataSafety was given a
    // plain pointer to it.
    DataSafety::resetForTesting();
  }

  void aLinkInPlaceOfTheDaysCopyIsRefused() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    // Creates the backups folder, and leaves one proper copy that the last check counts.
    take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("cokolwiek.db"));
    {
      QFile made(target);
      QVERIFY(made.open(QIODevice::WriteOnly));
      // Known contents that are not a database, so writing through the link would change the hash
      // compared below.
      made.write("nie kopia");
    }
    const QString link = BackupFolder(file.path()).dailyPath(QDate(2026, 12, 15));
    QVERIFY(QFile::link(target, link));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("refusing the name of the day's copy")));

    const QString failure = failureOf(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));

    QVERIFY2(failure.startsWith(QStringLiteral("Pod nazwą kopii dnia ") +
                                QDir::toNativeSeparators(link)),
             qPrintable(failure));
    // The link is neither replaced by a copy nor removed; the user is told its path in the message
    // instead.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileHash(target), QCryptographicHash::hash("nie kopia", QCryptographicHash::Sha256));
    // The link is not taken for a copy either.
    QCOMPARE(BackupFolder(file.path()).entries().size(), 1);
  }

  void secondStartOnTheSameDayWritesNone() {
    StoreFile file;
    const QDate day(2026, 12, 15);
    QString copy;
    {
      auto db = file.open();
      fillStore(*db, file.path());
      copy = take(BackupStore(*db).writeDailyBackup(day));
    }
    const QByteArray before = fileHash(copy);
    const QDateTime modified = QFileInfo(copy).lastModified();
    auto again = file.open();
    // The data changes between the two starts, so a copy written again would have different bytes
    // and not just a new time.
    take(ClientStore(*again).archiveClient(QStringLiteral("c1")));

    // An empty path means that the day already has its copy. It is a normal result, not a failure,
    // so take() goes through.
    QCOMPARE(take(BackupStore(*again).writeDailyBackup(day)), QString());

    QCOMPARE(folderFiles(QFileInfo(copy).absolutePath()), QStringList{QFileInfo(copy).fileName()});
    QCOMPARE(fileHash(copy), before);
    QCOMPARE(QFileInfo(copy).lastModified(), modified);
    // The next day gets its own.
    QVERIFY(!take(BackupStore(*again).writeDailyBackup(day.addDays(1))).isEmpty());
  }

  void readOnlyFolderFailsAndTheStoreCarriesOn() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    // Declared after `file` and therefore destroyed first, which makes the folder writable again
    // before the temporary store is cleaned up.
    ReadOnlyFolder locked(file.dir.filePath(QStringLiteral("backups")));
    // Tries a real write, because on some systems neither the permissions nor the immutable
    // attribute stops one; the test would then prove nothing.
    if (!locked.effective())
      QSKIP("this machine cannot make a folder read-only");

    const QString failure = failureOf(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));

    QVERIFY2(!failure.isEmpty(), "the copy must fail");
    QVERIFY(folderFiles(file.dir.filePath(QStringLiteral("backups"))).isEmpty());
    // The live file is untouched and still in use.
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 3);
    // A write after the failed copy shows that the failure did not leave the database locked.
    QCOMPARE(take(ClientStore(*db).archiveClient(QStringLiteral("c0"))), 1);
  }

  // A disk too small for the copy, stood in for by FileSizeLimit
  // (RLIMIT_FSIZE on this process): SQLite's writes into the copy fail past
  // half the database's size.
  void copyOntoAFullDiskFailsAndLeavesTheFolderAsItWas() {
    StoreFile file;
    auto db = file.open();
    // Enough rows for the file to span many pages, so that a copy gets well under way before it
    // reaches half the size.
    fillStore(*db, file.path(), 50, 600);
    const QString earlier = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
    const QByteArray earlierBytes = fileHash(earlier);
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    QSignalSpy reports(safety, &DataSafety::reported);

    QString dailyFailure;
    QList<QVariant> report;
    {
      // The limit holds for every file this process writes, the live database included, so the
      // block contains only the two attempts at a copy. The earlier copy is made before it and the
      // last one after it.
      FileSizeLimit full(rlim_t(QFileInfo(file.path()).size() / 2));
      QVERIFY(full.effective());
      dailyFailure = failureOf(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));
      safety->backupNow();
      QVERIFY(reports.wait(10000));
      report = reports.takeFirst();
    }

    // The store's own failure ends with SQLite's English text, while the message reported to the
    // user below has it in Polish.
    QVERIFY2(dailyFailure.endsWith(QStringLiteral("coach-2026-12-15.db: disk I/O error")),
             qPrintable(dailyFailure));
    QVERIFY(report[1].toBool());
    QVERIFY2(report[0].toString().startsWith(
                 QStringLiteral("Nie udało się zapisać kopii zapasowej: Nie można zapisać pliku ") +
                 QDir::toNativeSeparators(QFileInfo(earlier).absolutePath())),
             qPrintable(report[0].toString()));
    QVERIFY(report[0].toString().endsWith(QStringLiteral(": Błąd odczytu lub zapisu dysku")));
    // Only the earlier copy is left: what had been written of the two failed ones was removed.
    QCOMPARE(folderFiles(QFileInfo(earlier).absolutePath()),
             QStringList{QFileInfo(earlier).fileName()});
    QCOMPARE(fileHash(earlier), earlierBytes);
    // The next day with room writes its copy as ever.
    QVERIFY(!take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15))).isEmpty());
    DataSafety::resetForTesting();
  }

  void requestedCopiesGetTheirOwnNames() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    // The clock stands still, so both requested copies fall in the same second. The first is named
    // 103005 after the time 10:30:05, and the second gets -2 added instead of replacing it.
    db->setClock(
        [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5)).toMSecsSinceEpoch(); });

    const QString first = take(BackupStore(*db).writeBackupNow());
    const QString second = take(BackupStore(*db).writeBackupNow());
    take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));

    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("coach-2026-12-15-103005.db"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("coach-2026-12-15-103005-2.db"));
    const QList<BackupInfo> list = take(BackupStore(*db).listBackups());
    QCOMPARE(list.size(), 3);
    for (const BackupInfo &info : list) {
      QVERIFY(info.readable);
      // fillStore() puts in three clients and five bookings by default; the counts are read back
      // from each copy.
      QCOMPARE(info.clients, 3);
      QCOMPARE(info.bookings, 5);
      QCOMPARE(info.entry.size, QFileInfo(info.entry.path).size());
    }
    // Newest first: requested copies by the time in their names, the daily
    // one by the time it was written (after them, on the real clock).
    QStringList order;
    for (const BackupInfo &info : list)
      order << info.entry.fileName;
    // The daily copy is placed by its real writing time, so its position depends on the day the
    // test runs. The full order is checked only when the real clock is past the fixed time on that
    // same day.
    if (QDate::currentDate() == QDate(2026, 12, 15) && QTime::currentTime() > QTime(10, 30, 5))
      QCOMPARE(order, (QStringList{"coach-2026-12-15.db", "coach-2026-12-15-103005-2.db",
                                   "coach-2026-12-15-103005.db"}));
    // Holds on any day: the second requested copy comes directly before the first, although both
    // have the same time in their names.
    QCOMPARE(order.indexOf("coach-2026-12-15-103005-2.db") + 1,
             order.indexOf("coach-2026-12-15-103005.db"));
  }

  void unreadableFilesInTheFolderAreListedAsSuch() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
    const QString folder = file.dir.filePath(QStringLiteral("backups"));
    QFile junk(QDir(folder).filePath(QStringLiteral("coach-2026-12-15.db")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The name is that of a daily copy but the contents are no SQLite file, so it has to be listed
    // and marked as unreadable.
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    // Its name does not follow the pattern of the copies, so it is left out of the list, which has
    // two entries for three files.
    QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    const QList<BackupInfo> list = take(BackupStore(*db).listBackups());

    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].entry.fileName, QStringLiteral("coach-2026-12-15.db"));
    QVERIFY(!list[0].readable);
    QVERIFY(list[1].readable);
  }
};

// Runs without a graphical application, so no display is needed; the event loop that the signal
// spies wait on is still there.
QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
