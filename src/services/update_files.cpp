#include "services/update_files.h"

#include "core/error.h"
#include "core/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel::updatefiles {

namespace {

[[noreturn]] void refuse(const QString &path, const QString &why) {
  throw Error::plain(QStringLiteral("Refusing to use %1: %2").arg(path, why));
}

#ifdef Q_OS_UNIX
// lstat, so a link is seen as itself.
bool statNoFollow(const QString &path, struct stat *info) {
  return ::lstat(QFile::encodeName(path).constData(), info) == 0;
}
#endif

} // namespace

void ensurePrivateFolder(const QString &path) {
  const QFileInfo parent(QFileInfo(path).path());
  if (!QDir().mkpath(parent.filePath()))
    throw Error::plain(QStringLiteral("Cannot create the folder %1").arg(parent.filePath()));
  switch (preparePrivateFolder(path)) {
  case PrivateFolder::Ready:
    return;
  case PrivateFolder::Missing:
  case PrivateFolder::CannotCreate:
    throw Error::plain(QStringLiteral("Cannot create the folder %1").arg(path));
  case PrivateFolder::NotRealFolder:
    refuse(path, QStringLiteral("it is not a real folder"));
  case PrivateFolder::OtherOwner:
    refuse(path, QStringLiteral("it belongs to another user"));
  case PrivateFolder::StaysOpen:
    refuse(path, QStringLiteral("others can use it and it cannot be closed to them"));
  }
}

// Frees a name for writeNewFile or makeNewFolder. A name that does not exist counts as success,
// and all checks come before the removal, so a refused entry stays untouched.
void clearName(const QString &path, Kind expected) {
#ifdef Q_OS_UNIX
  struct stat info {};
  if (!statNoFollow(path, &info)) {
    if (errno == ENOENT)
      return;
    refuse(path, QStringLiteral("it cannot be examined"));
  }
  if (S_ISLNK(info.st_mode))
    refuse(path, QStringLiteral("it is a symbolic link"));
  if (info.st_uid != ::geteuid())
    refuse(path, QStringLiteral("it belongs to another user"));
  if (expected == Kind::File) {
    if (!S_ISREG(info.st_mode))
      refuse(path, QStringLiteral("it is not a regular file"));
    // Mode 0664 has the group write bit and is refused; 0644 passes.
    if (info.st_mode & (S_IWGRP | S_IWOTH))
      refuse(path, QStringLiteral("others may have written to it"));
  } else if (!S_ISDIR(info.st_mode)) {
    refuse(path, QStringLiteral("it is not a folder"));
  }
#else
  const QFileInfo info(path);
  // Tested before exists(), which follows links and would report a dangling one as missing.
  if (info.isSymLink())
    refuse(path, QStringLiteral("it is a link"));
  if (!info.exists())
    return;
  if (expected == Kind::File ? !info.isFile() : !info.isDir())
    refuse(path, QStringLiteral("it is not what was expected there"));
#endif
  // A folder's content is removed without following the links inside it.
  const bool removed =
      expected == Kind::File ? QFile::remove(path) : QDir(path).removeRecursively();
  if (!removed)
    throw Error::plain(QStringLiteral("Cannot remove %1").arg(path));
}

// The name must be free, so a leftover has to go through clearName first. The permissions apply
// from creation on, leaving no moment with wider ones.
void writeNewFile(const QString &path, const QByteArray &bytes,
                  QFileDevice::Permissions permissions) {
  QFile file(path);
  // NewOnly creates exclusively, which also refuses a link at the name.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions))
    throw Error::plain(QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
  // QFile buffers its writes; flushing here brings out an error such as a full disk while it can
  // still be reported, as close() returns nothing.
  if (file.write(bytes) != bytes.size() || !file.flush())
    throw Error::plain(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
  file.close();
}

// Unlike ensurePrivateFolder, this treats an existing folder as an error and does not create
// missing parents.
void makeNewFolder(const QString &path) {
#ifdef Q_OS_UNIX
  if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
#else
  if (!QDir().mkdir(path))
#endif
    throw Error::plain(QStringLiteral("Cannot create the folder %1").arg(path));
}

} // namespace vantrel::updatefiles
