/*
 * Names, lists and prunes the database copies in the "backups" folder beside the database file,
 * and writes files so that unfinished content stays under a temporary name. File names are the
 * only index: what dailyName() and freshPathAt() build must match copyPattern, or entries() and
 * therefore prune() will not see it. Each listing reads the folder afresh. Only ensureExists()
 * creates the folder, so it has to run before the first write into it.
 */
#include "database/backup_folder.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantrel {
namespace {

const QRegularExpression &copyPattern() {
  // Captures date, time and sequence; the last two are optional, and a sequence needs a time.
  // "coach-2024-03-05-143000-2.db" yields all three, "coach-2024-03-05.db" just the date.
  static const QRegularExpression pattern(
      QStringLiteral("^coach-(\\d{4}-\\d{2}-\\d{2})(?:-(\\d{6})(?:-(\\d+))?)?\\.db$"));
  return pattern;
}

// What writeThenRename leaves when the program stops mid-write.
const QRegularExpression &leftoverPattern() {
  // Must follow the suffix format in writeThenRename, or prune() stops finding its leftovers.
  static const QRegularExpression pattern(QStringLiteral("^coach-.*\\.db\\.part-[0-9a-f]+$"));
  return pattern;
}

} // namespace

BackupFolder::BackupFolder(const QString &databasePath)
    : m_path(QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"))) {}

QString BackupFolder::dailyName(const QDate &day) {
  return QStringLiteral("coach-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(".db");
}

QString BackupFolder::dailyPath(const QDate &day) const {
  return QDir(m_path).filePath(dailyName(day));
}

bool BackupFolder::hasDaily(const QDate &day) const {
  return QFileInfo(dailyPath(day)).isFile();
}

QString BackupFolder::freshPathAt(const QDateTime &moment) const {
  const QString stem =
      QStringLiteral("coach-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  const QDir dir(m_path);
  QString path = dir.filePath(stem + QStringLiteral(".db"));
  // Numbering starts at 2 because entries() reads a name without a suffix as sequence 1.
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(stem + QStringLiteral("-%1.db").arg(n));
  return path;
}

QList<BackupEntry> BackupFolder::entries() const {
  QList<BackupEntry> list;
  const QFileInfoList files = QDir(m_path).entryInfoList(QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo &file : files) {
    const QRegularExpressionMatch match = copyPattern().match(file.fileName());
    if (!match.hasMatch())
      continue;
    const QDate day = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
    // The pattern checks digits only, so "2024-13-40" gets this far and is dropped here.
    if (!day.isValid())
      continue;
    QTime time = QTime::fromString(match.captured(2), QStringLiteral("HHmmss"));
    if (!time.isValid()) {
      // A daily copy is taken at the first start of its day; the file says when.
      const QDateTime modified = file.lastModified();
      // A file modified on another day falls back to midnight, so the entry stays on the day its
      // name gives.
      time = modified.date() == day ? modified.time() : QTime(0, 0);
    }
    const int sequence = match.captured(3).isEmpty() ? 1 : match.captured(3).toInt();
    list.append(
        {file.absoluteFilePath(), file.fileName(), QDateTime(day, time), file.size(), sequence});
  }
  // Sequences compare as numbers, so "-10" counts as newer than "-9".
  std::sort(list.begin(), list.end(), [](const BackupEntry &a, const BackupEntry &b) {
    if (a.takenAt != b.takenAt)
      return a.takenAt > b.takenAt;
    return a.sequence > b.sequence;
  });
  return list;
}

QStringList BackupFolder::prune(int keep) const {
  QStringList removed;
  const QList<BackupEntry> all = entries();
  // With keep 14 and 16 copies, indexes 14 and 15 go; zero or a negative keep deletes every listed
  // copy.
  for (qsizetype i = std::max(0, keep); i < all.size(); ++i) {
    if (QFile::remove(all[i].path))
      removed << all[i].fileName;
  }
  const QFileInfoList files = QDir(m_path).entryInfoList(QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo &file : files) {
    if (leftoverPattern().match(file.fileName()).hasMatch() && QFile::remove(file.filePath()))
      removed << file.fileName();
  }
  return removed;
}

void BackupFolder::ensureExists() const {
  if (!QDir().mkpath(m_path))
    throw Error(
        QStringLiteral("Nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(m_path)));
}

void writeThenRename(const QString &target, const std::function<void(const QString &)> &write) {
  const QString temporary =
      target + QStringLiteral(".part-%1")
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  QFile::remove(temporary);
  try {
    write(temporary);
    // Flushed before the old target is touched, so the new data is on disk by then.
    if (!syncToDisk(temporary))
      throw Error(
          QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(temporary)));
    // QFile::rename does not overwrite, so an existing target has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
      throw Error(
          QStringLiteral("Nie można zastąpić pliku %1").arg(QDir::toNativeSeparators(target)));
    if (!QFile::rename(temporary, target))
      throw Error(
          QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(target)));
  } catch (...) {
    QFile::remove(temporary);
    throw;
  }
}

bool syncToDisk(const QString &path) {
  QFile file(path);
  // ReadWrite keeps the content, where WriteOnly alone would truncate it.
  if (!file.open(QIODevice::ReadWrite))
    return false;
#ifdef Q_OS_WIN
  return _commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

} // namespace vantrel
