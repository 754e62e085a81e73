#pragma once

#include "core/providers/app_singleton.h"
#include "core/providers/state_holder.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The main screen's application-wide state: the version check's result and
// progress, and the running program's version. They outlive the screen, so a
// found update stays known across sign-out and sign-in.
class MainScreenProviders : public QObject, public AppSingleton<MainScreenProviders> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // An UpdateInfo, or null while none is known.
  Q_PROPERTY(vantrel::StateHolder *updateInfoProvider READ updateInfoProvider CONSTANT)
  Q_PROPERTY(vantrel::StateHolder *isCheckingUpdateProvider READ isCheckingUpdateProvider CONSTANT)
  Q_PROPERTY(vantrel::StateHolder *currentVersionProvider READ currentVersionProvider CONSTANT)

public:
  StateHolder *updateInfoProvider() { return &m_updateInfo; }
  StateHolder *isCheckingUpdateProvider() { return &m_checking; }
  StateHolder *currentVersionProvider() { return &m_version; }

  // The running program's version ("1.2.3"); "0.0.0" when it cannot be read.
  static QString readProgramVersion();

private:
  friend AppSingleton;
  explicit MainScreenProviders(QObject *parent = nullptr);

  StateHolder m_updateInfo;
  StateHolder m_checking{false};
  StateHolder m_version{QStringLiteral("0.0.0")};
};

} // namespace vantrel
