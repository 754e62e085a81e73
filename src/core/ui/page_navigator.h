#pragma once

#include "core/providers/app_singleton.h"

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Finds the page stack a screen lives in, so a screen can push a full page
// on top of the main screen without knowing the root's ids.
class PageNavigator : public QObject, public AppSingleton<PageNavigator> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The nearest StackView above `item`, or null.
  Q_INVOKABLE static QQuickItem *stackOf(QQuickItem *item);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
