// SupabaseService against a recording HTTP server: the not-initialised
// errors, the coach profile around sign-in, and pairing codes.
#include "backend_helpers.h"
#include "core/settings/app_settings.h"
#include "services/supabase_service.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QTest>

// Lets a canned response be a column of a test table, as the pairing code failures need. The macro
// belongs at global scope, ahead of the first use of the type in such a table.
Q_DECLARE_METATYPE(vantrel::test::CannedResponse)

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Gives up with its own marker when the wait runs out, so waitForFinished() is only reached on a
// finished future, where it rethrows the stored exception instead of blocking.
template <typename T> QString failureText(QFuture<T> f) {
  if (!waitFor(f))
    return QStringLiteral("<timeout>");
  try {
    f.waitForFinished();
  } catch (const std::exception &e) {
    return errorText(e);
  }
  return QStringLiteral("<no failure>");
}

// Shared by the calls that fail with exactly this text; pairing codes and profile creation word
// theirs differently.
const QString kNotInitialized =
    QStringLiteral("Bad state: SupabaseService not initialized. Call initialize() first.");

// The auth_id matches the user id in the sessions that Backend hands out, so the row belongs to
// the signed-in coach.
QJsonObject coachRow(const QString &name, const QString &email) {
  return {{"id", "coach-1"}, {"auth_id", "u-1"}, {"email", email}, {"name", name}};
}

// A backend with one user whose metadata is given; `coaches` starts with the
// given rows and echoes inserts back.
struct Backend {
  LoopbackServer gateway;
  // The handler reads this and the members below at each request, so a test can change them
  // between two calls and the next answer follows.
  QJsonObject metadata;
  QString email = QStringLiteral("anna.k@example.test");
  // A lookup returns the whole list without applying its filter. Two rows here therefore look to
  // the service like two profiles for one coach.
  QJsonArray coaches;
  std::optional<CannedResponse> insertReply; // replaces the echo when set
  CannedResponse rpcReply = CannedResponse::json(200, QJsonValue(QStringLiteral("K7P2QX")));

  // Installs the handler, then points the global settings at this gateway. Build a Backend before
  // start(), so that the service finds the address, and do not copy it, since the handler keeps a
  // pointer to this object.
  Backend() {
    gateway.setHandler([this](const SeenRequest &r) -> CannedResponse {
      if (r.path == "/auth/v1/token") {
        // "right" is the only password accepted; anything else gets the server's refusal.
        if (r.json().value("password").toString() != "right")
          return CannedResponse::raw(
              400, "{\"code\":\"invalid_credentials\",\"message\":\"Invalid login credentials\"}");
        return CannedResponse::json(200, sessionJson("u-1", email, metadata));
      }
      if (r.path == "/auth/v1/logout")
        return CannedResponse::raw(204, {});
      if (r.path == "/rest/v1/coaches" && r.method == "GET")
        return CannedResponse::json(200, coaches);
      if (r.path == "/rest/v1/coaches" && r.method == "POST") {
        // A set reply answers the insert without storing the row, so the coach is still missing at
        // the next lookup.
        if (insertReply)
          return *insertReply;
        QJsonObject row = r.json();
        row.insert("id", "coach-1");
        coaches.append(row);
        return CannedResponse::json(201, row);
      }
      if (r.path == "/rest/v1/rpc/generate_pairing_code")
        return rpcReply;
      // A call to any other path fails visibly instead of passing as an empty success.
      return CannedResponse::json(404, QJsonObject{{"message", "unexpected"}});
    });
    AppSettings settings;
    settings.backendUrl = gateway.url().toString();
    settings.backendAnonKey = QStringLiteral("anon");
    settings.webDomain = QStringLiteral("vantrel.app");
    AppSettings::setCurrent(settings);
  }

  bool start() { return waitFor(SupabaseService::initialize()); }
  // A future that ends in an exception counts as cancelled and holds no result, so a failed
  // sign-in gives false here instead of throwing.
  bool signIn(const QString &mail) {
    auto f = SupabaseService::signIn(mail, QStringLiteral("right"));
    return waitFor(f) && !f.isCanceled() && f.resultCount() == 1;
  }
  // Lookup and insert share one path, so the method tells them apart.
  QList<SeenRequest> inserts() const {
    QList<SeenRequest> out;
    for (const SeenRequest &r : gateway.requestsTo("/rest/v1/coaches"))
      if (r.method == "POST")
        out.append(r);
    return out;
  }
};

} // namespace

