// SupabaseService against the local backend (scripts/backend start) with a
// real Secret Service: the coach profile, pairing codes and the persisted
// session across restarts.
#include "backend_helpers.h"
#include "core/preferences.h"
#include "core/settings/app_settings.h"
#include "services/supabase_service.h"
#include "services/supabase_session_store.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Shared by every user these tests create; the rejected sign-in appends one letter to it.
const QString kPassword = QStringLiteral("Secret-pass-1");

// Changes only the current settings, so callers follow it with initialize() or restart(). The key
// stays that of the real backend even when the address is a proxy's, because forwarded requests
// must still be accepted there.
void useBackend(const QString &url) {
  AppSettings settings;
  settings.backendUrl = url;
  settings.backendAnonKey = backendEnv().anonKey;
  settings.webDomain = QStringLiteral("vantrel.app");
  AppSettings::setCurrent(settings);
}

// Drops the service's in-memory state and starts it again in the same process. The keyring is left
// alone, so a session stored earlier can come back.
bool restart() {
  SupabaseService::resetForTesting();
  return waitFor(SupabaseService::initialize());
}

// Waits until the latest authentication state matches.
bool settlesTo(bool signedIn, AuthEvent event) {
  // Keeps the event loop running while it polls, so network replies can arrive. Session and event
  // must match in the same poll; after 15 seconds without a match the result is false.
  return QTest::qWaitFor(
      [&] {
        const AuthState &s = SupabaseService::client().currentState();
        return s.hasSession() == signedIn && s.event == event;
      },
      15000);
}

// Gives an empty string when nobody is signed in, so comparing it with a real id fails cleanly.
QString signedInUser() {
  const auto user = SupabaseService::currentUser();
  return user ? user->value("id").toString() : QString();
}

} // namespace

// All test functions share one process, one home folder and one keyring. They stay independent
// because init() begins each one signed out and each created user gets a unique address.
class SupabaseBackendTest : public QObject {
  Q_OBJECT

public:
  // Before the application object exists, so every folder Qt resolves is in it.
  static void initMain() { home(); }
  // Built on the first call, which initMain() makes, and kept until the process ends; later calls,
  // such as the file scan's, get the same folder.
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private slots:
  void initTestCase() { VANTREL_REQUIRE_BACKEND(true); }
  void init() {
    SupabaseService::resetForTesting();
    // An earlier test may have left the settings pointing at a proxy that was destroyed when it
    // returned, so the direct address is restored before initialize().
    useBackend(backendEnv().url);
    QVERIFY(waitFor(SupabaseService::initialize()));
    // A session left by the previous test function lives in the same keyring.
    if (SupabaseService::currentUser())
      QVERIFY(waitFor(SupabaseService::signOut()));
  }
  void cleanup() { SupabaseService::resetForTesting(); }

