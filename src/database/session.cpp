/*
 * Runs SQL on one SQLite connection and keeps track of which tables were changed. Reads and writes
 * go through exec(), which throws on failure; the write helpers record their table in m_changed
 * when at least one row was affected, and flushChanges() later hands the collected names to the
 * sink. transaction() does not flush by itself, so that is left to its caller after the commit.
 * The codec part turns stored seconds into local date-times through a cache for each thread.
 */
#include "database/session.h"

#include <QSqlError>
#include <QTimeZone>
#include <algorithm>
#include <cstring>

namespace vantrel {

namespace codec {

namespace {
// Entries are valid for the system zone named in zone; after a zone change they stay stale until
// refreshLocalTimeCache() runs on the same thread.
struct LocalTimeCache {
  QHash<qint64, QDateTime> times;
  QByteArray zone;
};
LocalTimeCache &localTimeCache() {
  thread_local LocalTimeCache cache;
  return cache;
}
} // namespace

// The column is read as whole seconds, so the result has no milliseconds. A null variant would
// read as 0, the epoch, so nulls have to be sorted out before this call.
void decode(const QVariant &v, QDateTime &out) {
  LocalTimeCache &cache = localTimeCache();
  const qint64 secs = v.toLongLong();
  const auto hit = cache.times.constFind(secs);
  if (hit != cache.times.cend()) {
    out = *hit;
    return;
  }
  out = QDateTime::fromSecsSinceEpoch(secs);
  // Limits memory by dropping the whole map at 100000 entries; later reads fill it again.
  if (cache.times.size() >= 100000)
    cache.times.clear();
  cache.times.insert(secs, out);
}

void refreshLocalTimeCache() {
  LocalTimeCache &cache = localTimeCache();
  const QByteArray zone = QTimeZone::systemTimeZoneId();
  if (zone != cache.zone) {
    cache.times.clear();
    cache.zone = zone;
  }
}

} // namespace codec

namespace {

QString quoted(const char *name) {
  return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

Error sqlError(const QSqlError &error) {
  // SQLite's own message ("UNIQUE constraint failed: gyms.id"); Qt's wrapper text otherwise.
  const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  return Error(text);
}

} // namespace

Session::Session(QSqlDatabase db, ChangeSink sink)
    : m_db(std::move(db))
    , m_sink(std::move(sink)) {}

// Returns the query executed but not yet positioned: call next() before reading a value. It marks
// no table as changed, so a write sent directly through here needs markChanged() as well.
QSqlQuery Session::exec(const QString &sql, const QVariantList &values) {
  QSqlQuery query(m_db);
  query.setForwardOnly(true);
  if (!query.prepare(sql))
    throw sqlError(query.lastError());
  for (qsizetype i = 0; i < values.size(); ++i)
    query.bindValue(int(i), values[i]);
  if (!query.exec())
    throw sqlError(query.lastError());
  return query;
}

void Session::execQuietly(const QString &sql) {
  try {
    exec(sql);
  } catch (...) {
    // The caller's own error is the one to report.
  }
}

void Session::transaction(const std::function<void()> &work) {
  // Stands outside the try, so a failed BEGIN, for instance inside an open transaction, triggers
  // no rollback at this level.
  exec(QStringLiteral("BEGIN"));
  try {
    work();
    exec(QStringLiteral("COMMIT"));
  } catch (...) {
    // SQLite may have rolled back already, and then this statement fails; swallowing that error
    // lets the original one be rethrown.
    execQuietly(QStringLiteral("ROLLBACK"));
    discardChanges();
    throw;
  }
}

// SQLite reports on the latest completed insert, update or delete, so ask before running another
// write.
int Session::changes() {
  QSqlQuery query = exec(QStringLiteral("SELECT changes()"));
  return query.next() ? query.value(0).toInt() : 0;
}

int Session::count(const QString &sql, const QVariantList &values) {
  QSqlQuery query = exec(sql, values);
  // An aggregate such as SUM over no rows yields one NULL row, which counts as 0.
  if (!query.next() || query.value(0).isNull())
    return 0;
  return query.value(0).toInt();
}

int Session::remove(const schema::TableDef &table, const QString &where,
                    const QVariantList &values) {
  // where is inserted as SQL text and cannot be empty; its ? marks take the values in order. The
  // two-argument arg() replaces both places in one pass, so a %1 inside where stays as it is.
  QSqlQuery query =
      exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table.name), where), values);
  const int changed = query.numRowsAffected();
  if (changed > 0)
    markChanged(table);
  return changed;
}

void Session::markChanged(const schema::TableDef &table) {
  m_changed.insert(table.sqlName());
}

