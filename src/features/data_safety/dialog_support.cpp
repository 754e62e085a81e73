/*
 * Tests for the dialogs' QML module by compiling a tiny component that imports it; the component
 * is never created, and a failure is logged with the engine's own errors.
 */
#include "features/data_safety/dialog_support.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcDialogs, "vantrel.backup")

} // namespace

bool DialogSupport::available() const {
  // Null for an object that was not made by QML.
  QQmlEngine *engine = qmlEngine(this);
  if (!engine)
    return false;
  QQmlComponent probe(engine);
  probe.setData("import QtQml\nimport Qt.labs.folderlistmodel\nQtObject {}\n", QUrl());
  if (probe.isReady())
    return true;
  qCWarning(lcDialogs).noquote() << "file dialogs cannot be made:" << probe.errorString();
  return false;
}

} // namespace vantrel

#include "moc_dialog_support.cpp"