// The service is reached through static functions, so its state would carry over from one test to
// the next. Resetting it before and after each test function, and so for every data row, gives
// each a fresh start. Tests set up a Backend, start the service against it and then check its
// answers together with the requests the gateway recorded.
class SupabaseServiceTest : public QObject {
  Q_OBJECT

private slots:
  void init() { SupabaseService::resetForTesting(); }
  void cleanup() { SupabaseService::resetForTesting(); }

  void beforeInitializeEveryOperationFailsItsOwnWay() {
    Backend backend;
    QCOMPARE(failureText(SupabaseService::signIn("a@b.pl", "right")), kNotInitialized);
    QCOMPARE(failureText(SupabaseService::signOut()), kNotInitialized);
    QCOMPARE(failureText(SupabaseService::ensureCoachProfile("a@b.pl", "A")),
             QStringLiteral("Bad state: User not logged in"));
    QCOMPARE(failureText(SupabaseService::generatePairingCode("c@b.pl")),
             QStringLiteral("Exception: Supabase not initialized"));
    // Reading the profile does not fail here: it gives an empty result, as currentUser() does,
    // while the calls above fail their futures.
    auto profile = SupabaseService::getCoachProfile();
    QVERIFY(waitFor(profile));
    QVERIFY(!profile.result().has_value());
    QVERIFY(!SupabaseService::currentUser().has_value());
    // client() and authStateChanges() return no future, so their errors are thrown by the call
    // itself.
    try {
      SupabaseService::client();
      QFAIL("client() must throw");
    } catch (const std::exception &e) {
      QCOMPARE(errorText(e), kNotInitialized);
    }
    try {
      SupabaseService::authStateChanges();
      QFAIL("authStateChanges() must throw");
    } catch (const std::exception &e) {
      QCOMPARE(errorText(e), kNotInitialized);
    }
    // The settings already point at a working gateway, so the empty record shows that the calls
    // were refused before any request was made.
    QVERIFY(backend.gateway.requests.isEmpty());
  }

  void initializeWithoutABackendAddressFails() {
    AppSettings::setCurrent(AppSettings{});
    QVERIFY(failureText(SupabaseService::initialize()).startsWith("Bad state: "));
    QVERIFY(!SupabaseService::isInitialized());
  }

  void initializeTwiceKeepsTheFirstClient() {
    Backend backend;
    QVERIFY(backend.start());
    // Comparing addresses proves that the second initialize() kept the object, so references taken
    // earlier stay valid.
    SupabaseClient *first = &SupabaseService::client();
    QVERIFY(backend.start());
    QCOMPARE(&SupabaseService::client(), first);
  }

