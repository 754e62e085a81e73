#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Whether Qt Quick's own file and folder dialogs can be made here. Without a
// native dialog they need the QML module Qt.labs.folderlistmodel; when it is
// missing, a folder dialog stays shut in silence and Qt 6.4's file dialog
// crashes on open(), so screens ask before opening one.
class DialogSupport : public QObject {
  Q_OBJECT
  QML_ELEMENT

public:
  using QObject::QObject;

  // Compiles a probe importing the module in this object's engine.
  Q_INVOKABLE bool available() const;
};

} // namespace vantrel
