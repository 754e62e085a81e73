#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A shadow or glow behind a rounded box: colour, blur radius, spread (the
// box grows by it on every side) and offset.
struct BoxShadow {
  Q_GADGET
  QML_VALUE_TYPE(boxShadow)
  Q_PROPERTY(QColor color MEMBER color)
  Q_PROPERTY(qreal blurRadius MEMBER blurRadius)
  Q_PROPERTY(qreal spreadRadius MEMBER spreadRadius)
  Q_PROPERTY(qreal offsetX MEMBER offsetX)
  Q_PROPERTY(qreal offsetY MEMBER offsetY)

public:
  QColor color = Qt::transparent;
  qreal blurRadius = 0;
  qreal spreadRadius = 0;
  qreal offsetX = 0;
  qreal offsetY = 0;

  friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

} // namespace vantrel
