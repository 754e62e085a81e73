#pragma once

#include "core/models/record_list_model.h"
#include "database/backup_store.h"

#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One copy as the restore list shows it.
struct BackupRow {
  Q_GADGET
  Q_PROPERTY(QString path READ path)
  Q_PROPERTY(QString fileName READ fileName)
  Q_PROPERTY(QString dateText READ dateText)
  // "(kopia sprzed przywracania)" or empty
  Q_PROPERTY(QString kindText READ kindText)
  Q_PROPERTY(QString sizeText READ sizeText)
  // "3 klientów, 12 rezerwacji", or why it cannot be read
  Q_PROPERTY(QString countsText READ countsText)
  Q_PROPERTY(int clients READ clients)
  Q_PROPERTY(int bookings READ bookings)
  Q_PROPERTY(bool readable READ readable)

public:
  BackupInfo info;

  QString path() const { return info.entry.path; }
  QString fileName() const { return info.entry.fileName; }
  QString dateText() const;
  QString kindText() const;
  QString sizeText() const;
  QString countsText() const;
  int clients() const { return info.clients; }
  int bookings() const { return info.bookings; }
  bool readable() const { return info.readable; }
  bool operator==(const BackupRow &) const = default;
};

// The copies in the backups folder, newest first, as the restore list shows
// them: the BackupRow roles and `backup`, the whole row, by path.
class BackupListModel : public RecordListModel<BackupRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by DataSafety")

public:
  explicit BackupListModel(QObject *parent = nullptr);

  void setBackups(const QList<BackupInfo> &backups);
  // The copy at path, or null.
  const BackupInfo *find(const QString &path) const;
};

} // namespace vantrel
