// The whole start-up with the real root, gate and login screen offscreen,
// against the local backend and a real Secret Service.
#include "app/application.h"
#include "backend_helpers.h"
#include "core/settings/app_settings.h"
#include "features/auth/auth_gate_model.h"
#include "features/providers/coach_providers.h"
#include "services/supabase_service.h"
#include "support/test_support.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Launches the program several times in one process and checks which page comes up: the error
// page, the login screen or the main screen. A Run stands for one launch: start() resets the
// shared service and providers and loads a new engine, and the destructor takes them down again.
// The tests put Runs in nested scopes, so one launch has ended before the next begins and a stored
// session is what can carry over. The settings must be set before start(). The password is shared
// by the account's creation and the sign-in.
const QString kPassword = QStringLiteral("Secret-pass-1");

// One run of the program: a fresh service, providers and engine.
struct Run {
  // Null until start(), and root() dereferences it, so the lookups below are valid only after a
  // start.
  std::unique_ptr<QQmlApplicationEngine> engine;
  // The history of the gate's pages in order, with repeats when a change leaves the page as it
  // was. It shows pages that were passed through too quickly to see.
  QList<AuthGateModel::Page> pages;

  // True means that a window came up, not that the start succeeded: on the error page there is no
  // gate, pages stays empty and the result is still true.
  bool start() {
    SupabaseService::resetForTesting();
    CoachProviders::resetForTesting();
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    auto started = startApplication(*engine);
    if (!waitFor(started, std::chrono::seconds(30)) || engine->rootObjects().isEmpty())
      return false;
    if (auto *gate = model()) {
      // The current page is added by hand, since changes before the connection are not heard. The
      // gate is also the connection's context, so the connection ends with it.
      pages.append(gate->page());
      QObject::connect(gate, &AuthGateModel::changed, gate,
                       [this, gate] { pages.append(gate->page()); });
    }
    return true;
  }
  // The engine goes first, so the QML objects are gone before the providers and the service are
  // reset. The members outlive this body, so pages can still take a signal sent during the
  // teardown.
  ~Run() {
    engine.reset();
    CoachProviders::resetForTesting();
    SupabaseService::resetForTesting();
  }
  QObject *root() const { return engine->rootObjects().value(0); }
  AuthGateModel *model() const { return root()->findChild<AuthGateModel *>(); }
  QQuickItem *item(const char *name) const {
    return root()->findChild<QQuickItem *>(QLatin1String(name));
  }
  QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(root()); }
  // The main screen itself, not just any page: its own name and its top bar.
  bool showsMain() const {
    // mainPage holds the screen in its item property, which is null as long as nothing is loaded;
    // that counts as not shown.
    auto *main = item("mainPage");
    auto *page = main ? main->property("item").value<QQuickItem *>() : nullptr;
    if (!page || page->objectName() != QLatin1String("coachMainScreen"))
      return false;
    QQuickItem *title = findItem(page, QStringLiteral("coachTitle"));
    return title && title->property("text").toString() == QLatin1String("COACH");
  }
  bool showsLogin() const { return item("loginScreen") != nullptr; }
  // The login screen's e-mail field has the keys.
  bool emailHasTheKeys() const {
    // The field is not checked for null, so wait for showsLogin() before calling this.
    auto *input = item("emailField")->property("input").value<QQuickItem *>();
    return input && input->hasActiveFocus();
  }
  void signInOnScreen(const QString &email, const QString &password) {
    // The texts are set as properties, without key events; only the button is used as a user
    // would.
    item("emailField")->setProperty("text", email);
    item("passwordField")->setProperty("text", password);
    clickItem(item("signInButton"));
  }
};

void useBackend() {
  AppSettings settings;
  settings.backendUrl = backendEnv().url;
  settings.backendAnonKey = backendEnv().anonKey;
  settings.webDomain = QStringLiteral("vantrel.app");
  AppSettings::setCurrent(settings);
}

} // namespace

