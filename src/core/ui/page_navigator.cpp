/*
 * Climbs the visual parents, starting above the item itself, to the nearest stack view; null gives
 * null.
 */
#include "core/ui/page_navigator.h"

namespace vantrel {

QQuickItem *PageNavigator::stackOf(QQuickItem *item) {
  for (QQuickItem *i = item ? item->parentItem() : nullptr; i; i = i->parentItem()) {
    if (i->inherits("QQuickStackView"))
      return i;
  }
  return nullptr;
}

} // namespace vantrel

#include "moc_page_navigator.cpp"
