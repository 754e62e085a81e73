#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

// Finds the page stack a screen lives in, so a screen can push a full page
// on top of the main screen without knowing the root's ids.
class PageNavigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  static PageNavigator *create(QQmlEngine *, QJSEngine *);

  // The nearest StackView above `item`, or null.
  Q_INVOKABLE static QQuickItem *stackOf(QQuickItem *item);

private:
  // Stateless: QML shares the one instance that create() hands out.
  using QObject::QObject;
};

} // namespace vantrel
