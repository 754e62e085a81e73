/*
 * Runs a small HTTP/1.1 server on the loopback address that stands in for a backend: it records
 * each complete request, then lets a handler choose how it is answered. Bytes collect in a
 * per-socket buffer until a full request can be cut out, and the handler's verdict then replies at
 * once, parks the socket, or relays the request to the upstream. All three routes end in the same
 * response writer. Everything is driven by Qt signals, so the owning thread's event loop must run
 * for requests to be served.
 */
#include "fake_gateway.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkReply>

namespace vantrel::test {

// A value that is neither object, array nor string, such as null or a number, yields an empty
// body. A JSON document holds only an object or array at its top level, so a string is wrapped and
// the brackets cut off again: hi becomes ["hi"], then "hi" with its quotes.
CannedResponse CannedResponse::json(int status, const QJsonValue &value) {
  QByteArray body;
  if (value.isObject())
    body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  else if (value.isArray())
    body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  else if (value.isString())
    body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
  return {Reply, status, body, {{"Content-Type", "application/json"}}};
}

CannedResponse CannedResponse::raw(int status, const QByteArray &body) {
  return {Reply, status, body, {}};
}

FakeGateway::FakeGateway(QObject *parent)
    : QObject(parent) {
  // No port is given, so the system picks a free one; url() reads it back.
  m_server.listen(QHostAddress::LocalHost);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
      });
    }
  });
}

FakeGateway::~FakeGateway() {
  // The sockets would report their disconnection into members already gone.
  m_server.close();
  for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
    // Cutting the connection first keeps the delete from running the disconnected lambda, which
    // touches m_buffers.
    socket->disconnect(this);
    delete socket;
  }
}

QUrl FakeGateway::url() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QList<SeenRequest> FakeGateway::requestsTo(const QString &path) const {
  QList<SeenRequest> out;
  for (const SeenRequest &r : requests)
    if (r.path == path)
      out.append(r);
  return out;
}

// One call may bring part of a request or several at once, so the loop runs until the buffer holds
// no complete one.
void FakeGateway::onReadable(QTcpSocket *socket) {
  QByteArray &buffer = m_buffers[socket];
  buffer += socket->readAll();
  for (;;) {
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
      return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    SeenRequest request;
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    request.method = first.value(0);
    const QUrl target(QString::fromLatin1(first.value(1)));
    request.path = target.path();
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
      // Splitting at the first colon keeps values such as host:port whole. Names are lowercased so
      // later lookups can use one spelling.
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0)
        request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                               lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // The 4 is the blank-line separator: with end at 40 and a length of 10, 54 bytes are needed.
    // Until then the buffer stays untouched and the headers are parsed again on the next read.
    if (buffer.size() < end + 4 + length)
      return;
    request.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    // Recorded before the handler runs, so held and forwarded requests are listed too.
    requests.append(request);

    const CannedResponse response =
        m_handler ? m_handler(request) : CannedResponse::json(404, QJsonObject{});
    if (response.kind == CannedResponse::Hold)
      m_held.append(socket);
    else if (response.kind == CannedResponse::Forward)
      forward(socket, request);
    else
      respond(socket, response);
  }
}

void FakeGateway::respond(QTcpSocket *socket, const CannedResponse &response) {
  if (!socket)
    return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
  for (const auto &[name, value] : response.headers)
    out += name + ": " + value + "\r\n";
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
  out += response.body;
  socket->write(out);
}

// Answers the socket held longest; does nothing when none is waiting.
void FakeGateway::releaseHeld(const CannedResponse &response) {
  if (m_held.isEmpty())
    return;
  respond(m_held.takeFirst(), response);
}

void FakeGateway::forward(QTcpSocket *socket, const SeenRequest &request) {
  QUrl url = m_upstream;
  url.setPath(request.path);
  url.setQuery(request.query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  QNetworkRequest upstream(url);
  for (auto it = request.headers.begin(); it != request.headers.end(); ++it) {
    // These three describe the client's own connection; the network manager sets them afresh for
    // the upstream.
    if (it.key() != "host" && it.key() != "content-length" && it.key() != "connection")
      upstream.setRawHeader(it.key(), it.value());
  }
  QNetworkReply *reply = m_network.sendCustomRequest(upstream, request.method, request.body);
  // Becomes null if the client's socket is deleted before the upstream answers, and respond() then
  // drops the reply.
  QPointer<QTcpSocket> target(socket);
  connect(reply, &QNetworkReply::finished, this, [this, reply, target] {
    reply->deleteLater();
    CannedResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    const QByteArray type = reply->rawHeader("Content-Type");
    if (!type.isEmpty())
      response.headers.append({"Content-Type", type});
    respond(target, response);
  });
}

QJsonObject sessionJson(const QString &userId, const QString &email, const QJsonObject &metadata,
                        qint64 expiresIn, const QString &accessToken, const QString &refreshToken) {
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
