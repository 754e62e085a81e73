#pragma once

#include <QAbstractListModel>
#include <QtQml/qqml.h>

namespace vantrel {

// Makes Qt's model base types known to QML tooling, so properties that hand
// out a model are typed.
struct AbstractItemModelForeign {
  Q_GADGET
  QML_FOREIGN(QAbstractItemModel)
  QML_ANONYMOUS
};
struct AbstractListModelForeign {
  Q_GADGET
  QML_FOREIGN(QAbstractListModel)
  QML_ANONYMOUS
};

// The QObject side every list model shares: a `count` property that follows
// inserts, removals and resets, for QML that shows an empty state.
class CountedListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  explicit CountedListModel(QObject *parent = nullptr);

  int count() const { return rowCount(); }

signals:
  void countChanged();
};

} // namespace vantrel
