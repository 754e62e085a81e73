#pragma once

// Internal to the database's .cpp files: how operations become worker tasks
// and how watched queries are declared.

#include "database/coach_database.h"
#include "database/session.h"
#include "database/watch_registry.h"

#include <QPromise>

namespace vantrel {

template <class T> QFuture<T> CoachDatabase::run(std::function<T(Session &)> work) {
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  enqueue([promise, work = std::move(work)](Session *session, std::exception_ptr openError) {
    if (!session) {
      promise->setException(openError);
      promise->finish();
      return;
    }
    try {
      if constexpr (std::is_void_v<T>) {
        work(*session);
      } else {
        promise->addResult(work(*session));
      }
    } catch (...) {
      promise->setException(std::current_exception());
    }
    // Watchers learn of the write before its caller does; rows changed
    // before a failure count as well.
    session->flushChanges();
    promise->finish();
  });
  return future;
}

template <class T>
QueryStream<T> CoachDatabase::watch(QString key, QSet<QString> tables,
                                    std::function<T(Session &)> query) {
  auto definition = std::make_shared<WatchSpec>();
  definition->key = std::move(key);
  definition->tables = std::move(tables);
  definition->run = [query = std::move(query)](Session &session) -> std::any {
    return query(session);
  };
  return QueryStream<T>(m_registry, std::move(definition));
}

inline QString quotedName(const schema::TableDef &table) {
  return QLatin1Char('"') + table.sqlName() + QLatin1Char('"');
}

// "SELECT * FROM "table"" plus an optional condition.
inline QString selectFrom(const schema::TableDef &table, const QString &where = {}) {
  QString sql = QStringLiteral("SELECT * FROM ") + quotedName(table);
  if (!where.isEmpty())
    sql += QStringLiteral(" WHERE ") + where;
  return sql;
}

} // namespace vantrel
