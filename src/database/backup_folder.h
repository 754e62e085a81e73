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

namespace vantrel {

struct BackupEntry {
  QString path;
  QString fileName;
  QDateTime takenAt; // from the name; a daily copy's time of day from the file
  qint64 size = 0;
  int sequence = 1; // "-2", "-3"… for copies taken in the same second
};

class BackupFolder {
public:
  static constexpr int kept = 14;

  // <folder of the database file>/backups
  explicit BackupFolder(const QString &databasePath);

  QString path() const { return m_path; }

  // "coach-YYYY-MM-DD.db": the one automatic copy of a day.
  static QString dailyName(const QDate &day);
  QString dailyPath(const QDate &day) const;
  bool hasDaily(const QDate &day) const;
  // "coach-YYYY-MM-DD-HHmmss.db" (with "-2", "-3"… when taken): copies made on request
  // and before a restore.
  QString freshPathAt(const QDateTime &moment) const;

  // Every copy, newest first.
  QList<BackupEntry> entries() const;
  // Deletes all but the newest `keep` copies and what interrupted writes left
  // behind; returns the names deleted.
  QStringList prune(int keep = kept) const;

  // Creates the folder; throws vantrel::Error when it cannot.
  void ensureExists() const;

private:
  QString m_path;
};

// Runs write(temporaryPath) for a temporary name beside target, flushes the
// result to disk and renames it to target. On any failure the temporary file
// is removed and nothing exists under target that was not there before.
// Throws vantrel::Error (or whatever write throws).
void writeThenRename(const QString &target, const std::function<void(const QString &)> &write);

// Flushes a file's data to the disk; false when it cannot be opened or flushed.
bool syncToDisk(const QString &path);

} // namespace vantrel
