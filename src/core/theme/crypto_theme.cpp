#include "core/theme/crypto_theme.h"

#include "core/theme/colors.h"
#include "core/theme/type_scale.h"

namespace vantrel {

AppTheme CryptoTheme::darkThemeFromPreset(const ColorPreset &preset) {
  const QString family = QStringLiteral("Segoe UI");
  const QColor panel(0x25, 0x25, 0x50);
  const QColor surface(0x1A, 0x1A, 0x3E);

  AppTheme t;
  t.dark = true;
  t.fontFamily = family;
  t.primary = preset.primary;
  t.onPrimary = Qt::black;
  t.secondary = preset.accent;
  t.onSecondary = Qt::black;
  t.error = QColor(0xEF, 0x44, 0x44);
  t.onError = Qt::black;
  t.surface = surface;
  t.onSurface = Qt::white;
  t.background = QColor(0x12, 0x12, 0x12);
  t.onBackground = Qt::white;
  // The main screen paints its gradient behind every page.
  t.pageBackground = Qt::transparent;

  t.appBarBackground = Qt::transparent;
  t.appBarForeground = Qt::white;
  t.appBarTitle = AppTheme::textStyle(family, typescale::title, QFont::DemiBold);

  t.cardColor = colors::withOpacity(panel, 0.5);
  t.cardElevation = 0;
  t.cardRadius = 16;

  t.buttonBackground = preset.primary;
  t.buttonForeground = Qt::white;
  t.buttonRadius = 12;
  t.outlinedButtonColor = preset.primary;
  t.outlinedButtonRadius = 12;

  t.inputFill = colors::withOpacity(panel, 0.5);
  t.inputRadius = 12;
  t.inputEnabledBorder = colors::withOpacity(Qt::white, 0.1);
  t.inputFocusedBorder = preset.primary;
  t.inputFocusedBorderWidth = 2;

  t.dialogBackground = surface;
  t.dialogRadius = 20;

  t.messageBarBackground = panel;
  t.messageBarForeground = Qt::white;
  t.messageBarRadius = 12;

  t.navRailBackground = surface;
  t.navRailSelected = preset.primary;
  t.navRailUnselectedIcon = colors::withOpacity(Qt::white, 0.7);

  t.headlineLarge = AppTheme::textStyle(family, typescale::headline, QFont::Bold, -0.5);
  t.headlineMedium = AppTheme::textStyle(family, typescale::titleLarge, QFont::Bold);
  t.headlineSmall = AppTheme::textStyle(family, typescale::title, QFont::DemiBold);
  t.titleLarge = AppTheme::textStyle(family, typescale::subtitle, QFont::DemiBold);
  t.titleMedium = AppTheme::textStyle(family, typescale::bodyLarge, QFont::Medium);
  t.titleSmall = AppTheme::textStyle(family, typescale::body, QFont::Medium);
  t.bodyLarge = AppTheme::textStyle(family, typescale::bodyLarge, QFont::Normal);
  t.bodyMedium = AppTheme::textStyle(family, typescale::body, QFont::Normal);
  t.bodySmall = AppTheme::textStyle(family, typescale::caption, QFont::Normal);
  return t;
}

BoxShadow CryptoTheme::neonGlow(const QColor &color) {
  return glow(color, 0.4, 20, 2);
}

BoxShadow CryptoTheme::glow(const QColor &color, qreal opacity, qreal blur, qreal spread) {
  BoxShadow s;
  s.color = colors::withOpacity(color, opacity);
  s.blurRadius = blur;
  s.spreadRadius = spread;
  return s;
}

BoxShadow CryptoTheme::shadow(const QColor &color, qreal opacity, qreal blur, qreal spread,
                              qreal offsetX, qreal offsetY) {
  BoxShadow s = glow(color, opacity, blur, spread);
  s.offsetX = offsetX;
  s.offsetY = offsetY;
  return s;
}

BoxShadow CryptoTheme::elevationShadow(int elevation) {
  // Zero or less returns the default BoxShadow, which is transparent and has no size.
  if (elevation <= 0)
    return {};
  // Blur grows by 2 and the downward offset by 0.5 per step: elevation 2 gives blur 4, offset 1
  // and black at alpha 51. Dividing by 2.0 keeps the half for odd elevations.
  return shadow(Qt::black, 0.2, 2.0 * elevation, 0, 0, elevation / 2.0);
}

// Forwards to the free function, which QML cannot call by itself.
QColor CryptoTheme::withOpacity(const QColor &color, qreal opacity) {
  return colors::withOpacity(color, opacity);
}

QColor CryptoTheme::lerp(const QColor &a, const QColor &b, qreal t) {
  return colors::lerp(a, b, t);
}

} // namespace vantrel

#include "moc_crypto_theme.cpp"
