#pragma once

#include "services/update_info.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The main screen's work: loading the version and checking for updates when
// the screen is made, and the update button's tap. Owned by the screen, so
// its signals stop once the screen is gone; the results still reach
// MainScreenProviders.
class MainScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT

public:
  explicit MainScreenController(QObject *parent = nullptr);

  // Queues the start-up task: report a failed last update, load the version
  // and check for updates, neither waiting for the other.
  Q_INVOKABLE void start();
  Q_INVOKABLE void loadVersion();
  Q_INVOKABLE void checkForUpdates();
  // No update known: check again. Update known: ask for the update prompt.
  Q_INVOKABLE void tapUpdateButton();

signals:
  // A check found nothing newer (or failed, which reads the same).
  void upToDate();
  void openUpdateDialog(const vantrel::UpdateInfo &updateInfo);
  // An update is known but cannot be verified, or the last one failed: the
  // text says why and where to look.
  void updateProblem(const QString &text);
};

} // namespace vantrel
