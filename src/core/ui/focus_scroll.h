#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Where a scrolling page or list goes so that what has the keys is in sight
// (FocusFollower): along one axis, the least move that shows the span
// [start, start + size) with `margin` around it in a view of `viewSize`,
// the offset kept between `lowest` and `highest`. A span already in sight
// moves nothing; one longer than the view shows its start.
class FocusScroll : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  using QObject::QObject;

  Q_INVOKABLE static qreal offsetToShow(qreal offset, qreal viewSize, qreal lowest, qreal highest,
                                        qreal start, qreal size, qreal margin);
};

} // namespace vantrel
