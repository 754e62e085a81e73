#include "update_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <zip.h>

namespace vantrel::test {

TestHttpServer::TestHttpServer() {
  connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
  if (!m_server.listen(QHostAddress::LocalHost))
    qFatal("test server cannot listen");
}

QString TestHttpServer::url(const QString &path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::onConnection() {
  while (QTcpSocket *socket = m_server.nextPendingConnection()) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void TestHttpServer::onData(QTcpSocket *socket) {
  QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
  socket->setProperty("buffer", buffer);
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0 || socket->property("handled").toBool())
    return;
  socket->setProperty("handled", true);

  const QList<QByteArray> lines = buffer.left(end).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  Request request;
  request.method = requestLine.value(0);
  request.target = requestLine.value(1);
  request.path = request.target.split('?').value(0);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines.at(i).indexOf(':');
    if (colon > 0)
      request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                             lines.at(i).mid(colon + 1).trimmed());
  }
  m_requests.append(request);
  const auto handler = m_routes.constFind(request.path);
  if (handler == m_routes.cend())
    reply(socket, 404, "not found");
  else
    (*handler)(socket, request);
}

static QByteArray reason(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 302:
    return "Found";
  case 404:
    return "Not Found";
  case 500:
    return "Internal Server Error";
  default:
    return "Status";
  }
}

void TestHttpServer::reply(QTcpSocket *socket, int status, const QByteArray &body,
                           const QList<QByteArray> &headers) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
  head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  head += "Connection: close\r\n";
  for (const QByteArray &header : headers)
    head += header + "\r\n";
  socket->write(head + "\r\n" + body);
  socket->disconnectFromHost();
}

void TestHttpServer::replyInPieces(QTcpSocket *socket, const QList<QByteArray> &pieces,
                                   bool announceLength) {
  QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
  if (announceLength) {
    qsizetype total = 0;
    for (const QByteArray &piece : pieces)
      total += piece.size();
    head += "Content-Length: " + QByteArray::number(total) + "\r\n";
  } else {
    head += "Transfer-Encoding: chunked\r\n";
  }
  socket->write(head + "\r\n");
  socket->flush();
  int delay = 0;
  for (const QByteArray &piece : pieces) {
    delay += 40;
    const QByteArray data =
        announceLength ? piece : QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    QTimer::singleShot(delay, socket, [socket, data] {
      socket->write(data);
      socket->flush();
    });
  }
  QTimer::singleShot(delay + 40, socket, [socket, announceLength] {
    if (!announceLength)
      socket->write("0\r\n\r\n");
    socket->disconnectFromHost();
  });
}

TestHttpServer::Handler TestHttpServer::serve(const QByteArray &body, int status) {
  return [body, status](QTcpSocket *socket, const Request &) { reply(socket, status, body); };
}

TestHttpServer::Handler TestHttpServer::redirectTo(const QString &location) {
  return [location](QTcpSocket *socket, const Request &) {
    reply(socket, 302, {}, {"Location: " + location.toUtf8()});
  };
}

namespace {

QMutex logMutex;
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (context.category && qstrcmp(context.category, "vantrel.update") == 0) {
    QMutexLocker lock(&logMutex);
    logLines.append(message);
  }
  if (previousHandler)
    previousHandler(type, context, message);
}

} // namespace

UpdateLog::UpdateLog() {
  QMutexLocker lock(&logMutex);
  logLines.clear();
  previousHandler = qInstallMessageHandler(captureHandler);
}

UpdateLog::~UpdateLog() {
  qInstallMessageHandler(previousHandler);
}

QStringList UpdateLog::lines() const {
  QMutexLocker lock(&logMutex);
  return logLines;
}

void writeZip(const QString &path, const QList<ZipEntry> &entries) {
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive)
    qFatal("cannot create zip %s", qPrintable(path));
  QList<QByteArray> keep; // libzip reads the buffers only when closing
  for (const ZipEntry &entry : entries) {
    const QByteArray name = entry.name.toUtf8();
    zip_int64_t index = -1;
    if (entry.name.endsWith(u'/')) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      keep.append(entry.data);
      zip_source_t *source =
          zip_source_buffer(archive, keep.last().constData(), keep.last().size(), 0);
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0)
        zip_source_free(source);
    }
    if (index < 0)
      qFatal("cannot add %s: %s", name.constData(), zip_strerror(archive));
    if (entry.unixMode)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       entry.unixMode << 16);
  }
  if (zip_close(archive) != 0)
    qFatal("cannot write zip %s: %s", qPrintable(path), zip_strerror(archive));
}

QByteArray makeZip(const QList<ZipEntry> &entries) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("package.zip"));
  writeZip(path, entries);
  return readAll(path);
}

static void runMinisign(const QStringList &arguments) {
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QStringLiteral("minisign"), arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0)
    qFatal("minisign %s failed: %s", qPrintable(arguments.join(u' ')),
           process.readAllStandardError().constData());
}

MinisignKey generateMinisignKey(const QString &dir, const QString &name) {
  MinisignKey key;
  key.publicKeyFile = dir + u'/' + name + QStringLiteral(".pub");
  key.secretKeyFile = dir + u'/' + name + QStringLiteral(".key");
  runMinisign({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
               QStringLiteral("-p"), key.publicKeyFile, QStringLiteral("-s"), key.secretKeyFile});
  key.publicKey = QString::fromUtf8(readAll(key.publicKeyFile).split('\n').value(1).trimmed());
  return key;
}

QByteArray minisignSign(const MinisignKey &key, const QString &file, bool legacy) {
  QStringList arguments{QStringLiteral("-S"),
                        QStringLiteral("-s"),
                        key.secretKeyFile,
                        QStringLiteral("-t"),
                        QStringLiteral("vantrel test package"),
                        QStringLiteral("-m"),
                        file};
  if (legacy)
    arguments.prepend(QStringLiteral("-l"));
  runMinisign(arguments);
  return readAll(file + QStringLiteral(".minisig"));
}

QByteArray readAll(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

QMap<QString, QByteArray> snapshot(const QString &dir) {
  QMap<QString, QByteArray> files;
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(dir).relativeFilePath(path), readAll(path));
  }
  return files;
}

} // namespace vantrel::test
