/*
 * Puts a checked copy in the place of a damaged database file, or only moves the damaged file out
 * of the way. Both restoring routes check the copy in full, stage it with stageCopy() and hand it
 * to putInPlace(), which swaps it in. The damaged file is therefore not moved until a copy has
 * passed and been staged.
 */
#include "database/damaged_file_recovery.h"

#include "core/error.h"
#include "core/private_folder.h"
#include "database/backup_folder.h"
#include "database/database_file_check.h"
#include "database/database_file_swap.h"

#include <QDir>
#include <QFile>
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
  // Counts up from 2 until a name is free: a second file set aside within the same second ends in
  // "-2.db", a third in "-3.db".
  for (int n = 2; examineName(path) != NameHolds::Nothing; ++n)
    path = dir.filePath(stem + QStringLiteral("-%1.db").arg(n));
  return path;
}

// A copy's time from its name, as the backups folder reads it; of another
// file, when it was last written.
QDateTime takenAtOf(const QFileInfo &file) {
  if (const std::optional<BackupEntry> entry = BackupFolder::entryOf(file))
    return entry->takenAt;
  return file.lastModified();
}

// The copy rebuilt from this program's schema (rebuildCopy), then in place.
RecoveryResult putInPlace(const QString &copyPath, const StagedCopy &staged,
                          const QString &databasePath, const QDateTime &now) {
  const QFileInfo copy(copyPath);
  RecoveryResult result{copy.absoluteFilePath(), takenAtOf(copy), keptAsidePath(databasePath, now),
                        staged.leftOut};
  try {
    swapIn(staged.path, databasePath, result.keptAt);
  } catch (...) {
    // The staged file has no use once the swap has failed; the caller still gets the original
    // exception.
    QFile::remove(staged.path);
    throw;
  }
  qCInfo(lcRecovery) << "damaged file kept at" << result.keptAt << "restored" << copyPath;
  return result;
}

} // namespace

std::optional<RecoveryResult> restoreNewestSoundBackup(const QString &databasePath,
                                                       const QDateTime &now) {
  // The first copy that passes ends the search, so the order of entries() decides which one is
  // restored.
  for (const BackupEntry &entry : BackupFolder(databasePath).entries()) {
    std::optional<StagedCopy> staged;
    try {
      requireRestorable(inspectDatabaseFile(entry.path, IntegrityCheck::Full));
      staged = stageCopy(entry.path, databasePath);
    } catch (const Error &refusal) {
      // Only a refusal while checking or staging leads on to the next copy. putInPlace() runs
      // outside the try, so a failed swap ends the search with its error.
      qCWarning(lcRecovery) << "skipping" << entry.path << refusal.message();
      continue;
    }
    return putInPlace(entry.path, *staged, databasePath, now);
  }
  return std::nullopt;
}

RecoveryResult restoreChosenCopy(const QString &databasePath, const QString &copyPath,
                                 const QDateTime &now) {
  if (!QFileInfo(copyPath).isFile())
    throw Error(QStringLiteral("Nie znaleziono pliku %1.").arg(QDir::toNativeSeparators(copyPath)));
  // QFileInfo compares the files, not the strings, so another spelling of the database's path is
  // refused too.
  if (QFileInfo(copyPath) == QFileInfo(databasePath))
    throw Error(QStringLiteral("To jest uszkodzony plik bazy danych. Wybierz jego kopię."));
  requireRestorable(inspectDatabaseFile(copyPath, IntegrityCheck::Full));
  return putInPlace(copyPath, stageCopy(copyPath, databasePath), databasePath, now);
}

RecoveryResult setDamagedFileAside(const QString &databasePath, const QDateTime &now) {
  // The empty path and null time tell the caller that no copy was restored.
  RecoveryResult result{QString(), QDateTime(), keptAsidePath(databasePath, now), {}};
  moveAside(databasePath, result.keptAt);
  qCInfo(lcRecovery) << "damaged file kept at" << result.keptAt << "starting with a new file";
  return result;
}

} // namespace vantrel
