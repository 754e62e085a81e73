/*
 * Lets one command through at a time and works out from what it returned when the next may start.
 * Both run() overloads set the busy flag and take a new run number before calling the command,
 * then settle the outcome through follow() or finish(). Callbacks that fire later compare their
 * run number with the current one, so an end that arrives after reset() changes nothing.
 */
#include "core/commands/command_gate.h"

#include "core/commands/pending_command.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcCommands, "vantrel.commands")

namespace vantrel {

CommandGate::CommandGate(QObject *parent)
    : QObject(parent) {}

void CommandGate::setOneShot(bool oneShot) {
  if (m_oneShot == oneShot)
    return;
  m_oneShot = oneShot;
  emit oneShotChanged();
}

void CommandGate::setPopup(QObject *popup) {
  if (m_popup == popup)
    return;
  // Without this, the old dialog's closing would still block the gate.
  if (m_popup)
    disconnect(m_popup, nullptr, this, nullptr);
  m_popup = popup;
  // Popup's own signals, found by name: the controls' classes are private.
  if (popup) {
    connect(popup, SIGNAL(aboutToShow()), this, SLOT(onPopupShowing()));
    connect(popup, SIGNAL(aboutToHide()), this, SLOT(onPopupHiding()));
  }
  emit popupChanged();
}

void CommandGate::onPopupShowing() {
  m_leaving = false;
  reset();
}

void CommandGate::onPopupHiding() {
  // Kept apart from the busy flag: a command that ends during the closing reaches finish(), which
  // reads this and keeps the gate busy.
  m_leaving = true;
  setBusy(true);
}

bool CommandGate::run(const QJSValue &command) {
  if (m_busy)
    return false;
  if (!command.isCallable()) {
    qCWarning(lcCommands) << "CommandGate.run needs a function";
    return false;
  }
  setBusy(true);
  const quint64 run = ++m_run;
  const QJSValue result = QJSValue(command).call();
  if (run != m_run)
    return true; // reset() from inside the command
  if (result.isError()) {
    qCWarning(lcCommands).noquote() << "command failed:" << result.toString();
    finish(false);
    return true;
  }
  if (QObject *object = result.toQObject()) {
    follow(object);
    return true;
  }
  // undefined is not null, so a function that returns nothing counts as done at once.
  if (result.isNull() || (result.isBool() && !result.toBool())) {
    finish(false);
    return true;
  }
  // Done at once: activations already queued in this turn still find it busy.
  QTimer::singleShot(0, this, [this, run] {
    if (run == m_run)
      finish(true);
  });
  return true;
}

bool CommandGate::run(const std::function<QObject *()> &command) {
  if (m_busy)
    return false;
  setBusy(true);
  const quint64 run = ++m_run;
  QObject *result = command();
  if (run != m_run)
    return true; // reset() from inside the command
  if (result)
    follow(result);
  else
    finish(false);
  return true;
}

void CommandGate::reset() {
  ++m_run;
  disconnect(m_followed);
  setBusy(false);
}

void CommandGate::follow(QObject *result) {
  const quint64 run = m_run;
  disconnect(m_followed);
  if (auto *pending = qobject_cast<PendingCommand *>(result)) {
    // A command that has already ended will not signal again, so its stored outcome is used.
    if (pending->isFinished()) {
      finish(pending->succeeded());
      return;
    }
    m_followed = connect(pending, &PendingCommand::finished, this, [this, run](bool succeeded) {
      if (run == m_run)
        finish(succeeded);
    });
    return;
  }
  // Destruction counts as not succeeded, so closing the page frees the gate even with oneShot set.
  m_followed = connect(result, &QObject::destroyed, this, [this, run] {
    if (run == m_run)
      finish(false);
  });
}

void CommandGate::finish(bool succeeded) {
  disconnect(m_followed);
  setBusy(m_leaving || (m_oneShot && succeeded));
}

void CommandGate::setBusy(bool busy) {
  if (m_busy == busy)
    return;
  m_busy = busy;
  emit busyChanged();
}

} // namespace vantrel

#include "moc_command_gate.cpp"
