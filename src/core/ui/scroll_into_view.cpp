/*
 * Works out the scroll offset that brings an item into sight: contentYFor() reads the geometry
 * from the items, and contentYShowing() does the arithmetic on it.
 */
#include "core/ui/scroll_into_view.h"

#include <QQuickItem>
#include <algorithm>

namespace vantrel {

qreal ScrollIntoView::contentYShowing(qreal contentY, qreal viewHeight, qreal contentHeight,
                                      qreal top, qreal bottom, qreal margin) {
  qreal y = contentY;
  if (bottom + margin > y + viewHeight)
    y = bottom + margin - viewHeight;
  // Tested after the bottom, so the top wins: y 0, height 100, span 50..200, margin 10 gives 110,
  // then 40.
  if (top - margin < y)
    y = top - margin;
  // Content shorter than the view gives 0.
  return std::clamp<qreal>(y, 0, std::max<qreal>(0, contentHeight - viewHeight));
}

qreal ScrollIntoView::contentYFor(QQuickItem *view, QQuickItem *item, qreal margin) {
  if (!view)
    return 0;
  const qreal contentY = view->property("contentY").toReal();
  auto *content = view->property("contentItem").value<QQuickItem *>();
  if (!item || !content || !content->isAncestorOf(item))
    return contentY;
  const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
  return contentYShowing(contentY, view->height(), view->property("contentHeight").toReal(), top,
                         top + item->height(), margin);
}

} // namespace vantrel

#include "moc_scroll_into_view.cpp"
