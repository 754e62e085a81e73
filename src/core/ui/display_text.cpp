#include "core/ui/display_text.h"

#include <QQmlEngine>

namespace vantrel {

DisplayText *DisplayText::create(QQmlEngine *, QJSEngine *) {
  static DisplayText *instance = new DisplayText;
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

QString DisplayText::initial(const QString &name) {
  if (name.isEmpty())
    return QStringLiteral("?");
  const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(length).toUpper();
}

QString DisplayText::providerError(const QString &error) {
  return QStringLiteral("Error: ") + error;
}

} // namespace vantrel
