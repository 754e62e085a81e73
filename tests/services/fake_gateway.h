#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

namespace vantrel::test {

// One HTTP request as the server saw it.
struct SeenRequest {
  QByteArray method;
  QString path;
  QUrlQuery query;
  QMap<QByteArray, QByteArray> headers; // lower-case names
  QByteArray body;

  QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
  QString param(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
  QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct CannedResponse {
  enum Kind { Reply, Hold, Forward };
  Kind kind = Reply;
  int status = 200;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;

  static CannedResponse json(int status, const QJsonValue &value);
  static CannedResponse raw(int status, const QByteArray &body);
  static CannedResponse hold() { return {Hold, 0, {}, {}}; }
  static CannedResponse forward() { return {Forward, 0, {}, {}}; }
};

// A minimal HTTP/1.1 server on 127.0.0.1 that records every request and
// answers from a handler: a canned reply, a reply held until the test
// releases it, or the request forwarded to a real upstream server.
class FakeGateway : public QObject {
  Q_OBJECT

public:
  using Handler = std::function<CannedResponse(const SeenRequest &)>;

  explicit FakeGateway(QObject *parent = nullptr);
  ~FakeGateway() override;
  QUrl url() const;

  void setHandler(Handler handler) { m_handler = std::move(handler); }
  void setUpstream(const QUrl &upstream) { m_upstream = upstream; }

  QList<SeenRequest> requests;
  QList<SeenRequest> requestsTo(const QString &path) const;

  // Answers the oldest held request.
  void releaseHeld(const CannedResponse &response);
  int heldCount() const { return m_held.size(); }

private:
  void onReadable(QTcpSocket *socket);
  void respond(QTcpSocket *socket, const CannedResponse &response);
  void forward(QTcpSocket *socket, const SeenRequest &request);

  QTcpServer m_server;
  Handler m_handler;
  QUrl m_upstream;
  QNetworkAccessManager m_network;
  QMap<QTcpSocket *, QByteArray> m_buffers;
  QList<QPointer<QTcpSocket>> m_held;
};

// A session response as the auth server sends it.
QJsonObject sessionJson(const QString &userId, const QString &email,
                        const QJsonObject &metadata = {}, qint64 expiresIn = 3600,
                        const QString &accessToken = QStringLiteral("access-1"),
                        const QString &refreshToken = QStringLiteral("refresh-1"));

} // namespace vantrel::test
