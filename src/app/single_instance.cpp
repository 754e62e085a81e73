#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWindow>

namespace vantrel {

namespace {

constexpr int kAnswerWaitMs = 2000;

QString runtimeFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder.isEmpty() ? runtimeFolder() : folder)
    , m_lock(lockPath()) {
  // Only a lock whose process has ended is stale, however old it is.
  m_lock.setStaleLockTime(0);
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      socket->disconnectFromServer();
      emit activationRequested();
    }
  });
}

SingleInstance::~SingleInstance() {
  m_server.close();
}

QString SingleInstance::lockPath() const {
  return m_folder + QStringLiteral("/vantrel_coach.lock");
}

QString SingleInstance::serverName() const {
#ifdef Q_OS_WIN
  // A pipe name; the user's name keeps copies of different users apart.
  return QStringLiteral("vantrel_coach-") + qEnvironmentVariable("USERNAME");
#else
  // A full path puts the socket in the user's own folder, not in /tmp.
  return m_folder + QStringLiteral("/vantrel_coach.socket");
#endif
}

bool SingleInstance::claim() {
  QDir().mkpath(m_folder);
  if (!m_lock.tryLock(0)) {
    if (m_lock.error() != QLockFile::LockFailedError) {
      // No lock can be had at all (an unwritable folder): running unguarded
      // beats not running.
      qWarning().noquote() << "Cannot take the lock" << lockPath() << "- running unguarded";
      return true;
    }
    askRunningCopy();
    return false;
  }
  // A socket left by a copy that crashed would block listening.
  QLocalServer::removeServer(serverName());
  if (!m_server.listen(serverName()))
    qWarning().noquote() << "Cannot listen on" << serverName() << ":" << m_server.errorString();
  return true;
}

bool SingleInstance::askRunningCopy() const {
  QLocalSocket socket;
  socket.connectToServer(serverName());
  if (!socket.waitForConnected(kAnswerWaitMs))
    return false;
  // The running copy answers by closing the connection.
  socket.waitForDisconnected(kAnswerWaitMs);
  return true;
}

void raiseWindow(QWindow *window) {
  if (!window)
    return;
  window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->requestActivate();
}

} // namespace vantrel

#include "moc_single_instance.cpp"
