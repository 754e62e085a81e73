#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// Where a package entry lands inside `stagingDir`, or an empty string when the
// entry's name would resolve outside it (parent steps, absolute paths, drive
// letters; backslashes count as separators so a Windows install is safe too).
QString stagedEntryPath(const QString &stagingDir, const QString &entryName);

// Unpacks a ZIP package into `stagingDir`, entry by entry in stored order:
// directory entries become folders, file entries are written with their
// missing parent folders created. Every entry is checked before anything is
// written; an entry that would land outside the staging folder, or a symbolic
// link, refuses the whole package. Throws vantrel::Error.
void extractZipPackage(const QByteArray &zipBytes, const QString &stagingDir);

} // namespace vantrel
