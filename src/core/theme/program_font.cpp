/*
 * Puts one family ahead of the platform's own in the application font, and finds the weight a
 * request is really drawn with. applyProgramFont() has to run before drawnWeight() is asked about
 * the application's font, or the answer describes the platform's face.
 */
#include "core/theme/program_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace vantrel {

QFont programFont(const QFont &platformDefault) {
  QStringList families{QStringLiteral("Segoe UI")};
  QStringList platform = platformDefault.families();
  if (platform.isEmpty())
    platform.append(platformDefault.family());
  for (const QString &family : platform) {
    if (!family.isEmpty() && !families.contains(family))
      families.append(family);
  }
  QFont font = platformDefault;
  font.setFamilies(families);
  return font;
}

void applyProgramFont() {
  QGuiApplication::setFont(programFont(QGuiApplication::font()));
}

QFont::Weight drawnWeight(const QFont &font, QFont::Weight weight) {
  QFont asked(font);
  asked.setWeight(weight);
  const QFontInfo drawn(asked);
  const int faceWeight = QFontDatabase::weight(drawn.family(), drawn.styleName());
  // A request for 700 that lands on a 400 face stays 700, as answering 400 would lose the
  // emboldening.
  if (faceWeight <= 0 || (weight >= QFont::Bold && faceWeight < QFont::Bold))
    return weight;
  return QFont::Weight(faceWeight);
}

} // namespace vantrel
