#pragma once

#include "core/providers/app_singleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Small text rules shared by screens.
class DisplayText : public QObject, public AppSingleton<DisplayText> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // An avatar's letter: the name's first character upper-cased, "?" when
  // the name is empty. A character outside the basic plane stays whole.
  Q_INVOKABLE static QString initial(const QString &name);
  // How a screen shows a failed provider: "Error: " + the error's text, a
  // common failure in Polish (shownFailureText).
  Q_INVOKABLE static QString providerError(const QString &error);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
