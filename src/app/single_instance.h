#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QWindow;

namespace vantrel {

// Keeps the program to one running copy per user. The first copy holds a lock
// file in the user's runtime folder and listens on a local socket beside it;
// a later copy finds the lock taken, asks the first one to come to the front
// and ends.
class SingleInstance : public QObject {
  Q_OBJECT

public:
  // `folder`: where the lock and the socket live; the user's runtime folder
  // when empty.
  explicit SingleInstance(const QString &folder = {}, QObject *parent = nullptr);
  ~SingleInstance() override;

  // True when this is the only copy. False when another copy runs; it has
  // been asked to show its window.
  bool claim();

  QString lockPath() const;
  QString serverName() const;

signals:
  // Another copy started and ended: show the window.
  void activationRequested();

private:
  bool askRunningCopy() const;

  QString m_folder;
  QLockFile m_lock;
  QLocalServer m_server;
};

// Brings a window to the front: shown, not minimised, raised and active.
void raiseWindow(QWindow *window);

} // namespace vantrel
