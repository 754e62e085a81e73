#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A command in flight, handed to QML by what a button starts (a write, a
// request): it says once when the work is through and whether it succeeded,
// so a CommandGate keeps the button from starting it again meanwhile. It
// belongs to C++ and deletes itself soon after it has finished.
class PendingCommand : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Handed out by the commands that start work")
  Q_PROPERTY(bool finished READ isFinished NOTIFY finished)
  Q_PROPERTY(bool succeeded READ succeeded NOTIFY finished)

public:
  // Follows `work`: finished when it settles, succeeded unless it failed.
  // Watches without a continuation: a future keeps only one, and the caller
  // has usually attached its own already.
  template <typename T> static PendingCommand *follow(const QFuture<T> &work) {
    auto *command = new PendingCommand;
    auto *watcher = new QFutureWatcher<T>(command);
    QObject::connect(watcher, &QFutureWatcherBase::finished, command, [command, watcher] {
      bool ok = true;
      try {
        watcher->future().waitForFinished();
      } catch (...) {
        ok = false;
      }
      command->settle(ok);
    });
    watcher->setFuture(work);
    return command;
  }
  // A command that reports its end itself through settle().
  static PendingCommand *started();
  // A command whose outcome is already known (refused before it started, or
  // done at once).
  static PendingCommand *settled(bool succeeded);

  bool isFinished() const { return m_finished; }
  bool succeeded() const { return m_succeeded; }

  // For commands that report their end themselves. Only the first call counts.
  void settle(bool succeeded);

signals:
  void finished(bool succeeded);

private:
  PendingCommand();

  bool m_finished = false;
  bool m_succeeded = false;
};

} // namespace vantrel
