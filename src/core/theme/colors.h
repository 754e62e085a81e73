#pragma once

#include <QColor>

namespace vantrel::colors {

// `color` with its alpha replaced by `opacity` (0..1, clamped), rounded to
// the nearest of 256 steps.
QColor withOpacity(const QColor &color, qreal opacity);
// The colour `t` of the way from `a` to `b`, channel by channel (alpha too);
// `t` is clamped to 0..1.
QColor lerp(const QColor &a, const QColor &b, qreal t);

} // namespace vantrel::colors
