#include "core/ui/display_text.h"

#include "core/failure_text.h"

namespace vantrel {

QString DisplayText::initial(const QString &name) {
  if (name.isEmpty())
    return QStringLiteral("?");
  const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(length).toUpper();
}

QString DisplayText::providerError(const QString &error) {
  return QStringLiteral("Error: ") + shownFailureText(error);
}

} // namespace vantrel
