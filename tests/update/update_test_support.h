#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace vantrel::test {

// A small HTTP/1.1 server on loopback. Each route decides how (and whether)
// to answer; every connection is closed after its answer.
class TestHttpServer : public QObject {
public:
  struct Request {
    QByteArray method;
    QByteArray target;                    // path with query
    QByteArray path;                      // path without query
    QMap<QByteArray, QByteArray> headers; // names in lower case
  };
  using Handler = std::function<void(QTcpSocket *socket, const Request &request)>;

  TestHttpServer();
  QString url(const QString &path) const;
  void route(const QByteArray &path, Handler handler) { m_routes.insert(path, std::move(handler)); }
  const QList<Request> &requests() const { return m_requests; }

  // Canned answers.
  static void reply(QTcpSocket *socket, int status, const QByteArray &body,
                    const QList<QByteArray> &headers = {});
  // Body sent in pieces a few milliseconds apart, with or without a length.
  static void replyInPieces(QTcpSocket *socket, const QList<QByteArray> &pieces,
                            bool announceLength);
  static Handler serve(const QByteArray &body, int status = 200);
  static Handler redirectTo(const QString &location);
  static Handler neverAnswer() {
    return [](QTcpSocket *, const Request &) {};
  }

private:
  void onConnection();
  void onData(QTcpSocket *socket);

  QTcpServer m_server;
  QMap<QByteArray, Handler> m_routes;
  QList<Request> m_requests;
};

// Collects the "vantrel.update" log lines while it lives.
class UpdateLog {
public:
  UpdateLog();
  ~UpdateLog();
  QStringList lines() const;
  bool contains(const QString &line) const { return lines().contains(line); }
};

// A ZIP entry for makeZip: a directory when the name ends with "/".
struct ZipEntry {
  QString name;
  QByteArray data;
  quint32 unixMode = 0; // 0: none recorded
};
// Writes a real ZIP file with libzip, entries in the given order.
void writeZip(const QString &path, const QList<ZipEntry> &entries);
QByteArray makeZip(const QList<ZipEntry> &entries);

// A minisign key pair made with the minisign tool.
struct MinisignKey {
  QString publicKeyFile;
  QString secretKeyFile;
  QString publicKey; // the base64 line
};
MinisignKey generateMinisignKey(const QString &dir, const QString &name);
// Signs `file` into `file` + ".minisig"; legacy selects the non-prehashed format.
QByteArray minisignSign(const MinisignKey &key, const QString &file, bool legacy = false);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
// Every file under `dir` with its content, keyed by relative path.
QMap<QString, QByteArray> snapshot(const QString &dir);

} // namespace vantrel::test
