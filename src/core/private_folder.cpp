/*
 * Creates or checks owner-only folders and tells what a name holds, refusing a link in the last
 * path component. On Unix both folder functions go through checkFolder(), which judges a single
 * open descriptor. Elsewhere QFileInfo answers and neither owner nor mode is examined, so
 * OtherOwner and StaysOpen are not returned there.
 */
#include "core/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

#ifdef Q_OS_UNIX
PrivateFolder checkFolder(const QString &path, bool tighten) {
  // O_NOFOLLOW makes a final link fail to open and O_DIRECTORY does the same for a file, so a
  // failure other than ENOENT, even a denied permission, reads as NotRealFolder.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT ? PrivateFolder::Missing : PrivateFolder::NotRealFolder;
  struct stat info {};
  PrivateFolder result = PrivateFolder::Ready;
  // The owner is checked before the mode, so only our own folder is tightened; 077 masks the group
  // and other bits, so 0755 needs the fchmod and 0700 does not.
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))
    result = PrivateFolder::NotRealFolder;
  else if (info.st_uid != ::geteuid())
    result = PrivateFolder::OtherOwner;
  else if (tighten && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
    result = PrivateFolder::StaysOpen;
  ::close(fd);
  return result;
}
#endif

} // namespace

PrivateFolder preparePrivateFolder(const QString &path) {
#ifdef Q_OS_UNIX
  // EEXIST is no failure yet: checkFolder() decides whether what is already there will do.
  if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
    return PrivateFolder::CannotCreate;
  const PrivateFolder state = checkFolder(path, true);
  return state == PrivateFolder::Missing ? PrivateFolder::CannotCreate : state;
#else
  // The user's own profile keeps other users out.
  const QFileInfo info(path);
  if (info.isSymLink())
    return PrivateFolder::NotRealFolder;
  if (!info.exists() && !QDir().mkdir(path))
    return PrivateFolder::CannotCreate;
  return QFileInfo(path).isDir() ? PrivateFolder::Ready : PrivateFolder::NotRealFolder;
#endif
}

PrivateFolder examinePrivateFolder(const QString &path) {
#ifdef Q_OS_UNIX
  return checkFolder(path, false);
#else
  const QFileInfo info(path);
  if (info.isSymLink())
    return PrivateFolder::NotRealFolder;
  if (!info.exists())
    return PrivateFolder::Missing;
  return info.isDir() ? PrivateFolder::Ready : PrivateFolder::NotRealFolder;
#endif
}

NameHolds examineName(const QString &path) {
#ifdef Q_OS_UNIX
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return errno == ENOENT ? NameHolds::Nothing : NameHolds::Other;
  // A link of our own passes this test and ends as Other below, being neither a regular file nor a
  // folder.
  if (info.st_uid != ::geteuid())
    return NameHolds::Other;
  if (S_ISREG(info.st_mode))
    return NameHolds::OwnFile;
  return S_ISDIR(info.st_mode) ? NameHolds::OwnFolder : NameHolds::Other;
#else
  const QFileInfo info(path);
  if (info.isSymLink())
    return NameHolds::Other;
  if (!info.exists())
    return NameHolds::Nothing;
  if (info.isFile())
    return NameHolds::OwnFile;
  return info.isDir() ? NameHolds::OwnFolder : NameHolds::Other;
#endif
}

} // namespace vantrel
