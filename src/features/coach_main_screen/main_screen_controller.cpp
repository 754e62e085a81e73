#include "features/coach_main_screen/main_screen_controller.h"

#include "core/async/when_done.h"
#include "features/coach_main_screen/coach_main_screen_providers.h"
#include "services/update_service.h"

#include <QPointer>
#include <QTimer>

namespace vantrel {

MainScreenController::MainScreenController(QObject *parent)
    : QObject(parent) {}

void MainScreenController::start() {
  // Signal handlers connected before control returns to the event loop still catch updateProblem.
  // With this as context, the task is dropped if the controller is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (const auto log = UpdateService::takeLastUpdateFailure())
      emit updateProblem(UpdateService::failureMessage(*log));
    loadVersion();
    checkForUpdates();
  });
}

void MainScreenController::loadVersion() {
  MainScreenProviders::instance()->currentVersionProvider()->setValue(
      MainScreenProviders::readProgramVersion());
}

void MainScreenController::checkForUpdates() {
  auto *providers = MainScreenProviders::instance();
  providers->isCheckingUpdateProvider()->setValue(true);
  QPointer<MainScreenController> self(this);
  // The providers, not the screen, receive the result: it must land even
  // when the coach has left the main screen meanwhile.
  whenDone(UpdateService::checkForUpdate(), providers,
           [providers, self](QFuture<std::optional<UpdateInfo>> checked) {
             const std::optional<UpdateInfo> info = checked.result();
             providers->isCheckingUpdateProvider()->setValue(false);
             providers->updateInfoProvider()->setValue(info);
             if (self && !info)
               emit self->upToDate();
           });
}

void MainScreenController::tapUpdateButton() {
  const std::optional<UpdateInfo> known =
      MainScreenProviders::instance()->updateInfoProvider()->value();
  if (!known)
    checkForUpdates();
  else if (const QString problem = UpdateService::verificationProblem(); !problem.isEmpty())
    emit updateProblem(problem); // nothing unverifiable is offered for download
  else
    emit openUpdateDialog(*known);
}

} // namespace vantrel

#include "moc_main_screen_controller.cpp"
