#include "core/commands/pending_command.h"

#include <QJSEngine>
#include <QTimer>

namespace vantrel {

PendingCommand::PendingCommand() {
  // QML must never collect it while a gate waits for it.
  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

PendingCommand *PendingCommand::started() {
  return new PendingCommand;
}

PendingCommand *PendingCommand::settled(bool succeeded) {
  auto *command = new PendingCommand;
  // After the caller had the chance to connect.
  QTimer::singleShot(0, command, [command, succeeded] { command->settle(succeeded); });
  return command;
}

void PendingCommand::settle(bool succeeded) {
  if (m_finished)
    return;
  m_finished = true;
  m_succeeded = succeeded;
  emit finished(succeeded);
  deleteLater();
}

} // namespace vantrel

#include "moc_pending_command.cpp"
