/*
 * Fetches the clients through ClientStore and wraps each row in its own QVariant, so that QML
 * receives a plain list of values.
 */
#include "features/providers/clients_providers.h"

#include "database/client_store.h"
#include "database/rows.h"

namespace vantrel {

QFuture<QVariant> loadClientList(CoachDatabase &database) {
  return ClientStore(database).getAllClients().then([](const QList<Client> &clients) {
    QVariantList list;
    list.reserve(clients.size());
    for (const Client &client : clients)
      list.append(QVariant::fromValue(client));
    return QVariant(list);
  });
}

} // namespace vantrel
