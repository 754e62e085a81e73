#pragma once

// A client's training plans for the profile's plans card.

#include "core/models/record_list_model.h"
#include "database/rows.h"

#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One row of the plans card.
struct PlanTile {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  // daysPerWeek + " dni/tydzień"
  Q_PROPERTY(QString daysText MEMBER daysText)
  Q_PROPERTY(bool active MEMBER active)

public:
  QString id;
  QString name;
  QString daysText;
  bool active = false;
  bool operator==(const PlanTile &) const = default;

  static PlanTile from(const TrainingPlan &plan);
};

// Roles id, name, daysText, active and `plan`, the whole tile.
class TrainingPlanListModel : public RecordListModel<PlanTile> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by ClientProfileController")

public:
  explicit TrainingPlanListModel(QObject *parent = nullptr);

  // In the store's order.
  void setPlans(const QList<TrainingPlan> &plans);
};

} // namespace vantrel
