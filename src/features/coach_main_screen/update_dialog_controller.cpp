#include "features/coach_main_screen/update_dialog_controller.h"

#include "core/async/when_done.h"
#include "services/update_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace vantrel {

namespace {

// One handler serves every controller in the process; the function-local static is created on
// first use.
UpdateDialogController::ExitHandler &exitHandler() {
  static UpdateDialogController::ExitHandler handler;
  return handler;
}

void exitProgram(int code) {
  // An empty std::function tests false, so setting an empty handler restores the default exit.
  if (const auto &handler = exitHandler())
    handler(code);
  else
    QCoreApplication::exit(code);
}

} // namespace

UpdateDialogController::UpdateDialogController(QObject *parent)
    : QObject(parent) {}

void UpdateDialogController::setExitHandler(ExitHandler handler) {
  exitHandler() = std::move(handler);
}

void UpdateDialogController::setUpdateInfo(const UpdateInfo &info) {
  if (info == m_updateInfo)
    return;
  m_updateInfo = info;
  emit updateInfoChanged();
}

void UpdateDialogController::startUpdate() {
  if (m_updating)
    return;
  setUpdating(true);
  setStatus(QStringLiteral("Starting update..."));
  delete m_cancellation;
  m_cancellation = new UpdateCancellation(this);
  UpdateCancellation *cancellation = m_cancellation;

  // The callbacks may outlive a closed dialog; they then have nothing to show.
  QPointer<UpdateDialogController> self(this);
  const QFuture<bool> installed = UpdateService::downloadAndInstall(
      m_updateInfo.downloadUrl, m_updateInfo.version,
      [self](double fraction) {
        if (self)
          self->setProgress(fraction);
      },
      [self](const QString &status) {
        if (self)
          self->setStatus(status);
      },
      cancellation);
  whenDone(installed, this, [this, cancellation](QFuture<bool> done) {
    if (!done.result()) {
      setUpdating(false);
      setStatus(cancellation->isCancelled() ? QStringLiteral("Update cancelled.")
                                            : QStringLiteral("Update failed. Please try again."));
      return;
    }
    setStatus(QStringLiteral("Restarting..."));
    // The updater is already waiting for this process to end.
    QTimer::singleShot(restartDelay, [] { exitProgram(0); });
  });
}

bool UpdateDialogController::canCancel() const {
  // Must match the service's status text character for character; a different wording there would
  // leave the download impossible to cancel.
  return m_updating && m_status == u"Downloading update...";
}

void UpdateDialogController::cancel() {
  if (canCancel() && m_cancellation)
    m_cancellation->cancel();
}

void UpdateDialogController::setUpdating(bool updating) {
  if (updating == m_updating)
    return;
  m_updating = updating;
  emit updatingChanged();
}

void UpdateDialogController::setProgress(double progress) {
  if (progress == m_progress)
    return;
  m_progress = progress;
  emit progressChanged();
}

void UpdateDialogController::setStatus(const QString &status) {
  if (status == m_status)
    return;
  m_status = status;
  emit statusChanged();
}

} // namespace vantrel

#include "moc_update_dialog_controller.cpp"
