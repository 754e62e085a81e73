/*
 * Computes the geometry of blurred shadows and packs gradients into four fixed slots. Both shadow
 * methods take their deviation from sigma() and allow three deviations plus one unit for the blur
 * to fade. The methods are pure arithmetic and share no state.
 */
#include "effect_geometry.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

ShadowLayout Effects::shadowLayout(qreal width, qreal height, const BoxShadow &shadow,
                                   qreal cornerRadius) {
  ShadowLayout layout;
  layout.sigma = sigma(shadow.blurRadius);
  const qreal spread = shadow.spreadRadius;
  const qreal grownWidth = width + 2 * spread;
  const qreal grownHeight = height + 2 * spread;
  // A negative spread can shrink the box to nothing, which leaves no shadow to draw.
  layout.visible = shadow.color.alpha() > 0 && grownWidth > 0 && grownHeight > 0;
  layout.radius = std::max<qreal>(0, cornerRadius + spread);

  const QRectF grown(shadow.offsetX - spread, shadow.offsetY - spread, grownWidth, grownHeight);
  // A blur radius of 10 gives a deviation of 5 and a reach of 16.
  const qreal reach = std::ceil(3 * layout.sigma) + 1;
  layout.area = grown.adjusted(-reach, -reach, reach, reach);
  // Moved into the area's own coordinates, the box starts at (reach, reach) whatever the offset
  // and spread.
  layout.box = grown.translated(-layout.area.topLeft());
  return layout;
}

ShaderGradient Effects::gradient(const QList<QColor> &colors, const QList<qreal> &positions) {
  ShaderGradient result;
  result.count = static_cast<int>(std::min<qsizetype>(colors.size(), kMaxStops));
  // Keeps the transparent defaults, and the loop below from asking an empty list for a colour.
  if (result.count == 0)
    return result;
  QColor *targets[kMaxStops] = {&result.color0, &result.color1, &result.color2, &result.color3};
  const bool even = positions.size() != colors.size();
  float stops[kMaxStops] = {0, 1, 1, 1};
  for (int i = 0; i < kMaxStops; ++i) {
    // Unused slots repeat the last colour at the end, so the shader can
    // treat every gradient as four stops.
    *targets[i] = colors.at(std::min(i, result.count - 1));
    if (i >= result.count)
      stops[i] = 1;
    else if (even)
      stops[i] = result.count == 1 ? 0 : float(i) / float(result.count - 1);
    else
      stops[i] = float(std::clamp<qreal>(positions.at(i), 0, 1));
  }
  // Out-of-order positions behave as each one clamped to the one before.
  for (int i = 1; i < kMaxStops; ++i)
    stops[i] = std::max(stops[i], stops[i - 1]);
  result.positions = QVector4D(stops[0], stops[1], stops[2], stops[3]);
  return result;
}

qreal Effects::sigma(qreal blurRadius) {
  return std::max<qreal>(0, blurRadius) / 2;
}

qreal Effects::softShadowMargin(qreal blurRadius, qreal offsetX, qreal offsetY) {
  // One margin serves both axes, so the larger offset counts: blur 10 with offsets 0 and 4 gives
  // 20.
  return std::ceil(3 * sigma(blurRadius) + std::max(std::abs(offsetX), std::abs(offsetY))) + 1;
}

} // namespace vantrel

#include "moc_effect_geometry.cpp"