class AuthGateTest : public QObject {
  Q_OBJECT

public:
  // Called by QTEST_MAIN before the application object is created, so the home is set up ahead of
  // the first start.
  static void initMain() { home(); }
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private slots:
  void gateShowsTheStreamsErrorWhenTheServiceIsNotReady() {
    SupabaseService::resetForTesting();
    CoachProviders::resetForTesting();
    // The model is built alone, with no engine or window, so the error can come only from the
    // service not being initialized.
    AuthGateModel model;
    QCOMPARE(model.page(), AuthGateModel::Error);
    QCOMPARE(model.errorText(),
             QStringLiteral("Error: Bad state: SupabaseService not initialized. Call initialize() "
                            "first."));
    // Keeps the failed state from reaching the tests that follow.
    CoachProviders::resetForTesting();
  }

  void startUpWithoutABackendAddressShowsTheErrorPage() {
    // Default settings replace whatever an earlier test set.
    AppSettings::setCurrent(AppSettings{});
    Run run;
    QVERIFY(run.start());
    QVERIFY(run.item("startupErrorText"));
    QVERIFY(run.item("startupErrorText")
                ->property("text")
                .toString()
                .startsWith(QStringLiteral("Nie można uruchomić programu: ")));
    QVERIFY(!run.item("authGate"));
  }

  void startUpWhoseDatabaseCannotOpenShowsTheErrorPage() {
    VANTREL_REQUIRE_BACKEND(false);
    useBackend();
    // A file where the database folder should be.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(docs);
    QFile blocker(QDir(docs).filePath("vantrel_coach"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
      Run run;
      QVERIFY(run.start());
      QVERIFY(run.item("startupErrorText"));
      QVERIFY(!run.item("startupErrorText")->property("text").toString().isEmpty());
    }
    // Removed after the Run has ended; left in place, the file would also stop the database of the
    // sign-in test below.
    QVERIFY(blocker.remove());
  }

  void signInRestartSignOutRestart() {
    VANTREL_REQUIRE_BACKEND(true);
    useBackend();
    const QString email = uniqueEmail("gate");
    QVERIFY(!createUser(email, kPassword).isEmpty());

    {
      Run run;
      QVERIFY(run.start());
      QCOMPARE(run.window()->title(), QStringLiteral("Vantrel Coach"));
      QTRY_VERIFY(run.showsLogin());
      QTRY_VERIFY(run.emailHasTheKeys());
      // A rejected password stays on the login screen with the server's
      // rejection, in Polish.
      run.signInOnScreen(email, kPassword + "x");
      // Waits for the server's answer; the text is compared only once the line is visible.
      QTRY_VERIFY(run.item("errorText")->isVisible());
      QCOMPARE(run.item("errorText")->property("text").toString(),
               QStringLiteral("Nieprawidłowy e-mail lub hasło"));
      run.signInOnScreen(email, kPassword);
      // Longer than the usual five seconds of QTRY_VERIFY, since the sign-in and the start of the
      // main screen both have to finish.
      QTRY_VERIFY_WITH_TIMEOUT(run.showsMain(), 15000);
      QVERIFY(!run.showsLogin());
    }
    {
      // Restored session: the main page, with no login screen on the way.
      Run run;
      QVERIFY(run.start());
      QTRY_VERIFY(run.showsMain());
      // Gives a late switch to the login screen time to happen, so that the two checks below would
      // catch it.
      QTest::qWait(500);
      QVERIFY(!run.pages.contains(AuthGateModel::Login));
      QVERIFY(run.showsMain());

      // Must also drop the stored session: the third launch below starts at the login screen.
      QVERIFY(waitFor(SupabaseService::signOut()));
      QTRY_VERIFY(run.showsLogin());
      QTRY_VERIFY(run.emailHasTheKeys());
    }
    {
      Run run;
      QVERIFY(run.start());
      QTRY_VERIFY(run.showsLogin());
      // Looks at the history, so a main screen that showed briefly before the login screen fails
      // too.
      QVERIFY(!run.pages.contains(AuthGateModel::Main));
    }
  }
};

QTEST_MAIN(AuthGateTest)
#include "tst_auth_gate.moc"
