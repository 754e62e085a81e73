#pragma once

#include "core/providers/app_singleton.h"
#include "core/theme/app_theme.h"
#include "core/theme/box_shadow.h"
#include "core/theme/color_presets.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The dark, neon look of the main screen, built from a colour preset, and the
// colour arithmetic its screens need.
class CryptoTheme : public QObject, public AppSingleton<CryptoTheme> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  Q_INVOKABLE static vantrel::AppTheme darkThemeFromPreset(const ColorPreset &preset);
  // The preset colour's glow: 40 % opacity, blur 20, spread 2.
  Q_INVOKABLE static BoxShadow neonGlow(const QColor &color);
  // A soft glow of `color` at `opacity`, blur `blur`, spread `spread`.
  Q_INVOKABLE static BoxShadow glow(const QColor &color, qreal opacity, qreal blur,
                                    qreal spread = 0);

  // A drop shadow of `color` at `opacity`, moved by the offset.
  Q_INVOKABLE static BoxShadow shadow(const QColor &color, qreal opacity, qreal blur, qreal spread,
                                      qreal offsetX, qreal offsetY);
  // The soft shadow of a light card raised by `elevation`.
  Q_INVOKABLE static BoxShadow elevationShadow(int elevation);

  Q_INVOKABLE static QColor withOpacity(const QColor &color, qreal opacity);
  Q_INVOKABLE static QColor lerp(const QColor &a, const QColor &b, qreal t);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
