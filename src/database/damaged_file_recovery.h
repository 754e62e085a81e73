#pragma once

#include "database/database_file_rebuild.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vantrel {

// The ways back from a database file that failed SQLite's check at start-up.
// Each keeps the damaged file's bytes beside it under a new name
// ("coach-uszkodzony-YYYY-MM-DD-HHmmss.db", with any journal beside it) and
// needs that no connection holds the file open. Each throws vantrel::Error,
// with nothing changed, when the files cannot be moved.

struct RecoveryResult {
  QString restoredFrom; // the copy now in place; empty for a new, empty file
  QDateTime takenAt;    // when that copy was taken
  QString keptAt;       // where the damaged file went
  LeftOut leftOut;      // what the copy held beyond this program's schema
};

// Puts the newest copy in the backups folder that passes SQLite's integrity
// check (and carries a schema this program reads) in the damaged file's
// place, rebuilt from this program's schema like any restored copy
// (rebuildCopy); none, with nothing changed, when no copy passes.
std::optional<RecoveryResult> restoreNewestSoundBackup(const QString &databasePath,
                                                       const QDateTime &now);

// Puts the copy at copyPath (kept anywhere) in the damaged file's place once
// it passes the same checks as any copy; throws with the reason when not.
RecoveryResult restoreChosenCopy(const QString &databasePath, const QString &copyPath,
                                 const QDateTime &now);

// Only moves the damaged file aside: the next opening starts a new file.
RecoveryResult setDamagedFileAside(const QString &databasePath, const QDateTime &now);

} // namespace vantrel
