/*
 * Turns backup records into rows for the restore list, with backupTexts wording the dates, sizes
 * and counts.
 */
#include "features/data_safety/backup_list_model.h"

#include "features/data_safety/backup_texts.h"

namespace vantrel {

QString BackupRow::dateText() const {
  return backupTexts::dateText(info.entry.takenAt);
}

QString BackupRow::kindText() const {
  return backupTexts::kindText(info.entry.kind);
}

QString BackupRow::sizeText() const {
  return backupTexts::sizeText(info.entry.size);
}

QString BackupRow::countsText() const {
  // An unreadable copy gets the reason in place of its counts, which would otherwise look like
  // real figures.
  if (!info.readable)
    return QStringLiteral("Nie można odczytać tej kopii");
  return backupTexts::clientsText(info.clients) + QStringLiteral(", ") +
         backupTexts::bookingsText(info.bookings);
}

// The path is the row key, and find looks rows up by the same path.
BackupListModel::BackupListModel(QObject *parent)
    : RecordListModel<BackupRow>(
          QByteArrayLiteral("backup"), [](const BackupRow &row) { return row.info.entry.path; },
          parent) {}

// Keeps the given order; sorting is up to the caller.
void BackupListModel::setBackups(const QList<BackupInfo> &backups) {
  QList<BackupRow> rows;
  rows.reserve(backups.size());
  for (const BackupInfo &info : backups)
    rows.append({info});
  setRows(rows);
}

// The result points into the held rows, so use it before setBackups replaces them.
const BackupInfo *BackupListModel::find(const QString &path) const {
  for (const BackupRow &row : rows()) {
    if (row.info.entry.path == path)
      return &row.info;
  }
  return nullptr;
}

} // namespace vantrel

#include "moc_backup_list_model.cpp"