  void firstSignInCreatesTheRowAndLaterOnesDoNot() {
    const QString email = uniqueEmail("anna.k");
    const QString userId = createUser(email, kPassword);
    QVERIFY(!userId.isEmpty());
    // Creating the auth user alone adds no row, so the one found below must come from the sign-in.
    QVERIFY(coachRows(userId).isEmpty());

    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));
    const QJsonArray rows = coachRows(userId);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toObject().value("name").toString(), email.section('@', 0, 0));
    QCOMPARE(rows[0].toObject().value("email").toString(), email);

    QVERIFY(waitFor(SupabaseService::signOut()));
    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));
    const QJsonArray again = coachRows(userId);
    QCOMPARE(again.size(), 1);
    // The same id shows that the row was kept; the count alone would also pass if it had been
    // deleted and created anew.
    QCOMPARE(again[0].toObject().value("id"), rows[0].toObject().value("id"));

    auto profile = SupabaseService::getCoachProfile();
    QVERIFY(waitFor(profile));
    QCOMPARE(profile.result()->value("id"), rows[0].toObject().value("id"));
  }

  void wrongPasswordIsRejectedWithTheServersText() {
    const QString email = uniqueEmail("wrong");
    QVERIFY(!createUser(email, kPassword).isEmpty());
    auto f = SupabaseService::signIn(email, kPassword + "x");
    QVERIFY(waitFor(f));
    try {
      // waitFor() only tells that the future finished. Waiting on the future itself rethrows the
      // stored exception, which the handler below then checks.
      f.waitForFinished();
      QFAIL("expected a failure");
    } catch (const std::exception &e) {
      QCOMPARE(errorText(e), QStringLiteral("Invalid login credentials"));
    }
    QVERIFY(!SupabaseService::currentUser());
  }

  void signInSucceedsWhenCoachesCannotBeWritten() {
    // Auth passes through to the real backend; the REST path is broken.
    LoopbackServer proxy;
    proxy.setUpstream(QUrl(backendEnv().url));
    // Failing only /rest/ lets the sign-in itself succeed while the profile step after it fails.
    // The message in this body is the text expected at the end of the warning below.
    proxy.setHandler([](const SeenRequest &r) {
      if (r.path.startsWith("/rest/"))
        return CannedResponse::raw(503, "{\"message\":\"coaches unreachable\"}");
      return CannedResponse::forward();
    });
    useBackend(proxy.url().toString());
    QVERIFY(restart());
    const QString email = uniqueEmail("offline");
    const QString userId = createUser(email, kPassword);
    // Has to be registered before the sign-in that logs it. It is also a check: the test fails if
    // the warning never appears.
    QTest::ignoreMessage(QtWarningMsg,
                         "Warning: Failed to ensure coach profile: coaches unreachable");
    auto f = SupabaseService::signIn(email, kPassword);
    QVERIFY(waitFor(f));
    QCOMPARE(f.result().value("user").toObject().value("id").toString(), userId);
    QCOMPARE(signedInUser(), userId);
    // coachRows() goes straight to the backend, not through the proxy, so it can still read the
    // table while the service cannot.
    QVERIFY(coachRows(userId).isEmpty());
    QVERIFY(waitFor(SupabaseService::signOut()));
  }

  void pairingCodeWhileSignedOut() {
    LoopbackServer proxy;
    proxy.setUpstream(QUrl(backendEnv().url));
    proxy.setHandler([](const SeenRequest &) { return CannedResponse::forward(); });
    useBackend(proxy.url().toString());
    QVERIFY(restart());
    // Counted after the restart, so requests made during start-up don't matter. An unchanged count
    // at the end shows that the call was refused locally, without asking the server.
    const qsizetype before = proxy.requests.size();
    auto f = SupabaseService::generatePairingCode("client@example.test");
    QVERIFY(waitFor(f));
    try {
      f.waitForFinished();
      QFAIL("expected a failure");
    } catch (const std::exception &e) {
      QCOMPARE(errorText(e), QStringLiteral("Exception: User not logged in"));
    }
    QCOMPARE(proxy.requests.size(), before);
  }

  void pairingCodeCreatesAMissingProfileNamedByEmail() {
    // Signed in while coaches was unreachable: no row yet.
    LoopbackServer proxy;
    proxy.setUpstream(QUrl(backendEnv().url));
    bool restBroken = true;
    // Captures restBroken by reference, so clearing the flag later repairs the REST path for the
    // same running service, with no restart or second sign-in.
    proxy.setHandler([&](const SeenRequest &r) {
      if (restBroken && r.path.startsWith("/rest/"))
        return CannedResponse::raw(503, "{\"message\":\"down\"}");
      return CannedResponse::forward();
    });
    useBackend(proxy.url().toString());
    QVERIFY(restart());
    const QString email = uniqueEmail("pairing");
    const QString userId = createUser(email, kPassword);
    QTest::ignoreMessage(QtWarningMsg, "Warning: Failed to ensure coach profile: down");
    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));
    QVERIFY(coachRows(userId).isEmpty());

    restBroken = false;
    auto code = SupabaseService::generatePairingCode("client@example.test");
    QVERIFY(waitFor(code));
    // Exactly six capitals or digits: K7Q2ZD matches, while k7q2zd and K7Q2Z do not.
    QVERIFY2(QRegularExpression("^[A-Z0-9]{6}$").match(code.result()).hasMatch(),
             qPrintable(code.result()));
    const QJsonArray rows = coachRows(userId);
    QCOMPARE(rows.size(), 1);
    // A row created on this path is named by the whole address, unlike one created at sign-in,
    // which takes only the part before the @.
    QCOMPARE(rows[0].toObject().value("name").toString(), email);
    QVERIFY(waitFor(SupabaseService::signOut()));
  }

  // --- the persisted session -------------------------------------------------

  void sessionSurvivesARestartAndSignOutEndsIt() {
    const QString email = uniqueEmail("restart");
    const QString userId = createUser(email, kPassword);
    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));

    QVERIFY(restart());
    // Read straight after the restart: this event tells a session restored from the store from one
    // obtained by a new sign-in or a refresh.
    QCOMPARE(SupabaseService::client().currentState().event, AuthEvent::InitialSession);
    QCOMPARE(signedInUser(), userId);
    // The background check accepts it: no sign-out follows.
    QTest::qWait(500);
    QCOMPARE(signedInUser(), userId);

    QVERIFY(waitFor(SupabaseService::signOut()));
    // Restarting after the sign-out shows that the stored copy is gone too; otherwise the session
    // would be restored here.
    QVERIFY(restart());
    QVERIFY(!SupabaseService::currentUser());
  }

  void noFileUnderHomeHoldsATokenAfterSignIn() {
    const QString email = uniqueEmail("clear");
    createUser(email, kPassword);
    auto f = SupabaseService::signIn(email, kPassword);
    QVERIFY(waitFor(f));
    const QByteArray access = f.result().value("access_token").toString().toUtf8();
    const QByteArray refresh = f.result().value("refresh_token").toString().toUtf8();
    // An empty token would count as contained in every file, so the scan needs real values.
    QVERIFY(!access.isEmpty() && !refresh.isEmpty());
    // The preferences file is where an older installation kept the session:
    // make sure it exists, so the scan below provably looks at it.
    auto preferences = openPreferences();
    preferences->setValue(QStringLiteral("coach_color_preset"), QStringLiteral("blue"));
    // Writes the setting to disk now, so that the file exists for the scan.
    preferences->sync();
    // The canonical path is empty for a missing file and has links resolved, so it can be compared
    // with the scanned paths, which are made the same way.
    const QString preferencesFile = QFileInfo(preferences->fileName()).canonicalFilePath();
    QStringList scanned;
    // Hidden entries are included because settings often live in dot-folders such as .config,
    // which would otherwise be skipped.
    QDirIterator it(home().path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray content = file.readAll();
      QVERIFY2(!content.contains(access), qPrintable(file.fileName()));
      QVERIFY2(!content.contains(refresh), qPrintable(file.fileName()));
      scanned << QFileInfo(file).canonicalFilePath();
    }
    QVERIFY2(!preferencesFile.isEmpty() && scanned.contains(preferencesFile),
             qPrintable(preferences->fileName() + " not among " + scanned.join(", ")));
    QVERIFY(waitFor(SupabaseService::signOut()));
  }

  void legacyPlainSessionIsMovedIntoTheStore() {
    const QString email = uniqueEmail("legacy");
    const QString userId = createUser(email, kPassword);
    auto f = SupabaseService::signIn(email, kPassword);
    QVERIFY(waitFor(f));
    const QJsonObject session = f.result();
    // Make it look like an older installation: the store empty, the session
    // in clear in the preferences.
    SupabaseSessionStore store{QUrl(backendEnv().url)};
    QVERIFY(waitFor(store.clear()));
    const QString key = SupabaseSessionStore::legacyPreferenceKey(QUrl(backendEnv().url));
    // Pins the exact key, since a session kept by an older installation can only be found under
    // the name it was saved with.
    QCOMPARE(key, QStringLiteral("sb-127-auth-token"));
    openPreferences()->setValue(key, QString::fromUtf8(QJsonDocument(session).toJson()));

    QVERIFY(restart());
    QCOMPARE(signedInUser(), userId);
    QVERIFY(!openPreferences()->contains(key));
    auto stored = store.load();
    QVERIFY(waitFor(stored));
    QVERIFY(stored.result().has_value());
    // Compares the refresh token instead of the whole text, so the store may format the JSON
    // differently. An equal value also shows that the session was carried over, not renewed.
    QCOMPARE(QJsonDocument::fromJson(*stored.result()).object().value("refresh_token"),
             session.value("refresh_token"));
    QVERIFY(waitFor(SupabaseService::signOut()));
  }

  void expiredAccessTokenIsRefreshedAtStartUp() {
    const QString email = uniqueEmail("expired");
    const QString userId = createUser(email, kPassword);
    auto f = SupabaseService::signIn(email, kPassword);
    QVERIFY(waitFor(f));
    QJsonObject session = f.result();
    // Only the recorded time is moved, to 10 seconds ago; the tokens stay as issued. That is
    // enough to make the service treat the session as expired at start-up.
    session.insert("expires_at", QDateTime::currentSecsSinceEpoch() - 10);
    // The running service is dropped before the edited session is saved, so no live client still
    // holds the unedited one.
    SupabaseService::resetForTesting();
    SupabaseSessionStore store{QUrl(backendEnv().url)};
    QVERIFY(waitFor(store.save(QJsonDocument(session).toJson(QJsonDocument::Compact))));

    QVERIFY(waitFor(SupabaseService::initialize()));
    // initialize() may finish before the refresh does, so the outcome is awaited instead of read
    // at once.
    QVERIFY(settlesTo(true, AuthEvent::TokenRefreshed));
    const QJsonObject refreshed = *SupabaseService::client().currentState().session;
    QVERIFY(refreshed.value("refresh_token") != session.value("refresh_token"));
    // The saved expiry was already past, so more than 600 seconds left can only come from a new
    // token; one valid for an hour leaves about 3600.
    QVERIFY(refreshed.value("expires_at").toInteger() > QDateTime::currentSecsSinceEpoch() + 600);
    QCOMPARE(signedInUser(), userId);
    // The new token works at REST.
    auto profile = SupabaseService::getCoachProfile();
    QVERIFY(waitFor(profile));
    QVERIFY(profile.result().has_value());
    QVERIFY(waitFor(SupabaseService::signOut()));
  }

  void revokedRefreshTokenEndsSignedOut() {
    const QString email = uniqueEmail("revoked");
    createUser(email, kPassword);
    auto f = SupabaseService::signIn(email, kPassword);
    QVERIFY(waitFor(f));
    QJsonObject session = f.result();
    // Signed out elsewhere: the refresh token stops working.
    QCOMPARE(rawRequest("POST", "/auth/v1/logout", session.value("access_token").toString()).status,
             204);
    session.insert("expires_at", QDateTime::currentSecsSinceEpoch() - 10);
    SupabaseService::resetForTesting();
    SupabaseSessionStore store{QUrl(backendEnv().url)};
    QVERIFY(waitFor(store.save(QJsonDocument(session).toJson(QJsonDocument::Compact))));

    // Matches only the fixed start of the warning, leaving the reason after it open.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Session refresh refused: "));
    QVERIFY(waitFor(SupabaseService::initialize()));
    QVERIFY(settlesTo(false, AuthEvent::SignedOut));
    // A second start shows that the refused session was also removed from the store, not just from
    // memory.
    QVERIFY(restart());
    QVERIFY(!SupabaseService::currentUser());
  }
};

// Calls initMain() before creating the application, then runs the private slots in order with
// init() and cleanup() around each test.
QTEST_MAIN(SupabaseBackendTest)
#include "tst_supabase_backend.moc"
