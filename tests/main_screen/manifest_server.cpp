/*
 * Answers each connection on a loopback port after the set delay, with the stored body as JSON or,
 * when that body is empty, with an abort. The delay is read when a connection arrives but the body
 * when its timer fires, so a body changed in between is the one sent.
 */
#include "manifest_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace vantrel::test {

ManifestServer::ManifestServer(QObject *parent)
    : QObject(parent) {
  // With no port given the system picks a free one, which url() reads back.
  m_server.listen(QHostAddress::LocalHost);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
      QPointer<QTcpSocket> guard(socket);
      QTimer::singleShot(m_delay, this, [this, guard] {
        if (!guard)
          return;
        if (m_body.isEmpty()) {
          guard->abort();
          guard->deleteLater();
          return;
        }
        guard->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                     QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        guard->disconnectFromHost();
        connect(guard, &QTcpSocket::disconnected, guard, &QObject::deleteLater);
      });
    }
  });
}

QString ManifestServer::url() const {
  return QStringLiteral("http://127.0.0.1:%1/version-coach.json").arg(m_server.serverPort());
}

} // namespace vantrel::test
