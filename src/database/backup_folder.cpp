/*
 * Names, lists, prunes and writes the database copies kept in a "backups" folder beside the
 * database. A copy's kind and time live in its file name, which entryOf() reads back; entries()
 * sorts the results newest first, and prune() counts on that order. Listing and deleting go ahead
 * only when the folder is examined as Ready. writeThenRename() fills a temporary file, flushes it
 * and renames it over the target, and since it creates no folder, ensureExists() has to come
 * first.
 */
#include "database/backup_folder.h"

#include "core/error.h"
#include "core/private_folder.h"
#include "database/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcFolder, "vantrel.backup")

const QString kBeforeRestore = QStringLiteral("przed-przywroceniem-");

// A daily copy has no time; a copy before a restore always has one.
const QRegularExpression &copyPattern() {
  // Captures 1 to 4 are the before-restore marker, the day, the time and the counter; entryOf()
  // relies on these numbers. Only the count of digits is checked here, so impossible days and
  // times are left for entryOf() to reject.
  static const QRegularExpression pattern(QStringLiteral(
      "^coach-(przed-przywroceniem-)?(\\d{4}-\\d{2}-\\d{2})(?:-(\\d{6})(?:-(\\d+))?)?"
      "\\.db$"));
  return pattern;
}

// What writeThenRename leaves when the program stops mid-write, with the
// journal SQLite keeps beside a file it fills.
const QRegularExpression &leftoverPattern() {
  // Must keep matching the suffix that writeThenRename() builds. The copy pattern ends at ".db",
  // so a leftover is never listed as a copy.
  static const QRegularExpression pattern(
      QStringLiteral("^coach-.*\\.db\\.part-[0-9a-f]+(-journal|-wal|-shm)?$"));
  return pattern;
}

QString native(const QString &path) {
  return QDir::toNativeSeparators(path);
}

QString folderRefusal(PrivateFolder state, const QString &path) {
  switch (state) {
  case PrivateFolder::Ready:
  // A missing folder is no refusal, since ensureExists() can still create it.
  case PrivateFolder::Missing:
    return {};
  case PrivateFolder::NotRealFolder:
    return QStringLiteral("Folder kopii zapasowych %1 nie jest zwykłym folderem (to dowiązanie "
                          "albo plik), więc program go nie używa. Usuń go lub zmień jego nazwę.")
        .arg(native(path));
  case PrivateFolder::OtherOwner:
    return QStringLiteral(
               "Folder kopii zapasowych %1 należy do innego użytkownika, więc program go nie "
               "używa. Usuń go lub zmień jego nazwę.")
        .arg(native(path));
  case PrivateFolder::StaysOpen:
    return QStringLiteral("Folderu kopii zapasowych %1 nie można zamknąć przed innymi "
                          "użytkownikami, więc program go nie używa.")
        .arg(native(path));
  case PrivateFolder::CannotCreate:
    break;
  }
  return QStringLiteral("Nie można utworzyć folderu %1").arg(native(path));
}

std::filesystem::path fsPath(const QString &path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  // Uses the same byte encoding as QFile, so both APIs reach the same file for one name.
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The copies' files: regular files of this user's, never links.
QFileInfoList ownFiles(const QString &folder) {
  QFileInfoList own;
  // Hidden and system files are asked for explicitly, as they would otherwise be left out of the
  // listing.
  const QFileInfoList files =
      QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo &file : files) {
    if (examineName(file.filePath()) == NameHolds::OwnFile)
      own << file;
  }
  return own;
}

} // namespace

