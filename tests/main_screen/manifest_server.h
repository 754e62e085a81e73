#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <chrono>

namespace vantrel::test {

// Serves a version manifest on 127.0.0.1, answering after `delay`. With no
// body set it drops every connection unanswered (an unreachable manifest).
class ManifestServer : public QObject {
public:
  explicit ManifestServer(QObject *parent = nullptr);
  QString url() const;
  void serve(const QByteArray &json) { m_body = json; }
  void dropConnections() { m_body.clear(); }
  void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }

private:
  QTcpServer m_server;
  QByteArray m_body;
  std::chrono::milliseconds m_delay{0};
};

} // namespace vantrel::test
