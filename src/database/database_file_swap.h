#pragma once

#include "database/database_file_rebuild.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vantrel {

// Putting a copy in the place of the database file at `databasePath`, which
// no connection may hold open while it moves.

// The copy rebuilt from this program's schema (rebuildCopy) beside the
// database, as "<database>.restoring", flushed to disk. Throws
// vantrel::Error, with nothing left behind, when it cannot be made.
struct StagedCopy {
  QString path;
  LeftOut leftOut;
};
StagedCopy stageCopy(const QString &source, const QString &databasePath);

// Gives the staged file the database's name. The current file keeps its
// bytes under `asidePath` (a second name for it, taken before the staged
// file replaces it in one step, so the database's name never stands empty;
// where the file system has no such names, it is moved there first), with
// any journal of SQLite's beside it (a journal must never meet a file it
// does not belong to). Returns how to undo it: the current file back in
// place. Throws vantrel::Error, with nothing changed, when any step fails;
// the staged file is then the caller's to remove.
std::function<void()> swapIn(const QString &staged, const QString &databasePath,
                             const QString &asidePath);

// stageCopy and swapIn in one; throws with nothing changed.
struct PlacedCopy {
  std::function<void()> undo;
  LeftOut leftOut;
};
PlacedCopy placeCopy(const QString &source, const QString &databasePath, const QString &asidePath);

// Moves the database file, with any journal of SQLite's beside it, to
// `asidePath`, which no connection may hold open. Throws vantrel::Error, with
// everything moved back, when any move fails.
void moveAside(const QString &databasePath, const QString &asidePath);

// At start, before the database file is opened or made: what a restore cut
// short (the program killed, the power gone) left beside the database.
// A staged copy goes (the copy it was made from is still where it was);
// when the database's name stands empty it is put back: the file the
// restore moved aside, or else the staged copy, which was complete before
// anything moved. The file a finished swap left aside goes when a copy
// taken before the restore holds it; otherwise it is kept as such a copy in
// the backups folder. Each step is logged; returns what the coach should
// be told, in Polish.
QStringList settleInterruptedRestore(const QString &databasePath);

// The name a restore gives the replaced file until the new one has opened.
QString replacedPathOf(const QString &databasePath);

} // namespace vantrel
