/*
 * Gives a UI test a private copy of the program's state and a window to drive. The constructor
 * resets the providers, points them at a database on a temporary file and waits for a first query.
 * show() then wraps the given QML in an ApplicationWindow run by a new engine, and item(),
 * items(), click() and hover() work on that window. Rows can be added through the store or by raw
 * SQL, normally before show(), so that the page finds them when it loads.
 */
#include "screen_fixture.h"

#include "database/client_store.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/coach_main_screen/coach_main_screen_providers.h"
#include "features/providers/coach_providers.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace vantrel::test {
namespace {
void resetProviders() {
  CoachProviders::resetForTesting();
  MainScreenProviders::resetForTesting();
  CalendarProviders::resetForTesting();
}
} // namespace

ScreenFixture::ScreenFixture() {
  resetProviders();
  // The providers get a bare pointer to this database, so the fixture keeps ownership and must
  // outlive their use of it.
  m_database = std::make_unique<CoachDatabase>(
      CoachDatabase::openerForPath(m_dir.filePath(QStringLiteral("coach.db"))));
  CoachProviders::instance()->overrideDatabase(m_database.get());
  // Opens the file and creates the schema before anything else touches it.
  auto opened = ClientStore(*m_database).getAllClients();
  waitFor(opened);
}

ScreenFixture::~ScreenFixture() {
  // Teardown runs from user to used: window and engine, then the providers holding the pointer,
  // then the database itself.
  close();
  resetProviders();
  m_database.reset();
}

void ScreenFixture::exec(const QString &sql, const QVariantList &values) {
  // A unique name keeps this connection from replacing another one. The inner block ends the life
  // of `db` and `query` before removeDatabase(), which needs the connection to be out of use.
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_dir.filePath(QStringLiteral("coach.db")));
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
    for (qsizetype i = 0; i < values.size(); ++i)
      query.bindValue(int(i), values[i]);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
  }
  QSqlDatabase::removeDatabase(name);
}

void ScreenFixture::addClient(const QString &name, bool active) {
  auto inserted =
      ClientStore(*m_database)
          .insertClient(ClientsCompanion{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                         .name = name,
                                         .email = name.toLower() + QStringLiteral("@example.com"),
                                         .isActive = active});
  QVERIFY(waitFor(inserted));
  inserted.waitForFinished();
}

QQuickWindow *ScreenFixture::show(const QByteArray &page) {
  // A second show() starts with a new window and engine but keeps the database and the providers'
  // values.
  close();
  m_engine = std::make_unique<QQmlEngine>();
  m_engine->addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(m_engine.get());
  component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                    "import Vantrel\nimport Vantrel.Calendar\nimport Vantrel.MainScreen\nimport "
                    "Vantrel.Settings\n"
                    "ApplicationWindow {\n"
                    "  width: 1440; height: 900; visible: true\n"
                    "  Material.theme: Material.Light\n"
                    "  StackView { objectName: \"navigator\"; anchors.fill: parent\n"
                    "    initialItem: " +
                        page +
                        " }\n"
                        "  MessageBarHost {}\n}\n",
                    QUrl(QStringLiteral("qrc:/screen_fixture.qml")));
  QObject *root = component.create();
  // Bad QML yields a null root; the errors are printed and the caller gets null.
  if (!root)
    qWarning().noquote() << component.errorString();
  m_window = qobject_cast<QQuickWindow *>(root);
  if (m_window)
    QTest::qWaitForWindowExposed(m_window);
  return m_window;
}

void ScreenFixture::close() {
  // QML objects have to go before their engine. The QPointer then turns null, so a repeated
  // close() has nothing to delete.
  delete m_window.data();
  m_engine.reset();
}

QQuickItem *ScreenFixture::item(const QString &objectName) const {
  // An empty list gives null, the answer for a missing item or no window.
  return items(objectName).value(0);
}

QList<QQuickItem *> ScreenFixture::items(const QString &objectName) const {
  return m_window ? findItems(m_window->contentItem(), objectName) : QList<QQuickItem *>();
}

void ScreenFixture::click(QQuickItem *item) {
  clickItem(item);
}

void ScreenFixture::hover(QQuickItem *item) {
  hoverItem(item);
}

} // namespace vantrel::test
