#pragma once

#include <QString>
#include <functional>

namespace vantrel {

// Puts a copy of `source` in the place of the database file at
// `databasePath`, which no connection may hold open. The copy is staged
// beside the database and flushed to disk before anything moves; then the
// current file, with any journal of SQLite's beside it, moves to `asidePath`
// (a journal must never meet a file it does not belong to) and the staged
// copy takes the database's name. Returns how to undo it: the current file
// back in place. Throws vantrel::Error, with nothing changed, when any step
// fails.
std::function<void()> placeCopy(const QString &source, const QString &databasePath,
                                const QString &asidePath);

// Moves the database file, with any journal of SQLite's beside it, to
// `asidePath`, which no connection may hold open. Throws vantrel::Error, with
// everything moved back, when any move fails.
void moveAside(const QString &databasePath, const QString &asidePath);

} // namespace vantrel
