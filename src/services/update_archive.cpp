/*
 * Unpacks an update package held in memory into a staging folder, using libzip. The work runs in
 * two passes: readEntries first lists the entries, computes each target path and throws at the
 * first unacceptable one, and only then does extractZipPackage create folders and write files.
 * Paths are judged twice, by their text in stagedEntryPath and by their resolved location in
 * ensureInside once the folder exists. The staging folder itself must exist beforehand. Archive
 * and entry handles sit in unique_ptr types, so a thrown error releases them.
 */
#include "services/update_archive.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace vantrel {

namespace {

[[noreturn]] void fail(const QString &message) {
  throw Error::plain(message);
}

// zip_discard closes the archive without writing anything back, which suits one that is only read.
struct ZipCloser {
  void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// The archive reads straight from the memory of bytes, since the 0 passed below tells libzip not
// to take it over. The byte array must therefore stay alive and unchanged as long as the returned
// archive is used.
ZipArchive openArchive(const QByteArray &bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t *source = zip_source_buffer_create(
      bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  if (!source) {
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    fail(QStringLiteral("Cannot read update package: %1").arg(text));
  }
  // ZIP_CHECKCONS adds consistency checks on opening, so a damaged package tends to fail here and
  // not halfway through extraction.
  zip_t *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    // libzip takes over the source only when opening succeeds; after a failure it is still ours to
    // free. The error text is copied before zip_error_fini releases it.
    zip_source_free(source);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    fail(QStringLiteral("Update package is not a valid ZIP file: %1").arg(text));
  }
  zip_error_fini(&error);
  return ZipArchive(archive);
}

// What the second pass needs: index finds the data, target is the checked path, and name is the
// original spelling, kept for messages.
struct Entry {
  zip_uint64_t index = 0;
  QString name;
  QString target;
  bool directory = false;
  zip_uint64_t size = 0;
  quint32 unixMode = 0; // 0 when the archive keeps no Unix mode
};

// Translates the nine permission bits one by one, setting both Qt's owner and user flags for the
// owner. Mode 0750 gives the owner everything, the group read and execute, and others nothing.
// Higher bits such as set-user-id have no counterpart here and are dropped.
QFileDevice::Permissions permissionsFromMode(quint32 mode) {
  QFileDevice::Permissions permissions;
  if (mode & S_IRUSR)
    permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
  if (mode & S_IWUSR)
    permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
  if (mode & S_IXUSR)
    permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
  if (mode & S_IRGRP)
    permissions |= QFileDevice::ReadGroup;
  if (mode & S_IWGRP)
    permissions |= QFileDevice::WriteGroup;
  if (mode & S_IXGRP)
    permissions |= QFileDevice::ExeGroup;
  if (mode & S_IROTH)
    permissions |= QFileDevice::ReadOther;
  if (mode & S_IWOTH)
    permissions |= QFileDevice::WriteOther;
  if (mode & S_IXOTH)
    permissions |= QFileDevice::ExeOther;
  return permissions;
}

QList<Entry> readEntries(zip_t *archive, const QString &stagingDir) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  QList<Entry> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    Entry entry;
    entry.index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // stat.valid says which fields libzip filled in. An entry without a name is refused, while a
    // missing size merely becomes 0.
    if (zip_stat_index(archive, entry.index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      fail(QStringLiteral("Cannot read entry %1 of the update package").arg(i));
    entry.name = QString::fromUtf8(stat.name);
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    // ZIP has no separate folder type; a trailing separator marks one. Backslashes count as well,
    // in line with stagedEntryPath.
    entry.directory = entry.name.endsWith(u'/') || entry.name.endsWith(u'\\');

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, entry.index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      // The upper 16 bits hold the Unix mode: 0x81A40000 gives 0x81A4, octal 100644, a regular
      // file with permissions 644. The file type bits are what the link test below looks at.
      entry.unixMode = attributes >> 16;
      // A link could point anywhere; a package has no reason to carry one.
      if ((entry.unixMode & S_IFMT) == S_IFLNK)
        fail(QStringLiteral("Update package entry \"%1\" is a symbolic link").arg(entry.name));
    }

    entry.target = stagedEntryPath(stagingDir, entry.name);
    // A name such as "." resolves to the staging folder itself. That is acceptable for a folder
    // entry but not for a file, which needs a name of its own.
    if (entry.target.isEmpty() || (!entry.directory && entry.target == QDir::cleanPath(stagingDir)))
      fail(QStringLiteral("Update package entry \"%1\" lies outside the staging folder")
               .arg(entry.name));
    entries.append(entry);
  }
  return entries;
}

void ensureInside(const QString &folder, const QString &canonicalStaging, const QString &name) {
  // Guards against a folder that already existed as a link to elsewhere.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  // The folder must already exist, because canonicalFilePath is empty for a missing one and would
  // be refused here. The added slash keeps a sibling such as "/tmp/stage2" from passing as part of
  // "/tmp/stage".
  if (canonical != canonicalStaging && !canonical.startsWith(canonicalStaging + u'/'))
    fail(QStringLiteral("Update package entry \"%1\" lies outside the staging folder").arg(name));
}

void makeFolder(const QString &path, const QString &name) {
  if (!QDir().mkpath(path))
    fail(QStringLiteral("Cannot create folder %1 for \"%2\"").arg(path, name));
}

QByteArray readEntry(zip_t *archive, const Entry &entry) {
  ZipFile file(zip_fopen_index(archive, entry.index, 0));
  if (!file)
    fail(QStringLiteral("Cannot open \"%1\" in the update package: %2")
             .arg(entry.name, QString::fromUtf8(zip_strerror(archive))));
  // The recorded size only reserves memory. The loop reads until libzip reports 0 bytes, so the
  // data itself decides the length.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(entry.size));
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
    if (read < 0)
      fail(QStringLiteral("Cannot decompress \"%1\": %2")
               .arg(entry.name, QString::fromUtf8(zip_file_strerror(file.get()))));
    if (read == 0)
      break;
    bytes.append(buffer, static_cast<qsizetype>(read));
  }
  return bytes;
}

} // namespace

