/*
 * Drives the update prompt as a user would: it loads a small QML window holding the dialog, clicks
 * its buttons and reads back texts and visibility. Package requests go to a loopback server, so a
 * test decides what the download meets. init() sets the public key, the service environment and
 * the exit handler before the QML loads, and open() then hands the dialog its update. Status
 * changes arrive through the event loop, hence the QTRY macros. cleanup() drops the engine, and
 * the dialog with it, before the server and folder, then resets the global state.
 */
#include "core/settings/app_settings.h"
#include "features/coach_main_screen/update_dialog_controller.h"
#include "services/update_service.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The window is visible from the start because init() waits for its exposure. The objectName must
// stay equal to the one init() passes to findChild().
const QByteArray kHost = R"(
import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.MainScreen

ApplicationWindow {
    width: 800
    height: 700
    visible: true
    UpdateDialog { objectName: "updateDialog" }
}
)";

} // namespace

class UpdateDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQmlApplicationEngine> m_engine;
  std::unique_ptr<LoopbackServer> m_server;
  std::unique_ptr<QTemporaryDir> m_temp;
  // Both pointers refer into the object tree owned by m_engine, so they are valid from init()
  // until cleanup() resets the engine.
  QQuickWindow *m_window = nullptr;
  QObject *m_dialog = nullptr;
  QList<int> m_exitCodes;
  // Kept apart from m_temp, which is renewed for every test, because the key pair is made once in
  // initTestCase().
  QTemporaryDir m_keys;
  MinisignKey m_publisher;

  // The dialog's drawing: its title, content and buttons.
  QList<QQuickItem *> items(const QString &name) const {
    // A Popup is not an item itself, so the search starts at the parent of its content item, which
    // also holds what lies beside the content.
    return findItems(m_dialog->property("contentItem").value<QQuickItem *>()->parentItem(), name);
  }
  QQuickItem *item(const QString &name) const {
    const QList<QQuickItem *> found = items(name);
    // Two matches give null just as none does, so an ambiguous name is not settled by taking the
    // first.
    return found.size() == 1 ? found.first() : nullptr;
  }
  // text() and shown() use the result of item() directly, so the name must match exactly one item.
  QString text(const QString &name) const { return item(name)->property("text").toString(); }
  bool shown(const QString &name) const { return item(name)->isVisible(); }

  void click(const QString &name) {
    QQuickItem *target = item(name);
    QVERIFY(target);
    QVERIFY(target->isVisible() && target->isEnabled());
    clickItem(target);
  }

  void open(const QStringList &changelog) {
    const UpdateInfo info{QStringLiteral("2.0.0"), m_server->url(QStringLiteral("/coach.zip")),
                          changelog};
    // setProperty() returns false if the dialog declares no such property, which would otherwise
    // pass unnoticed as a dynamic property.
    QVERIFY(m_dialog->setProperty("updateInfo", QVariant::fromValue(info)));
    QMetaObject::invokeMethod(m_dialog, "open");
    // A popup is "opened" once its enter transition has finished, so later clicks meet buttons at
    // rest.
    QTRY_VERIFY(m_dialog->property("opened").toBool());
  }

