#pragma once

#include "core/models/record_list_model.h"
#include "core/models/sourced_list_model.h"

#include <QVariant>

namespace vantrel {

// The rows of a provider whose value is a list of `Row` (a QList<Row> from a
// stream or a variant list from a one-shot read), as a record list model.
template <class Row> class ProviderListModel : public RecordListModel<Row, SourcedListModel> {
public:
  using RecordListModel<Row, SourcedListModel>::RecordListModel;

protected:
  void takeValue(const QVariant &value) override { this->setRows(rowsOf(value)); }

private:
  static QList<Row> rowsOf(const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<QList<Row>>())
      return value.value<QList<Row>>();
    QList<Row> rows;
    for (const QVariant &row : value.toList())
      rows.append(row.value<Row>());
    return rows;
  }
};

} // namespace vantrel
