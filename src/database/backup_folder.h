#pragma once

// The folder of database copies beside the database file: names, listing,
// keeping the newest, and writing a file so that it appears under its final
// name only when complete.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QFileInfo;

namespace vantrel {

// Each kind is kept by its own count, so copies made by hand or before a
// restore never push the daily ones out.
enum class BackupKind {
  Daily,         // "coach-YYYY-MM-DD.db"
  Manual,        // "coach-YYYY-MM-DD-HHmmss.db" (also copies taken before a
                 // restore by versions that did not name them apart)
  BeforeRestore, // "coach-przed-przywroceniem-YYYY-MM-DD-HHmmss.db"
};

struct BackupEntry {
  QString path;
  QString fileName;
  QDateTime takenAt; // from the name; a daily copy's time of day from the file
  qint64 size = 0;
  int sequence = 1; // "-2", "-3"… for copies taken in the same second
  BackupKind kind = BackupKind::Daily;
  bool operator==(const BackupEntry &) const = default;
};

class BackupFolder {
public:
  // Copies kept of each kind.
  static constexpr int kept = 14;

  // <folder of the database file>/backups
  explicit BackupFolder(const QString &databasePath);

  QString path() const { return m_path; }

  // "coach-YYYY-MM-DD.db": the one automatic copy of a day.
  static QString dailyName(const QDate &day);
  QString dailyPath(const QDate &day) const;
  // Throws vantrel::Error when the name holds a link or anything but a file
  // of this user's: the day's copy is then not taken for written.
  bool hasDaily(const QDate &day) const;
  // A new name for a copy made on request ("coach-YYYY-MM-DD-HHmmss.db") or
  // before a restore ("coach-przed-przywroceniem-…"), with "-2", "-3"… when taken.
  QString freshPathAt(const QDateTime &moment, BackupKind kind = BackupKind::Manual) const;

  // Why the folder is not used (Polish): it is a link, not a folder, or
  // another user's. Empty when it is a real folder of ours or not there.
  QString refusal() const;
  // Every copy, newest first: regular files of this user's in a folder that
  // is not refused; links are not followed.
  QList<BackupEntry> entries() const;
  // The file as a copy, when its name is one of a copy's (wherever it lies).
  static std::optional<BackupEntry> entryOf(const QFileInfo &file);
  // Deletes all but the newest `keep` copies of each kind and what
  // interrupted writes left behind; returns the names deleted.
  QStringList prune(int keep = kept) const;
  // Deletes only what interrupted writes left (a ".part-…" file and its
  // journal: never complete, as a copy takes its name only when it is).
  QStringList removeLeftovers() const;

  // Creates the folder owner-only or checks the one there as the
  // self-update's private folder is checked (a real folder of this user's,
  // reached through no link; others' access is taken away); throws
  // vantrel::Error, in Polish and logged, when it cannot be used.
  void ensureExists() const;
  // Makes the folder and every file in it owner-only, following no link; a
  // linked or foreign folder is left as it is (and logged).
  void restrictCopies() const;

private:
  QString m_path;
};

// Makes an empty owner-only file under a temporary name beside target, runs
// write(temporaryPath) to fill it (write throws when it fails), flushes the
// result to disk and renames it over target in one step. On any failure the
// temporary file (and any journal of it) is removed and target is as it was.
// A target that is a link or not a file of this user's is refused. Throws
// vantrel::Error (or whatever write throws).
void writeThenRename(const QString &target, const std::function<void(const QString &)> &write);

// Flushes a file's data to the disk; false when it cannot be opened or flushed.
bool syncToDisk(const QString &path);
// Flushes a folder's entries (a rename in it) where the platform can.
void syncFolder(const QString &path);
// Renames `from` to `to`, replacing what is at `to` in one step (a link
// there is replaced, never followed).
bool renameOver(const QString &from, const QString &to);
// Gives an existing file a second name (a hard link); false where the file
// system has none or the name is taken.
bool linkTo(const QString &existing, const QString &link);
// Both names lead to the same file.
bool sameFile(const QString &a, const QString &b);

} // namespace vantrel
