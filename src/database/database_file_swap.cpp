#include "database/database_file_swap.h"

#include "core/error.h"
#include "core/private_folder.h"
#include "database/backup_folder.h"
#include "database/database_file_check.h"
#include "database/schema.h"
#include "database/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QRegularExpression>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcSwap, "vantrel.backup")

using Moves = QList<QPair<QString, QString>>;

const QStringList &journalSuffixes() {
  static const QStringList suffixes{QStringLiteral("-journal"), QStringLiteral("-wal"),
                                    QStringLiteral("-shm")};
  return suffixes;
}

QString native(const QString &path) {
  return QDir::toNativeSeparators(path);
}

bool exists(const QString &path) {
  return examineName(path) != NameHolds::Nothing;
}

void moveBack(const Moves &done) {
  for (auto it = done.crbegin(); it != done.crend(); ++it)
    QFile::rename(it->second, it->first);
}

// Renames every pair in order; on a failure renames the done ones back and throws.
void moveAll(const Moves &moves) {
  Moves done;
  for (const auto &[from, to] : moves) {
    QFile::remove(to);
    if (!QFile::rename(from, to)) {
      moveBack(done);
      throw Error(QStringLiteral("Nie można przenieść pliku %1").arg(native(from)));
    }
    done.append({from, to});
  }
}

// SQLite's journals of the database file, each to its name beside asidePath.
Moves journalMoves(const QString &databasePath, const QString &asidePath) {
  Moves moves;
  for (const QString &suffix : journalSuffixes()) {
    if (exists(databasePath + suffix))
      moves.append({databasePath + suffix, asidePath + suffix});
  }
  return moves;
}

// The database file and its journals, each to its name beside asidePath.
Moves asideMoves(const QString &databasePath, const QString &asidePath) {
  Moves moves;
  if (exists(databasePath))
    moves.append({databasePath, asidePath});
  return moves + journalMoves(databasePath, asidePath);
}

void removeWithJournals(const QString &path) {
  QFile::remove(path);
  for (const QString &suffix : journalSuffixes())
    QFile::remove(path + suffix);
}

QString stagedPathOf(const QString &databasePath) {
  return databasePath + QStringLiteral(".restoring");
}

// A staged copy that is whole: rebuilt by this version and sound.
bool wholeStagedCopy(const QString &staged) {
  const DatabaseFileInfo info = inspectDatabaseFile(staged, IntegrityCheck::Quick);
  return info.opened && info.problems.isEmpty() && info.hasClientsTable &&
         info.userVersion == schema::schemaVersion;
}

// A copy taken before a restore that holds the file a restore set aside:
// written after the file's last change, and readable as a copy.
bool heldByCopyBeforeRestore(const QString &replaced, const BackupFolder &folder) {
  const QDateTime changed = QFileInfo(replaced).lastModified();
  for (const BackupEntry &entry : folder.entries()) {
    if (entry.kind != BackupKind::BeforeRestore || QFileInfo(entry.path).lastModified() < changed)
      continue;
    const DatabaseFileInfo info = inspectDatabaseFile(entry.path, IntegrityCheck::None);
    if (info.opened && info.hasClientsTable)
      return true;
  }
  return false;
}

// Drops a second name of the database file; journals moved with it go back.
void dropSecondName(const QString &second, const QString &databasePath) {
  for (const QString &suffix : journalSuffixes()) {
    if (exists(second + suffix) && !exists(databasePath + suffix))
      QFile::rename(second + suffix, databasePath + suffix);
  }
  QFile::remove(second);
}

// Second names of the database file that a cut swap of the damaged-file
// page left ("coach-uszkodzony-…" still the same file as the database).
void removeSecondNames(const QString &databasePath) {
  static const QRegularExpression damaged(QStringLiteral("^coach-uszkodzony-.*\\.db$"));
  const QFileInfoList files =
      QFileInfo(databasePath).absoluteDir().entryInfoList(QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo &file : files) {
    if (!damaged.match(file.fileName()).hasMatch() || !sameFile(file.filePath(), databasePath))
      continue;
    dropSecondName(file.filePath(), databasePath);
    qCInfo(lcSwap) << "removed" << file.filePath() << ": a second name of" << databasePath
                   << "left by an interrupted restore";
  }
}

} // namespace

QString replacedPathOf(const QString &databasePath) {
  return databasePath + QStringLiteral(".replaced");
}

StagedCopy stageCopy(const QString &source, const QString &databasePath) {
  const QString staged = stagedPathOf(databasePath);
  switch (examineName(staged)) {
  case NameHolds::Nothing:
    break;
  case NameHolds::OwnFile:
    removeWithJournals(staged);
    break;
  case NameHolds::OwnFolder:
  case NameHolds::Other:
    throw Error(
        QStringLiteral("Nie można przygotować kopii: nazwa %1 jest zajęta.").arg(native(staged)));
  }
  return {staged, rebuildCopy(source, staged)};
}

