/*
 * Turns an accent colour, two flags and two linear progress values into one complete set of
 * drawing values. resolve eases both progresses first, then derives sizes, opacities and glows
 * from the eased values, while the flags alone switch whole parts on or off. Nothing is kept
 * between calls but the two constant curves.
 */
#include "core/ui/glass_nav_style.h"

#include "core/theme/colors.h"
#include "core/theme/crypto_theme.h"

#include <QEasingCurve>

namespace vantrel {

qreal GlassNavStyle::hoverCurve(qreal t) {
  static const QEasingCurve curve(QEasingCurve::OutCubic);
  return curve.valueForProgress(qBound(0.0, t, 1.0));
}

qreal GlassNavStyle::selectionCurve(qreal t) {
  // Only the input is clamped: the result climbs to about 1.1 before settling on 1, so an icon
  // sized 20 + 2 * s reaches about 22.2 and comes back to 22.
  static const QEasingCurve curve(QEasingCurve::OutBack);
  return curve.valueForProgress(qBound(0.0, t, 1.0));
}

NavButtonLook GlassNavStyle::resolve(const QColor &accent, bool selected, bool hovered,
                                     qreal hoverProgress, qreal selectionProgress) {
  const qreal h = hoverCurve(hoverProgress);
  const qreal s = selectionCurve(selectionProgress);
  const QColor white(Qt::white);

  NavButtonLook look;
  look.hover = h;
  look.selection = s;
  look.highlighted = selected || hovered;
  // Fully hovered and selected, the button rests at 1 + 0.05 + 0.02 = 1.07.
  look.scale = 1 + 0.05 * h + 0.02 * s;

  // Follows the flags, not the progress, so it changes at once while h and s are still moving.
  look.showBackground = look.highlighted;
  look.backgroundStart = colors::withOpacity(accent, 0.25 + 0.1 * s);
  look.backgroundEnd = colors::withOpacity(accent, 0.1);

  look.borderColor = look.highlighted ? colors::withOpacity(accent, 0.4 + 0.2 * s)
                                      : colors::withOpacity(white, 0.05);
  look.borderWidth = selected ? 1.5 : 1.0;

  look.showGlow = look.highlighted;
  look.glow = CryptoTheme::glow(accent, 0.3 + 0.2 * s, 15 + 10 * s, 2 * s);

  look.iconSize = 20 + 2 * s;
  look.contentColor = look.highlighted ? accent : white;
  look.labelWeight = selected ? 600 : 500;
  look.showContentShadow = selected;
  look.iconShadow = CryptoTheme::glow(accent, 0.5, 8);
  look.labelShadow = CryptoTheme::glow(accent, 0.4, 6);

  look.showDot = selected;
  look.dotGlow = CryptoTheme::glow(accent, 1.0, 6, 1);
  return look;
}

} // namespace vantrel

#include "moc_glass_nav_style.cpp"
