/*
 * Sets up the generic provider list model for gyms and for slot types, giving each its whole-row
 * role name and id getter.
 */
#include "features/calendar/setup/setup_list_models.h"

namespace vantrel {

GymListModel::GymListModel(QObject *parent)
    : ProviderListModel<Gym>(QByteArrayLiteral("gym"), &Gym::id, parent) {}

SlotTypeListModel::SlotTypeListModel(QObject *parent)
    : ProviderListModel<SlotType>(QByteArrayLiteral("slotType"), &SlotType::id, parent) {}

} // namespace vantrel

#include "moc_setup_list_models.cpp"
