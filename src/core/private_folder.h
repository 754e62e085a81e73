#pragma once

#include <QString>

namespace vantrel {

// Folders only the user may use (the self-update's private folder, the
// copies of the database): a real folder, never one reached through a link,
// owned by this user and closed to others.
enum class PrivateFolder {
  Ready,         // a real folder of ours, owner-only now
  Missing,       // nothing at the path (only when not asked to create it)
  NotRealFolder, // a link, a file or anything else but a folder
  OtherOwner,    // a folder that belongs to another user
  StaysOpen,     // others can use it and it cannot be closed to them
  CannotCreate,  // it was missing and could not be made
};

// Creates the folder (mode 0700; its parent must exist) or checks the one
// already there, opened without following a link and tightened through that
// same handle, so nothing can be swapped in between.
PrivateFolder preparePrivateFolder(const QString &path);

// The same check without creating or changing anything: Ready for a real
// folder of ours (whatever its mode), Missing when nothing is there.
PrivateFolder examinePrivateFolder(const QString &path);

// What is at a name, the name itself (a link is not followed).
enum class NameHolds {
  Nothing,
  OwnFile,   // a regular file of this user's
  OwnFolder, // a real folder of this user's
  Other,     // a link, another user's entry, or anything else
};
NameHolds examineName(const QString &path);

} // namespace vantrel
