/*
 * Tries the backups in the order entries() lists them and swaps in the first that passes the full
 * check, so "newest" rests on that order. A refused copy is logged and skipped, but a failed swap
 * ends the search.
 */
#include "database/damaged_file_recovery.h"

#include "core/error.h"
#include "database/backup_folder.h"
#include "database/database_file_check.h"
#include "database/database_file_swap.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcRecovery, "vantrel.backup")

QString keptAsidePath(const QString &databasePath, const QDateTime &now) {
  const QDir dir = QFileInfo(databasePath).absoluteDir();
  const QString stem =
      QStringLiteral("coach-uszkodzony-") + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  QString path = dir.filePath(stem + QStringLiteral(".db"));
  // The name must be free, because placeCopy() deletes whatever is at its aside path. A second
  // recovery within the same second gets "-2" before ".db", a third "-3".
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(stem + QStringLiteral("-%1.db").arg(n));
  return path;
}

} // namespace

RecoveryResult restoreNewestSoundBackup(const QString &databasePath, const QDateTime &now) {
  for (const BackupEntry &entry : BackupFolder(databasePath).entries()) {
    try {
      // Checking comes before any move, so a refusal leaves the damaged file untouched.
      requireRestorable(inspectDatabaseFile(entry.path, IntegrityCheck::Full));
    } catch (const Error &refusal) {
      qCWarning(lcRecovery) << "skipping" << entry.path << refusal.message();
      continue;
    }
    RecoveryResult result{entry.path, keptAsidePath(databasePath, now)};
    placeCopy(entry.path, databasePath, result.keptAt);
    qCInfo(lcRecovery) << "damaged file kept at" << result.keptAt << "restored" << entry.path;
    return result;
  }
  throw Error(QStringLiteral("Nie znaleziono kopii zapasowej, która przechodzi sprawdzenie."));
}

} // namespace vantrel
