#include "features/clients/client_list_model.h"

#include "core/providers/async_value.h"

namespace vantrel {

ClientListModel::ClientListModel(QObject *parent)
    : RecordListModel<Client>(QByteArrayLiteral("client"), &Client::id, parent) {}

void ClientListModel::setSource(AsyncValue *source) {
  if (m_source == source)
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
  if (!m_source) {
    setRows({});
    return;
  }
  // A reload keeps the rows on screen until its value arrives.
  if (!m_source->hasValue() || m_source->loading())
    return;
  QList<Client> clients;
  for (const QVariant &row : m_source->value().toList())
    clients.append(row.value<Client>());
  setRows(clients);
}

} // namespace vantrel
