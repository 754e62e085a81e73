/*
 * Builds a QFont from its parts; an empty family or zero spacing leaves the font's default in
 * place.
 */
#include "core/theme/app_theme.h"

#include "core/theme/program_font.h"

namespace vantrel {

QFont AppTheme::textStyle(const QString &family, int pixelSize, QFont::Weight weight,
                          qreal letterSpacing) {
  QFont font;
  if (!family.isEmpty())
    font.setFamilies({family});
  font.setPixelSize(pixelSize);
  // drawnWeight receives the font with family and pixel size already set.
  font.setWeight(drawnWeight(font, weight));
  if (letterSpacing != 0)
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

} // namespace vantrel

#include "moc_app_theme.cpp"
