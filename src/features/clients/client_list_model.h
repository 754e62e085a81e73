#pragma once

#include "core/models/provider_list_model.h"
#include "database/rows.h"

#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The client rows of a list provider (clientsProvider) as a model: roles are
// the Client fields plus `client`, the whole row.
class ClientListModel : public ProviderListModel<Client> {
  Q_OBJECT
  QML_ELEMENT
  VANTREL_SOURCED_LIST_PROPERTIES

public:
  explicit ClientListModel(QObject *parent = nullptr);
};

} // namespace vantrel
