// The settings section in the whole program: real root, gate and main
// screen offscreen, signed in against a recording HTTP server.
#include "app/application.h"
#include "backend_helpers.h"
#include "core/settings/app_settings.h"
#include "core/theme/program_font.h"
#include "core/ui/message_bar.h"
#include "features/data_safety/data_safety.h"
#include "features/providers/coach_providers.h"
#include "features/providers/phone_calendar.h"
#include "features/settings/settings_screen_content.h"
#include "services/supabase_service.h"
#include "support/accessible_tree.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {
using vantrel::test::findItem;
} // namespace

// Starts the complete program for each test function and data row, then drives the settings
// section by mouse, keyboard and accessibility calls. init() points the program at a fresh local
// server, loads the QML, signs in and leaves the settings screen showing; cleanup() takes it all
// down again. The tests find items by object name in the live window and judge results from item
// properties, requests the server recorded and the state of the program's singletons. Those
// singletons outlive a single test, so SupabaseService and CoachProviders are reset both before
// the engine starts and after it is gone.
class SettingsScreenTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;
  // Declared before the engine, so that implicit destruction also ends the engine first and the
  // server it talks to afterwards, the same order cleanup() uses.
  std::unique_ptr<LoopbackServer> m_gateway;
  std::unique_ptr<QQmlApplicationEngine> m_engine;

  // Null until the engine has loaded a root object: value(0) on an empty list gives a null
  // pointer, and the cast passes it on. init() checks this before a test runs.
  QQuickWindow *window() const {
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
  }
  // Searches the scene afresh on each call and returns null if the item is not there. Pages and
  // dialogs come and go, so a pointer kept across a push, a pop or a sign-out could be stale.
  QQuickItem *item(const char *name) const {
    return window() ? findItem(window()->contentItem(), QString::fromLatin1(name)) : nullptr;
  }
  // isVisible() takes the parents into account, so an item on a page that the stack has hidden
  // counts as not shown even though it still exists.
  bool shows(const char *name) const { return item(name) && item(name)->isVisible(); }
  // The QtTest check macros leave the function with a plain return, so helpers that use them have
  // to return void.
  void click(const char *name) {
    QQuickItem *target = item(name);
    QVERIFY2(target, name);
    click(target);
  }
  // Scrolls the settings list so `target` is on screen, then clicks it.
  void click(QQuickItem *target) {
    // Only items inside the settings list are scrolled to; dialog buttons and navigation buttons
    // are clicked where they stand.
    if (QQuickItem *scroller = item("settingsScroller");
        scroller && scroller->isAncestorOf(target)) {
      // Mapping to the list's content item rather than to the window gives a position that does
      // not depend on how far the list is scrolled already.
      auto *content = scroller->property("contentItem").value<QQuickItem *>();
      const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
      const qreal maxY = scroller->property("contentHeight").toReal() - scroller->height();
      // Aims to leave 100 pixels above the target, held within the scrollable range. With a target
      // at 700, content 1000 high and a view 600 high, maxY is 400, so the wanted 600 becomes 400.
      // Content shorter than the view makes maxY negative; qMax turns that into 0, since qBound
      // needs its upper limit not to be below its lower one.
      scroller->setProperty("contentY", qBound(0.0, y - 100, qMax(0.0, maxY)));
    }
    clickItem(target);
  }
  // The switches share one object name, so the search has to start from the tile and not from the
  // window.
  QQuickItem *switchOf(const char *tile) const {
    return findItem(item(tile), QStringLiteral("tileSwitch"));
  }
  // Counts what reached the server, so a sign-out that cleared only the local session would still
  // read as 0.
  int logouts() const { return m_gateway->requestsTo(QStringLiteral("/auth/v1/logout")).size(); }
  // 1 is the main screen alone, 2 the main screen with the questionnaire editor on top.
  int stackDepth() const { return item("pageStack")->property("depth").toInt(); }
  // The handler in init() answers the token path with the same session whatever the credentials
  // are, so this also serves to sign in a second time within one test.
  void signIn() {
    QVERIFY(waitFor(SupabaseService::signIn(QStringLiteral("coach@example.test"),
                                            QStringLiteral("Secret-pass-1"))));
  }
  void openSignOutDialog() {
    click("signOutButton");
    // The dialog is a popup, which is a QObject but not a QQuickItem, so it is found through the
    // object tree; item() reaches only the items inside it.
    QObject *dialog = window()->findChild<QObject *>(QStringLiteral("signOutDialog"));
    QVERIFY(dialog);
    // `opened` turns true only when the enter transition is over, so the clicks and keys that
    // follow meet a dialog at rest.
    QTRY_VERIFY(dialog->property("opened").toBool());
  }
  // The colour the window shows in the middle of the message bar's left
  // margin, where no text is drawn.
  QColor barPixel() {
    // The point is 6 pixels in from the bar's left edge at half its height, mapped to the scene
    // because the grab covers the whole window. The grab holds the final picture, so anything
    // drawn over the bar, such as a dialog's shade, would change the colour read here.
    QQuickItem *bar = item("messageBar");
    const QPoint at = bar->mapToScene(QPointF(6, bar->height() / 2)).toPoint();
    return window()->grabWindow().pixelColor(at);
  }
  void openEditor() {
    click("tile_questionnaireEditor");
    // The depth changes as soon as the push begins, while both pages are still sliding, so it is
    // not enough to wait for it alone.
    QTRY_COMPARE(stackDepth(), 2);
    QTRY_VERIFY(shows("questionnaireEditorScreen"));
    QTRY_VERIFY(!shows("settingsScreen")); // the push has finished
  }
  void goBack() {
    click("backButton");
    QTRY_COMPARE(stackDepth(), 1);
    QTRY_VERIFY(!shows("questionnaireEditorScreen")); // the pop has finished
  }
  // A shown item anywhere in the window, popups included, whose property has
  // the value.
  QQuickItem *visibleItemWhere(const char *property, const QVariant &value) const {
    // Goes through the scene breadth first, so of several matches the one nearest the root is
    // returned. An item without the property yields an invalid QVariant, which does not equal the
    // value sought. Children of a hidden item are still queued but cannot match, because they are
    // not visible either.
    QList<QQuickItem *> pending{window()->contentItem()};
    while (!pending.isEmpty()) {
      QQuickItem *next = pending.takeFirst();
      if (next->isVisible() && next->property(property) == value)
        return next;
      pending << next->childItems();
    }
    return nullptr;
  }
  // Reads `visible` and not `opened`: it stays true through the exit transition, so waiting for
  // false means waiting until the dialog has gone. A dialog that does not exist counts as not
  // visible.
  bool dialogVisible() const {
    QObject *dialog = window()->findChild<QObject *>(QStringLiteral("signOutDialog"));
    return dialog && dialog->property("visible").toBool();
  }