// The path is made absolute here, so a later change of working directory does not move the folder.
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
  const QString path = dailyPath(day);
  // There are three outcomes: false for a free name, true for a copy of ours, and an exception for
  // anything else, so a foreign file is taken neither for the day's copy nor for a free name.
  switch (examineName(path)) {
  case NameHolds::Nothing:
    return false;
  case NameHolds::OwnFile:
    return true;
  case NameHolds::OwnFolder:
  case NameHolds::Other:
    break;
  }
  qCWarning(lcFolder) << "refusing the name of the day's copy:" << path
                      << "is a link or not a file of ours";
  throw Error(QStringLiteral("Pod nazwą kopii dnia %1 jest dowiązanie albo plik, który nie jest "
                             "kopią programu, więc kopia dnia nie została zapisana. Usuń go lub "
                             "zmień jego nazwę.")
                  .arg(native(path)));
}

QString BackupFolder::freshPathAt(const QDateTime &moment, BackupKind kind) const {
  const QString stem = QStringLiteral("coach-") +
                       (kind == BackupKind::BeforeRestore ? kBeforeRestore : QString()) +
                       moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  const QDir dir(m_path);
  QString path = dir.filePath(stem + QStringLiteral(".db"));
  // The first copy of a second has no counter and the next gets "-2", then "-3". entryOf() reads
  // the bare name as sequence 1 to match.
  for (int n = 2; examineName(path) != NameHolds::Nothing; ++n)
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
    // A before-restore name without a time is not one that freshPathAt() makes, so it is not
    // listed.
    if (beforeRestore)
      return std::nullopt;
    // A daily copy is taken at the first start of its day; the file says when.
    const QDateTime modified = file.lastModified();
    // If the file was modified on another day, its time says nothing about this one, and midnight
    // is used instead.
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
  // The marker decides first; without it, a missing time means a daily copy and a present one a
  // manual copy.
  entry.kind = beforeRestore                 ? BackupKind::BeforeRestore
               : match.captured(3).isEmpty() ? BackupKind::Daily
                                             : BackupKind::Manual;
  return entry;
}

QString BackupFolder::refusal() const {
  return folderRefusal(examinePrivateFolder(m_path), m_path);
}

QList<BackupEntry> BackupFolder::entries() const {
  QList<BackupEntry> list;
  // A folder that is missing or refused gives an empty list, not an error; refusal() tells the
  // reason, and is empty for a missing folder.
  if (examinePrivateFolder(m_path) != PrivateFolder::Ready)
    return list;
  for (const QFileInfo &file : ownFiles(m_path)) {
    if (std::optional<BackupEntry> entry = entryOf(file))
      list.append(*entry);
  }
  std::sort(list.begin(), list.end(), [](const BackupEntry &a, const BackupEntry &b) {
    if (a.takenAt != b.takenAt)
      return a.takenAt > b.takenAt;
    // Copies named within the same second differ only by counter, where the higher is the later.
    return a.sequence > b.sequence;
  });
  return list;
}

QStringList BackupFolder::prune(int keep) const {
  QStringList removed;
  QHash<BackupKind, int> seen;
  for (const BackupEntry &entry : entries()) {
    // Each kind is counted separately, newest first, so many manual copies cannot push out daily
    // ones. With keep at 3, five daily and two manual copies lose just the two oldest daily ones.
    // A file that could not be removed is not reported.
    if (++seen[entry.kind] > keep && QFile::remove(entry.path))
      removed << entry.fileName;
  }
  return removed + removeLeftovers();
}

QStringList BackupFolder::removeLeftovers() const {
  QStringList removed;
  if (examinePrivateFolder(m_path) != PrivateFolder::Ready)
    return removed;
  for (const QFileInfo &file : ownFiles(m_path)) {
    // No age is checked, so this must not run while writeThenRename() is filling a file in the
    // folder: its temporary would match as well.
    if (leftoverPattern().match(file.fileName()).hasMatch() && QFile::remove(file.filePath()))
      removed << file.fileName();
  }
  return removed;
}

void BackupFolder::ensureExists() const {
  const QString parent = QFileInfo(m_path).absolutePath();
  // mkpath() makes only the parents. The folder itself is left to preparePrivateFolder(), whose
  // state decides whether it may be used.
  const PrivateFolder state =
      QDir().mkpath(parent) ? preparePrivateFolder(m_path) : PrivateFolder::CannotCreate;
  if (state == PrivateFolder::Ready)
    return;
  const QString refusal = folderRefusal(state, m_path);
  qCWarning(lcFolder).noquote() << "refusing the backups folder:" << refusal;
  throw Error(refusal);
}

