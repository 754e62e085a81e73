#pragma once

#include "core/models/record_list_model.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One day column of the week view: its header and its working hours as
// fractions of the hour axis.
class WeekDayColumn {
  Q_GADGET
  QML_VALUE_TYPE(weekDayColumn)
  Q_PROPERTY(int column MEMBER column)
  Q_PROPERTY(QDateTime date MEMBER date)
  Q_PROPERTY(QString dayName MEMBER dayName)
  Q_PROPERTY(QString dateText MEMBER dateText)
  Q_PROPERTY(bool isToday MEMBER isToday)
  Q_PROPERTY(bool dayOff MEMBER dayOff)
  Q_PROPERTY(double workTop MEMBER workTop)
  Q_PROPERTY(double workHeight MEMBER workHeight)

public:
  int column = 0; // 0 = Monday
  QDateTime date; // local midnight
  QString dayName;
  QString dateText;
  bool isToday = false;
  bool dayOff = true;
  double workTop = 0;
  double workHeight = 0;

  friend bool operator==(const WeekDayColumn &, const WeekDayColumn &) = default;
};

// The seven columns, Monday first. Rows are kept by their column, so paging
// to another week changes the columns in place.
class WeekDaysModel : public RecordListModel<WeekDayColumn> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by WeekViewModel")

public:
  explicit WeekDaysModel(QObject *parent = nullptr);
};

} // namespace vantrel
