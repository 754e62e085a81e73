#pragma once

#include "core/providers/app_singleton.h"
#include "core/theme/box_shadow.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Everything a section button draws in one frame.
struct NavButtonLook {
  Q_GADGET
  QML_VALUE_TYPE(navButtonLook)
  Q_PROPERTY(qreal hover MEMBER hover)
  Q_PROPERTY(qreal selection MEMBER selection)
  Q_PROPERTY(bool highlighted MEMBER highlighted)
  Q_PROPERTY(qreal scale MEMBER scale)
  Q_PROPERTY(bool showBackground MEMBER showBackground)
  Q_PROPERTY(QColor backgroundStart MEMBER backgroundStart)
  Q_PROPERTY(QColor backgroundEnd MEMBER backgroundEnd)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
  Q_PROPERTY(bool showGlow MEMBER showGlow)
  Q_PROPERTY(vantrel::BoxShadow glow MEMBER glow)
  Q_PROPERTY(qreal iconSize MEMBER iconSize)
  Q_PROPERTY(QColor contentColor MEMBER contentColor)
  Q_PROPERTY(int labelWeight MEMBER labelWeight)
  Q_PROPERTY(bool showContentShadow MEMBER showContentShadow)
  Q_PROPERTY(vantrel::BoxShadow iconShadow MEMBER iconShadow)
  Q_PROPERTY(vantrel::BoxShadow labelShadow MEMBER labelShadow)
  Q_PROPERTY(bool showDot MEMBER showDot)
  Q_PROPERTY(vantrel::BoxShadow dotGlow MEMBER dotGlow)

public:
  qreal hover = 0;     // h after its curve
  qreal selection = 0; // s after its curve; overshoots slightly
  bool highlighted = false;
  qreal scale = 1;
  bool showBackground = false;
  QColor backgroundStart, backgroundEnd;
  QColor borderColor;
  qreal borderWidth = 1;
  bool showGlow = false;
  BoxShadow glow;
  qreal iconSize = 20;
  QColor contentColor;
  int labelWeight = 500;
  bool showContentShadow = false;
  BoxShadow iconShadow, labelShadow;
  bool showDot = false;
  BoxShadow dotGlow;
};

// The section button's drawing rules. The screen animates two linear
// progress values (hover over 200 ms, selection over 300 ms); the curves are
// applied here so that running back retraces the same curve.
class GlassNavStyle : public QObject, public AppSingleton<GlassNavStyle> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)
  Q_PROPERTY(int selectionDuration READ selectionDuration CONSTANT)

public:
  static int hoverDuration() { return 200; }
  static int selectionDuration() { return 300; }
  // Ease-out cubic.
  static qreal hoverCurve(qreal t);
  // Ease-out with a slight overshoot ("back").
  static qreal selectionCurve(qreal t);

  Q_INVOKABLE static NavButtonLook resolve(const QColor &accent, bool selected, bool hovered,
                                           qreal hoverProgress, qreal selectionProgress);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
