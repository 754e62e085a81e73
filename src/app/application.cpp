#include "app/application.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

namespace vantrel {

int runApplication(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vantrel_coach"));
  QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  engine.load(QUrl(QStringLiteral("qrc:/Vantrel/app/VantrelCoachApp.qml")));
  if (engine.rootObjects().isEmpty())
    return 1;
  return app.exec();
}

} // namespace vantrel
