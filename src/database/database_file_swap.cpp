#include "database/database_file_swap.h"

#include "core/error.h"
#include "database/backup_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

namespace vantrel {
namespace {

const QStringList &journalSuffixes() {
  static const QStringList suffixes{QStringLiteral("-journal"), QStringLiteral("-wal"),
                                    QStringLiteral("-shm")};
  return suffixes;
}

QString native(const QString &path) {
  return QDir::toNativeSeparators(path);
}

// Renames every pair in order; on a failure renames the done ones back and throws.
void moveAll(const QList<QPair<QString, QString>> &moves) {
  QList<QPair<QString, QString>> done;
  for (const auto &[from, to] : moves) {
    QFile::remove(to);
    if (!QFile::rename(from, to)) {
      for (auto it = done.crbegin(); it != done.crend(); ++it)
        QFile::rename(it->second, it->first);
      throw Error(QStringLiteral("Nie można przenieść pliku %1").arg(native(from)));
    }
    done.append({from, to});
  }
}

// The database file and its journals, each to its name beside asidePath.
QList<QPair<QString, QString>> asideMoves(const QString &databasePath, const QString &asidePath) {
  QList<QPair<QString, QString>> moves;
  if (QFileInfo::exists(databasePath))
    moves.append({databasePath, asidePath});
  for (const QString &suffix : journalSuffixes()) {
    if (QFileInfo::exists(databasePath + suffix))
      moves.append({databasePath + suffix, asidePath + suffix});
  }
  return moves;
}

} // namespace

void moveAside(const QString &databasePath, const QString &asidePath) {
  moveAll(asideMoves(databasePath, asidePath));
}

std::function<void()> placeCopy(const QString &source, const QString &databasePath,
                                const QString &asidePath) {
  const QString staged = databasePath + QStringLiteral(".restoring");
  QFile::remove(staged);
  if (!QFile::copy(source, staged) || !syncToDisk(staged)) {
    QFile::remove(staged);
    throw Error(QStringLiteral("Nie można skopiować pliku %1").arg(native(source)));
  }
  // QFile::copy keeps the source's mode: a copy kept elsewhere may be
  // readable by all, or read-only, which would make the database so.
  QFile::setPermissions(staged, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  const QList<QPair<QString, QString>> aside = asideMoves(databasePath, asidePath);
  try {
    moveAll(aside);
  } catch (...) {
    QFile::remove(staged);
    throw;
  }
  if (!QFile::rename(staged, databasePath)) {
    QFile::remove(staged);
    for (auto it = aside.crbegin(); it != aside.crend(); ++it)
      QFile::rename(it->second, it->first);
    throw Error(QStringLiteral("Nie można zastąpić pliku %1").arg(native(databasePath)));
  }
  return [databasePath, aside] {
    QFile::remove(databasePath);
    for (const QString &suffix : journalSuffixes())
      QFile::remove(databasePath + suffix);
    for (auto it = aside.crbegin(); it != aside.crend(); ++it)
      QFile::rename(it->second, it->first);
  };
}

} // namespace vantrel