private slots:
  void initTestCase() {
    m_publisher = generateMinisignKey(m_keys.path(), QStringLiteral("publisher"));
  }

  void init() {
    AppSettings settings;
    // Without a usable key an update is refused before any request, so even the tests about
    // downloading need one.
    settings.updatePublicKey = m_publisher.publicKey;
    AppSettings::setCurrent(settings);
    m_server = std::make_unique<LoopbackServer>();
    m_temp = std::make_unique<QTemporaryDir>();
    m_exitCodes.clear();
    UpdateService::resetEnvironment();
    auto &env = UpdateService::environment();
    env.privateDir = m_temp->path();
    env.currentVersion = QStringLiteral("1.0.0");
    env.executablePath = m_temp->filePath(QStringLiteral("app/vantrel_coach"));
    // Reports success without starting a process, so the flow goes on as if the updater were
    // running.
    env.launchDetached = [](const UpdaterCommand &, QString *) { return true; };
    // Records the exit code and lets the test process live on. An empty m_exitCodes therefore
    // means that nobody asked the program to end.
    UpdateDialogController::setExitHandler([this](int code) { m_exitCodes.append(code); });

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->loadData(kHost);
    // A QML error leaves no root object, and first() below needs one.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_dialog = m_window->findChild<QObject *>(QStringLiteral("updateDialog"));
    QVERIFY(m_dialog);
  }

  void cleanup() {
    m_engine.reset();
    m_server.reset();
    m_temp.reset();
    UpdateDialogController::setExitHandler({});
    UpdateService::resetEnvironment();
  }

  void showsTheVersionAndOneBulletPerChange_data() {
    QTest::addColumn<QStringList>("changelog");
    // The heading is expected even here, with no bullet under it.
    QTest::newRow("empty changelog") << QStringList{};
    QTest::newRow("two changes") << QStringList{"Nowy kalendarz", "Poprawki błędów"};
  }

  void showsTheVersionAndOneBulletPerChange() {
    QFETCH(QStringList, changelog);
    open(changelog);
    QCOMPARE(text("updateTitle"), QStringLiteral("Nowa Wersja"));
    QCOMPARE(text("updateVersion"), QStringLiteral("Wersja 2.0.0"));
    QCOMPARE(text("changelogHeading"), QStringLiteral("Co nowego:"));
    QStringList shownLines;
    for (QQuickItem *line : items(QStringLiteral("changelogText")))
      shownLines.append(line->property("text").toString());
    QCOMPARE(shownLines, changelog);
    // Idle: no bar, no status, both actions.
    QVERIFY(!shown("updateProgress"));
    QVERIFY(!shown("updateStatus"));
    QVERIFY(shown("laterButton"));
    QCOMPARE(text("laterButton"), QStringLiteral("Później"));
    QCOMPARE(text("updateButton"), QStringLiteral("Aktualizuj"));
  }

  // Manifest lines are text, never markup: tags show as written and an image
  // address in them is not fetched.
  void changelogIsShownAsPlainTextAndFetchesNothing() {
    // The image address points at the test's own server, so a fetch would show up among its
    // requests.
    const QString image =
        QStringLiteral("<img src=\"%1\" width=40 height=40>").arg(m_server->url("/pixel.png"));
    const QStringList changelog{
        QStringLiteral("<b>Pogrubione</b> i <font color=\"red\">czerwone</font>"), image,
        QStringLiteral("<a href=\"http://example.test\">link</a>")};
    open(changelog);
    QVERIFY(!m_window->grabWindow().isNull()); // laid out and drawn
    QTest::qWait(300);
    QVERIFY(m_server->requestsTo(QStringLiteral("/pixel.png")).isEmpty());
    QStringList shownLines;
    for (QQuickItem *line : items(QStringLiteral("changelogText"))) {
      shownLines.append(line->property("text").toString());
      // The text alone proves little, since a Text item returns its source string even when it
      // renders it as markup.
      QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));
    }
    QCOMPARE(shownLines, changelog);
  }

  // A package server that never answers does not trap the coach: "Anuluj"
  // stops the download, no package is left behind and the prompt is idle.
  void cancelStopsAHangingDownload() {
    // With an old package in place, the check at the end shows that the file was removed and not
    // merely that none was written.
    writeAll(UpdateService::packagePath(), "left from an earlier download");
    m_server->route("/coach.zip", CannedResponse::custom([](QTcpSocket *socket) {
                      // Announces 100000 bytes, sends 7 and keeps the connection open, so the
                      // download stays pending until the click on "Anuluj".
                      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
                    }));
    open({QStringLiteral("Change")});
    QVERIFY(!shown("cancelDownloadButton"));
    click(QStringLiteral("updateButton"));
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Downloading update..."));
    QTRY_VERIFY(shown("cancelDownloadButton"));
    QCOMPARE(text("cancelDownloadButton"), QStringLiteral("Anuluj"));

    click(QStringLiteral("cancelDownloadButton"));
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Update cancelled."));
    QVERIFY(!shown("cancelDownloadButton"));
    QVERIFY(!shown("updateProgress"));
    QVERIFY(shown("updateButton"));
    QVERIFY(shown("laterButton"));
    QVERIFY(!QFileInfo::exists(UpdateService::packagePath()));
    QVERIFY(m_exitCodes.isEmpty());
  }

  void laterClosesTheDialog() {
    open({});
    click(QStringLiteral("laterButton"));
    QTRY_VERIFY(!m_dialog->property("visible").toBool());
    QVERIFY(m_exitCodes.isEmpty());
  }

  void failedDownloadReturnsToIdle() {
    open({QStringLiteral("Change")});
    click(QStringLiteral("updateButton")); // the package answers 404
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Update failed. Please try again."));
    QVERIFY(shown("updateStatus"));
    QVERIFY(!shown("updateProgress"));
    QVERIFY(shown("updateButton"));
    QVERIFY(shown("laterButton"));
    QVERIFY(m_exitCodes.isEmpty());

    // A retry runs the whole update again.
    const qsizetype requests = m_server->requests.size();
    click(QStringLiteral("updateButton"));
    // The status still shows the first failure, so the next check could pass at once; the grown
    // request count is what proves the retry.
    QTRY_VERIFY(m_server->requests.size() > requests);
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Update failed. Please try again."));
    QVERIFY(shown("updateButton"));
  }

  void barStaysIndeterminateWithoutALength() {
    m_server->route("/coach.zip",
                    CannedResponse::inPieces({"aaaa", "bbbb", "cccc", "dddd", "eeee"}, false));
    open({});
    click(QStringLiteral("updateButton"));
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Downloading update..."));
    QVERIFY(shown("updateProgress"));
    QVERIFY(!shown("updateButton"));
    QVERIFY(!shown("laterButton"));
    // Samples the bar every 10 ms while the download lasts; qWait() runs the event loop that lets
    // the status change and end this loop.
    while (text("updateStatus") == u"Downloading update...") {
      QVERIFY(item(QStringLiteral("updateProgress"))->property("indeterminate").toBool());
      QTest::qWait(10);
    }
    // No signature was published, so the installation fails after the download.
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Update failed. Please try again."));
  }

  void successShowsRestartingThenEndsTheProgram() {
    const MinisignKey &key = m_publisher;
    const QString packageFile = m_temp->filePath(QStringLiteral("signed.zip"));
    writeZip(packageFile, {{QStringLiteral("vantrel_coach"), "v2"}});
    m_server->route("/coach.zip", CannedResponse::raw(200, readAll(packageFile)));
    m_server->route("/coach.zip.minisig", CannedResponse::raw(200, minisignSign(key, packageFile)));

    open({QStringLiteral("Change")});
    click(QStringLiteral("updateButton"));
    QTRY_COMPARE(text("updateStatus"), QStringLiteral("Restarting..."));
    // The clock starts when polling notices the status, slightly after the real change, so the
    // measured pause may fall short of the true one.
    QElapsedTimer sinceRestarting;
    sinceRestarting.start();
    QVERIFY(m_exitCodes.isEmpty());
    QVERIFY(!shown("updateButton")); // no way back once the updater runs

    // Comparing the whole list also checks that the exit was requested once, with code 0.
    QTRY_COMPARE_WITH_TIMEOUT(m_exitCodes, QList<int>{0}, 3000);
    QVERIFY(sinceRestarting.elapsed() >= 900);
    QCOMPARE(item(QStringLiteral("updateProgress"))->property("value").toDouble(), 1.0);
  }
};

// The Q_OBJECT class is defined in this .cpp, so its moc file is included below, after the
// definition.
QTEST_MAIN(UpdateDialogTest)
#include "tst_update_dialog.moc"
