#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel::colors {

// The fixed colours the screens use, by name: every colour that more than one
// place uses, and the one-off colours of single screens under their screen's
// name. C++ reads these; QML reads the same values through `Colors`.
inline constexpr QRgb primaryBlue = 0xFF1565C0;
inline constexpr QRgb infoBlue = 0xFF2196F3;
inline constexpr QRgb neonCyan = 0xFF00D4FF;
inline constexpr QRgb deepNavy = 0xFF0D0D28;
inline constexpr QRgb errorRed = 0xFFE53935;
inline constexpr QRgb successGreen = 0xFF4CAF50;
inline constexpr QRgb orange400 = 0xFFFFA726;
inline constexpr QRgb onSurfaceLight = 0xFF1C1B1F;
inline constexpr QRgb grey50 = 0xFFFAFAFA;
inline constexpr QRgb grey100 = 0xFFF5F5F5;
inline constexpr QRgb grey200 = 0xFFEEEEEE;
inline constexpr QRgb grey300 = 0xFFE0E0E0;
inline constexpr QRgb grey400 = 0xFFBDBDBD;
inline constexpr QRgb grey500 = 0xFF9E9E9E;
inline constexpr QRgb grey600 = 0xFF757575;
inline constexpr QRgb grey700 = 0xFF616161;
inline constexpr QRgb grey900 = 0xFF212121;
inline constexpr QRgb cyan500 = 0xFF00BCD4;
inline constexpr QRgb orange500 = 0xFFFF9800;
inline constexpr QRgb red500 = 0xFFF44336;
inline constexpr QRgb red300 = 0xFFE57373;
inline constexpr QRgb green700 = 0xFF388E3C;
inline constexpr QRgb green800 = 0xFF2E7D32;
inline constexpr QRgb darkErrorRed = 0xFFEF4444;
inline constexpr QRgb onSurfaceVariant = 0xFF49454F;
inline constexpr QRgb panelNavy = 0xFF16213E;
inline constexpr QRgb dialogNavy = 0xFF1A1A3E;
inline constexpr QRgb sectionNavy = 0xFF1A1A2E;
inline constexpr QRgb loginGradientEnd = 0xFF0F2A52;
inline constexpr QRgb floatingButtonNavy = 0xFF0F3460;
inline constexpr QRgb gymPurple = 0xFF9C27B0;
inline constexpr QRgb gymPink = 0xFFE91E63;
inline constexpr QRgb gymTeal = 0xFF009688;
inline constexpr QRgb black = 0xFF000000;
// The main screen's background and top bar.
inline constexpr QRgb mainScreenGreenAccent = 0xFF69F0AE;
// The dashboard's counters.
inline constexpr QRgb dashboardGreen = 0xFF00FF88;
inline constexpr QRgb dashboardOrange = 0xFFFF9500;
inline constexpr QRgb dashboardViolet = 0xFF8B5CF6;
// The keyboard's focus ring: white on the dark look, deep blue on the light
// one, each over a thin halo of the other so it shows on any ground.
inline constexpr QRgb focusRingDark = 0xFFFFFFFF;
inline constexpr QRgb focusRingLight = 0xFF0D47A1;

// The table's colour as a QColor.
QColor named(QRgb rgb);
// "#RRGGBB" in capitals, the form stored rows and the style's settings use.
QString hexName(QRgb rgb);
// `color` with its alpha replaced by `opacity` (0..1, clamped), rounded to
// the nearest of 256 steps.
QColor withOpacity(const QColor &color, qreal opacity);
// The colour `t` of the way from `a` to `b`, channel by channel (alpha too);
// `t` is clamped to 0..1.
QColor lerp(const QColor &a, const QColor &b, qreal t);

} // namespace vantrel::colors

