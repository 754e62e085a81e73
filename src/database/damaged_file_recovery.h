#pragma once

#include <QDateTime>
#include <QString>

namespace vantrel {

struct RecoveryResult {
  QString restoredFrom; // the copy now in place
  QString keptAt;       // where the damaged file went
};

// Puts the newest copy in the backups folder that passes SQLite's integrity
// check (and carries a schema this program reads) in the place of the damaged
// database file, which keeps its bytes beside it under a new name
// ("coach-uszkodzony-YYYY-MM-DD-HHmmss.db"). No connection may hold the file
// open. Throws vantrel::Error, with nothing changed, when no copy passes or
// the files cannot be moved.
RecoveryResult restoreNewestSoundBackup(const QString &databasePath, const QDateTime &now);

} // namespace vantrel
