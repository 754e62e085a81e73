#pragma once

#include "core/providers/app_singleton.h"
#include "core/theme/box_shadow.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Where a blurred box shadow is drawn, relative to the box it belongs to.
struct ShadowLayout {
  Q_GADGET
  QML_VALUE_TYPE(shadowLayout)
  Q_PROPERTY(QRectF area MEMBER area)
  Q_PROPERTY(QRectF box MEMBER box)
  Q_PROPERTY(qreal radius MEMBER radius)
  Q_PROPERTY(qreal sigma MEMBER sigma)
  Q_PROPERTY(bool visible MEMBER visible)

public:
  QRectF area; // the painted item, in the box's coordinates
  QRectF box;  // the grown, offset box, in the area's coordinates
  qreal radius = 0;
  qreal sigma = 0; // Gaussian deviation: half the blur radius
  bool visible = false;

  friend bool operator==(const ShadowLayout &, const ShadowLayout &) = default;
};

// A gradient of up to four stops in the form the gradient shader reads.
struct ShaderGradient {
  Q_GADGET
  QML_VALUE_TYPE(shaderGradient)
  Q_PROPERTY(QColor color0 MEMBER color0)
  Q_PROPERTY(QColor color1 MEMBER color1)
  Q_PROPERTY(QColor color2 MEMBER color2)
  Q_PROPERTY(QColor color3 MEMBER color3)
  Q_PROPERTY(QVector4D positions MEMBER positions)
  Q_PROPERTY(int count MEMBER count)

public:
  QColor color0 = Qt::transparent, color1 = Qt::transparent, color2 = Qt::transparent,
         color3 = Qt::transparent;
  QVector4D positions{0, 1, 1, 1};
  int count = 0;
};

// The arithmetic behind the shader effects (glows, shadows, gradients), kept
// out of QML so it is tested.
class Effects : public QObject, public AppSingleton<Effects> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  static constexpr int kMaxStops = 4;

  // A shadow reaches three deviations beyond its grown box; the painted
  // area covers that and the offset.
  Q_INVOKABLE static ShadowLayout shadowLayout(qreal width, qreal height, const BoxShadow &shadow,
                                               qreal cornerRadius);
  // Without positions (or with a count that does not match) the stops are
  // spread evenly. More than four colours keep the first four.
  Q_INVOKABLE static ShaderGradient gradient(const QList<QColor> &colors,
                                             const QList<qreal> &positions = {});
  // The Gaussian deviation of a blur radius.
  Q_INVOKABLE static qreal sigma(qreal blurRadius);
  // How far a soft shadow of this blur and offset reaches past its source.
  Q_INVOKABLE static qreal softShadowMargin(qreal blurRadius, qreal offsetX = 0, qreal offsetY = 0);

private:
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