std::function<void()> swapIn(const QString &staged, const QString &databasePath,
                             const QString &asidePath) {
  if (exists(asidePath))
    throw Error(QStringLiteral("Nie można zachować pliku %1: nazwa %2 jest zajęta.")
                    .arg(native(databasePath), native(asidePath)));
  // With a second name for the current file, the staged file replaces it in
  // one rename; without, the current file moves aside first.
  const bool linked = exists(databasePath) && linkTo(databasePath, asidePath);
  const Moves journals = journalMoves(databasePath, asidePath);
  const Moves moves = linked ? journals : asideMoves(databasePath, asidePath);
  try {
    moveAll(moves);
  } catch (...) {
    if (linked)
      QFile::remove(asidePath);
    throw;
  }
  if (!renameOver(staged, databasePath)) {
    moveBack(moves);
    if (linked)
      QFile::remove(asidePath);
    throw Error(QStringLiteral("Nie można zastąpić pliku %1").arg(native(databasePath)));
  }
  syncFolder(QFileInfo(databasePath).absolutePath());
  return [databasePath, asidePath, journals] {
    for (const QString &suffix : journalSuffixes())
      QFile::remove(databasePath + suffix);
    renameOver(asidePath, databasePath);
    moveBack(journals);
    syncFolder(QFileInfo(databasePath).absolutePath());
  };
}

PlacedCopy placeCopy(const QString &source, const QString &databasePath, const QString &asidePath) {
  const StagedCopy staged = stageCopy(source, databasePath);
  try {
    return {swapIn(staged.path, databasePath, asidePath), staged.leftOut};
  } catch (...) {
    removeWithJournals(staged.path);
    throw;
  }
}

void moveAside(const QString &databasePath, const QString &asidePath) {
  moveAll(asideMoves(databasePath, asidePath));
}

QStringList settleInterruptedRestore(const QString &databasePath) {
  QStringList notices;
  const QString staged = stagedPathOf(databasePath);
  const QString replaced = replacedPathOf(databasePath);
  const bool stagedThere = examineName(staged) == NameHolds::OwnFile;
  const bool replacedThere = examineName(replaced) == NameHolds::OwnFile;
  if (!stagedThere && !replacedThere) {
    removeSecondNames(databasePath);
    return notices;
  }

  // The database's name stands empty: the cut came between the moves.
  if (!exists(databasePath)) {
    if (replacedThere) {
      Moves back{{replaced, databasePath}};
      for (const QString &suffix : journalSuffixes()) {
        if (exists(replaced + suffix))
          back.append({replaced + suffix, databasePath + suffix});
      }
      try {
        moveAll(back);
      } catch (const Error &failure) {
        qCWarning(lcSwap).noquote() << "cannot put back" << replaced << ":" << failure.message();
        throw Error(QStringLiteral("Przywracanie kopii zostało przerwane, a plik bazy danych %1 "
                                   "nie wrócił na miejsce: %2")
                        .arg(native(replaced), failure.message()));
      }
      qCWarning(lcSwap) << "an interrupted restore is undone:" << replaced << "is back at"
                        << databasePath;
      notices << QStringLiteral("Przywracanie kopii zostało przerwane. Baza danych jest taka "
                                "jak przed przywracaniem.");
    } else if (stagedThere && wholeStagedCopy(staged) && renameOver(staged, databasePath)) {
      qCWarning(lcSwap) << "an interrupted restore is completed:" << staged << "is now"
                        << databasePath;
      notices << QStringLiteral("Przywracanie kopii zostało przerwane po przygotowaniu kopii; "
                                "dokończono je.");
    }
  }

  // A staged copy never put in place: the copy it came from is still there.
  if (examineName(staged) == NameHolds::OwnFile) {
    removeWithJournals(staged);
    qCWarning(lcSwap) << "removed" << staged << "left by an interrupted restore";
    if (notices.isEmpty())
      notices << QStringLiteral("Przywracanie kopii zostało przerwane. Baza danych jest taka "
                                "jak przed przywracaniem.");
  }

  // The file a swap set aside, beside the database file in use.
  if (examineName(replaced) == NameHolds::OwnFile) {
    const BackupFolder folder(databasePath);
    if (sameFile(replaced, databasePath)) {
      dropSecondName(replaced, databasePath);
      qCInfo(lcSwap) << "removed" << replaced << ": a second name of" << databasePath;
    } else if (heldByCopyBeforeRestore(replaced, folder)) {
      removeWithJournals(replaced);
      qCInfo(lcSwap) << "removed" << replaced << ": a copy taken before the restore holds it";
    } else {
      // It may be the only copy of what was there before the restore.
      QString keptAt = replaced;
      try {
        folder.ensureExists();
        const QString target =
            folder.freshPathAt(QFileInfo(replaced).lastModified(), BackupKind::BeforeRestore);
        if (QFile::rename(replaced, target)) {
          keptAt = target;
          restrictToOwner(target);
          for (const QString &suffix : journalSuffixes())
            QFile::rename(replaced + suffix, target + suffix);
        }
      } catch (const Error &failure) {
        qCWarning(lcSwap).noquote() << failure.message();
      }
      qCWarning(lcSwap) << "kept" << keptAt << ": the file replaced by an interrupted restore,"
                        << "no copy taken before the restore holds it";
      notices << QStringLiteral("Plik bazy danych sprzed przerwanego przywracania zachowano "
                                "jako %1.")
                     .arg(native(keptAt));
    }
  }
  removeSecondNames(databasePath);
  return notices;
}

} // namespace vantrel
