#pragma once

#include "core/theme/app_theme.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

// The light look of everything outside the main screen.
class CoachTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(AppTheme light READ light CONSTANT)

public:
  static CoachTheme *create(QQmlEngine *, QJSEngine *);

  static AppTheme light();

private:
  // Stateless: QML shares the one instance that create() hands out.
  using QObject::QObject;
};

} // namespace vantrel
