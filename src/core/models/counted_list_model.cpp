/*
 * Passes the base model's insert, remove and reset signals on as countChanged(); moves and
 * dataChanged leave the row count alone, so neither is connected.
 */
#include "core/models/counted_list_model.h"

namespace vantrel {

CountedListModel::CountedListModel(QObject *parent)
    : QAbstractListModel(parent) {
  connect(this, &QAbstractItemModel::rowsInserted, this, &CountedListModel::countChanged);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &CountedListModel::countChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &CountedListModel::countChanged);
}

} // namespace vantrel

#include "moc_counted_list_model.cpp"
