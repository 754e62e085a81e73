#pragma once

// Worker-side access to the one connection: statements with bound values,
// records read from result rows, and writes built from change sets. Used only
// inside tasks running on the database worker.

#include "core/error.h"
#include "database/rows.h"
#include "database/schema.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>
#include <optional>

namespace vantrel {

namespace codec {

// A null QString would bind as NULL; text is stored as text, even when empty.
inline QVariant encode(const QString &v) {
  return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
}
inline QVariant encode(qint64 v) {
  return QVariant::fromValue<qlonglong>(v);
}
inline QVariant encode(double v) {
  return v;
}
inline QVariant encode(bool v) {
  return QVariant::fromValue<qlonglong>(v ? 1 : 0);
}
// Whole seconds, sub-second part truncated toward zero.
inline QVariant encode(const QDateTime &v) {
  return v.isValid() ? QVariant::fromValue<qlonglong>(v.toMSecsSinceEpoch() / 1000) : QVariant();
}
template <class T> QVariant encode(const std::optional<T> &v) {
  return v ? encode(*v) : QVariant();
}

inline void decode(const QVariant &v, QString &out) {
  out = v.toString();
}
inline void decode(const QVariant &v, qint64 &out) {
  out = v.toLongLong();
}
inline void decode(const QVariant &v, double &out) {
  out = v.toDouble();
}
inline void decode(const QVariant &v, bool &out) {
  out = v.toLongLong() != 0;
}
// Local time, no sub-second part.
void decode(const QVariant &v, QDateTime &out);
// Turning seconds into local time is slow on some systems (a time-zone
// look-up per value) and watched queries read the same instants over and
// over, so the worker keeps the conversions until the system zone changes.
void refreshLocalTimeCache();
template <class T> void decode(const QVariant &v, std::optional<T> &out) {
  if (v.isNull()) {
    out.reset();
  } else {
    T value{};
    decode(v, value);
    out = std::move(value);
  }
}
// The text of a text slot, for the length check.
inline const QString *textOf(const QString &v) {
  return &v;
}
inline const QString *textOf(const std::optional<QString> &v) {
  return v ? &*v : nullptr;
}
template <class T> const QString *textOf(const T &) {
  return nullptr;
}

template <class T> constexpr bool isOptional = false;
template <class T> constexpr bool isOptional<std::optional<T>> = true;

} // namespace codec

enum class WriteKind { Insert, Replace, Update };

// One written column: its definition and the encoded value.
struct ColumnValue {
  const schema::ColumnDef *column;
  QVariant value;
};

// The present slots of a change set, in slot order, after the checks of
// `kind`: required columns present (Insert, Replace), texts of 1..100
// characters where checked (every kind). Throws vantrel::Error naming the column.
template <class C> QList<ColumnValue> columnValues(const C &companion, WriteKind kind) {
  const schema::TableDef &table = C::table();
  QList<ColumnValue> values;
  QStringList problems;
  qsizetype i = 0;
  companion.visitSlots([&](const char *, const char *, const auto &slot) {
    const schema::ColumnDef &column = table.columns[i++];
    if (!slot.present()) {
      if (kind != WriteKind::Update && column.required())
        problems << column.sqlName() + QStringLiteral(": Required column is missing.");
      return;
    }
    if (column.lengthChecked) {
      const QString *text = codec::textOf(slot.value());
      if (text && text->size() < 1)
        problems << column.sqlName() + QStringLiteral(": Must at least be 1 characters long.");
      else if (text && text->size() > 100)
        problems << column.sqlName() + QStringLiteral(": Must at most be 100 characters long.");
    }
    values.append({&column, codec::encode(slot.value())});
  });
  if (companion.rowid.present()) {
    static constexpr schema::ColumnDef rowid{
        "rowid", "rowid", schema::ColumnKind::Int, false, nullptr, nullptr, false};
    values.append({&rowid, codec::encode(companion.rowid.value())});
  }
  if (!problems.isEmpty())
    throw Error(problems.join(QStringLiteral(" ")));
  return values;
}

class Session {
public:
  using ChangeSink = std::function<void(const QSet<QString> &tables)>;

