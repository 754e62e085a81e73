#pragma once

// Calls against the local backend that the program itself never makes:
// creating users with the service key and reading tables past row-level
// security, so tests can prepare and check the backend's state.

#include "support/test_support.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QUuid>

namespace vantrel::test {

struct RawReply {
  int status = 0;
  QJsonValue json;
  QByteArray body;
};

// `body` is an object or an array (an empty object sends none); `prefer`
// goes into the Prefer header when given.
inline RawReply rawRequest(const QByteArray &method, const QString &path, const QString &bearer,
                           const QJsonValue &body = QJsonObject(), const QUrlQuery &query = {},
                           const QByteArray &prefer = {}) {
  const BackendEnv env = backendEnv();
  QUrl url(env.url + path);
  url.setQuery(query);
  QNetworkRequest request(url);
  request.setRawHeader("apikey", env.anonKey.toUtf8());
  request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
  if (!prefer.isEmpty())
    request.setRawHeader("Prefer", prefer);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QByteArray payload;
  if (body.isArray())
    payload = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
  else if (!body.toObject().isEmpty())
    payload = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
  QNetworkAccessManager network;
  QNetworkReply *reply = network.sendCustomRequest(request, method, payload);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  RawReply out;
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.body = reply->readAll();
  const QJsonDocument doc = QJsonDocument::fromJson(out.body);
  out.json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
  reply->deleteLater();
  return out;
}

inline QString uniqueEmail(const QString &prefix) {
  return prefix + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
         QStringLiteral("@example.test");
}

// Creates a confirmed user; returns its id (empty on failure).
inline QString createUser(const QString &email, const QString &password,
                          const QJsonObject &metadata = {}) {
  const RawReply reply =
      rawRequest("POST", QStringLiteral("/auth/v1/admin/users"), backendEnv().serviceKey,
                 QJsonObject{{"email", email},
                             {"password", password},
                             {"email_confirm", true},
                             {"user_metadata", metadata}});
  return reply.json.toObject().value("id").toString();
}

// The coaches rows of one auth user, read with the service key.
inline QJsonArray coachRows(const QString &authId) {
  QUrlQuery query;
  query.addQueryItem("select", "*");
  query.addQueryItem("auth_id", "eq." + authId);
  return rawRequest("GET", QStringLiteral("/rest/v1/coaches"), backendEnv().serviceKey, {}, query)
      .json.toArray();
}

// A session response as the auth server sends it.
inline QJsonObject sessionJson(const QString &userId, const QString &email,
                               const QJsonObject &metadata = {}, qint64 expiresIn = 3600,
                               const QString &accessToken = QStringLiteral("access-1"),
                               const QString &refreshToken = QStringLiteral("refresh-1")) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  return QJsonObject{{"access_token", accessToken},
                     {"token_type", "bearer"},
                     {"expires_in", expiresIn},
                     {"expires_at", now + expiresIn},
                     {"refresh_token", refreshToken},
                     {"user", QJsonObject{{"id", userId},
                                          {"aud", "authenticated"},
                                          {"role", "authenticated"},
                                          {"email", email},
                                          {"app_metadata", QJsonObject{{"provider", "email"}}},
                                          {"user_metadata", metadata}}}};
}

} // namespace vantrel::test
