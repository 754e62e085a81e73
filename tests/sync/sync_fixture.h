#pragma once

// Arranging the local backend for synchronisation tests: coaches signed in
// through the program, backend rows made and changed with the service key.

#include "backend_helpers.h"

#include <QJsonArray>

namespace vantrel::test {

// A REST call with the service key (past row-level security); `prefer` asks
// for the written rows back.
inline RawReply serviceRest(const QByteArray &method, const QString &table,
                            const QUrlQuery &query = {}, const QJsonValue &body = QJsonObject()) {
  return rawRequest(method, QStringLiteral("/rest/v1/") + table, backendEnv().serviceKey, body,
                    query, "return=representation");
}

inline QUrlQuery whereEq(const QString &column, const QString &value) {
  QUrlQuery q;
  q.addQueryItem(column, QStringLiteral("eq.") + value);
  return q;
}

// Inserts rows; returns them as the backend stored them.
inline QJsonArray serviceInsert(const QString &table, const QJsonValue &rows) {
  return serviceRest("POST", table, {}, rows).json.toArray();
}

inline QJsonArray serviceUpdate(const QString &table, const QString &id,
                                const QJsonObject &values) {
  return serviceRest("PATCH", table, whereEq(QStringLiteral("id"), id), values).json.toArray();
}

inline QJsonArray serviceSelect(const QString &table, const QUrlQuery &query) {
  return serviceRest("GET", table, query).json.toArray();
}

inline int serviceDelete(const QString &table, const QUrlQuery &query) {
  return serviceRest("DELETE", table, query).status;
}

} // namespace vantrel::test
