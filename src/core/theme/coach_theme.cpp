/*
 * Fills an AppTheme with the fixed colours, radii and fonts of a light look and returns a new
 * value on each call. One local blue feeds the primary colour, app bar, buttons, focused input
 * border and selected rail entry, so changing it moves them together. The text styles pass an
 * empty family, which textStyle() takes as the default one, and draw their sizes from typescale.
 */
#include "core/theme/coach_theme.h"

#include "core/theme/type_scale.h"

namespace vantrel {

AppTheme CoachTheme::light() {
  const QColor blue(0x15, 0x65, 0xC0);
  AppTheme t;
  t.dark = false;
  t.primary = blue;
  t.onPrimary = Qt::white;
  t.secondary = QColor(0x2E, 0x7D, 0x32);
  t.onSecondary = Qt::black;
  t.error = QColor(0xE5, 0x39, 0x35);
  t.onError = Qt::white;
  t.surface = Qt::white;
  t.onSurface = Qt::black;
  t.background = Qt::white;
  t.onBackground = Qt::black;
  t.pageBackground = QColor(0xF5, 0xF5, 0xF5);

  t.appBarBackground = blue;
  t.appBarForeground = Qt::white;
  t.appBarTitle = AppTheme::textStyle({}, typescale::title, QFont::DemiBold);

  t.cardColor = Qt::white;
  t.cardElevation = 2;
  t.cardRadius = 12;

  t.buttonBackground = blue;
  t.buttonForeground = Qt::white;
  t.buttonRadius = 8;
  t.outlinedButtonColor = blue;
  t.outlinedButtonRadius = 20; // the toolkit's stadium shape

  t.inputFill = QColor(0xFA, 0xFA, 0xFA);
  t.inputRadius = 8;
  // Without focus the field shows by its fill alone; focus brings the blue border.
  t.inputEnabledBorder = Qt::transparent;
  t.inputFocusedBorder = blue;
  t.inputFocusedBorderWidth = 2;

  t.dialogBackground = Qt::white;
  t.dialogRadius = 28;

  t.messageBarBackground = QColor(0x31, 0x30, 0x33);
  t.messageBarForeground = QColor(0xF4, 0xEF, 0xF4);
  t.messageBarRadius = 4;

  t.navRailBackground = Qt::white;
  t.navRailSelected = blue;
  t.navRailUnselectedIcon = QColor(0x75, 0x75, 0x75);

  // The toolkit's default type scale.
  t.headlineLarge = AppTheme::textStyle({}, typescale::headline, QFont::Normal);
  // The names on the two sides are not the same step: headlineMedium takes headlineSmall,
  // headlineSmall takes titleLarge and titleLarge takes titleMedium.
  t.headlineMedium = AppTheme::textStyle({}, typescale::headlineSmall, QFont::Normal);
  t.headlineSmall = AppTheme::textStyle({}, typescale::titleLarge, QFont::Normal);
  t.titleLarge = AppTheme::textStyle({}, typescale::titleMedium, QFont::Normal);
  // The last number is absolute letter spacing, so 0.15 adds that many pixels between letters.
  t.titleMedium = AppTheme::textStyle({}, typescale::bodyLarge, QFont::Medium, 0.15);
  t.titleSmall = AppTheme::textStyle({}, typescale::body, QFont::Medium, 0.1);
  t.bodyLarge = AppTheme::textStyle({}, typescale::bodyLarge, QFont::Normal, 0.5);
  t.bodyMedium = AppTheme::textStyle({}, typescale::body, QFont::Normal, 0.25);
  t.bodySmall = AppTheme::textStyle({}, typescale::caption, QFont::Normal, 0.4);
  return t;
}

} // namespace vantrel

#include "moc_coach_theme.cpp"
