#include "features/clients/client_list_model.h"

#include "core/providers/async_value.h"

namespace vantrel {

ClientListModel::ClientListModel(QObject *parent)
    : QAbstractListModel(parent) {}

void ClientListModel::setSource(AsyncValue *source) {
  if (source == m_source)
    return;
  if (m_source)
    disconnect(m_source, nullptr, this, nullptr);
  m_source = source;
  if (m_source)
    connect(m_source, &AsyncValue::changed, this, &ClientListModel::follow);
  follow();
  emit sourceChanged();
}

void ClientListModel::follow() {
  // While a new value loads, the previous rows stay.
  if (m_source && (m_source->loading() && !m_source->hasValue()))
    return;
  QList<Client> clients;
  if (m_source && m_source->hasValue())
    for (const QVariant &row : m_source->value().toList())
      clients.append(row.value<Client>());
  beginResetModel();
  m_clients = std::move(clients);
  endResetModel();
}

int ClientListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_clients.size());
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const Client &client = m_clients.at(index.row());
  switch (role) {
  case ClientRole:
    return QVariant::fromValue(client);
  case IdRole:
    return client.id();
  case NameRole:
  case Qt::DisplayRole:
    return client.name();
  case EmailRole:
    return client.email();
  case IsActiveRole:
    return client.isActive();
  default:
    return {};
  }
}

QHash<int, QByteArray> ClientListModel::roleNames() const {
  return {{ClientRole, "client"},
          {IdRole, "id"},
          {NameRole, "name"},
          {EmailRole, "email"},
          {IsActiveRole, "isActive"}};
}

} // namespace vantrel
