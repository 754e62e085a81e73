/*
 * Converts packed colours and computes translucent and blended ones, clamping fractions to 0..1.
 */
#include "core/theme/colors.h"

#include <QtGlobal>
#include <cmath>

namespace vantrel::colors {

QColor named(QRgb rgb) {
  return QColor::fromRgba(rgb);
}

QString hexName(QRgb rgb) {
  // HexRgb drops the alpha: 0xFF1565C0 gives #1565C0.
  return QColor::fromRgba(rgb).name(QColor::HexRgb).toUpper();
}

QColor withOpacity(const QColor &color, qreal opacity) {
  QColor c = color.toRgb();
  // An opacity of 0.2 gives 0.2 * 255 = 51.
  c.setAlpha(static_cast<int>(std::lround(qBound(0.0, opacity, 1.0) * 255.0)));
  return c;
}

QColor lerp(const QColor &a, const QColor &b, qreal t) {
  t = qBound(0.0, t, 1.0);
  const QColor x = a.toRgb();
  const QColor y = b.toRgb();
  // Halfway from 0 to 255 is 127.5, which rounds to 128.
  auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return QColor(mix(x.red(), y.red()), mix(x.green(), y.green()), mix(x.blue(), y.blue()),
                mix(x.alpha(), y.alpha()));
}

} // namespace vantrel::colors

#include "moc_colors.cpp"