private slots:
  // The program's font and controls style, as start-up sets them.
  void initTestCase() { prepareApplication(); }

  // The order matters: the server must exist before its address can go into the settings, and
  // settings and resets must be in place before startApplication() brings up the program that uses
  // them.
  void init() {
    m_gateway = std::make_unique<LoopbackServer>();
    // The token path gets a session for user u1 and the logout path an empty 204. Any other path
    // gets the same coach object, tied to that user by its auth_id.
    m_gateway->setHandler([](const SeenRequest &request) {
      if (request.path == QLatin1String("/auth/v1/token"))
        return CannedResponse::json(
            200, sessionJson(QStringLiteral("u1"), QStringLiteral("coach@example.test")));
      if (request.path == QLatin1String("/auth/v1/logout"))
        return CannedResponse::raw(204, {});
      return CannedResponse::json(
          200, QJsonObject{{"id", "c1"}, {"auth_id", "u1"}, {"email", "coach@example.test"}});
    });
    AppSettings settings;
    settings.backendUrl = m_gateway->url().toString();
    settings.backendAnonKey = QStringLiteral("anon");
    AppSettings::setCurrent(settings);

    SupabaseService::resetForTesting();
    CoachProviders::resetForTesting();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QVERIFY(waitFor(startApplication(*m_engine), std::chrono::seconds(30)));
    QVERIFY(window());
    // After the reset there is no session, so the gate has to show the login screen first.
    QTRY_VERIFY(item("loginScreen"));
    // Chosen before signing in, so that the main screen opens straight on the settings section.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(5);
    signIn();
    QTRY_VERIFY(shows("settingsScreen"));
    // Drops a message left from start-up or signing in, which a test could otherwise take for its
    // own.
    MessageBar::instance()->clear();
  }

  // The calendar is turned off first, since a test may have left it on or stopped halfway. The
  // engine goes before the resets so that no QML is still bound to the singletons while they
  // change, and the server goes last.
  void cleanup() {
    PhoneCalendar::instance()->turnOff();
    m_engine.reset();
    CoachProviders::resetForTesting();
    SupabaseService::resetForTesting();
    m_gateway.reset();
  }

  void signOutAsksFirst() {
    openSignOutDialog();
    QCOMPARE(window()->findChild<QObject *>("signOutDialog")->property("title").toString(),
             QStringLiteral("Wyloguj się"));
    QCOMPARE(item("confirmMessage")->property("text").toString(),
             QStringLiteral("Czy na pewno chcesz się wylogować?"));
    QCOMPARE(item("confirmDecline")->property("text").toString(), QStringLiteral("Anuluj"));
    QCOMPARE(item("confirmAction")->property("text").toString(), QStringLiteral("Wyloguj"));
  }

  void cancellingKeepsTheSession_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Anuluj") << "decline";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("a press outside") << "outside";
  }
  void cancellingKeepsTheSession() {
    QFETCH(QString, how);
    openSignOutDialog();
    // The press outside lands 20 pixels in from the left and bottom edges, in the corner and away
    // from the dialog; in a window 900 high that is (20, 880).
    if (how == QLatin1String("decline"))
      click("confirmDecline");
    else if (how == QLatin1String("escape"))
      QTest::keyClick(window(), Qt::Key_Escape);
    else
      QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(20, window()->height() - 20));
    QTRY_VERIFY(!dialogVisible());
    // Gives a request sent late, after the dialog has closed, time to arrive before the count is
    // compared with 0.
    QTest::qWait(100);
    QCOMPARE(logouts(), 0);
    QVERIFY(SupabaseService::currentUser().has_value());
    QVERIFY(shows("settingsScreen"));
    QVERIFY(!item("loginScreen"));
  }

  void enterConfirmsTheSignOut() {
    openSignOutDialog();
    // Nothing in the dialog is clicked first, so it must take the keyboard focus by itself on
    // opening.
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_COMPARE(logouts(), 1);
    QTRY_VERIFY(item("loginScreen"));
  }

  void signOutDialogHasTheDarkDialogLookAndTheProgramFont() {
    openSignOutDialog();
    QObject *dialog = window()->findChild<QObject *>(QStringLiteral("signOutDialog"));
    auto *background = dialog->property("background").value<QQuickItem *>();
    QVERIFY(background);
    QCOMPARE(background->property("color").value<QColor>(), QColor("#1A1A3E"));
    QCOMPARE(background->property("radius").toReal(), 20.0);
    QCOMPARE(item("confirmTitle")->property("color").value<QColor>(), QColor(Qt::white));

    const QFont program = programFont(QFont());
    QCOMPARE(QGuiApplication::font().families(), program.families());
    // The families are what the item asks for, while QFontInfo tells what the system resolved them
    // to. Both are compared, so neither a wrong request nor a different fallback passes.
    for (const char *name : {"confirmTitle", "confirmMessage", "confirmDecline", "confirmAction"}) {
      const QFont font = item(name)->property("font").value<QFont>();
      QVERIFY2(font.families() == program.families(), name);
      QCOMPARE(QFontInfo(font).family(), QFontInfo(QGuiApplication::font()).family());
    }
  }

  void buttonTextsAreShownAsWritten() {
    openSignOutDialog();
    // The style would draw flat button texts in capitals.
    for (const char *name : {"confirmDecline", "confirmAction"})
      QCOMPARE(item(name)->property("font").value<QFont>().capitalization(), QFont::MixedCase);
    QCOMPARE(item("signOutButton")->property("font").value<QFont>().capitalization(),
             QFont::MixedCase);
  }

  void aMessageShowsAboveAPushedPageForItsDuration() {
    openEditor();
    QElapsedTimer shown;
    shown.start();
    MessageBar::instance()->show(QStringLiteral("Pole dodane"), QColor(), 2500);
    QTRY_VERIFY(shows("messageBar"));
    QCOMPARE(item("messageBar")->property("text").toString(), QStringLiteral("Pole dodane"));
    // On top of the editor, in the light look of the page it is shown over.
    QTRY_COMPARE(barPixel(), QColor("#313033"));
    // The timer started before show(), so it never reads less than the message's age. If the
    // checks above took 300 ms, this waits 1700 and looks again about 2000 ms in, before the 2500
    // are up. If they took longer than 2000, qMax keeps the wait at 0.
    QTest::qWait(int(qMax<qint64>(0, 2000 - shown.elapsed())));
    QVERIFY(shows("messageBar"));
    QTRY_VERIFY_WITH_TIMEOUT(!shows("messageBar"), 2000);

    // Back on the main screen, messages take its dark look again.
    goBack();
    MessageBar::instance()->show(QStringLiteral("Zmiany zapisane"));
    QTRY_COMPARE(barPixel(), QColor("#252550"));
  }

  void aMessageShowsAboveAnOpenDialog() {
    openSignOutDialog();
    MessageBar::instance()->show(QStringLiteral("Błąd: offline"));
    QTRY_VERIFY(shows("messageBar"));
    // Not dimmed by the modal dialog's shade: drawn above it.
    QTRY_COMPARE(barPixel(), QColor("#252550"));
  }

  void hoverEndsOnceAPageIsPopped() {
    window()->resize(1440, 900);
    QTRY_COMPARE(item("pageStack")->width(), 1440.0);
    // The page slides back in from half the window's width to the left, so
    // a section button in the right half starts under a pointer resting half
    // a window to its left, which then never moves (as after a click on the
    // back button).
    QPoint rest(-1, -1);
    // Takes the first button whose centre lies in the right half. In a window 1440 wide, a centre
    // at x = 900 gives a resting point at x = 180. The x of -1 means that none has been found yet.
    for (int i = 0; i < 5 && rest.x() < 0; ++i) {
      QQuickItem *button = item(qPrintable(QStringLiteral("navButton%1").arg(i)));
      const QPointF centre = button->mapToScene(button->boundingRect().center());
      if (centre.x() >= window()->width() / 2.0)
        rest = (centre - QPointF(window()->width() / 2.0, 0)).toPoint();
    }
    // With no button in the right half the pointer would never be passed over, and the test would
    // prove nothing.
    QVERIFY(rest.x() >= 0);
    openEditor();
    QTest::mouseMove(window(), rest);
    // The pop is evaluated in the stack's own context instead of clicking the back button, as a
    // click would move the pointer away from its resting place.
    QQmlExpression pop(qmlContext(item("pageStack")), item("pageStack"), QStringLiteral("pop()"));
    pop.evaluate();
    QTRY_VERIFY(!shows("questionnaireEditorScreen"));
    // Lets hover updates that follow the last frames of the slide arrive before `hovered` is read.
    QTest::qWait(100);
    for (int i = 0; i < 6; ++i) {
      QQuickItem *button = item(qPrintable(QStringLiteral("navButton%1").arg(i)));
      QVERIFY2(!button->property("hovered").toBool(), qPrintable(button->objectName()));
    }
  }

  void confirmingSignsOutAndTheGateShowsLogin() {
    openSignOutDialog();
    click("confirmAction");
    QTRY_COMPARE(logouts(), 1);
    QTRY_VERIFY(item("loginScreen"));
    QVERIFY(!item("settingsScreen"));
    QVERIFY(!SupabaseService::currentUser().has_value());

    // Signing in again reopens the section the coach left.
    signIn();
    // The index set in init() has to survive the sign-out, as nothing in this test sets it again.
    QTRY_VERIFY(shows("settingsScreen"));
  }

  // Each switch stays as shown, whether clicked or pressed through the
  // tree; a screen reader reads it by its tile's title, checked or not, and
  // the one that cannot move as disabled.
  void switchesKeepTheirPositions_data() {
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("push") << "tile_pushNotifications"
                          << "Push Notifications" << true << true;
    QTest::newRow("email") << "tile_emailNotifications"
                           << "Email Notifications" << false << true;
    QTest::newRow("two-factor") << "tile_twoFactor"
                                << "Two-Factor Authentication" << false << true;
    QTest::newRow("dark mode") << "tile_darkMode"
                               << "Dark Mode" << false << false;
  }
  void switchesKeepTheirPositions() {
    QFETCH(QString, tile);
    QFETCH(QString, title);
    QFETCH(bool, on);
    QFETCH(bool, enabled);
    QQuickItem *toggle = switchOf(qPrintable(tile));
    QVERIFY(toggle);
    QCOMPARE(toggle->property("checked").toBool(), on);
    QCOMPARE(toggle->isEnabled(), enabled);
    // The interface is read once and its state queried again at the end, so the screen reader's
    // view is checked after the presses as well as before.
    QAccessibleInterface *read = accessibleOf(toggle);
    QVERIFY(read);
    QCOMPARE(read->role(), QAccessible::CheckBox);
    QCOMPARE(read->text(QAccessible::Name), title);
    QCOMPARE(bool(read->state().checked), on);
    QCOMPARE(bool(read->state().disabled), !enabled);
    click(toggle);
    QTest::qWait(50);
    click(toggle);
    QTest::qWait(50);
    click(toggle);
    pressAccessible(read);
    // Leaves time for the handle's animation, so that `position` is read at rest, where it is
    // exactly 0 or 1.
    QTest::qWait(300);
    QCOMPARE(toggle->property("checked").toBool(), on);
    QCOMPARE(toggle->property("position").toReal(), on ? 1.0 : 0.0);
    QCOMPARE(bool(read->state().checked), on);
  }

  void otherTilesDoNothing_data() {
    QTest::addColumn<QString>("tile");
    for (const char *t :
         {"tile_editProfile", "tile_changePassword", "tile_language", "tile_about", "tile_privacy"})
      QTest::newRow(t) << t;
  }
  void otherTilesDoNothing() {
    QFETCH(QString, tile);
    click(qPrintable(tile));
    // A page that opened by mistake would need a moment to appear, so the unchanged depth is
    // checked only after a pause.
    QTest::qWait(200);
    QCOMPARE(stackDepth(), 1);
    QVERIFY(shows("settingsScreen"));
  }

  // Each tile, as the screen lists it, against what its action shows.
  void everyTileReachesItsHandler_data() {
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("action");
    // The rows come from the screen's own content, so a new tile is covered without being added
    // here. A key such as exportCsv becomes the object name tile_exportCsv.
    for (const auto &[section, tiles] : SettingsScreenContent::content())
      for (const SettingsTile &tile : tiles)
        QTest::newRow(qPrintable(tile.key))
            << QStringLiteral("tile_") + tile.key << int(tile.action);
  }
  void everyTileReachesItsHandler() {
    QFETCH(QString, tile);
    QFETCH(int, action);
    auto dialogShown = [this](const char *name) {
      QObject *dialog = window()->findChild<QObject *>(QString::fromLatin1(name));
      return dialog && dialog->property("visible").toBool();
    };
    // Connected before the click, so that a report made while the click is being handled is not
    // missed.
    QSignalSpy reported(DataSafety::instance(), &DataSafety::reported);
    click(qPrintable(tile));
    // The action travels through the data table as an int and is cast back here. Each case
    // returns, so only a value without a case gets to the QFAIL below; a new action needs its own
    // case.
    switch (SettingsAction::Action(action)) {
    case SettingsAction::None:
      QTest::qWait(200);
      QCOMPARE(stackDepth(), 1);
      QVERIFY(shows("settingsScreen"));
      QVERIFY(!dialogShown("restoreBackupDialog"));
      QVERIFY(!dialogShown("exportFolderDialog"));
      QCOMPARE(reported.size(), 0);
      return;
    case SettingsAction::OpenQuestionnaireEditor:
      QTRY_COMPARE(stackDepth(), 2);
      QTRY_VERIFY(shows("questionnaireEditorScreen"));
      return;
    case SettingsAction::BackupNow:
      QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 1, 10000);
      QCOMPARE(reported.at(0).at(1).toBool(), false); // not failed
      // The report alone is not enough: the backup must also be on disk under the path the program
      // gives.
      QVERIFY(QFile::exists(DataSafety::instance()->lastBackupPath()));
      return;
    case SettingsAction::RestoreBackup:
      QTRY_VERIFY(dialogShown("restoreBackupDialog"));
      return;
    case SettingsAction::ExportCsv:
      QTRY_VERIFY(dialogShown("exportFolderDialog"));
      return;
    case SettingsAction::PhoneCalendar:
      QTRY_VERIFY(dialogShown("phoneCalendarDialog"));
      return;
    }
    QFAIL("an action this test does not know");
  }

  void exportAsksForAFolderInTheDocumentsFolder() {
    const QString documents = m_home.path() + QStringLiteral("/Documents");
    const QString sheets = documents + QStringLiteral("/Arkusze");
    // Creates Documents along with its subfolder, both inside the test's isolated home.
    QVERIFY(QDir().mkpath(sheets));
    click("tile_exportCsv");
    QObject *dialog = window()->findChild<QObject *>(QStringLiteral("exportFolderDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(documents));
    QCOMPARE(dialog->property("rejectLabel").toString(), QStringLiteral("Anuluj"));

    // The coach picks a folder there, then "Wybierz".
    QQuickItem *row = nullptr;
    // The folder view may fill only after the dialog is visible, so the search is repeated until
    // it finds a row; the assignment inside the condition keeps the item for the click.
    QTRY_VERIFY((row = visibleItemWhere("fileUrl", QUrl::fromLocalFile(sheets))));
    click(row);
    QQuickItem *choose = nullptr;
    QTRY_VERIFY((choose = visibleItemWhere("text", QStringLiteral("Wybierz"))));
    // The button may become usable only once the selection has been taken in, and a click before
    // that would be lost.
    QTRY_VERIFY(choose->isEnabled());
    click(choose);

    QTRY_VERIFY_WITH_TIMEOUT(
        MessageBar::instance()->text().startsWith(QStringLiteral("Zapisano pliki: ")), 10000);
    const QStringList written =
        QDir(sheets).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    QCOMPARE(written.size(), 2);
    // On Unix, Qt reports the owner's rights both as Owner and as User when the file belongs to
    // the current user. The exact match therefore means mode 0600: any right for the group or
    // others fails the test.
    for (const QString &name : written)
      QCOMPARE(QFile::permissions(QDir(sheets).filePath(name)),
               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  }

  // The tile's dialog shows the state; a file chosen in the file dialog is
  // written, shown on the tile and in the dialog; "Wyłącz" forgets it.
  void phoneCalendarTileChoosesAFileAndTurnsItOff() {
    auto tileSubtitle = [this] {
      return findItem(item("tile_phoneCalendar"), QStringLiteral("tileSubtitle"))
          ->property("text")
          .toString();
    };
    // Returns the dialog itself when it is visible and null otherwise, so it works both as a check
    // and as a lookup.
    auto shownDialog = [this](const char *name) -> QObject * {
      QObject *dialog = window()->findChild<QObject *>(QString::fromLatin1(name));
      return dialog && dialog->property("visible").toBool() ? dialog : nullptr;
    };
    QCOMPARE(tileSubtitle(), PhoneCalendar::offSubtitle());
    click("tile_phoneCalendar");
    QTRY_VERIFY(shownDialog("phoneCalendarDialog"));
    QCOMPARE(item("phoneCalendarPath")->property("text").toString(), PhoneCalendar::offSubtitle());
    QVERIFY(!item("phoneCalendarOff")->isVisible());

    click("phoneCalendarChoose");
    QObject *files = nullptr;
    QTRY_VERIFY((files = shownDialog("phoneCalendarFileDialog")));
    // The file dialog replaces the tile's dialog, so the two must not stay open together.
    QTRY_VERIFY(!shownDialog("phoneCalendarDialog"));
    const QString documents = m_home.path() + QStringLiteral("/Documents");
    QCOMPARE(files->property("currentFolder").toUrl(), QUrl::fromLocalFile(documents));
    QCOMPARE(files->property("selectedFile").toUrl(),
             QUrl::fromLocalFile(documents + QStringLiteral("/vantrel-kalendarz.ics")));
    // The coach saves under the offered name.
    const QString path = documents + QStringLiteral("/vantrel-kalendarz.ics");
    // Calls the dialog's accept() directly, leaving the offered file name selected.
    QVERIFY(QMetaObject::invokeMethod(files, "accept"));
    QTRY_VERIFY_WITH_TIMEOUT(
        MessageBar::instance()->text() == QStringLiteral("Kalendarz w telefonie: ") + path, 10000);
    QVERIFY(QFile::exists(path));
    // The tile must follow the new state without the screen being opened again.
    QCOMPARE(tileSubtitle(), path);

    click("tile_phoneCalendar");
    QTRY_VERIFY(shownDialog("phoneCalendarDialog"));
    QCOMPARE(item("phoneCalendarPath")->property("text").toString(), path);
    click("phoneCalendarOff");
    QTRY_COMPARE(tileSubtitle(), PhoneCalendar::offSubtitle());
    QVERIFY(!PhoneCalendar::instance()->enabled());
    QVERIFY(QFile::exists(path)); // left for the phone
  }

  void questionnaireTileOpensTheEditor() {
    click("tile_questionnaireEditor");
    QTRY_COMPARE(stackDepth(), 2);
    QTRY_VERIFY(shows("questionnaireEditorScreen"));
  }

  void everyTileInItsSection() {
    QStringList rows;
    QAbstractItemModel *sections = SettingsScreenContent::instance()->sectionsModel();
    QAbstractItemModelTester sectionsTester(sections,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    // roleNames() maps role numbers to names, so key() is used to go back from a name to its
    // number.
    const auto sectionRoles = sections->roleNames();
    for (int i = 0; i < sections->rowCount(); ++i) {
      const QModelIndex section = sections->index(i, 0);
      auto *tiles = section.data(sectionRoles.key("tiles")).value<QAbstractItemModel *>();
      QVERIFY(tiles);
      // Each section hands out its tiles as a model of their own, which is checked separately; the
      // testers report a broken model as a failure of this test.
      QAbstractItemModelTester tilesTester(tiles,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
      const auto roles = tiles->roleNames();
      for (int j = 0; j < tiles->rowCount(); ++j) {
        const QModelIndex tile = tiles->index(j, 0);
        // One line per tile: section, title, subtitle and control, as in "App | Language | English
        // | chevron". An empty subtitle leaves two spaces between its bars.
        rows << section.data(sectionRoles.key("title")).toString() + " | " +
                    tile.data(roles.key("title")).toString() + " | " +
                    tile.data(roles.key("subtitle")).toString() + " | " +
                    tile.data(roles.key("control")).toString();
      }
    }
    // Comparing the complete list fixes the order of sections and tiles as well as their texts, so
    // a tile added, moved or reworded needs a change here.
    QCOMPARE(rows,
             QStringList({
                 "Profile | Edit Profile | Update your name, photo, and bio | chevron",
                 "Profile | Business Info | Your business name and contact details | chevron",
                 "Klienci | Edytor Ankiety | Dostosuj ankietę dla klientów | chevron",
                 "Notifications | Push Notifications | Manage notification preferences | switch",
                 "Notifications | Email Notifications | Get updates via email | switch",
                 "Security | Change Password | Update your password | chevron",
                 "Security | Two-Factor Authentication | Add extra security to your account | "
                 "switch",
                 "App | Language | English | chevron",
                 "App | Dark Mode | Coming soon | switch",
                 "Data & Sync | Sync Status | Last synced: Never | chevron",
                 "Data & Sync | Backup Data | Create a backup of your data | chevron",
                 "About | About Vantrel Coach | Version 0.1.2 | chevron",
                 "About | Terms of Service |  | chevron",
                 "About | Privacy Policy |  | chevron",
                 "Dane | Kopia zapasowa | Zapisz kopię danych teraz | chevron",
                 "Dane | Przywróć z kopii | Wybierz kopię zapasową do przywrócenia | chevron",
                 "Dane | Eksport CSV | Klienci i rezerwacje do arkusza kalkulacyjnego | chevron",
                 "Dane | Kalendarz w telefonie | " + PhoneCalendar::offSubtitle() + " | chevron",
             }));
    // Sections are shown with dividers between tiles only.
    QVERIFY(shows("tile_privacy"));
  }
};

// Supplies main() and runs each private slot that is a test, with init() and cleanup() around
// every data row. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(SettingsScreenTest)
#include "tst_settings_screen.moc"
