#include "features/clients/training_plan_list_model.h"

namespace vantrel {

PlanTile PlanTile::from(const TrainingPlan &plan) {
  // The values follow PlanTile's member order; 3 days a week becomes "3 dni/tydzień".
  return {plan.id(), plan.name(),
          QString::number(plan.daysPerWeek()) + QStringLiteral(" dni/tydzień"), plan.isActive()};
}

TrainingPlanListModel::TrainingPlanListModel(QObject *parent)
    : RecordListModel<PlanTile>(QByteArrayLiteral("plan"), &PlanTile::id, parent) {}

void TrainingPlanListModel::setPlans(const QList<TrainingPlan> &plans) {
  QList<PlanTile> tiles;
  tiles.reserve(plans.size());
  for (const TrainingPlan &plan : plans)
    tiles.append(PlanTile::from(plan));
  setRows(tiles);
}

} // namespace vantrel

#include "moc_training_plan_list_model.cpp"
