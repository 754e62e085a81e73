/*
 * Logs the damage, loads the QML page with a new DamagedDatabaseController and waits for that
 * controller's recovered signal. When it comes, the watch for the next window is connected first,
 * then the message is handed over and reopen() runs, so a window made inside reopen() is already
 * noticed.
 */
#include "features/data_safety/damaged_database_page.h"

#include "database/damaged_database.h"
#include "features/data_safety/damaged_database_controller.h"
#include "features/data_safety/hosted_message.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlApplicationEngine>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcDamage, "vantrel.backup")

const QUrl kPage(QStringLiteral("qrc:/Vantrel/DataSafety/DamagedDatabasePage.qml"));

} // namespace

void showDamagedDatabasePage(QQmlApplicationEngine &engine, const DamagedDatabaseError &damage,
                             std::function<void()> reopen) {
  // Only the first five problems are logged, so a badly damaged file does not flood the log.
  qCWarning(lcDamage).noquote() << "the database file is damaged:" << damage.path()
                                << damage.problems().mid(0, 5).join(QStringLiteral("; "));
  auto *controller = new DamagedDatabaseController(damage.path(), &engine);
  engine.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
  engine.load(kPage);
  // Initial properties stay set on the engine for later loads; without this the next window's root
  // would be given the controller too.
  engine.setInitialProperties({});
  QPointer<QObject> page =
      engine.rootObjects().isEmpty() ? nullptr : engine.rootObjects().constLast();

  QObject::connect(controller, &DamagedDatabaseController::recovered, &engine,
                   [&engine, page, reopen](const QString &message) {
                     // The page goes once the next window exists, so the
                     // program never stands without one.
                     auto connection = std::make_shared<QMetaObject::Connection>();
                     *connection =
                         QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine,
                                          [page, connection](QObject *object, const QUrl &url) {
                                            // objectCreated also reports a failed load, with a
                                            // null object. That, or this page's own URL, leaves
                                            // the page and the connection in place; the first
                                            // other root ends the wait.
                                            if (!object || url == kPage)
                                              return;
                                            QObject::disconnect(*connection);
                                            if (page)
                                              page->deleteLater();
                                          });
                     showWhenHosted(MessageKind::Note, message, 10000);
                     reopen();
                   });
}

} // namespace vantrel
