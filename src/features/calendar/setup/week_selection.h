#pragma once

#include "core/providers/app_singleton.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The small month calendar's rules: which days it offers, which it marks as
// the selected week, and what selecting a day stores.
class WeekSelection : public QObject, public AppSingleton<WeekSelection> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QDateTime first READ first CONSTANT)
  Q_PROPERTY(QDateTime last READ last CONSTANT)

public:
  // 2020-01-01 to 2030-01-01.
  static QDateTime first();
  static QDateTime last();

  // Whether `day` lies in the Monday-to-Sunday week that holds `selected`.
  static bool inWeek(const QDate &day, const QDate &selected);
  Q_INVOKABLE static bool inWeek(const QDateTime &day, const QDateTime &selected);
  // Stores the Monday of `day`'s week in selectedWeekProvider.
  Q_INVOKABLE static void select(const QDateTime &day);

private:
  friend AppSingleton;
  WeekSelection() = default;
};

} // namespace vantrel