void Session::flushChanges() {
  if (m_changed.isEmpty())
    return;
  // Emptied before the sink runs, so tables changed by the sink itself land in a fresh set.
  const QSet<QString> changed = std::exchange(m_changed, {});
  if (m_sink)
    m_sink(changed);
}

// The result follows the order of table.columns. With prefix b, column id is looked up as "b.id".
QList<int> Session::columnIndexes(const QSqlRecord &record, const schema::TableDef &table,
                                  const QString &prefix) {
  QList<int> indexes;
  indexes.reserve(table.columns.size());
  for (const schema::ColumnDef &column : table.columns) {
    const QString name =
        prefix.isEmpty() ? column.sqlName() : prefix + QLatin1Char('.') + column.sqlName();
    const int index = record.indexOf(name);
    if (index < 0)
      throw Error::state(QStringLiteral("Column %1 is missing from the result").arg(name));
    indexes.append(index);
  }
  return indexes;
}

Error Session::tooManyRows(const schema::TableDef &table, qsizetype rows) {
  return Error::state(QStringLiteral("Too many elements: expected at most one row of %1, got %2")
                          .arg(table.sqlName())
                          .arg(rows));
}

Error Session::nullInRequiredColumn(const schema::TableDef &table, const char *column) {
  return Error::state(QStringLiteral("Null value in the non-null column %1.%2")
                          .arg(table.sqlName(), QString::fromLatin1(column)));
}

void Session::insertColumns(const schema::TableDef &table, const QList<ColumnValue> &values,
                            bool updateOnConflict) {
  QStringList names, marks, updates;
  QVariantList bound;
  for (const ColumnValue &v : values) {
    names << quoted(v.column->name);
    marks << QStringLiteral("?");
    bound << v.value;
    // id is the conflict key and is left out. Given id and name, an upsert ends in DO UPDATE SET
    // "name" = excluded."name", and on a conflict the columns not supplied keep their stored
    // values.
    if (std::strcmp(v.column->name, "id") != 0)
      updates << QStringLiteral("%1 = excluded.%1").arg(quoted(v.column->name));
  }
  QString sql = names.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table.name))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoted(table.name), names.join(QStringLiteral(", ")),
                               marks.join(QStringLiteral(", ")));
  if (updateOnConflict) {
    sql += updates.isEmpty() ? QStringLiteral(" ON CONFLICT (\"id\") DO NOTHING")
                             : QStringLiteral(" ON CONFLICT (\"id\") DO UPDATE SET ") +
                                   updates.join(QStringLiteral(", "));
  }
  QSqlQuery query = exec(sql, bound);
  if (query.numRowsAffected() > 0)
    markChanged(table);
}

int Session::updateColumns(const schema::TableDef &table, const QList<ColumnValue> &values,
                           const QString &where, const QVariantList &whereValues) {
  if (values.isEmpty())
    return 0;
  QStringList sets;
  QVariantList bound;
  for (const ColumnValue &v : values) {
    sets << quoted(v.column->name) + QStringLiteral(" = ?");
    bound << v.value;
  }
  // The WHERE values go last because their ? marks follow those of SET.
  bound << whereValues;
  QSqlQuery query = exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(quoted(table.name), sets.join(QStringLiteral(", ")), where),
                         bound);
  const int changed = query.numRowsAffected();
  if (changed > 0)
    markChanged(table);
  return changed;
}

bool Session::replaceColumns(const schema::TableDef &table, const QList<ColumnValue> &values) {
  QStringList sets;
  QVariantList bound;
  QVariant id;
  for (const schema::ColumnDef &column : table.columns) {
    // Matched by address, so each ColumnValue must point into this table's own columns.
    const auto present = std::find_if(values.begin(), values.end(),
                                      [&](const ColumnValue &v) { return v.column == &column; });
    if (std::strcmp(column.name, "id") == 0) {
      id = present->value; // required, so present
      continue;
    }
    // A column that is neither supplied nor has a default is not named in SET and keeps its stored
    // value.
    if (present != values.end()) {
      sets << quoted(column.name) + QStringLiteral(" = ?");
      bound << present->value;
    } else if (column.defaultSql) {
      // The schema's own default expression, as an insert would apply it.
      sets << quoted(column.name) + QStringLiteral(" = ") + QString::fromLatin1(column.defaultSql);
    }
  }
  // With nothing to set, a self-assignment keeps the statement valid and still shows whether the
  // row exists.
  if (sets.isEmpty())
    sets << QStringLiteral("\"id\" = \"id\"");
  bound << id;
  QSqlQuery query = exec(QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?")
                             .arg(quoted(table.name), sets.join(QStringLiteral(", "))),
                         bound);
  const int changed = query.numRowsAffected();
  if (changed > 0)
    markChanged(table);
  return changed > 0;
}

} // namespace vantrel
