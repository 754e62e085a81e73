#include "database/store_file.h"

#include "core/error.h"
#include "database/backup_folder.h"
#include "database/database_file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcStoreFile, "vantrel.backup")

constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

void makeFolder(const QString &folder) {
  if (QFileInfo(folder).isDir())
    return;
  const QString parent = QFileInfo(folder).absolutePath();
  if (!QDir().mkpath(parent) || !QDir().mkdir(folder, kOwnerFolder)) {
    if (!QFileInfo(folder).isDir()) // made meanwhile by another run
      throw Error::plain(QStringLiteral("Cannot create the folder %1").arg(folder));
  }
}

void tighten(const QString &file) {
  if (QFileInfo::exists(file) && QFile::permissions(file) != kOwnerFile)
    QFile::setPermissions(file, kOwnerFile);
}

} // namespace

QString documentsStorePath(const QString &documents) {
  return QDir(documents).filePath(QStringLiteral("vantrel_coach/coach.db"));
}

QStringList prepareStoreFile(const QString &path) {
  makeFolder(QFileInfo(path).absolutePath());
  // Before a missing file is made anew: it may stand aside after a cut restore.
  const QStringList notices = settleInterruptedRestore(path);
  const QStringList removed = BackupFolder(path).removeLeftovers();
  if (!removed.isEmpty())
    qCInfo(lcStoreFile) << "removed what interrupted copies left:" << removed;
  QFile file(path);
  // Made empty and owner-only when new; SQLite takes an empty file as a new
  // database. NewOnly never opens a file that is there already.
  if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
    file.close();
  for (const char *suffix : {"", "-journal", "-wal", "-shm"})
    tighten(path + QLatin1String(suffix));
  // Copies written before they were made private.
  BackupFolder(path).restrictCopies();
  return notices;
}

bool restrictToOwner(const QString &path) {
#ifdef Q_OS_UNIX
  // The mode is set on what was opened, so a link put in between is never
  // followed. O_NONBLOCK: opening a FIFO must not wait.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ELOOP) // a link: not ours to change
      return false;
    // Unreadable to its owner (e.g. 0200): the owner may still change it.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISLNK(info.st_mode))
      return false;
    return ::chmod(QFile::encodeName(path).constData(), S_ISDIR(info.st_mode) ? 0700 : 0600) == 0;
  }
  struct stat info {};
  bool done = false;
  if (::fstat(fd, &info) == 0)
    done = ::fchmod(fd, S_ISDIR(info.st_mode) ? 0700 : 0600) == 0;
  ::close(fd);
  return done;
#else
  Q_UNUSED(path);
  return true;
#endif
}

} // namespace vantrel
