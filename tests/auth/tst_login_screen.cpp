// The real LoginScreen offscreen, signing in against a recording HTTP server.
#include "backend_helpers.h"
#include "core/settings/app_settings.h"
#include "core/ui/message_bar.h"
#include "services/supabase_service.h"
#include "support/accessible_tree.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Drives the real login screen against a local server and checks both what is sent and what is
// shown. init() starts the server and initializes the service with its address; a test then
// chooses the server's answer, builds a Screen and acts by property, mouse, keyboard or
// accessibility tree. An answer can be held back, which keeps the screen busy until the test
// releases it. Requests and answers travel through the event loop, so their effects are awaited
// with the QTRY macros. The body below goes with status 400 and makes the screen report a wrong
// e-mail or password.
const QByteArray kRejected =
    "{\"code\":\"invalid_credentials\",\"message\":\"Invalid login credentials\"}";

// Members are destroyed in reverse order, so the window goes before the engine that runs its QML.
// Keep engine declared first.
struct Screen {
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  // The default height has room for the whole card; the scrolling test passes 400 to make the
  // window too low.
  explicit Screen(int height = 700) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // MessageBarHost stands beside the screen in the same window, so item() finds the message bar
    // as well.
    component.setData("import QtQuick\nimport Vantrel\nimport Vantrel.Auth\n"
                      "Window { width: 900; height: " +
                          QByteArray::number(height) +
                          "; visible: true\n"
                          "  LoginScreen { anchors.fill: parent }\n"
                          "  MessageBarHost {} }",
                      QUrl("qrc:/tst_login_screen.qml"));
    // create() leaves ownership to the caller, hence the unique_ptr. On failure it gives null, the
    // QML errors are printed and item() returns null from then on.
    window.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!window)
      qWarning() << component.errors();
    else
      QTest::qWaitForWindowExposed(window.get());
  }
  QQuickItem *item(const char *name) const {
    return window ? window->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
  }
  // The text input inside a field. It has the focus, the echo mode and the accessible text, so
  // those checks go to it and not to the field. The field must exist.
  QQuickItem *input(const char *field) const {
    return qvariant_cast<QQuickItem *>(item(field)->property("input"));
  }
  // Sets the whole text at once, with no focus or key events needed; typeKeys() is for tests where
  // the keyboard path matters.
  void type(const char *field, const QString &text) { item(field)->setProperty("text", text); }
  // Key by key into whatever has the keys; windows take keys one at a time.
  void typeKeys(const QByteArray &text) {
    for (const char c : text)
      QTest::keyClick(window.get(), c);
  }
  void click(const char *name) { clickItem(item(name)); }
  // False for an item that does not exist as well as for a hidden one. isVisible() is also false
  // when a parent is hidden.
  bool shows(const char *name) const { return item(name) && item(name)->isVisible(); }
  QString errorLine() const { return item("errorText")->property("text").toString(); }
};

} // namespace

class LoginScreenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<LoopbackServer> m_gateway;

