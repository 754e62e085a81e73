#pragma once

#include "core/models/provider_list_model.h"
#include "database/rows.h"

#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The gyms of gymsProvider or activeGymsProvider: roles are the Gym fields
// plus `gym`, the whole row.
class GymListModel : public ProviderListModel<Gym> {
  Q_OBJECT
  QML_ELEMENT
  VANTREL_SOURCED_LIST_PROPERTIES

public:
  explicit GymListModel(QObject *parent = nullptr);
};

// The slot types of slotTypesProvider: roles are the SlotType fields plus
// `slotType`, the whole row.
class SlotTypeListModel : public ProviderListModel<SlotType> {
  Q_OBJECT
  QML_ELEMENT
  VANTREL_SOURCED_LIST_PROPERTIES

public:
  explicit SlotTypeListModel(QObject *parent = nullptr);
};

} // namespace vantrel
