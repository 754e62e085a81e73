#pragma once

#include "database/coach_database.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The copies in the backups folder, newest first, as the restore list shows them.
class BackupListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by DataSafety")
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
  enum Role {
    PathRole = Qt::UserRole + 1,
    FileNameRole,
    DateTextRole,
    KindTextRole, // "(kopia sprzed przywracania)" or empty
    SizeTextRole,
    CountsTextRole, // "3 klientów, 12 rezerwacji", or why it cannot be read
    ClientsRole,
    BookingsRole,
    ReadableRole,
  };

  using QAbstractListModel::QAbstractListModel;

  void setBackups(QList<BackupInfo> backups);
  // The copy at path, or null.
  const BackupInfo *find(const QString &path) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

signals:
  void countChanged();

private:
  QList<BackupInfo> m_backups;
};

} // namespace vantrel