QString stagedEntryPath(const QString &stagingDir, const QString &entryName) {
  QString name = entryName;
  name.replace(u'\\', u'/');
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  if (name.isEmpty() || name.startsWith(u'/') || drive.match(name).hasMatch())
    return {};
  const QString root = QDir::cleanPath(stagingDir);
  // cleanPath resolves the dots by text alone, without touching the disk. With "/tmp/stage", the
  // name "docs/../app.bin" gives "/tmp/stage/app.bin" and is kept, while "docs/../../x" gives
  // "/tmp/x" and returns an empty string.
  const QString target = QDir::cleanPath(root + u'/' + name);
  if (target != root && !target.startsWith(root + u'/'))
    return {};
  return target;
}

void extractZipPackage(const QByteArray &zipBytes, const QString &stagingDir) {
  ZipArchive archive = openArchive(zipBytes);
  const QList<Entry> entries = readEntries(archive.get(), stagingDir);
  // Links in the staging path are resolved once here so that ensureInside compares like with like.
  // An empty result means that the folder is missing.
  const QString canonicalStaging = QFileInfo(stagingDir).canonicalFilePath();
  if (canonicalStaging.isEmpty())
    fail(QStringLiteral("Staging folder %1 does not exist").arg(stagingDir));

  for (const Entry &entry : entries) {
    if (entry.directory) {
      makeFolder(entry.target, entry.name);
      ensureInside(entry.target, canonicalStaging, entry.name);
      continue;
    }
    const QString parent = QFileInfo(entry.target).path();
    makeFolder(parent, entry.name);
    ensureInside(parent, canonicalStaging, entry.name);

    // The entry is unpacked fully before its target is opened, so a decompression error does not
    // leave this file half written. Entries extracted earlier stay on disk; removing them is up to
    // the caller.
    const QByteArray bytes = readEntry(archive.get(), entry);
    QFile file(entry.target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      fail(QStringLiteral("Cannot write %1: %2").arg(entry.target, file.errorString()));
    file.close();
    // A mode of 0, as for archives without Unix attributes, leaves the permissions the file was
    // created with.
    if (entry.unixMode & 0777)
      file.setPermissions(permissionsFromMode(entry.unixMode));
  }
}

} // namespace vantrel