void BackupFolder::restrictCopies() const {
  const PrivateFolder state = examinePrivateFolder(m_path);
  if (state != PrivateFolder::Ready) {
    // A missing folder has nothing to restrict and stays unlogged. Unlike ensureExists(), this
    // method does not throw for a refused folder.
    if (state != PrivateFolder::Missing)
      qCWarning(lcFolder) << "the backups folder" << m_path
                          << "is a link or not ours: left as it is, no copy is written there";
    return;
  }
  restrictToOwner(m_path);
  for (const QFileInfo &file : ownFiles(m_path))
    restrictToOwner(file.filePath());
}

void writeThenRename(const QString &target, const std::function<void(const QString &)> &write) {
  const NameHolds there = examineName(target);
  if (there != NameHolds::Nothing && there != NameHolds::OwnFile)
    throw Error(QStringLiteral("Pod nazwą %1 jest dowiązanie albo plik, który nie należy do "
                               "programu; nie został zastąpiony.")
                    .arg(native(target)));
  // Lies beside the target because a rename replaces a file in one step only within one file
  // system. The eight hex digits are what leftoverPattern() looks for.
  const QString temporary =
      target + QStringLiteral(".part-%1")
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  try {
    // Private from the first byte: SQLite keeps the mode of the file it fills.
    // NewOnly never opens what is already there, a link included.
    QFile made(temporary);
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
      throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                      .arg(native(temporary), made.errorString()));
    // Closed before the callback runs, as `write` gets only the path and opens the empty file
    // itself.
    made.close();
    write(temporary);
    restrictToOwner(temporary);
    // The content has to reach the disk before the rename. In the other order, a power loss could
    // leave the target's name on an incomplete file.
    if (!syncToDisk(temporary))
      throw Error(QStringLiteral("Nie można zapisać pliku %1").arg(native(temporary)));
    if (!renameOver(temporary, target))
      throw Error(QStringLiteral("Nie można zapisać pliku %1").arg(native(target)));
    syncFolder(QFileInfo(target).absolutePath());
  } catch (...) {
    // The empty suffix stands for the temporary file itself, the others for what SQLite may keep
    // beside it. The caller still gets the original exception.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
      QFile::remove(temporary + QLatin1String(suffix));
    throw;
  }
}

bool syncToDisk(const QString &path) {
  QFile file(path);
  // ReadWrite opens without truncating, which WriteOnly alone would do, and gives _commit the
  // writable handle it needs.
  if (!file.open(QIODevice::ReadWrite))
    return false;
#ifdef Q_OS_WIN
  return _commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

void syncFolder(const QString &path) {
#ifdef Q_OS_UNIX
  // On Unix a rename is recorded in the folder, which is flushed separately from the file. This is
  // best effort: a failure is not reported.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  Q_UNUSED(path);
#endif
}

bool renameOver(const QString &from, const QString &to) {
  std::error_code error;
  // Replaces an existing target, which QFile::rename() refuses to do.
  std::filesystem::rename(fsPath(from), fsPath(to), error);
  return !error;
}

bool linkTo(const QString &existing, const QString &link) {
  std::error_code error;
  // Fails when the link's name is already taken, so nothing is replaced. Afterwards both names
  // lead to the same data.
  std::filesystem::create_hard_link(fsPath(existing), fsPath(link), error);
  return !error;
}

bool sameFile(const QString &a, const QString &b) {
  std::error_code error;
  // Compares the files and not the spelling of the paths, so two hard links to one file match. An
  // error, such as a missing file, counts as different.
  const bool same = std::filesystem::equivalent(fsPath(a), fsPath(b), error);
  return !error && same;
}

} // namespace vantrel