  Session(QSqlDatabase db, ChangeSink sink);

  QSqlDatabase &database() { return m_db; }

  // Prepares, binds and runs; SQLite's message on failure.
  QSqlQuery exec(const QString &sql, const QVariantList &values = {});
  // For clean-up after a failure: a failure of its own is not reported over
  // the first one.
  void execQuietly(const QString &sql);
  // Runs `work` in one transaction: all of it or, when it throws, none of it
  // and no change announced; the work's error is rethrown.
  void transaction(const std::function<void()> &work);
  // Rows changed by the last write statement.
  int changes();

  template <class R>
  QList<R> select(const QString &sql, const QVariantList &values = {}, const QString &prefix = {}) {
    QSqlQuery query = exec(sql, values);
    QList<R> rows;
    const QList<int> indexes = columnIndexes(query.record(), R::table(), prefix);
    while (query.next())
      rows.append(readRow<R>(query, indexes));
    return rows;
  }

  // Null for no row; fails for more than one.
  template <class R>
  std::optional<R> selectSingle(const QString &sql, const QVariantList &values = {}) {
    QList<R> rows = select<R>(sql, values);
    if (rows.size() > 1)
      throw tooManyRows(R::table(), rows.size());
    if (rows.isEmpty())
      return std::nullopt;
    return rows.front();
  }

  // First column of the first row; 0 for no row or NULL.
  int count(const QString &sql, const QVariantList &values = {});

  template <class C> void insert(const C &companion) {
    insertColumns(C::table(), columnValues(companion, WriteKind::Insert), false);
  }
  // Insert; on an existing id write the present slots into that row instead.
  template <class C> void insertOrUpdate(const C &companion) {
    insertColumns(C::table(), columnValues(companion, WriteKind::Insert), true);
  }
  // Writes the present slots into the rows matching `where`; no slot, no statement.
  template <class C>
  int update(const C &companion, const QString &where, const QVariantList &values) {
    return updateColumns(C::table(), columnValues(companion, WriteKind::Update), where, values);
  }
  // Full-row replacement by id: absent columns with a default get it again,
  // absent columns without one keep their value.
  template <class C> bool replace(const C &companion) {
    return replaceColumns(C::table(), columnValues(companion, WriteKind::Replace));
  }
  int remove(const schema::TableDef &table, const QString &where, const QVariantList &values);

  // Tables whose rows changed since the last flush go to the sink.
  void markChanged(const schema::TableDef &table);
  void flushChanges();
  // After a rollback: the marked writes never happened.
  void discardChanges() { m_changed.clear(); }

private:
  static QList<int> columnIndexes(const QSqlRecord &record, const schema::TableDef &table,
                                  const QString &prefix);
  template <class R> static R readRow(const QSqlQuery &query, const QList<int> &indexes) {
    typename R::Fields fields;
    qsizetype i = 0;
    R::visitFields(fields, [&](const char *, const char *sql, auto &value) {
      const QVariant raw = query.value(indexes[i++]);
      if constexpr (!codec::isOptional<std::decay_t<decltype(value)>>) {
        if (raw.isNull())
          throw nullInRequiredColumn(R::table(), sql);
      }
      codec::decode(raw, value);
    });
    return R(std::move(fields));
  }
  static Error tooManyRows(const schema::TableDef &table, qsizetype rows);
  static Error nullInRequiredColumn(const schema::TableDef &table, const char *column);

  void insertColumns(const schema::TableDef &table, const QList<ColumnValue> &values,
                     bool updateOnConflict);
  int updateColumns(const schema::TableDef &table, const QList<ColumnValue> &values,
                    const QString &where, const QVariantList &whereValues);
  bool replaceColumns(const schema::TableDef &table, const QList<ColumnValue> &values);

  QSqlDatabase m_db;
  ChangeSink m_sink;
  QSet<QString> m_changed;
};

} // namespace vantrel
