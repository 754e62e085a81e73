/*
 * Gives the shared list model the name "client" and Client::id to work with.
 */
#include "features/clients/client_list_model.h"

namespace vantrel {

ClientListModel::ClientListModel(QObject *parent)
    : ProviderListModel<Client>(QByteArrayLiteral("client"), &Client::id, parent) {}

} // namespace vantrel

#include "moc_client_list_model.cpp"
