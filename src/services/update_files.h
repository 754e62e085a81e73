#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace vantrel {

// Files of the self-update live in a folder only the coach can use. Nothing
// there is reused or followed through a link: each name is checked before it
// is cleared, and new files and folders are created exclusively. Every
// function throws vantrel::Error with a text naming the path it refused.
namespace updatefiles {

// Creates the folder (mode 0700, with its parents) or checks the one already
// there: a real directory, not a link, owned by this user. Access for others
// is taken away.
void ensurePrivateFolder(const QString &path);

enum class Kind { File, Folder };

// Makes room at `path` for a new entry: nothing there is fine; a leftover of
// our own of the expected kind (a regular file not writable by others, or a
// real folder) is removed, a folder with its content and without following
// the links inside it. Anything else is refused.
void clearName(const QString &path, Kind expected);

// Creates a new file that must not exist yet and writes `bytes` into it.
void writeNewFile(const QString &path, const QByteArray &bytes,
                  QFileDevice::Permissions permissions);

// Creates a new folder (mode 0700) that must not exist yet.
void makeNewFolder(const QString &path);

inline const QFileDevice::Permissions kOwnerReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser;
inline const QFileDevice::Permissions kOwnerAll =
    kOwnerReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeUser;

} // namespace updatefiles
} // namespace vantrel
