#pragma once

#include "core/models/record_list_model.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One block of the week view: a booking or blocked slot on one day, its
// place as fractions (of the axis height and of the day column's width) and
// what it says. Roles avoid the names of Item's own anchors ("top", "left").
class WeekBlockEntry {
  Q_GADGET
  QML_VALUE_TYPE(weekBlockEntry)
  Q_PROPERTY(QString blockId MEMBER blockId)
  Q_PROPERTY(int day MEMBER day)
  Q_PROPERTY(double blockTop MEMBER blockTop)
  Q_PROPERTY(double blockHeight MEMBER blockHeight)
  Q_PROPERTY(double blockLeft MEMBER blockLeft)
  Q_PROPERTY(double blockWidth MEMBER blockWidth)
  Q_PROPERTY(QColor blockColor MEMBER blockColor)
  // The block's tint: its colour, mostly transparent.
  Q_PROPERTY(QColor fillColor MEMBER fillColor)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString timeText MEMBER timeText)
  // What a screen reader reads on it.
  Q_PROPERTY(QString spokenName MEMBER spokenName)

public:
  QString blockId; // the booking's or blocked slot's id
  int day = 0;
  double blockTop = 0;
  double blockHeight = 0;
  double blockLeft = 0;
  double blockWidth = 1;
  QColor blockColor;
  QColor fillColor;
  QString title;
  QString timeText;
  QString spokenName = {};
  int place = 0; // its row: the model's key

  friend bool operator==(const WeekBlockEntry &, const WeekBlockEntry &) = default;
};

// The blocks of one kind in the shown week. Rows are kept by place, not by
// id: a new week or a decision rewrites the rows in place and only the
// difference in number is inserted or removed, so the view reuses its
// delegates instead of making them afresh on every page.
class WeekBlocksModel : public RecordListModel<WeekBlockEntry> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by WeekViewModel")

public:
  explicit WeekBlocksModel(QObject *parent = nullptr);

  // Numbers the entries by place and shows them.
  void setEntries(QList<WeekBlockEntry> entries);
};

} // namespace vantrel
