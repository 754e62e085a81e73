#pragma once

#include <QFuture>
#include <QVariant>

namespace vantrel {

class CoachDatabase;

// Every client row in the store's order, as a list of Client values for
// QML; the computation behind clientsProvider.
QFuture<QVariant> loadClientList(CoachDatabase &database);

} // namespace vantrel
