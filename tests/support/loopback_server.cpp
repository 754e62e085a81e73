/*
 * Answers HTTP requests on a local TCP port with replies chosen by path. Bytes from a socket
 * gather in its buffer until a whole request is there; the request is then recorded, given a
 * response and acted on by that response's kind, at once or after its delay. Replies go out whole,
 * in timed pieces or as a stream made on the way, while a held one waits for releaseHeld().
 * Everything runs from signals and timers, so the event loop must keep turning. Work put off till
 * later holds a guarded pointer, since the client may have gone by then.
 */
#include "support/loopback_server.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace vantrel::test {

namespace {

// Delays add up from the start of the reply: three pieces leave at 40, 80 and 120 ms, and the
// close follows at 160 ms.
constexpr int kPieceIntervalMs = 40;

// Any status not listed gets a filler, so 418 goes out as "418 Status".
QByteArray reasonPhrase(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 201:
    return "Created";
  case 204:
    return "No Content";
  case 302:
    return "Found";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 404:
    return "Not Found";
  case 500:
    return "Internal Server Error";
  default:
    return "Status";
  }
}

} // namespace

// A JSON document holds an object or an array at its top, so a string is wrapped in an array and
// the brackets are cut off again, which leaves it quoted and escaped. Numbers, booleans and null
// give an empty body.
CannedResponse CannedResponse::json(int status, const QJsonValue &value) {
  QByteArray body;
  if (value.isObject())
    body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  else if (value.isArray())
    body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  else if (value.isString())
    body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
  CannedResponse response;
  response.status = status;
  response.body = body;
  response.headers = {{"Content-Type", "application/json"}};
  return response;
}

CannedResponse CannedResponse::raw(int status, const QByteArray &body) {
  CannedResponse response;
  response.status = status;
  response.body = body;
  return response;
}

CannedResponse CannedResponse::redirect(const QString &location) {
  CannedResponse response;
  response.status = 302;
  response.headers = {{"Location", location.toUtf8()}};
  return response;
}

// The status stays 200. With no pieces this becomes an ordinary reply with an empty body, since
// respond() looks at whether the list is empty.
CannedResponse CannedResponse::inPieces(const QList<QByteArray> &pieces, bool announceLength) {
  CannedResponse response;
  response.pieces = pieces;
  response.announceLength = announceLength;
  return response;
}

// A total of 5 with the start "abc" sends "abcxx"; a start longer than the total is cut. The total
// must be above zero for respond() to stream at all.
CannedResponse CannedResponse::streamed(qint64 bytes, const QByteArray &start,
                                        bool announceLength) {
  CannedResponse response;
  response.body = start;
  response.streamBytes = bytes;
  response.announceLength = announceLength;
  return response;
}

// The total is the largest qint64, out of reach at one byte a tick. The body is chunked because
// there is no real length to announce.
CannedResponse CannedResponse::drip(const QByteArray &start, std::chrono::milliseconds interval) {
  CannedResponse response = streamed(std::numeric_limits<qint64>::max(), start, false);
  response.streamPiece = 1;
  response.streamInterval = interval;
  return response;
}

// The server writes nothing itself here, so the status line, the headers and the closing are up to
// the callback, which must not be empty.
CannedResponse CannedResponse::custom(std::function<void(QTcpSocket *)> write) {
  CannedResponse response = kindOnly(Custom);
  response.write = std::move(write);
  return response;
}

// Works on a copy, so a shared response keeps its own delay.
CannedResponse CannedResponse::after(std::chrono::milliseconds wait) const {
  CannedResponse delayed = *this;
  delayed.delay = wait;
  return delayed;
}

// The status is 0 because these kinds never send it: a released or forwarded reply brings a
// response of its own.
CannedResponse CannedResponse::kindOnly(Kind kind) {
  CannedResponse response;
  response.kind = kind;
  response.status = 0;
  return response;
}

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent) {
  // With no port given the system picks a free one, which url() and port() read back.
  if (!m_server.listen(QHostAddress::LocalHost))
    qFatal("loopback server cannot listen");
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // Buffers are keyed by the socket's address, which a later socket could be given. The
        // socket is still emitting this signal, so its deletion is put off.
        m_buffers.remove(socket);
        socket->deleteLater();
      });
    }
  });
}