namespace vantrel {

// The colour table for QML: `Colors.primaryBlue`, … (not `Palette`, a name
// Qt Quick has).
class Colors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor primaryBlue READ primaryBlue CONSTANT)
  Q_PROPERTY(QColor infoBlue READ infoBlue CONSTANT)
  Q_PROPERTY(QColor neonCyan READ neonCyan CONSTANT)
  Q_PROPERTY(QColor deepNavy READ deepNavy CONSTANT)
  Q_PROPERTY(QColor errorRed READ errorRed CONSTANT)
  Q_PROPERTY(QColor successGreen READ successGreen CONSTANT)
  Q_PROPERTY(QColor orange400 READ orange400 CONSTANT)
  Q_PROPERTY(QColor onSurfaceLight READ onSurfaceLight CONSTANT)
  Q_PROPERTY(QColor grey50 READ grey50 CONSTANT)
  Q_PROPERTY(QColor grey100 READ grey100 CONSTANT)
  Q_PROPERTY(QColor grey200 READ grey200 CONSTANT)
  Q_PROPERTY(QColor grey300 READ grey300 CONSTANT)
  Q_PROPERTY(QColor grey400 READ grey400 CONSTANT)
  Q_PROPERTY(QColor grey500 READ grey500 CONSTANT)
  Q_PROPERTY(QColor grey600 READ grey600 CONSTANT)
  Q_PROPERTY(QColor grey700 READ grey700 CONSTANT)
  Q_PROPERTY(QColor grey900 READ grey900 CONSTANT)
  Q_PROPERTY(QColor cyan500 READ cyan500 CONSTANT)
  Q_PROPERTY(QColor orange500 READ orange500 CONSTANT)
  Q_PROPERTY(QColor red500 READ red500 CONSTANT)
  Q_PROPERTY(QColor red300 READ red300 CONSTANT)
  Q_PROPERTY(QColor green700 READ green700 CONSTANT)
  Q_PROPERTY(QColor green800 READ green800 CONSTANT)
  Q_PROPERTY(QColor darkErrorRed READ darkErrorRed CONSTANT)
  Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
  Q_PROPERTY(QColor panelNavy READ panelNavy CONSTANT)
  Q_PROPERTY(QColor dialogNavy READ dialogNavy CONSTANT)
  Q_PROPERTY(QColor sectionNavy READ sectionNavy CONSTANT)
  Q_PROPERTY(QColor loginGradientEnd READ loginGradientEnd CONSTANT)
  Q_PROPERTY(QColor floatingButtonNavy READ floatingButtonNavy CONSTANT)
  Q_PROPERTY(QColor gymPurple READ gymPurple CONSTANT)
  Q_PROPERTY(QColor gymPink READ gymPink CONSTANT)
  Q_PROPERTY(QColor gymTeal READ gymTeal CONSTANT)
  Q_PROPERTY(QColor focusRingDark READ focusRingDark CONSTANT)
  Q_PROPERTY(QColor focusRingLight READ focusRingLight CONSTANT)

public:
  using QObject::QObject;

  // A named colour made translucent: `Colors.tint(Colors.cyan500, 0.2)`.
  Q_INVOKABLE QColor tint(const QColor &color, qreal opacity) const {
    return colors::withOpacity(color, opacity);
  }

  QColor primaryBlue() const { return QColor::fromRgba(colors::primaryBlue); }
  QColor infoBlue() const { return QColor::fromRgba(colors::infoBlue); }
  QColor neonCyan() const { return QColor::fromRgba(colors::neonCyan); }
  QColor deepNavy() const { return QColor::fromRgba(colors::deepNavy); }
  QColor errorRed() const { return QColor::fromRgba(colors::errorRed); }
  QColor successGreen() const { return QColor::fromRgba(colors::successGreen); }
  QColor orange400() const { return QColor::fromRgba(colors::orange400); }
  QColor onSurfaceLight() const { return QColor::fromRgba(colors::onSurfaceLight); }
  QColor grey50() const { return QColor::fromRgba(colors::grey50); }
  QColor grey100() const { return QColor::fromRgba(colors::grey100); }
  QColor grey200() const { return QColor::fromRgba(colors::grey200); }
  QColor grey300() const { return QColor::fromRgba(colors::grey300); }
  QColor grey400() const { return QColor::fromRgba(colors::grey400); }
  QColor grey500() const { return QColor::fromRgba(colors::grey500); }
  QColor grey600() const { return QColor::fromRgba(colors::grey600); }
  QColor grey700() const { return QColor::fromRgba(colors::grey700); }
  QColor grey900() const { return QColor::fromRgba(colors::grey900); }
  QColor cyan500() const { return QColor::fromRgba(colors::cyan500); }
  QColor orange500() const { return QColor::fromRgba(colors::orange500); }
  QColor red500() const { return QColor::fromRgba(colors::red500); }
  QColor red300() const { return QColor::fromRgba(colors::red300); }
  QColor green700() const { return QColor::fromRgba(colors::green700); }
  QColor green800() const { return QColor::fromRgba(colors::green800); }
  QColor darkErrorRed() const { return QColor::fromRgba(colors::darkErrorRed); }
  QColor onSurfaceVariant() const { return QColor::fromRgba(colors::onSurfaceVariant); }
  QColor panelNavy() const { return QColor::fromRgba(colors::panelNavy); }
  QColor dialogNavy() const { return QColor::fromRgba(colors::dialogNavy); }
  QColor sectionNavy() const { return QColor::fromRgba(colors::sectionNavy); }
  QColor loginGradientEnd() const { return QColor::fromRgba(colors::loginGradientEnd); }
  QColor floatingButtonNavy() const { return QColor::fromRgba(colors::floatingButtonNavy); }
  QColor gymPurple() const { return QColor::fromRgba(colors::gymPurple); }
  QColor gymPink() const { return QColor::fromRgba(colors::gymPink); }
  QColor gymTeal() const { return QColor::fromRgba(colors::gymTeal); }
  QColor focusRingDark() const { return QColor::fromRgba(colors::focusRingDark); }
  QColor focusRingLight() const { return QColor::fromRgba(colors::focusRingLight); }
};

} // namespace vantrel
