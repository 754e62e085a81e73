#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <functional>

namespace vantrel::test {

// One HTTP request as the server saw it.
struct SeenRequest {
  QByteArray method;
  QByteArray target; // path with query, as sent
  QString path;
  QUrlQuery query;
  QMap<QByteArray, QByteArray> headers; // lower-case names
  QByteArray body;

  QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
  QString param(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
  QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

// What the server does with one request.
struct CannedResponse {
  enum Kind {
    Reply,   // status, headers and body at once (or in pieces, see below)
    Hold,    // kept unanswered until releaseHeld()
    Forward, // passed to the upstream server, its answer passed back
    Silent,  // the connection stays open and nothing is ever sent
    Drop,    // the connection is closed without an answer
    Custom,  // `write` misbehaves on the socket as a test needs
  };
  Kind kind = Reply;
  int status = 200;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  // When set, the body goes out as these pieces a few milliseconds apart,
  // with a Content-Length when `announceLength`, else chunked.
  QList<QByteArray> pieces;
  bool announceLength = true;
  // When set, the body is made as it goes out, so a test can send far more
  // than it holds: `body`, then `fill` repeated up to this many bytes in all,
  // a piece of `streamPiece` bytes whenever the connection has taken the
  // last one, or one piece every `streamInterval` when that is set.
  qint64 streamBytes = 0;
  QByteArray fill = "x";
  qint64 streamPiece = 512 * 1024;
  std::chrono::milliseconds streamInterval{0};
  // Waited before anything is sent.
  std::chrono::milliseconds delay{0};
  std::function<void(QTcpSocket *)> write;

  static CannedResponse json(int status, const QJsonValue &value);
  static CannedResponse raw(int status, const QByteArray &body);
  static CannedResponse redirect(const QString &location);
  static CannedResponse inPieces(const QList<QByteArray> &pieces, bool announceLength);
  // `bytes` in all, beginning with `start`, as fast as the client reads.
  static CannedResponse streamed(qint64 bytes, const QByteArray &start, bool announceLength);
  // A chunked body beginning with `start` that never ends: one byte every `interval`.
  static CannedResponse drip(const QByteArray &start, std::chrono::milliseconds interval);
  static CannedResponse hold() { return kindOnly(Hold); }
  static CannedResponse forward() { return kindOnly(Forward); }
  static CannedResponse silent() { return kindOnly(Silent); }
  static CannedResponse drop() { return kindOnly(Drop); }
  static CannedResponse custom(std::function<void(QTcpSocket *)> write);
  CannedResponse after(std::chrono::milliseconds wait) const;

private:
  static CannedResponse kindOnly(Kind kind);
};

// The one HTTP/1.1 server of the tests, on 127.0.0.1. It records every
// request and answers each from the route of its path, else from the
// handler, else with 404. Every answer closes its connection.
class LoopbackServer : public QObject {
  Q_OBJECT

public:
  using Handler = std::function<CannedResponse(const SeenRequest &)>;

  explicit LoopbackServer(QObject *parent = nullptr);
  ~LoopbackServer() override;

  QUrl url() const;                       // http://127.0.0.1:<port>
  QString url(const QString &path) const; // the same with `path` appended
  quint16 port() const { return m_server.serverPort(); }

  void setHandler(Handler handler) { m_handler = std::move(handler); }
  void route(const QString &path, const CannedResponse &response);
  void route(const QString &path, Handler handler) { m_routes.insert(path, std::move(handler)); }
  void setUpstream(const QUrl &upstream) { m_upstream = upstream; }

  QList<SeenRequest> requests;
  QList<SeenRequest> requestsTo(const QString &path) const;
  // The body bytes written so far, one entry per streamed reply.
  QList<qint64> streamed;

  // Answers the oldest held request.
  void releaseHeld(const CannedResponse &response);
  int heldCount() const { return m_held.size(); }

private:
  void onReadable(QTcpSocket *socket);
  void answer(QTcpSocket *socket, const SeenRequest &request, const CannedResponse &response);
  void respond(QTcpSocket *socket, const CannedResponse &response);
  void stream(QTcpSocket *socket, const CannedResponse &response, QByteArray head);
  void forward(QTcpSocket *socket, const SeenRequest &request);

  QTcpServer m_server;
  QMap<QString, Handler> m_routes;
  Handler m_handler;
  QUrl m_upstream;
  QNetworkAccessManager m_network;
  QMap<QTcpSocket *, QByteArray> m_buffers;
  QList<QPointer<QTcpSocket>> m_held;
};

} // namespace vantrel::test