LoopbackServer::~LoopbackServer() {
  // The sockets would report their disconnection into members already gone.
  m_server.close();
  // Accepted sockets are children of m_server, which is declared before m_buffers and so destroyed
  // after it; they have to go while the buffers still exist.
  for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
    socket->disconnect(this);
    delete socket;
  }
}

QUrl LoopbackServer::url() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

// The two are joined as text, so the path must bring its own leading slash and may carry a query.
QString LoopbackServer::url(const QString &path) const {
  return url().toString() + path;
}

// A fixed response becomes a handler that ignores its request, so both overloads share one map and
// a later route for the same path replaces the earlier.
void LoopbackServer::route(const QString &path, const CannedResponse &response) {
  m_routes.insert(path, [response](const SeenRequest &) { return response; });
}

QList<SeenRequest> LoopbackServer::requestsTo(const QString &path) const {
  QList<SeenRequest> out;
  for (const SeenRequest &r : requests)
    if (r.path == path)
      out.append(r);
  return out;
}

void LoopbackServer::onReadable(QTcpSocket *socket) {
  QByteArray &buffer = m_buffers[socket];
  buffer += socket->readAll();
  for (;;) {
    // Without the blank line that ends the headers, the bytes stay in the buffer until more
    // arrive.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
      return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    SeenRequest request;
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const QUrl target(QString::fromLatin1(request.target));
    // The path is percent-decoded, so routes are matched against "/a b", not "/a%20b". The query
    // stays encoded, or a %26 inside a value would split it in two.
    request.path = target.path();
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
      // The first colon divides, so a value such as localhost:80 stays whole. Lines without a name
      // are passed over, and a repeated name keeps its last value.
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0)
        request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                               lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // With the headers ending at 60 and a length of 10, 74 bytes are needed. Until then nothing is
    // recorded, and the next read parses the headers again. No Content-Length counts as 0.
    if (buffer.size() < end + 4 + length)
      return;
    request.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    requests.append(request);

    const auto route = m_routes.constFind(request.path);
    const CannedResponse response = route != m_routes.cend() ? (*route)(request)
                                    : m_handler              ? m_handler(request)
                                                : CannedResponse::json(404, QJsonObject{});
    // Only the answer waits: the request is already recorded and its handler has run.
    if (response.delay.count() > 0) {
      const QPointer<QTcpSocket> guard(socket);
      QTimer::singleShot(response.delay, this, [this, guard, request, response] {
        if (guard)
          answer(guard, request, response);
      });
    } else {
      answer(socket, request, response);
    }
  }
}

void LoopbackServer::answer(QTcpSocket *socket, const SeenRequest &request,
                            const CannedResponse &response) {
  switch (response.kind) {
  case CannedResponse::Hold:
    // An entry whose client has gone turns null but keeps its place, so it still counts in
    // heldCount() and uses up one releaseHeld().
    m_held.append(socket);
    break;
  case CannedResponse::Forward:
    forward(socket, request);
    break;
  case CannedResponse::Silent:
    break;
  case CannedResponse::Drop:
    socket->abort();
    break;
  case CannedResponse::Custom:
    response.write(socket);
    break;
  case CannedResponse::Reply:
    respond(socket, response);
    break;
  }
}

void LoopbackServer::respond(QTcpSocket *socket, const CannedResponse &response) {
  if (!socket)
    return;
  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                    reasonPhrase(response.status) + "\r\n";
  for (const auto &[name, value] : response.headers)
    head += name + ": " + value + "\r\n";
  head += "Connection: close\r\n";
  // A stream takes precedence over pieces, and pieces over a plain body.
  if (response.streamBytes > 0) {
    stream(socket, response, head);
    return;
  }
  if (response.pieces.isEmpty()) {
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    socket->write(head + response.body);
    socket->disconnectFromHost();
    return;
  }

  if (response.announceLength) {
    qsizetype total = 0;
    for (const QByteArray &piece : response.pieces)
      total += piece.size();
    head += "Content-Length: " + QByteArray::number(total) + "\r\n";
  } else {
    head += "Transfer-Encoding: chunked\r\n";
  }
  socket->write(head + "\r\n");
  // Lets the client see the headers before the first piece is due.
  socket->flush();
  const QPointer<QTcpSocket> guard(socket);
  int delay = 0;
  for (const QByteArray &piece : response.pieces) {
    delay += kPieceIntervalMs;
    // A chunk starts with its size in hexadecimal, 1a for 26 bytes. A chunked piece must not be
    // empty, as size 0 marks the end of the body.
    const QByteArray data = response.announceLength
                                ? piece
                                : QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    QTimer::singleShot(delay, this, [guard, data] {
      if (guard) {
        guard->write(data);
        guard->flush();
      }
    });
  }
  const bool chunked = !response.announceLength;
  QTimer::singleShot(delay + kPieceIntervalMs, this, [guard, chunked] {
    if (!guard)
      return;
    if (chunked)
      guard->write("0\r\n\r\n");
    guard->disconnectFromHost();
  });
}

