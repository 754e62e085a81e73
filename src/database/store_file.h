#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The store's file in the documents folder `documents` (on Windows the
// user's Documents, possibly redirected, e.g. to OneDrive).
QString documentsStorePath(const QString &documents);

// The store holds clients' health answers, so its folder and files are
// private to the user on platforms with such modes: a folder made here is
// owner-only (0700), the database file is made owner-only (0600) before
// SQLite opens it (SQLite gives its journal files the database file's mode),
// and an existing file or journal left with wider modes is tightened without
// its contents being touched. Throws Error when the folder cannot be made.
// The copies in the backups folder beside it are tightened the same way
// (restrictCopies). First, what an interrupted restore or copy left is
// settled (settleInterruptedRestore, BackupFolder::removeLeftovers); returns
// what the coach should be told of it, in Polish.
QStringList prepareStoreFile(const QString &path);

// Makes an existing file owner-only (0600), or a folder 0700, unless it is a
// symbolic link: a link's target is left alone. True when the mode is set or
// the platform has no such modes.
bool restrictToOwner(const QString &path);

} // namespace vantrel
