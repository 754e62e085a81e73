#include "database/backup_folder.h"

#include "core/error.h"
#include "database/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

const QString kBeforeRestore = QStringLiteral("przed-przywroceniem-");

// A daily copy has no time; a copy before a restore always has one.
const QRegularExpression &copyPattern() {
  static const QRegularExpression pattern(QStringLiteral(
      "^coach-(przed-przywroceniem-)?(\\d{4}-\\d{2}-\\d{2})(?:-(\\d{6})(?:-(\\d+))?)?"
      "\\.db$"));
  return pattern;
}

constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// What writeThenRename leaves when the program stops mid-write.
const QRegularExpression &leftoverPattern() {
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

QString BackupFolder::freshPathAt(const QDateTime &moment, BackupKind kind) const {
  const QString stem = QStringLiteral("coach-") +
                       (kind == BackupKind::BeforeRestore ? kBeforeRestore : QString()) +
                       moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  const QDir dir(m_path);
  QString path = dir.filePath(stem + QStringLiteral(".db"));
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(stem + QStringLiteral("-%1.db").arg(n));
  return path;
}

std::optional<BackupEntry> BackupFolder::entryOf(const QFileInfo &file) {
  const QRegularExpressionMatch match = copyPattern().match(file.fileName());
  if (!match.hasMatch())
    return std::nullopt;
  const QDate day = QDate::fromString(match.captured(2), QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid())
    return std::nullopt;
  const bool beforeRestore = !match.captured(1).isEmpty();
  QTime time = QTime::fromString(match.captured(3), QStringLiteral("HHmmss"));
  if (match.captured(3).isEmpty()) {
    if (beforeRestore)
      return std::nullopt;
    // A daily copy is taken at the first start of its day; the file says when.
    const QDateTime modified = file.lastModified();
    time = modified.date() == day ? modified.time() : QTime(0, 0);
  } else if (!time.isValid()) {
    return std::nullopt;
  }
  BackupEntry entry;
  entry.path = file.absoluteFilePath();
  entry.fileName = file.fileName();
  entry.takenAt = QDateTime(day, time);
  entry.size = file.size();
  entry.sequence = match.captured(4).isEmpty() ? 1 : match.captured(4).toInt();
  entry.kind = beforeRestore                 ? BackupKind::BeforeRestore
               : match.captured(3).isEmpty() ? BackupKind::Daily
                                             : BackupKind::Manual;
  return entry;
}

QList<BackupEntry> BackupFolder::entries() const {
  QList<BackupEntry> list;
  const QFileInfoList files = QDir(m_path).entryInfoList(QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo &file : files) {
    if (std::optional<BackupEntry> entry = entryOf(file))
      list.append(*entry);
  }
  std::sort(list.begin(), list.end(), [](const BackupEntry &a, const BackupEntry &b) {
    if (a.takenAt != b.takenAt)
      return a.takenAt > b.takenAt;
    return a.sequence > b.sequence;
  });
  return list;
}

QStringList BackupFolder::prune(int keep) const {
  QStringList removed;
  QHash<BackupKind, int> seen;
  for (const BackupEntry &entry : entries()) {
    if (++seen[entry.kind] > keep && QFile::remove(entry.path))
      removed << entry.fileName;
  }
  const QFileInfoList files = QDir(m_path).entryInfoList(QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo &file : files) {
    if (leftoverPattern().match(file.fileName()).hasMatch() && QFile::remove(file.filePath()))
      removed << file.fileName();
  }
  return removed;
}

void BackupFolder::ensureExists() const {
  if (QFileInfo(m_path).isDir()) {
    restrictToOwner(m_path);
    return;
  }
  const QString parent = QFileInfo(m_path).absolutePath();
  if ((!QDir().mkpath(parent) || !QDir().mkdir(m_path, kOwnerFolder)) && !QFileInfo(m_path).isDir())
    throw Error(
        QStringLiteral("Nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(m_path)));
}

void BackupFolder::restrictCopies() const {
  const QFileInfo folder(m_path);
  if (folder.isSymLink() || !folder.isDir())
    return;
  restrictToOwner(m_path);
  const QFileInfoList files =
      QDir(m_path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo &file : files)
    restrictToOwner(file.filePath());
}

void writeThenRename(const QString &target, const std::function<void(const QString &)> &write) {
  const QString temporary =
      target + QStringLiteral(".part-%1")
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  QFile::remove(temporary);
  try {
    // Private from the first byte: SQLite keeps the mode of the file it fills.
    QFile made(temporary);
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
      throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                      .arg(QDir::toNativeSeparators(temporary), made.errorString()));
    made.close();
    write(temporary);
    restrictToOwner(temporary);
    if (!syncToDisk(temporary))
      throw Error(
          QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(temporary)));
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
  if (!file.open(QIODevice::ReadWrite))
    return false;
#ifdef Q_OS_WIN
  return _commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

} // namespace vantrel
