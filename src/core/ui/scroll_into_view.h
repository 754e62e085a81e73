#pragma once

#include "core/providers/app_singleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace vantrel {

// Where a vertically scrolling page puts its content so that an item in it
// is in sight: the keyboard's focus takes the page along, as Tab moves past
// the bottom of what shows.
class ScrollIntoView : public QObject, public AppSingleton<ScrollIntoView> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The content position (a Flickable's contentY) that shows the span
  // top..bottom of the content, with `margin` around it, in a view
  // `viewHeight` high now at `contentY`: unchanged while the span is in
  // sight, else the least scroll that brings it in (its top, where it is
  // taller than the view), kept within the content.
  static qreal contentYShowing(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top,
                               qreal bottom, qreal margin);
  // The same for `item` inside the Flickable `view`; the view's own
  // position for an item that is not in its content.
  Q_INVOKABLE static qreal contentYFor(QQuickItem *view, QQuickItem *item, qreal margin);

private:
  friend AppSingleton;
  ScrollIntoView() = default;
};

} // namespace vantrel
