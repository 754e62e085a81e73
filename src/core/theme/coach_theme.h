#pragma once

#include "core/providers/app_singleton.h"
#include "core/theme/app_theme.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The light look of everything outside the main screen.
class CoachTheme : public QObject, public AppSingleton<CoachTheme> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(vantrel::AppTheme light READ light CONSTANT)

public:
  static AppTheme light();

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
