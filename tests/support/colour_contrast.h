#pragma once

// Colours read back from a rendered frame: WCAG's relative luminance and
// contrast ratio of two opaque colours, and closeness within a tolerance
// (anti-aliasing and blending move a channel by a few levels).

#include <QColor>
#include <algorithm>
#include <cmath>

namespace vantrel::test {

inline double luminance(const QColor &c) {
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(const QColor &a, const QColor &b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 10) {
  return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
         qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace vantrel::test
