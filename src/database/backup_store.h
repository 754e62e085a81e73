#pragma once

#include "database/backup_folder.h"
#include "database/database_file_rebuild.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <utility>

class QDate;

namespace vantrel {

class CoachDatabase;

// A copy in the backups folder and what it holds.
struct BackupInfo {
  BackupEntry entry;
  bool readable = false; // opened as a database and counted
  int clients = 0;
  int bookings = 0;
  bool operator==(const BackupInfo &) const = default;
};

// A restore done.
struct RestoredBackup {
  QString savedCurrent; // the copy of the file it replaced
  LeftOut leftOut;      // what the copy held beyond this program's schema
};

// Copies of the database file and restoring one (data_safety_operations.cpp),
// on the store's one worker (coach_database.h). A handle: make one where it
// is used.
//
// Copies are SQLite's consistent copies (VACUUM INTO), taken on the worker
// between tasks, written under a temporary name and renamed when complete.
// The database file itself is written only by restoreBackup.
class BackupStore {
public:
  explicit BackupStore(CoachDatabase &database)
      : m_database(database) {}

  // The day's automatic copy backups/coach-YYYY-MM-DD.db unless it exists;
  // then only the newest 14 copies are kept. Completes with the new copy's
  // path, or empty when the day had its copy already.
  QFuture<QString> writeDailyBackup(const QDate &day);
  // A copy now, named with the time; the newest 14 are kept. Completes with its path.
  QFuture<QString> writeBackupNow();
  // The copies newest first, each opened read-only and counted.
  QFuture<QList<BackupInfo>> listBackups();
  // The clients and bookings the database holds now.
  QFuture<std::pair<int, int>> countClientsAndBookings();
  // Replaces the database with the copy at backupPath: the copy must pass
  // SQLite's integrity check and carry a schema version of 1 to this
  // program's; a new file is built from this program's own schema and the
  // copy's rows (rebuildCopy: none of the copy's triggers, views or other
  // objects comes along); the current file is copied to the backups folder;
  // the new file takes the database's name, is opened again and every
  // watched query re-runs. A refused copy or any failure leaves the current
  // file in use, unchanged. Completes with the path of the copy of the
  // replaced file and what was left out; emits fileReplaced first.
  QFuture<RestoredBackup> restoreBackup(const QString &backupPath);

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
