#pragma once

#include "services/update_info.h"
#include "services/update_service.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

namespace vantrel {

// State of the update prompt: idle, updating (progress and status lines),
// then either the end of the program or idle again with a failure message.
class UpdateDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      vantrel::UpdateInfo updateInfo READ updateInfo WRITE setUpdateInfo NOTIFY updateInfoChanged)
  Q_PROPERTY(bool updating READ updating NOTIFY updatingChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  // True while the download runs, the one step the coach can stop.
  Q_PROPERTY(bool canCancel READ canCancel NOTIFY statusChanged)

public:
  using ExitHandler = std::function<void(int exitCode)>;

  explicit UpdateDialogController(QObject *parent = nullptr);

  UpdateInfo updateInfo() const { return m_updateInfo; }
  void setUpdateInfo(const UpdateInfo &info);
  bool updating() const { return m_updating; }
  double progress() const { return m_progress; }
  QString status() const { return m_status; }
  bool canCancel() const;

  // Downloads and installs the update; on success ends the program after a
  // short pause so the coach sees "Restarting...".
  Q_INVOKABLE void startUpdate();
  // Stops a running download; the dialog returns to idle.
  Q_INVOKABLE void cancel();

  // How the program ends once the updater runs; QCoreApplication::exit by
  // default. Tests replace it.
  static void setExitHandler(ExitHandler handler);
  static constexpr std::chrono::milliseconds restartDelay{1000};

signals:
  void updateInfoChanged();
  void updatingChanged();
  void progressChanged();
  void statusChanged();

private:
  void setUpdating(bool updating);
  void setProgress(double progress);
  void setStatus(const QString &status);

  UpdateInfo m_updateInfo;
  bool m_updating = false;
  double m_progress = 0;
  QString m_status;
  UpdateCancellation *m_cancellation = nullptr;
};

} // namespace vantrel
