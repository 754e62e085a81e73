#pragma once

// SQLite's own checks of a database file, and what a copy holds.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vantrel {

enum class IntegrityCheck {
  None,  // open and count only
  Quick, // PRAGMA quick_check: every page and row readable (linear time)
  Full,  // PRAGMA integrity_check: also indexes against their tables
};

// What a database file holds, read through a connection of its own that
// only reads.
struct DatabaseFileInfo {
  bool opened = false;  // SQLite opened it and could read its header
  QStringList problems; // the check's findings; empty when sound or unchecked
  int userVersion = 0;
  bool hasClientsTable = false;
  int clients = 0;
  int bookings = 0;
};

DatabaseFileInfo inspectDatabaseFile(const QString &path, IntegrityCheck check);

// Throws vantrel::Error with the reason, in Polish, when the copy must not
// replace the database: unreadable or damaged, not a database of this
// program, or written by a newer version.
void requireRestorable(const DatabaseFileInfo &info);

// PRAGMA quick_check over an open connection. Throws DamagedDatabaseError
// when SQLite finds damage or the file is not a database; other failures
// (a locked or unreadable file) as vantrel::Error.
void requireIntact(QSqlDatabase &db, const QString &path);

} // namespace vantrel