private slots:
  // Runs before each test and data row. The order counts: the server must exist before its address
  // is read, and the settings must be current before initialize(). The message bar is shared by
  // the process, so a message from the test before could otherwise still be showing.
  void init() {
    MessageBar::instance()->clear();
    SupabaseService::resetForTesting();
    m_gateway = std::make_unique<LoopbackServer>();
    AppSettings settings;
    settings.backendUrl = m_gateway->url().toString();
    settings.backendAnonKey = QStringLiteral("anon");
    settings.webDomain = QStringLiteral("vantrel.app");
    AppSettings::setCurrent(settings);
    QVERIFY(waitFor(SupabaseService::initialize()));
  }
  // The service goes before the server it talks to. A test may have destroyed the server already;
  // resetting an empty pointer does nothing.
  void cleanup() {
    SupabaseService::resetForTesting();
    m_gateway.reset();
  }

  void layoutTexts() {
    Screen s;
    QVERIFY(s.window);
    // Written as 400.0 because QCOMPARE wants both sides of one type and width() is a qreal.
    QCOMPARE(s.item("loginCard")->width(), 400.0);
    QCOMPARE(s.item("signInButton")->height(), 48.0);
    QCOMPARE(s.item("emailField")->property("label").toString(), QStringLiteral("Email"));
    QCOMPARE(s.item("passwordField")->property("label").toString(), QStringLiteral("Hasło"));
    QCOMPARE(s.input("passwordField")->property("echoMode").toInt(), 2); // TextInput.Password
    QCOMPARE(s.input("passwordField")->property("passwordCharacter").toString(),
             QStringLiteral("•"));
    QCOMPARE(s.item("signUpLink")->property("text").toString(),
             QStringLiteral("Nie masz konta? Zarejestruj się na vantrel.app"));
    QVERIFY(!s.shows("errorText"));
    QVERIFY(!s.shows("signInSpinner"));
  }

  // There is no column for the sent password: it must arrive exactly as typed, so the password
  // column serves as input and expectation.
  void emailIsSentTrimmedPasswordAsTyped_data() {
    QTest::addColumn<QString>("typedEmail");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sentEmail");
    QTest::newRow("spaces around the e-mail") << "  anna@example.test \t"
                                              << "pw"
                                              << "anna@example.test";
    QTest::newRow("password with a trailing space") << "anna@example.test"
                                                    << "pw "
                                                    << "anna@example.test";
    // The screen does not hold back an empty form; the request still goes out and the server
    // decides.
    QTest::newRow("empty input is sent unchanged") << ""
                                                   << ""
                                                   << "";
  }
  void emailIsSentTrimmedPasswordAsTyped() {
    QFETCH(QString, typedEmail);
    QFETCH(QString, password);
    QFETCH(QString, sentEmail);
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::raw(400, kRejected); });
    Screen s;
    s.type("emailField", typedEmail);
    s.type("passwordField", password);
    s.click("signInButton");
    // The request arrives later than the click, and requests[0] may be read only once it is there.
    QTRY_COMPARE(m_gateway->requests.size(), 1);
    QCOMPARE(m_gateway->requests[0].json().value("email").toString(), sentEmail);
    QCOMPARE(m_gateway->requests[0].json().value("password").toString(), password);
    // Waits until the rejection has been handled; checked earlier, the fields would prove nothing
    // about what a failure does to them.
    QTRY_VERIFY(s.shows("errorText"));
    // The fields keep what was typed.
    QCOMPARE(s.item("emailField")->property("text").toString(), typedEmail);
    QCOMPARE(s.item("passwordField")->property("text").toString(), password);
  }

  void busyShowsTheSpinnerAndDisablesTheButton() {
    // Held, the request gets no answer, so the busy state lasts as long as the checks need it.
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::hold(); });
    Screen s;
    s.type("emailField", "anna@example.test");
    s.type("passwordField", "wrong");
    s.click("signInButton");
    // One held request means that the sign-in has reached the server and is still open.
    QTRY_COMPARE(m_gateway->heldCount(), 1);
    QVERIFY(s.shows("signInSpinner"));
    QVERIFY(!s.item("signInButton")->isEnabled());
    QCOMPARE(s.item("signInSpinner")->width(), 20.0);
    // The spinner's content is loaded separately from the item that reserves its place, so it is
    // awaited on its own.
    QTRY_VERIFY(s.item("signInSpinner")->property("item").value<QObject *>());
    // A second press while busy sends nothing more.
    s.click("signInButton");
    // No change is expected, so there is nothing to wait for; the pause gives a wrong second
    // request time to arrive before the count.
    QTest::qWait(50);
    QCOMPARE(m_gateway->requests.size(), 1);

    m_gateway->releaseHeld(CannedResponse::raw(400, kRejected));
    QTRY_VERIFY(s.shows("errorText"));
    QCOMPARE(s.errorLine(), QStringLiteral("Nieprawidłowy e-mail lub hasło"));
    QVERIFY(!s.shows("signInSpinner"));
    QVERIFY(s.item("signInButton")->isEnabled());
  }

  void errorLineClearsOnTheNextAttempt() {
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::raw(400, kRejected); });
    Screen s;
    // The fields are left empty, which is enough for a request and a rejection.
    s.click("signInButton");
    QTRY_VERIFY(s.shows("errorText"));
    // The second answer is held; an immediate rejection would bring the line back before its
    // absence could be checked.
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::hold(); });
    s.click("signInButton");
    QTRY_COMPARE(m_gateway->heldCount(), 1);
    QVERIFY(!s.shows("errorText"));
    QVERIFY(s.shows("signInSpinner"));
    // Ends the open attempt, and shows that the line returns with the new failure.
    m_gateway->releaseHeld(CannedResponse::raw(400, kRejected));
    QTRY_VERIFY(s.shows("errorText"));
  }

  // The common failures read in Polish on the screen: a port nothing listens
  // on, a connection dropped without an answer, the sign-in rate limit.
  void commonFailuresReadInPolish_data() {
    QTest::addColumn<int>("failure"); // 0 refused, 1 dropped, 2 rate limit
    QTest::addColumn<QString>("line");
    QTest::newRow("refused") << 0 << "Serwer odrzucił połączenie";
    QTest::newRow("dropped") << 1 << "Serwer zerwał połączenie";
    QTest::newRow("rate limit") << 2 << "Zbyt wiele prób. Spróbuj ponownie za chwilę";
  }
  void commonFailuresReadInPolish() {
    QFETCH(int, failure);
    QFETCH(QString, line);
    // init() has already given the service this address, so destroying the server here makes the
    // connection fail and not the set-up.
    if (failure == 0)
      m_gateway.reset(); // the client keeps its address; nothing listens there now
    else if (failure == 1)
      m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::drop(); });
    else
      m_gateway->setHandler([](const SeenRequest &) {
        // Status and code differ from kRejected, and the screen must show a line of its own for
        // them instead of the wrong password text.
        return CannedResponse::raw(
            429,
            "{\"code\":\"over_request_rate_limit\",\"message\":\"Request rate limit reached\"}");
      });
    Screen s;
    s.type("emailField", "anna@example.test");
    s.type("passwordField", "secret");
    s.click("signInButton");
    QTRY_VERIFY(s.shows("errorText"));
    QCOMPARE(s.errorLine(), line);
    // After a failure the user can try again.
    QVERIFY(s.item("signInButton")->isEnabled());
  }

  // --- What a screen reader meets ---------------------------------------------

  // The screen in reading order on the tree: the title, the fields by their
  // labels, the button and the link, each control named; the keys start in
  // the e-mail field.
  void theTreeReadsTheScreenInOrderWithTheKeysInTheEmailField() {
    Screen s;
    // The focus arrives after the window is shown, so it is awaited before the tree is read.
    QTRY_VERIFY(s.input("emailField")->hasActiveFocus());
    QStringList named;
    const QList<QAccessibleInterface *> nodes = accessibleNodes(s.window.get());
    for (QAccessibleInterface *node : nodes) {
      // The window's own name and nodes without a name are left out of the list. A control that
      // lacks a name is caught separately by unnamedControls() below.
      if (node->role() != QAccessible::Window && !node->text(QAccessible::Name).isEmpty())
        named << node->text(QAccessible::Name);
    }
    // The whole list is compared, so a changed order or an extra name fails as well as a missing
    // one.
    QCOMPARE(named, (QStringList{"VANTREL COACH", "Zaloguj się do panelu trenera", "Email", "Hasło",
                                 "Zaloguj się", "Nie masz konta? Zarejestruj się na vantrel.app"}));
    QCOMPARE(unnamedControls(s.window.get()), QStringList());
    QAccessibleInterface *email = accessibleOf(s.input("emailField"));
    QCOMPARE(email->role(), QAccessible::EditableText);
    QVERIFY(email->state().focused);
    // The two fields have the same role; this state is what tells a screen reader that one of them
    // holds a password.
    QVERIFY(!email->state().passwordEdit);
    QAccessibleInterface *password = accessibleOf(s.input("passwordField"));
    QCOMPARE(password->role(), QAccessible::EditableText);
    QVERIFY(password->state().passwordEdit);
  }

  // Signed in through the tree alone: both fields set through their
  // editable text, the button pressed through its action. The password
  // reads as its mask; the rejection reads on the error line, an alert.
  void theTreeAloneSignsInAndReadsTheFailure() {
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::raw(400, kRejected); });
    Screen s;
    QAccessibleInterface *email = accessibleOf(s.input("emailField"));
    QAccessibleInterface *password = accessibleOf(s.input("passwordField"));
    QVERIFY(email->editableTextInterface() && password->editableTextInterface());
    // Replaces the empty range at position 0, which in an empty field inserts the text.
    email->editableTextInterface()->replaceText(0, 0, QStringLiteral("anna@example.test"));
    password->editableTextInterface()->replaceText(0, 0, QStringLiteral("sekret"));
    // The end -1 reads up to the end of the text. "sekret" has six letters, so six bullets are
    // expected and no letter of the password.
    QCOMPARE(password->textInterface()->text(0, -1), QStringLiteral("••••••"));
    // Taken before the attempt and used again after it: the line is in the tree from the start,
    // marked invisible, and the same node later carries the message.
    QAccessibleInterface *error = accessibleOf(s.item("errorText"));
    QCOMPARE(error->role(), QAccessible::AlertMessage);
    QVERIFY(error->state().invisible);
    // signInKeys is the part of the button that takes focus, keys and the accessible press; the
    // mouse clicks go to signInButton.
    pressAccessible(accessibleOf(s.item("signInKeys")));
    QTRY_COMPARE(m_gateway->requests.size(), 1);
    QCOMPARE(m_gateway->requests[0].json().value("email").toString(),
             QStringLiteral("anna@example.test"));
    QCOMPARE(m_gateway->requests[0].json().value("password").toString(), QStringLiteral("sekret"));
    QTRY_VERIFY(!error->state().invisible);
    QCOMPARE(error->text(QAccessible::Name), QStringLiteral("Nieprawidłowy e-mail lub hasło"));
  }

  // While a sign-in runs the button reads as disabled, and a press through
  // the tree sends nothing more.
  void aBusyButtonReadsAsDisabled() {
    // The held answer keeps the sign-in running while the button's state is read and the second
    // press is tried.
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::hold(); });
    Screen s;
    QAccessibleInterface *button = accessibleOf(s.item("signInKeys"));
    QVERIFY(!button->state().disabled);
    pressAccessible(button);
    QTRY_COMPARE(m_gateway->heldCount(), 1);
    QVERIFY(button->state().disabled);
    pressAccessible(button);
    QTest::qWait(50);
    QCOMPARE(m_gateway->requests.size(), 1);
    m_gateway->releaseHeld(CannedResponse::raw(400, kRejected));
    // The node must follow the button back to enabled once the attempt has failed.
    QTRY_VERIFY(!button->state().disabled);
  }

  void enterInThePasswordFieldSignsIn() {
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::raw(400, kRejected); });
    Screen s;
    s.type("emailField", "anna@example.test");
    // Focus goes to the inner input, since that is where key events have to arrive.
    s.input("passwordField")->forceActiveFocus();
    s.typeKeys("secret");
    // Return is pressed with the focus still in the password field, so the field itself must start
    // the sign-in.
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    QTRY_COMPARE(m_gateway->requests.size(), 1);
    QCOMPARE(m_gateway->requests[0].json().value("password").toString(), QStringLiteral("secret"));
  }

  // Return and Enter are two key codes in Qt, the main key and the keypad's, so both are tried.
  void tabReachesTheSignInButtonWhichKeysPress_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void tabReachesTheSignInButtonWhichKeysPress() {
    QFETCH(int, key);
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::raw(400, kRejected); });
    Screen s;
    s.type("emailField", "anna@example.test");
    s.type("passwordField", "secret");
    // Starts from a known place, so that two Tabs lead to the button: e-mail, password, button.
    s.input("emailField")->forceActiveFocus();
    QTest::keyClick(s.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(s.input("passwordField")->hasActiveFocus());
    // The window's one ring is on no control yet: the field shows its own focus.
    QQuickItem *ring = findItem(s.item("signInKeys"), QStringLiteral("focusRing"));
    // The ring may not have been created yet, so a missing one counts as not shown.
    QVERIFY(!ring || !ring->isVisible());
    QTest::keyClick(s.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(s.item("signInKeys")->hasActiveFocus());
    // Looked up again, since the ring may have come into being only when the button took the
    // focus.
    ring = findItem(s.item("signInKeys"), QStringLiteral("focusRing"));
    QVERIFY(ring && ring->isVisible()); // focus is visible
    QTest::keyClick(s.window.get(), Qt::Key(key));
    QTRY_COMPARE(m_gateway->requests.size(), 1);
    QCOMPARE(m_gateway->requests[0].json().value("password").toString(), QStringLiteral("secret"));
  }

  // The keys start in the e-mail field; Tab goes on to the password, the
  // button and the link, round to the e-mail again, and Shift+Tab back.
  void tabGoesRoundTheFieldsAndButtons() {
    Screen s;
    QQuickItem *email = s.input("emailField");
    QTRY_VERIFY(email->hasActiveFocus());
    QCOMPARE(QQmlProperty::read(s.item("emailField"), "border.width").toReal(), 2.0); // shown
    // The four stops in Tab order. The loops below use the list as a ring that starts and ends at
    // the e-mail field.
    const QList<QQuickItem *> round = {email, s.input("passwordField"), s.item("signInKeys"),
                                       s.item("signUpKeys")};
    // Starts at 1 because the focus is already on stop 0. The fourth Tab gives 4 % 4 = 0, the
    // e-mail field again.
    for (qsizetype i = 1; i <= round.size(); ++i) {
      QTest::keyClick(s.window.get(), Qt::Key_Tab);
      QVERIFY2(round[i % round.size()]->hasActiveFocus(), qPrintable(QString::number(i)));
    }
    // The focus is back on stop 0, so the first Shift+Tab must reach stop 3, the link, and the
    // fourth the e-mail field.
    for (qsizetype i = round.size() - 1; i >= 0; --i) {
      QTest::keyClick(s.window.get(), Qt::Key_Tab, Qt::ShiftModifier);
      QVERIFY2(round[i]->hasActiveFocus(), qPrintable(QString::number(i)));
    }
  }

  // Typed from the keyboard alone: the e-mail, Tab, the password, Return.
  void theKeyboardAloneSignsIn() {
    m_gateway->setHandler([](const SeenRequest &) { return CannedResponse::raw(400, kRejected); });
    Screen s;
    // The keys go to whatever has the focus, so typing must wait until the e-mail field has it.
    QTRY_VERIFY(s.input("emailField")->hasActiveFocus());
    s.typeKeys("anna@example.test");
    QTest::keyClick(s.window.get(), Qt::Key_Tab);
    s.typeKeys("secret");
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    QTRY_COMPARE(m_gateway->requests.size(), 1);
    QCOMPARE(m_gateway->requests[0].json().value("email").toString(),
             QStringLiteral("anna@example.test"));
    QCOMPARE(m_gateway->requests[0].json().value("password").toString(), QStringLiteral("secret"));
  }

  // A window too low for the card: the wheel scrolls it, and a mark shows
  // where it is.
  void aLowWindowScrollsTheCardAndShowsWhere() {
    Screen s(400);
    QQuickItem *mark = s.item("loginScrollMark");
    QVERIFY(mark && mark->isVisible());
    QCOMPARE(mark->y(), 0.0);
    // The card's parent is the content item of the scrolling area, and the parent of that is the
    // area itself. Another item wrapped around the card would break this lookup.
    QQuickItem *flick = s.item("loginCard")->parentItem()->parentItem();
    // A negative turn scrolls down, so contentY grows from 0 and the mark leaves the top.
    wheelItem(s.item("loginCard"), -2);
    QTRY_VERIFY(flick->property("contentY").toReal() > 0);
    QTRY_VERIFY(mark->y() > 0);
  }

  // The counterpart at the default height of 700: the mark depends on whether the card fits.
  void aWindowTallEnoughShowsNoMark() {
    Screen s;
    QVERIFY(!s.shows("loginScrollMark"));
  }

  void theAccountLinkAnswersTheKeyboardToo() {
    Screen s;
    // The focus is set directly; that Tab reaches this item is checked by
    // tabGoesRoundTheFieldsAndButtons().
    s.item("signUpKeys")->forceActiveFocus();
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    QTRY_VERIFY(s.shows("messageBar"));
    QCOMPARE(s.item("messageBar")->property("text").toString(),
             QStringLiteral("Konta trenerskie tworzone są przez vantrel.app"));
  }

  void successStaysBusyAndNeverNavigates() {
    m_gateway->setHandler([](const SeenRequest &r) {
      // The token request gets a session; other requests, made once signed in, get a list with one
      // row.
      if (r.path == "/auth/v1/token")
        return CannedResponse::json(200, sessionJson("u-1", "anna@example.test"));
      return CannedResponse::json(200, QJsonArray{QJsonObject{{"id", "coach-1"}}});
    });
    Screen s;
    s.type("emailField", "anna@example.test");
    s.type("passwordField", "right");
    s.click("signInButton");
    // The user is set once the session has arrived, which marks the sign-in as successful.
    QTRY_VERIFY(SupabaseService::currentUser().has_value());
    // Leaves time for the screen to change wrongly after the success. It must stay as it is,
    // spinner included; this window has no gate that would replace it.
    QTest::qWait(50);
    QVERIFY(s.shows("signInSpinner"));
    QVERIFY(!s.shows("errorText"));
    QVERIFY(s.item("loginCard"));
  }

  void accountLinkShowsItsMessageForFourSeconds() {
    Screen s;
    QVERIFY(!s.shows("messageBar"));
    s.click("signUpLink");
    QTRY_VERIFY(s.shows("messageBar"));
    QCOMPARE(s.item("messageBar")->property("text").toString(),
             QStringLiteral("Konta trenerskie tworzone są przez vantrel.app"));
    // The bar must still be there after 3.5 s and be gone within the next 1.5 s, so its end may
    // fall between 3.5 and 5 s. The margin absorbs timer delays.
    QTest::qWait(3500);
    QVERIFY(s.shows("messageBar"));
    QTRY_VERIFY_WITH_TIMEOUT(!s.shows("messageBar"), 1500);
    // The link shows its message locally: the server has seen no request.
    QVERIFY(m_gateway->requests.isEmpty());
    QVERIFY(!s.shows("errorText"));
  }
};

QTEST_MAIN(LoginScreenTest)
#include "tst_login_screen.moc"