  void firstSignInCreatesTheProfile_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QJsonObject>("metadata");
    QTest::addColumn<QString>("name");
    QTest::newRow("no metadata name: the local part")
        << "anna.k@example.test" << QJsonObject{} << "anna.k";
    QTest::newRow("metadata name")
        << "anna.k@example.test" << QJsonObject{{"name", "Anna K"}} << "Anna K";
    // The key is present but holds null. It must fall back to the e-mail like a missing key, not
    // fail as a name that is not text.
    QTest::newRow("null metadata name counts as none")
        << "anna.k@example.test" << QJsonObject{{"name", QJsonValue::Null}} << "anna.k";
    QTest::newRow("no @: the whole e-mail") << "anna" << QJsonObject{} << "anna";
    QTest::newRow("first @ splits") << "a@b@example.test" << QJsonObject{} << "a";
  }
  void firstSignInCreatesTheProfile() {
    QFETCH(QString, email);
    QFETCH(QJsonObject, metadata);
    QFETCH(QString, name);
    Backend backend;
    backend.metadata = metadata;
    backend.email = email;
    QVERIFY(backend.start());
    QVERIFY(backend.signIn(email));
    QCOMPARE(backend.inserts().size(), 1);
    const SeenRequest insert = backend.inserts().first();
    // Compares the whole object, so an extra field in the insert would fail the test as well.
    QCOMPARE(insert.json(), (QJsonObject{{"auth_id", "u-1"}, {"email", email}, {"name", name}}));
    QCOMPARE(insert.header("prefer"), QByteArray("return=representation"));
    QCOMPARE(insert.header("authorization"), QByteArray("Bearer access-1"));
    // The first request to the table is the lookup by user id, which found no row and so led to
    // the insert.
    const SeenRequest lookup = backend.gateway.requestsTo("/rest/v1/coaches").first();
    QCOMPARE(lookup.method, QByteArray("GET"));
    QCOMPARE(lookup.param("auth_id"), QStringLiteral("eq.u-1"));
  }

  void laterSignInKeepsTheExistingRow() {
    Backend backend;
    // The metadata name differs from the stored one, so overwriting the row at sign-in would be
    // noticed.
    backend.metadata = {{"name", "New Name"}};
    backend.coaches = {coachRow("Old Name", "anna.k@example.test")};
    QVERIFY(backend.start());
    QVERIFY(backend.signIn(backend.email));
    QVERIFY(backend.inserts().isEmpty());
    auto profile = SupabaseService::getCoachProfile();
    QVERIFY(waitFor(profile));
    QCOMPARE(profile.result()->value("name").toString(), QStringLiteral("Old Name"));
  }

  void profileFailureOnlyWarns_data() {
    QTest::addColumn<QJsonObject>("metadata");
    QTest::addColumn<int>("insertStatus");
    QTest::addColumn<QByteArray>("insertBody");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("restRequests");
    // The last column counts requests to the coaches table: 2 means that the lookup ran and the
    // insert failed.
    QTest::newRow("insert refused")
        << QJsonObject{} << 403
        << QByteArray("{\"code\":\"42501\",\"details\":null,\"hint\":null,\"message\":\"new row "
                      "violates row-level security policy for table \\\"coaches\\\"\"}")
        << "new row violates row-level security policy for table \"coaches\"" << 2;
    QTest::newRow("table unreachable")
        << QJsonObject{} << 503 << QByteArray("upstream down") << "upstream down" << 2;
    // The number is rejected before the table is asked, so no request is expected. Status 0 leaves
    // the insert reply unset.
    QTest::newRow("metadata name not text") << QJsonObject{{"name", 42}} << 0 << QByteArray()
                                            << "The user metadata's name is not text" << 0;
  }
  void profileFailureOnlyWarns() {
    QFETCH(QJsonObject, metadata);
    QFETCH(int, insertStatus);
    QFETCH(QByteArray, insertBody);
    QFETCH(QString, warning);
    QFETCH(int, restRequests);
    Backend backend;
    backend.metadata = metadata;
    if (insertStatus)
      backend.insertReply = CannedResponse::raw(insertStatus, insertBody);
    QVERIFY(backend.start());
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("Warning: Failed to ensure coach profile: " + warning));
    auto f = SupabaseService::signIn(backend.email, "right");
    QVERIFY(waitFor(f));
    // The sign-in still delivers its session: a problem with the profile ends in the warning and
    // not in a failed future.
    QCOMPARE(f.result().value("access_token").toString(), QStringLiteral("access-1"));
    QVERIFY(SupabaseService::currentUser().has_value());
    QCOMPARE(backend.gateway.requestsTo("/rest/v1/coaches").size(), restRequests);
  }

  void wrongPasswordFailsWithTheServersMessage() {
    Backend backend;
    QVERIFY(backend.start());
    QCOMPARE(failureText(SupabaseService::signIn(backend.email, "wrong")),
             QStringLiteral("Invalid login credentials"));
    QVERIFY(!SupabaseService::currentUser());
    QVERIFY(backend.gateway.requestsTo("/rest/v1/coaches").isEmpty());
  }

  void signOutEmitsSignedOut() {
    Backend backend;
    QVERIFY(backend.start());
    QVERIFY(backend.signIn(backend.email));
    QList<AuthState> events;
    // Subscribing after the sign-in replays the SignedIn state at once, which is why two events
    // are expected and not one.
    auto cancel =
        SupabaseService::authStateChanges().listen([&](const AuthState &s) { events.append(s); });
    QVERIFY(waitFor(SupabaseService::signOut()));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].event, AuthEvent::SignedIn);
    QCOMPARE(events[1].event, AuthEvent::SignedOut);
    QVERIFY(!SupabaseService::currentUser());
    // The service outlives this function until cleanup() resets it, while the callback refers to a
    // local list, so it must be detached first.
    cancel();
  }

  void pairingCodeWhileSignedOutSendsNothing() {
    Backend backend;
    QVERIFY(backend.start());
    // The count is taken after start(), so requests made while initialising would not disturb the
    // comparison.
    const qsizetype before = backend.gateway.requests.size();
    QCOMPARE(failureText(SupabaseService::generatePairingCode("client@example.test")),
             QStringLiteral("Exception: User not logged in"));
    QCOMPARE(backend.gateway.requests.size(), before);
  }

  void pairingCodeEnsuresTheProfileFirst_data() {
    QTest::addColumn<QJsonObject>("metadata");
    QTest::addColumn<QString>("name");
    // Without a metadata name this path stores the whole e-mail, whereas the profile made at
    // sign-in gets only the part before the @.
    QTest::newRow("no metadata name: the whole e-mail") << QJsonObject{} << "anna.k@example.test";
    QTest::newRow("metadata name") << QJsonObject{{"name", "Anna K"}} << "Anna K";
  }
  void pairingCodeEnsuresTheProfileFirst() {
    QFETCH(QJsonObject, metadata);
    QFETCH(QString, name);
    Backend backend;
    backend.metadata = metadata;
    QVERIFY(backend.start());
    // The sign-in's own attempt fails, so the coach still has no row.
    backend.insertReply = CannedResponse::raw(503, "down");
    QTest::ignoreMessage(QtWarningMsg, "Warning: Failed to ensure coach profile: down");
    QVERIFY(backend.signIn(backend.email));
    // From here on inserts are echoed and stored again, so the pairing call can create the row
    // that the sign-in could not.
    backend.insertReply.reset();

    auto code = SupabaseService::generatePairingCode("client+1@example.test");
    QVERIFY(waitFor(code));
    QCOMPARE(code.result(), QStringLiteral("K7P2QX"));
    // One insert is the failed attempt at sign-in, the other comes from the pairing call. The
    // fields are checked on the second.
    QCOMPARE(backend.inserts().size(), 2);
    QCOMPARE(backend.inserts().last().json().value("name").toString(), name);
    QCOMPARE(backend.inserts().last().json().value("email").toString(), backend.email);
    // The procedure call is the last request, so the profile was in place before the code was
    // asked for.
    const SeenRequest rpc = backend.gateway.requests.last();
    QCOMPARE(rpc.path, QStringLiteral("/rest/v1/rpc/generate_pairing_code"));
    QCOMPARE(rpc.json(), (QJsonObject{{"p_client_email", "client+1@example.test"}}));
  }

  void pairingCodeFailures_data() {
    QTest::addColumn<int>("insertStatus");
    QTest::addColumn<CannedResponse>("rpc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rpcCalls");
    // Without a profile the procedure must not be called, hence 0 calls, although the canned reply
    // would have given a valid code.
    QTest::newRow("profile cannot be created")
        << 403 << CannedResponse::json(200, QJsonValue(QStringLiteral("K7P2QX")))
        << "Exception: Failed to create coach profile: refused" << 0;
    QTest::newRow("procedure raises")
        << 0
        << CannedResponse::raw(400, "{\"code\":\"P0001\",\"details\":null,\"hint\":null,"
                                    "\"message\":\"Client email is required\"}")
        << "Client email is required" << 1;
    // 42 is valid JSON and comes with status 200, so only the check on the value's type can reject
    // it.
    QTest::newRow("procedure answers a number")
        << 0 << CannedResponse::raw(200, "42") << "The pairing code is not text" << 1;
  }
  void pairingCodeFailures() {
    QFETCH(int, insertStatus);
    QFETCH(CannedResponse, rpc);
    QFETCH(QString, text);
    QFETCH(int, rpcCalls);
    Backend backend;
    // With a row in place the sign-in has nothing to insert and logs no warning. Emptying the list
    // afterwards makes the pairing call find no profile and try to create one.
    backend.coaches = {coachRow("A", "anna.k@example.test")};
    QVERIFY(backend.start());
    QVERIFY(backend.signIn(backend.email));
    backend.coaches = {};
    if (insertStatus)
      backend.insertReply = CannedResponse::raw(insertStatus, "{\"message\":\"refused\"}");
    backend.rpcReply = rpc;
    QCOMPARE(failureText(SupabaseService::generatePairingCode("c@example.test")), text);
    QCOMPARE(backend.gateway.requestsTo("/rest/v1/rpc/generate_pairing_code").size(), rpcCalls);
  }

  void moreThanOneProfileRowIsAnError() {
    Backend backend;
    backend.coaches = {coachRow("A", "a@x.pl"), coachRow("B", "b@x.pl")};
    QVERIFY(backend.start());
    // The same two rows give only a warning during sign-in but a failed future when the profile is
    // asked for directly.
    QTest::ignoreMessage(QtWarningMsg,
                         "Warning: Failed to ensure coach profile: JSON object requested, "
                         "multiple (or no) rows returned");
    QVERIFY(backend.signIn(backend.email));
    QCOMPARE(failureText(SupabaseService::getCoachProfile()),
             QStringLiteral("JSON object requested, multiple (or no) rows returned"));
    // A failed lookup does not count as a missing row, so no third profile is added.
    QVERIFY(backend.inserts().isEmpty());
  }
};

QTEST_MAIN(SupabaseServiceTest)
#include "tst_supabase_service.moc"
