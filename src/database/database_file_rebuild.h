#pragma once

// A copy of the database written afresh from this program's own schema, so
// that nothing a copy holds besides rows (a trigger, a view, an index, a
// table or column of its own) ever reaches the database file.

#include <QString>
#include <QStringList>

namespace vantrel {

// What a copy held beyond this program's schema and was not carried over.
struct LeftOut {
  int triggers = 0;
  int views = 0;
  int indexes = 0;
  int tables = 0;    // tables of unknown names
  int columns = 0;   // unknown or computed columns of known tables
  QStringList names; // for the log: "trigger \"x\"", "column clients.\"y\""

  bool any() const { return !names.isEmpty(); }
};

// Writes a new database file at `target` (nothing may be there; it is made
// owner-only before SQLite fills it) holding exactly the schema a new file
// of this version gets, and copies into it the rows of the known tables of
// the database at `source` (opened read-only, its own schema never run):
// the columns both know; a column the copy lacks takes its default, which
// brings copies of older versions up to date. The result is flushed to
// disk. Throws vantrel::Error, in Polish, with nothing left at `target`,
// when the copy's rows do not fit this program's tables or a file fails.
LeftOut rebuildCopy(const QString &source, const QString &target);

} // namespace vantrel
