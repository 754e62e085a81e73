#include "core/theme/app_theme.h"

namespace vantrel {

QFont AppTheme::textStyle(const QString &family, int pixelSize, QFont::Weight weight,
                          qreal letterSpacing) {
  QFont font;
  if (!family.isEmpty())
    font.setFamilies({family});
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  if (letterSpacing != 0)
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

} // namespace vantrel
