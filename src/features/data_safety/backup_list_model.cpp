#include "features/data_safety/backup_list_model.h"

#include "features/data_safety/backup_texts.h"

#include <QDir>

namespace vantrel {

void BackupListModel::setBackups(QList<BackupInfo> backups) {
  const bool countChanges = backups.size() != m_backups.size();
  beginResetModel();
  m_backups = std::move(backups);
  endResetModel();
  if (countChanges)
    emit countChanged();
}

const BackupInfo *BackupListModel::find(const QString &path) const {
  for (const BackupInfo &info : m_backups) {
    if (info.entry.path == path)
      return &info;
  }
  return nullptr;
}

int BackupListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_backups.size());
}

QVariant BackupListModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const BackupInfo &info = m_backups[index.row()];
  switch (role) {
  case Qt::DisplayRole:
  case DateTextRole:
    return backupTexts::dateText(info.entry.takenAt);
  case KindTextRole:
    return backupTexts::kindText(info.entry.kind);
  case PathRole:
    return info.entry.path;
  case FileNameRole:
    return info.entry.fileName;
  case SizeTextRole:
    return backupTexts::sizeText(info.entry.size);
  case CountsTextRole:
    if (!info.readable)
      return QStringLiteral("Nie można odczytać tej kopii");
    return backupTexts::clientsText(info.clients) + QStringLiteral(", ") +
           backupTexts::bookingsText(info.bookings);
  case ClientsRole:
    return info.clients;
  case BookingsRole:
    return info.bookings;
  case ReadableRole:
    return info.readable;
  default:
    return {};
  }
}

QHash<int, QByteArray> BackupListModel::roleNames() const {
  return {{PathRole, "path"},         {FileNameRole, "fileName"}, {DateTextRole, "dateText"},
          {KindTextRole, "kindText"}, {SizeTextRole, "sizeText"}, {CountsTextRole, "countsText"},
          {ClientsRole, "clients"},   {BookingsRole, "bookings"}, {ReadableRole, "readable"}};
}

} // namespace vantrel
