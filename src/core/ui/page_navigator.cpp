#include "core/ui/page_navigator.h"

#include <QQmlEngine>

namespace vantrel {

PageNavigator *PageNavigator::create(QQmlEngine *, QJSEngine *) {
  static PageNavigator *instance = new PageNavigator;
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

QQuickItem *PageNavigator::stackOf(QQuickItem *item) {
  for (QQuickItem *i = item ? item->parentItem() : nullptr; i; i = i->parentItem()) {
    if (i->inherits("QQuickStackView"))
      return i;
  }
  return nullptr;
}

} // namespace vantrel
