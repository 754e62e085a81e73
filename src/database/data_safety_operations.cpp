// The database file's path, copies of it, restoring one, and the CSV export.

#include "core/error.h"
#include "database/backup_store.h"
#include "database/coach_database.h"
#include "database/csv_export.h"
#include "database/database_file_check.h"
#include "database/database_file_swap.h"
#include "database/database_tasks.h"
#include "database/export_store.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcBackup, "vantrel.backup")

// SQLite's consistent copy of the open database, complete before it gets its name.
void writeCopy(Session &session, const QString &target) {
  // VACUUM fails inside an open transaction, so the session must have none here. The error names
  // the target, since the temporary name would mean nothing to the user.
  writeThenRename(target, [&session, &target](const QString &temporary) {
    try {
      // VACUUM INTO takes an expression, so the path goes in as a bound value.
      session.exec(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(temporary)});
    } catch (const Error &failure) {
      // SQLite's word for it (a full disk, a failed write) after the copy's name.
      throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                      .arg(QDir::toNativeSeparators(target), failure.message()));
    }
  });
}

QString databaseFileOf(Session &session) {
  // Asks the connection itself, so the backups folder is worked out from the file that is really
  // open.
  return session.database().databaseName();
}

} // namespace

QFuture<QString> CoachDatabase::databasePath() {
  return run<QString>([](Session &session) { return databaseFileOf(session); });
}

QFuture<QString> BackupStore::writeDailyBackup(const QDate &day) {
  return m_database.run<QString>([day](Session &session) {
    const BackupFolder folder(databaseFileOf(session));
    // The folder first: a linked one would lend its files to the check of the day.
    folder.ensureExists();
    // A second call for the same day gives an empty string, with nothing written or pruned.
    if (folder.hasDaily(day))
      return QString();
    const QString target = folder.dailyPath(day);
    writeCopy(session, target);
    // Pruning comes after the new copy is complete: if writeCopy() throws, no older copy has been
    // removed.
    const QStringList removed = folder.prune();
    qCInfo(lcBackup) << "daily copy written:" << target << "removed:" << removed;
    return target;
  });
}

QFuture<QString> BackupStore::writeBackupNow() {
  // The job holds a pointer to the database, which must outlive it. The time in the file name is
  // read when the job runs, not when it is queued.
  return m_database.run<QString>([database = &m_database](Session &session) {
    const BackupFolder folder(databaseFileOf(session));
    folder.ensureExists();
    const QString target = folder.freshPathAt(database->now());
    writeCopy(session, target);
    const QStringList removed = folder.prune();
    qCInfo(lcBackup) << "copy written:" << target << "removed:" << removed;
    return target;
  });
}

QFuture<QList<BackupInfo>> BackupStore::listBackups() {
  return m_database.run<QList<BackupInfo>>([](Session &session) {
    const BackupFolder folder(databaseFileOf(session));
    // A refused folder is reported as an error, so that it does not look like a folder without
    // copies.
    if (const QString refusal = folder.refusal(); !refusal.isEmpty())
      throw Error(refusal);
    QList<BackupInfo> list;
    for (const BackupEntry &entry : folder.entries()) {
      // Opening and counting alone keeps the list quick; damage inside a copy comes to light in
      // the full check of restoreBackup(). A file that does not open, or has no clients table,
      // stays in the list with its flag false.
      const DatabaseFileInfo info = inspectDatabaseFile(entry.path, IntegrityCheck::None);
      list.append({entry, info.opened && info.hasClientsTable, info.clients, info.bookings});
    }
    return list;
  });
}

QFuture<std::pair<int, int>> BackupStore::countClientsAndBookings() {
  return m_database.run<std::pair<int, int>>([](Session &session) {
    return std::pair{session.count(QStringLiteral("SELECT COUNT(*) FROM clients")),
                     session.count(QStringLiteral("SELECT COUNT(*) FROM bookings"))};
  });
}

QFuture<RestoredBackup> BackupStore::restoreBackup(const QString &backupPath) {
  // Shared between the job, which fills it in, and the continuation at the end, which reads it.
  auto restored = std::make_shared<RestoredBackup>();
  const QDateTime moment = m_database.now();
  // The work has two stages. The outer function does what needs the open session: checking,
  // staging and saving the current data, all with the database file still in place. The function
  // it returns uses no session and only moves files.
  QFuture<void> replaced =
      m_database.replaceFile([backupPath, restored, moment](
                                 Session &session, const QString &path) -> CoachDatabase::FileSwap {
        requireRestorable(inspectDatabaseFile(backupPath, IntegrityCheck::Full));
        // Only rows come across: the new file holds this program's schema alone.
        const StagedCopy staged = stageCopy(backupPath, path);
        restored->leftOut = staged.leftOut;
        try {
          const BackupFolder folder(path);
          folder.ensureExists();
          // The current data gets a copy of its own before the swap; if that copy cannot be
          // written, the staged file is removed and the restore stops.
          restored->savedCurrent = folder.freshPathAt(moment, BackupKind::BeforeRestore);
          writeCopy(session, restored->savedCurrent);
        } catch (...) {
          QFile::remove(staged.path);
          throw;
        }
        qCInfo(lcBackup) << "current file copied to" << restored->savedCurrent << "before restoring"
                         << backupPath;
        return [staged, path] {
          const QString aside = replacedPathOf(path);
          CoachDatabase::SwappedFile swapped;
          try {
            // swapIn() gives back the way to undo the swap, which is passed on to replaceFile()
            // together with the clean-up below.
            swapped.undo = swapIn(staged.path, path, aside);
          } catch (...) {
            QFile::remove(staged.path);
            throw;
          }
          // The replaced file has its copy in the backups folder.
          swapped.finished = [aside] {
            // Deleting waits for this separate step because undoing the swap needs the replaced
            // file. A journal that is not there only makes QFile::remove() return false, which is
            // ignored.
            QFile::remove(aside);
            for (const char *suffix : {"-journal", "-wal", "-shm"})
              QFile::remove(aside + QLatin1String(suffix));
          };
          return swapped;
        };
      });
  // Runs only when the replacement succeeded; an exception from it passes straight to the returned
  // future.
  return replaced.then([restored] { return *restored; });
}

QFuture<CsvExportResult> ExportStore::exportCsv(const QString &folder) {
  // QPromise cannot be copied, so the job shares it through a pointer, which also keeps it alive
  // after this method returns.
  auto promise = std::make_shared<QPromise<CsvExportResult>>();
  QFuture<CsvExportResult> future = promise->future();
  promise->start();
  // Taken at the call, so an export that waits past midnight still carries the day it was asked
  // for.
  const QDate day = m_database.now().date();
  m_database.enqueue([promise, folder, day](Session *session, std::exception_ptr openError) {
    // Without a session the database did not open, and the caller gets that error. The promise
    // must be finished here as well, or the caller would wait for good.
    if (!session) {
      promise->setException(openError);
      promise->finish();
      return;
    }
    try {
      promise->addResult(writeCsvExport(*session, folder, day, [&promise](int done, int total) {
        promise->setProgressRange(0, total);
        promise->setProgressValue(done);
      }));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    // Reached after a result and after an exception alike, since the catch does not rethrow.
    promise->finish();
  });
  return future;
}

} // namespace vantrel
