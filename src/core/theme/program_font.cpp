#include "core/theme/program_font.h"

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

} // namespace vantrel
