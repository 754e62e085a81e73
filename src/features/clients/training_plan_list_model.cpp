#include "features/clients/training_plan_list_model.h"

namespace vantrel {

TrainingPlanListModel::TrainingPlanListModel(QObject *parent)
    : QAbstractListModel(parent) {}

void TrainingPlanListModel::setPlans(const QList<TrainingPlan> &plans) {
  beginResetModel();
  m_plans = plans;
  endResetModel();
}

int TrainingPlanListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_plans.size());
}

QVariant TrainingPlanListModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const TrainingPlan &plan = m_plans.at(index.row());
  switch (role) {
  case NameRole:
  case Qt::DisplayRole:
    return plan.name();
  case DaysTextRole:
    return QString::number(plan.daysPerWeek()) + QStringLiteral(" dni/tydzień");
  case ActiveRole:
    return plan.isActive();
  default:
    return {};
  }
}

QHash<int, QByteArray> TrainingPlanListModel::roleNames() const {
  return {{NameRole, "name"}, {DaysTextRole, "daysText"}, {ActiveRole, "active"}};
}

} // namespace vantrel
