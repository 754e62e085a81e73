/*
 * Describes a complete look as one plain value that C++ fills in and QML reads. The two theme
 * builders start from the defaults below and overwrite them, and their text styles come from
 * textStyle(). A new field needs its member, a Q_PROPERTY so that QML sees it, and a value in both
 * builders wherever the default does not suit.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Everything a screen or shared control needs to know about a look: the
// colour scheme, the shapes of cards, buttons, inputs, dialogs and message
// bars, and the text styles. Built by CoachTheme (light) and CryptoTheme
// (dark, from a colour preset).
struct AppTheme {
  // A gadget is copied as a value and has no change signals, so bindings follow a new look only
  // when the property that holds the whole AppTheme signals.
  Q_GADGET
  QML_VALUE_TYPE(appTheme)
  Q_PROPERTY(bool dark MEMBER dark)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily)

  Q_PROPERTY(QColor primary MEMBER primary)
  Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
  Q_PROPERTY(QColor secondary MEMBER secondary)
  Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
  Q_PROPERTY(QColor error MEMBER error)
  Q_PROPERTY(QColor onError MEMBER onError)
  Q_PROPERTY(QColor surface MEMBER surface)
  Q_PROPERTY(QColor onSurface MEMBER onSurface)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor onBackground MEMBER onBackground)
  Q_PROPERTY(QColor pageBackground MEMBER pageBackground)

  Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground)
  Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground)
  Q_PROPERTY(QFont appBarTitle MEMBER appBarTitle)

  Q_PROPERTY(QColor cardColor MEMBER cardColor)
  Q_PROPERTY(int cardElevation MEMBER cardElevation)
  Q_PROPERTY(qreal cardRadius MEMBER cardRadius)

  Q_PROPERTY(QColor buttonBackground MEMBER buttonBackground)
  Q_PROPERTY(QColor buttonForeground MEMBER buttonForeground)
  Q_PROPERTY(qreal buttonRadius MEMBER buttonRadius)
  Q_PROPERTY(QColor outlinedButtonColor MEMBER outlinedButtonColor)
  Q_PROPERTY(qreal outlinedButtonRadius MEMBER outlinedButtonRadius)

  Q_PROPERTY(QColor inputFill MEMBER inputFill)
  Q_PROPERTY(qreal inputRadius MEMBER inputRadius)
  Q_PROPERTY(QColor inputEnabledBorder MEMBER inputEnabledBorder)
  Q_PROPERTY(QColor inputFocusedBorder MEMBER inputFocusedBorder)
  Q_PROPERTY(qreal inputFocusedBorderWidth MEMBER inputFocusedBorderWidth)

  Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground)
  Q_PROPERTY(qreal dialogRadius MEMBER dialogRadius)

  Q_PROPERTY(QColor messageBarBackground MEMBER messageBarBackground)
  Q_PROPERTY(QColor messageBarForeground MEMBER messageBarForeground)
  Q_PROPERTY(qreal messageBarRadius MEMBER messageBarRadius)

  Q_PROPERTY(QColor navRailBackground MEMBER navRailBackground)
  Q_PROPERTY(QColor navRailSelected MEMBER navRailSelected)
  Q_PROPERTY(QColor navRailUnselectedIcon MEMBER navRailUnselectedIcon)

  Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge)
  Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium)
  Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall)
  Q_PROPERTY(QFont titleLarge MEMBER titleLarge)
  Q_PROPERTY(QFont titleMedium MEMBER titleMedium)
  Q_PROPERTY(QFont titleSmall MEMBER titleSmall)
  Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge)
  Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium)
  Q_PROPERTY(QFont bodySmall MEMBER bodySmall)

public:
  bool dark = false;
  QString fontFamily; // empty: the platform's default

  // Colours declared without a default start as invalid QColors, so a builder has to set each of
  // them. The "on" colours are for content drawn over the colour they are paired with.
  QColor primary, onPrimary, secondary, onSecondary, error, onError;
  QColor surface, onSurface, background, onBackground;
  // Separate from background: the light theme uses a pale grey here and the dark one is
  // transparent, so what lies behind the page shows through.
  QColor pageBackground;

  QColor appBarBackground, appBarForeground;
  QFont appBarTitle;

  QColor cardColor;
  // 0 means flat, as in the dark theme; the light one uses 2.
  int cardElevation = 0;
  qreal cardRadius = 12;

  QColor buttonBackground, buttonForeground;
  qreal buttonRadius = 8;
  QColor outlinedButtonColor;
  // Kept apart from buttonRadius because the light theme rounds outlined buttons by 20 and filled
  // ones by 8.
  qreal outlinedButtonRadius = 8;

  QColor inputFill;
  qreal inputRadius = 8;
  // Transparent means an unfocused input shows no outline, only its fill.
  QColor inputEnabledBorder = Qt::transparent;
  QColor inputFocusedBorder;
  qreal inputFocusedBorderWidth = 2;

  QColor dialogBackground;
  qreal dialogRadius = 28;

  QColor messageBarBackground, messageBarForeground;
  qreal messageBarRadius = 4;

  QColor navRailBackground, navRailSelected, navRailUnselectedIcon;

  // Default QFonts until a builder replaces them; the sizes run from 32 pixels for headlineLarge
  // down to 12 for bodySmall.
  QFont headlineLarge, headlineMedium, headlineSmall;
  QFont titleLarge, titleMedium, titleSmall;
  QFont bodyLarge, bodyMedium, bodySmall;

  // A text style: pixel size, weight and absolute letter spacing in the
  // theme's font family.
  static QFont textStyle(const QString &family, int pixelSize, QFont::Weight weight,
                         qreal letterSpacing = 0);

  // Defaulted, so it compares member by member and takes in new fields by itself.
  friend bool operator==(const AppTheme &, const AppTheme &) = default;
};

} // namespace vantrel
