/*
 * Imports the static QML plugin and hands control to runApplication().
 */
#include "app/application.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

int main(int argc, char *argv[]) {
  return vantrel::runApplication(argc, argv);
}
