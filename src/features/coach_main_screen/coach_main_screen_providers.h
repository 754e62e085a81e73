#pragma once

#include "core/providers/app_singleton.h"
#include "core/providers/typed_state.h"
#include "features/coach_main_screen/update_info_state.h"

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
  // An UpdateInfo, or none while none is known.
  Q_PROPERTY(vantrel::UpdateInfoState *updateInfoProvider READ updateInfoProvider CONSTANT)
  Q_PROPERTY(vantrel::BoolState *isCheckingUpdateProvider READ isCheckingUpdateProvider CONSTANT)
  Q_PROPERTY(vantrel::StringState *currentVersionProvider READ currentVersionProvider CONSTANT)

public:
  UpdateInfoState *updateInfoProvider() { return &m_updateInfo; }
  BoolState *isCheckingUpdateProvider() { return &m_checking; }
  StringState *currentVersionProvider() { return &m_version; }

  // The running program's version ("1.2.3"); "0.0.0" when it cannot be read.
  static QString readProgramVersion();

private:
  friend AppSingleton;
  explicit MainScreenProviders(QObject *parent = nullptr);

  UpdateInfoState m_updateInfo;
  BoolState m_checking{false};
  StringState m_version{QStringLiteral("0.0.0")};
};

} // namespace vantrel
