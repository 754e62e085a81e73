/*
 * Turns stored calendar values into the texts and colours the set-up column shows, and splits
 * clock text back into numbers. The functions are static and share no changing state, so they can
 * be called in any order. The slot type overload of slotTypeLine reads its numbers through
 * durationOf and breakOf and passes them to the plain-number overload, which keeps the wording in
 * one place.
 */
#include "features/calendar/shared/setup_format.h"

#include "core/theme/colors.h"
#include "features/calendar/shared/calendar_colors.h"

#include <QStringList>

namespace vantrel {

QString SetupFormat::weekdayFull(int dayOfWeek) {
  static const QStringList names{QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"),
                                 QStringLiteral("Środa"),        QStringLiteral("Czwartek"),
                                 QStringLiteral("Piątek"),       QStringLiteral("Sobota"),
                                 QStringLiteral("Niedziela")};
  // Days count from 1 and the list from 0, so 7 reads index 6. The check must come first because
  // at() requires a valid index.
  if (dayOfWeek < 1 || dayOfWeek > 7)
    return {};
  return names.at(dayOfWeek - 1);
}

QString SetupFormat::gymLabel(const QString &name) {
  constexpr int kShown = 8;
  if (name.size() <= kShown)
    return name;
  // A name of exactly 8 characters stays whole, while "Siłownia Centrum" becomes "Siłownia...".
  return name.left(kShown) + QStringLiteral("...");
}

QString SetupFormat::hoursText(const QString &start, const QString &end) {
  return start + u'-' + end;
}

QString SetupFormat::slotTypeLine(int durationMinutes, int breakMinutes) {
  return QStringLiteral("%1 min + %2 min przerwa").arg(durationMinutes).arg(breakMinutes);
}

QString SetupFormat::slotTypeLine(const SlotType &slotType) {
  return slotTypeLine(durationOf(slotType), breakOf(slotType));
}

int SetupFormat::durationOf(const SlotType &slotType) {
  return int(slotType.durationMinutes());
}

int SetupFormat::breakOf(const SlotType &slotType) {
  return int(slotType.breakAfterMinutes());
}

QColor SetupFormat::gymDotColor(const QVariant &colorText) {
  // Null is handled before toString(), which would turn it into an empty string and lose the
  // difference between no colour and a stored text.
  if (colorText.isNull() || !colorText.isValid())
    return calendar_colors::sidebarColor(std::nullopt);
  return calendar_colors::sidebarColor(colorText.toString());
}

QString SetupFormat::colorText(const QColor &color) {
  // Padding to two digits keeps the text at six digits: a red of 5 gives "05", not "5". Alpha is
  // dropped.
  return QStringLiteral("#%1%2%3")
      .arg(color.red(), 2, 16, QLatin1Char('0'))
      .arg(color.green(), 2, 16, QLatin1Char('0'))
      .arg(color.blue(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

QList<QColor> SetupFormat::gymPalette() {
  using namespace colors;
  // The order must match gymPaletteNames entry by entry, since a colour and its name are paired by
  // position alone.
  return {QColor::fromRgba(cyan500),   QColor::fromRgba(infoBlue),  QColor::fromRgba(successGreen),
          QColor::fromRgba(orange500), QColor::fromRgba(gymPurple), QColor::fromRgba(red500),
          QColor::fromRgba(gymPink),   QColor::fromRgba(gymTeal)};
}

QStringList SetupFormat::gymPaletteNames() {
  return {QStringLiteral("Cyjan"),        QStringLiteral("Niebieski"), QStringLiteral("Zielony"),
          QStringLiteral("Pomarańczowy"), QStringLiteral("Fioletowy"), QStringLiteral("Czerwony"),
          QStringLiteral("Różowy"),       QStringLiteral("Morski")};
}

SetupFormat::Clock SetupFormat::splitClock(const QString &text) {
  const QStringList parts = text.split(u':');
  // value() gives an empty string for a missing part, so "9" reads as 9 and 0. Ranges are not
  // checked here.
  return {parts.value(0).toInt(), parts.value(1).toInt()};
}

} // namespace vantrel

#include "moc_setup_format.cpp"