void LoopbackServer::stream(QTcpSocket *socket, const CannedResponse &response, QByteArray head) {
  const bool chunked = !response.announceLength;
  head += chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                  : "Content-Length: " + QByteArray::number(response.streamBytes) + "\r\n";
  socket->write(head + "\r\n");
  // The index is kept rather than a reference, because a later stream's append may move the list's
  // storage.
  const qsizetype index = streamed.size();
  streamed.append(0);
  const QPointer<QTcpSocket> guard(socket);
  // Owned by the socket: it ends when the client goes away.
  auto *ticker = new QTimer(socket);
  auto pump = [this, guard, ticker, response, index, chunked] {
    if (!guard)
      return;
    qint64 &sent = streamed[index];
    if (sent >= response.streamBytes) {
      ticker->stop();
      if (chunked)
        guard->write("0\r\n\r\n");
      guard->disconnectFromHost();
      return;
    }
    // The last piece is what remains: 1,200,000 bytes go out as 524,288, 524,288 and 151,424.
    const qint64 size = std::min(response.streamPiece, response.streamBytes - sent);
    QByteArray piece;
    piece.reserve(size);
    if (sent < response.body.size())
      piece = response.body.mid(sent, size);
    // The filler starts afresh in each piece and is cut to fit; it must hold at least one byte for
    // this loop to end.
    while (piece.size() < size)
      piece += response.fill.left(size - piece.size());
    // Counts body bytes handed to the socket, without the chunk framing and whether or not the
    // client has read them.
    sent += size;
    guard->write(chunked ? QByteArray::number(size, 16) + "\r\n" + piece + "\r\n" : piece);
  };
  // On a timer the first piece comes after one interval, and pieces go out whether or not the
  // client keeps up.
  if (response.streamInterval.count() > 0) {
    connect(ticker, &QTimer::timeout, socket, pump);
    ticker->start(response.streamInterval);
    return;
  }
  // A piece whenever the last one has gone to the system, never more.
  connect(socket, &QTcpSocket::bytesWritten, ticker, [guard, pump] {
    if (guard && guard->bytesToWrite() == 0)
      pump();
  });
  pump();
}

// Goes straight to respond(), so the kind and delay of this response have no effect. With nothing
// held it does nothing, so wait for heldCount() first.
void LoopbackServer::releaseHeld(const CannedResponse &response) {
  if (m_held.isEmpty())
    return;
  respond(m_held.takeFirst(), response);
}

void LoopbackServer::forward(QTcpSocket *socket, const SeenRequest &request) {
  QUrl url = m_upstream;
  url.setPath(request.path);
  url.setQuery(request.query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  QNetworkRequest upstream(url);
  for (auto it = request.headers.begin(); it != request.headers.end(); ++it) {
    // These belong to the client's own connection; the network manager sets them anew for the
    // upstream one.
    if (it.key() != "host" && it.key() != "content-length" && it.key() != "connection")
      upstream.setRawHeader(it.key(), it.value());
  }
  QNetworkReply *reply = m_network.sendCustomRequest(upstream, request.method, request.body);
  QPointer<QTcpSocket> target(socket);
  connect(reply, &QNetworkReply::finished, this, [this, reply, target] {
    reply->deleteLater();
    CannedResponse response;
    // Without an HTTP answer from upstream there is no status, and the client is sent 0.
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    const QByteArray type = reply->rawHeader("Content-Type");
    if (!type.isEmpty())
      response.headers.append({"Content-Type", type});
    respond(target, response);
  });
}

} // namespace vantrel::test
