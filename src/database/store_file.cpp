#include "database/store_file.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel {
namespace {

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

void prepareStoreFile(const QString &path) {
  makeFolder(QFileInfo(path).absolutePath());
  QFile file(path);
  // Made empty and owner-only when new; SQLite takes an empty file as a new
  // database. NewOnly never opens a file that is there already.
  if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
    file.close();
  for (const char *suffix : {"", "-journal", "-wal", "-shm"})
    tighten(path + QLatin1String(suffix));
}

} // namespace vantrel
