#pragma once

#include "core/models/counted_list_model.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QSet>
#include <QString>
#include <functional>

namespace vantrel {

// A list model over Q_GADGET records (the store's rows or a screen's fixed
// entries). Each property of the record is a role of the same name, and one
// more role holds the whole record, so a delegate declares
//   required property string name
//   required property client client
// and never reads a map.
//
// `Base` is the QObject side: CountedListModel, or SourcedListModel for a
// list that follows a provider.
//
// setRows() brings the list to a new state with the fewest signals: rows that
// went are removed, new ones inserted, kept ones (same key) moved into place
// and reported with dataChanged when they differ. A view over it keeps its
// scroll position, its delegates and any drag in progress across a reload.
template <class Row, class Base = CountedListModel> class RecordListModel : public Base {
public:
  using Key = std::function<QString(const Row &)>;

  RecordListModel(QByteArray recordRole, Key key, QObject *parent = nullptr)
      : Base(parent)
      , m_recordRole(std::move(recordRole))
      , m_key(std::move(key)) {}

  int rowCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() ? 0 : int(m_rows.size());
  }

  QVariant data(const QModelIndex &index, int role) const override {
    using Check = QAbstractItemModel::CheckIndexOption;
    if (!this->checkIndex(index, Check::IndexIsValid | Check::ParentIsInvalid))
      return {};
    const Row &row = m_rows.at(index.row());
    if (role == RecordRole)
      return QVariant::fromValue(row);
    const int property = role - FirstPropertyRole;
    const QMetaObject &meta = Row::staticMetaObject;
    if (property < 0 || property >= meta.propertyCount())
      return {};
    return meta.property(property).readOnGadget(&row);
  }

  QHash<int, QByteArray> roleNames() const override {
    QHash<int, QByteArray> names{{RecordRole, m_recordRole}};
    const QMetaObject &meta = Row::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i)
      names.insert(FirstPropertyRole + i, meta.property(i).name());
    return names;
  }

  const QList<Row> &rows() const { return m_rows; }
  const Row &at(int row) const { return m_rows.at(row); }

  void setRows(const QList<Row> &rows) {
    QSet<QString> wanted;
    for (const Row &row : rows)
      wanted.insert(m_key(row));
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
      if (wanted.contains(m_key(m_rows.at(i))))
        continue;
      this->beginRemoveRows({}, i, i);
      m_rows.removeAt(i);
      this->endRemoveRows();
    }
    for (int i = 0; i < rows.size(); ++i) {
      const QString key = m_key(rows.at(i));
      int found = -1;
      for (int j = i; j < m_rows.size(); ++j) {
        if (m_key(m_rows.at(j)) == key) {
          found = j;
          break;
        }
      }
      if (found < 0) {
        this->beginInsertRows({}, i, i);
        m_rows.insert(i, rows.at(i));
        this->endInsertRows();
        continue;
      }
      if (found != i) {
        this->beginMoveRows({}, found, found, {}, i);
        m_rows.move(found, i);
        this->endMoveRows();
      }
      if (!(m_rows.at(i) == rows.at(i))) {
        m_rows[i] = rows.at(i);
        emit this->dataChanged(this->index(i), this->index(i));
      }
    }
    // Left over only when the old list held a key twice.
    if (m_rows.size() > rows.size()) {
      this->beginRemoveRows({}, int(rows.size()), int(m_rows.size()) - 1);
      m_rows.resize(rows.size());
      this->endRemoveRows();
    }
  }

  // Moves one row so that it ends at index `to` (both counted in the list as
  // it is now).
  void move(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= m_rows.size() || to >= m_rows.size())
      return;
    this->beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_rows.move(from, to);
    this->endMoveRows();
  }

  // A model that names its roles in C++ counts them from FirstPropertyRole,
  // in the order of its record's properties.
  enum : int { RecordRole = Qt::UserRole + 1, FirstPropertyRole };

private:
  QByteArray m_recordRole;
  Key m_key;
  QList<Row> m_rows;
};

} // namespace vantrel
