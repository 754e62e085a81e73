#pragma once

#include <QColor>
#include <QRgb>

namespace vantrel::colors {

// The fixed colours C++ hands to screens, by the names the QML singleton
// Colors gives them.
constexpr QRgb successGreen = 0xFF4CAF50;
constexpr QRgb errorRed = 0xFFE53935;
// The message bar's failure red (Material red 500).
constexpr QRgb red500 = 0xFFF44336;
constexpr QRgb orange400 = 0xFFFFA726;
constexpr QRgb orange500 = 0xFFFF9800;
constexpr QRgb infoBlue = 0xFF2196F3;

// `color` with its alpha replaced by `opacity` (0..1, clamped), rounded to
// the nearest of 256 steps.
QColor withOpacity(const QColor &color, qreal opacity);
// The colour `t` of the way from `a` to `b`, channel by channel (alpha too);
// `t` is clamped to 0..1.
QColor lerp(const QColor &a, const QColor &b, qreal t);

} // namespace vantrel::colors
