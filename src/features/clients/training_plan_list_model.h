#pragma once

// A client's training plans for the profile's plans card.

#include "database/rows.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class TrainingPlanListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by ClientProfileController")

public:
  // daysText: daysPerWeek + " dni/tydzień".
  enum Role { NameRole = Qt::UserRole + 1, DaysTextRole, ActiveRole };

  explicit TrainingPlanListModel(QObject *parent = nullptr);

  void setPlans(const QList<TrainingPlan> &plans);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

private:
  QList<TrainingPlan> m_plans;
};

} // namespace vantrel
