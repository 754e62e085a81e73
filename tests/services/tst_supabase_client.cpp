// The backend client against a recording HTTP server: what goes on the wire,
// how failures read, and how the session is kept, refreshed and dropped.
#include "backend_helpers.h"
#include "core/failure_text.h"
#include "services/supabase_client.h"
#include "services/supabase_session_store.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Harness builds its client with this key. Tests look for it in the apikey header and, while
// nobody is signed in, as the bearer token too.
const QString kAnon = QStringLiteral("anon-key-jwt");

// Member order matters. Members are destroyed in reverse, so the client goes before the gateway it
// talks to. The listener holds a pointer to this object and its events list, so a Harness has to
// stay where it was built.
struct Harness {
  LoopbackServer gateway;
  // Handed to the client's constructor; the harness never deletes it.
  SupabaseSessionStore *store = nullptr;
  std::unique_ptr<SupabaseClient> client;
  QList<AuthState> events;
  SupabaseClient::Cancel cancel;

  // The 30 s default keeps retries out of tests that finish in moments. The retry test passes 200
  // ms so that a second attempt comes soon.
  explicit Harness(std::chrono::milliseconds retry = std::chrono::seconds(30)) {
    store = new SupabaseSessionStore(gateway.url());
    SupabaseClient::Options options;
    options.url = gateway.url();
    options.anonKey = kAnon;
    options.timeout = std::chrono::seconds(5);
    options.retryDelay = retry;
    client = std::make_unique<SupabaseClient>(options, store);
  }
  // The destructor body runs before any member is destroyed, so the listener is removed while both
  // the client and the events list still exist.
  ~Harness() {
    if (cancel)
      cancel();
  }
  // Call it once per harness: a second call would overwrite the first cancel function without
  // running it, leaving that listener attached.
  void listen() {
    cancel = client->onAuthStateChange([this](const AuthState &s) { events.append(s); });
  }
  // Puts a session in the credential store as an earlier run would have left it.
  void plant(const QJsonObject &session) {
    // A separate store object on the gateway's address plays the earlier run, so the client under
    // test has to read the session back through its own store. Plant before restoreSession(). If
    // the save fails, QVERIFY marks the test as failed but returns only from this helper.
    SupabaseSessionStore other(gateway.url());
    QVERIFY(waitFor(other.save(QJsonDocument(session).toJson(QJsonDocument::Compact))));
  }
  // Reads through a fresh store object, so the answer shows what was persisted and not what the
  // client holds in memory. An empty optional means no entry; an entry that is not a JSON object
  // comes back as an empty object instead.
  std::optional<QJsonObject> stored() {
    SupabaseSessionStore other(gateway.url());
    auto f = other.load();
    waitFor(f);
    const auto value = f.result();
    if (!value)
      return std::nullopt;
    return QJsonDocument::fromJson(*value).object();
  }
};

// waitFor() comes first because waitForFinished() blocks without running the event loop. On a
// finished future, waitForFinished() only rethrows the stored exception. The marker text for
// success matches no expected message, so a call that should have failed shows up in the
// comparison.
template <typename T> QString failureText(QFuture<T> f) {
  waitFor(f);
  try {
    f.waitForFinished();
  } catch (const std::exception &e) {
    return errorText(e);
  }
  return QStringLiteral("<no failure>");
}

// Answers every token request with a session, whatever the password or grant type, so it suits
// only tests that do not depend on either. Any other path gets an empty list, which reads as a
// table without rows.
CannedResponse signInOk(const SeenRequest &r) {
  if (r.path == "/auth/v1/token")
    return CannedResponse::json(200, sessionJson("u-1", "coach@example.test"));
  return CannedResponse::json(200, QJsonArray{});
}

} // namespace

class SupabaseClientTest : public QObject {
  Q_OBJECT

private slots:
  // --- what goes on the wire -------------------------------------------------

  void signInSendsKeysVersionAndJsonBody() {
    Harness h;
    h.gateway.setHandler(signInOk);
    // The outer spaces, quote, backslash and non-ASCII letter would show up trimming, missing JSON
    // escapes or a wrong encoding.
    const QString password = QStringLiteral(" pa\"ss\\wörd ");
    auto f = h.client->signInWithPassword(QStringLiteral("coach@example.test"), password);
    QVERIFY(waitFor(f));
    const SeenRequest r = h.gateway.requests.first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, QStringLiteral("/auth/v1/token"));
    QCOMPARE(r.param("grant_type"), QStringLiteral("password"));
    QCOMPARE(r.header("apikey"), kAnon.toUtf8());
    // Before sign-in there is no user token, so the project key fills both headers.
    QCOMPARE(r.header("authorization"), "Bearer " + kAnon.toUtf8());
    // Only the auth call carries the version header; the REST request further down must not have
    // it.
    QCOMPARE(r.header("x-supabase-api-version"), QByteArray("2024-01-01"));
    QVERIFY(r.header("content-type").startsWith("application/json"));
    QCOMPARE(r.json().value("email").toString(), QStringLiteral("coach@example.test"));
    QCOMPARE(r.json().value("password").toString(), password);

    // Once signed in, REST carries the user's token and the project key.
    QVERIFY(waitFor(h.client->from("coaches").select().execute()));
    const SeenRequest rest = h.gateway.requests.last();
    QCOMPARE(rest.header("authorization"), QByteArray("Bearer access-1"));
    QCOMPARE(rest.header("apikey"), kAnon.toUtf8());
    QVERIFY(rest.header("x-supabase-api-version").isEmpty());
  }

  void filterValuesArriveIntact_data() {
    QTest::addColumn<QString>("value");
    // A plus sign left bare in a query is commonly read as a space, which would look up a
    // different address.
    QTest::newRow("plus in an e-mail") << QStringLiteral("anna+coach@example.test");
    // %41 is the escape for A, so a value sent without escaping its percent sign would arrive as
    // "50A off".
    QTest::newRow("percent") << QStringLiteral("50%41 off");
    // Unescaped, the ampersand would end the filter after "a" and start a second parameter named
    // b.
    QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c");
    QTest::newRow("spaces and Polish letters") << QStringLiteral(" zażółć gęślą ");
    // An unescaped hash starts the fragment, which is not sent to the server at all.
    QTest::newRow("hash and question mark") << QStringLiteral("#x?y");
  }
  void filterValuesArriveIntact() {
    QFETCH(QString, value);
    Harness h;
    h.gateway.setHandler(
        [](const SeenRequest &) { return CannedResponse::json(200, QJsonArray{}); });
    QVERIFY(waitFor(h.client->from("clients").select("id,email").eq("email", value).execute()));
    const SeenRequest r = h.gateway.requests.first();
    // The gateway decodes the parameter, so this compares the value after a full round trip:
    // "a&b=c" has to read "eq.a&b=c".
    QCOMPARE(r.param("email"), QStringLiteral("eq.") + value);
    QCOMPARE(r.param("select"), QStringLiteral("id,email"));
  }

  void queryBuilderShapesTheRequest() {
    Harness h;
    // Each method gets its own kind of answer: an object for the insert, an empty body for the
    // delete and a list for reads.
    h.gateway.setHandler([](const SeenRequest &r) {
      if (r.method == "POST")
        return CannedResponse::json(201, QJsonObject{{"id", "c-1"}});
      if (r.method == "DELETE")
        return CannedResponse::raw(204, {});
      return CannedResponse::json(200, QJsonArray{});
    });
    // Two order() calls join into one parameter in call order. With both flags false the column
    // reads desc.nullslast; with the defaults it is plain name.asc. Without a range() no limit may
    // be sent.
    QVERIFY(waitFor(h.client->from("clients")
                        .select()
                        .is("paired_at", "null")
                        .order("created_at", false, false)
                        .order("name")
                        .execute()));
    // Taking the request off the list leaves the next call's request in first place, so each step
    // below looks at its own.
    SeenRequest r = h.gateway.requests.takeFirst();
    QCOMPARE(r.param("paired_at"), QStringLiteral("is.null"));
    QCOMPARE(r.param("order"), QStringLiteral("created_at.desc.nullslast,name.asc"));
    QVERIFY(r.header("prefer").isEmpty());
    QVERIFY(!r.query.hasQueryItem("limit"));

    // The arguments are an offset and a count, not a first and last row: range(20, 10) asks for
    // the ten rows 20 to 29.
    QVERIFY(waitFor(h.client->from("clients").select().range(20, 10).execute()));
    r = h.gateway.requests.takeFirst();
    QCOMPARE(r.param("limit"), QStringLiteral("10"));
    QCOMPARE(r.param("offset"), QStringLiteral("20"));

    // An insert asks for the new row back, and single() asks for it as a bare object instead of a
    // one-element list. The select parameter is sent as * although select() was not called.
    auto inserted = h.client->from("coaches").insert(QJsonObject{{"name", "A"}}).single().execute();
    QVERIFY(waitFor(inserted));
    QCOMPARE(inserted.result().toObject().value("id").toString(), QStringLiteral("c-1"));
    r = h.gateway.requests.takeFirst();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.header("prefer"), QByteArray("return=representation"));
    QCOMPARE(r.header("accept"), QByteArray("application/vnd.pgrst.object+json"));
    QCOMPARE(r.param("select"), QStringLiteral("*"));
    QCOMPARE(r.json(), (QJsonObject{{"name", "A"}}));

    auto removed = h.client->from("clients").remove().eq("id", "c 1").eq("coach_id", "k").execute();
    QVERIFY(waitFor(removed));
    // A 204 has no body, and the client must read that as a null value rather than as a parse
    // failure.
    QVERIFY(removed.result().isNull());
    r = h.gateway.requests.takeFirst();
    QCOMPARE(r.method, QByteArray("DELETE"));
    QCOMPARE(r.param("id"), QStringLiteral("eq.c 1"));
    QCOMPARE(r.param("coach_id"), QStringLiteral("eq.k"));
  }

  void maybeSingleCountsRows_data() {
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QString>("expected"); // the row's id, "none", or the failure text
    QTest::newRow("no row") << QJsonArray{} << "none";
    QTest::newRow("one row") << QJsonArray{QJsonObject{{"id", "r1"}}} << "r1";
    // The server answers 200 with both rows here, so this text is produced by the client when it
    // counts them.
    QTest::newRow("two rows") << QJsonArray{QJsonObject{{"id", "r1"}}, QJsonObject{{"id", "r2"}}}
                              << "JSON object requested, multiple (or no) rows returned";
  }
  void maybeSingleCountsRows() {
    QFETCH(QJsonArray, rows);
    QFETCH(QString, expected);
    Harness h;
    h.gateway.setHandler([rows](const SeenRequest &) { return CannedResponse::json(200, rows); });
    auto f = h.client->from("coaches").select().maybeSingle();
    QVERIFY(waitFor(f));
    QString got;
    // result() rethrows a failure, so the two-row case lands in the catch block, while an empty
    // optional stands for no row. All three outcomes end up as one string to compare.
    try {
      const auto row = f.result();
      got = row ? row->value("id").toString() : QStringLiteral("none");
    } catch (const std::exception &e) {
      got = errorText(e);
    }
    QCOMPARE(got, expected);
    // Asked as a plain array, so the server never answers 406 for zero rows.
    QVERIFY(h.gateway.requests.first().header("accept") != "application/vnd.pgrst.object+json");
  }

  void rpcPostsArgumentsAndReadsABareString() {
    Harness h;
    // The body is a JSON string on its own, with no object or list around it, so the client has to
    // accept a scalar at the top level.
    h.gateway.setHandler([](const SeenRequest &) {
      return CannedResponse::json(200, QJsonValue(QStringLiteral("K7P2QX")));
    });
    auto f = h.client->rpc("generate_pairing_code", {{"p_client_email", "a@b.pl"}});
    QVERIFY(waitFor(f));
    QCOMPARE(f.result().toString(), QStringLiteral("K7P2QX"));
    const SeenRequest r = h.gateway.requests.first();
    QCOMPARE(r.path, QStringLiteral("/rest/v1/rpc/generate_pairing_code"));
    QCOMPARE(r.json(), (QJsonObject{{"p_client_email", "a@b.pl"}}));
  }

  // --- how failures read ---------------------------------------------------------

  void failureTextIsTheServersMessage_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("auth, versioned")
        << 400
        << QByteArray(
               "{\"code\":\"invalid_credentials\",\"message\":\"Invalid login credentials\"}")
        << "Invalid login credentials"
        << "invalid_credentials";
    // Here "code" only repeats the HTTP status as a number. The usable code is in error_code and
    // the text in msg, so neither may be taken from the keys of the versioned form.
    QTest::newRow("auth, unversioned")
        << 400
        << QByteArray("{\"code\":400,\"error_code\":\"invalid_credentials\",\"msg\":\"Invalid "
                      "login credentials\"}")
        << "Invalid login credentials"
        << "invalid_credentials";
    // This form has neither message nor code: the text comes from error_description and the code
    // from error.
    QTest::newRow("oauth style")
        << 400
        << QByteArray(
               "{\"error\":\"invalid_request\",\"error_description\":\"refresh_token required\"}")
        << "refresh_token required"
        << "invalid_request";
    QTest::newRow("postgrest")
        << 403
        << QByteArray("{\"code\":\"42501\",\"details\":null,\"hint\":null,\"message\":\"new row "
                      "violates row-level security policy for table \\\"coaches\\\"\"}")
        << "new row violates row-level security policy for table \"coaches\""
        << "42501";
    // A body that is not JSON is shown as it stands, with an empty code.
    QTest::newRow("not json") << 502 << QByteArray("Bad Gateway") << "Bad Gateway"
                              << "";
    // With no body there is nothing to quote, so the text is built from the status alone.
    QTest::newRow("empty") << 500 << QByteArray() << "HTTP 500"
                           << "";
  }
  void failureTextIsTheServersMessage() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QString, code);
    Harness h;
    // The handler refers to locals declared before the harness, so they outlive the server that
    // reads them.
    h.gateway.setHandler([&](const SeenRequest &) { return CannedResponse::raw(status, body); });
    auto f = h.client->from("coaches").select().execute();
    QVERIFY(waitFor(f));
    try {
      f.waitForFinished();
      QFAIL("expected a failure");
    } catch (const BackendError &e) {
      QCOMPARE(errorText(e), text);
      QCOMPARE(e.code(), code);
      QCOMPARE(e.status(), status);
    }
  }

  // Every request has a body limit, the client's own unless the request
  // names a smaller one; a longer body is refused as it arrives.
  void aBodyPastItsLimitIsRefused_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("bound"); // the request's own; 0: the client's
    QTest::addColumn<QString>("failure");
    // 6 MiB is 6291456 bytes, above the client's own limit of 5242880. A bound of 0 leaves that
    // limit in force.
    QTest::newRow("the client's limit")
        << qint64(6 * 1024 * 1024) << qint64(0) << "The response is larger than 5242880 bytes";
    QTest::newRow("the request's own")
        << qint64(2000) << qint64(1000) << "The response is larger than 1000 bytes";
    // The limit is inclusive: a body of exactly 1000 bytes under a bound of 1000 is still
    // accepted. An empty failure text marks the row as one that must succeed.
    QTest::newRow("just at the limit") << qint64(1000) << qint64(1000) << "";
  }
  void aBodyPastItsLimitIsRefused() {
    QFETCH(qint64, bytes);
    QFETCH(qint64, bound);
    QFETCH(QString, failure);
    Harness h;
    // A JSON text of exactly `bytes`.
    const QByteArray text = '"' + QByteArray(bytes - 2, 'x') + '"';
    h.gateway.setHandler([text](const SeenRequest &) { return CannedResponse::raw(200, text); });
    auto f = h.client->from("coaches").select().bounds(bound, nullptr).execute();
    QVERIFY(waitFor(f));
    if (failure.isEmpty()) {
      // The two quotes count towards the body but not the parsed string: 1000 bytes on the wire
      // give 998 characters.
      QCOMPARE(f.result().toString().size(), bytes - 2);
      return;
    }
    try {
      f.waitForFinished();
      QFAIL("expected a failure");
    } catch (const BackendError &e) {
      QCOMPARE(e.message(), failure);
      QCOMPARE(e.code(), QStringLiteral("too_large"));
    }
  }

  // A cancellation ends the request it was given, and one made after it is
  // never sent.
  void aCancellationEndsItsRequests() {
    Harness h;
    h.gateway.setHandler([](const SeenRequest &) { return CannedResponse::hold(); });
    RequestCancellation cancellation;
    auto running = h.client->from("clients").select().bounds(0, &cancellation).execute();
    // Waiting until the gateway holds the request makes sure that the cancellation hits one
    // already on its way, not one still queued.
    QTRY_COMPARE(h.gateway.heldCount(), 1);
    cancellation.cancel();
    // The second request is built here, after cancel(), with the same cancellation object. Both
    // futures must end with the same code.
    for (QFuture<QJsonValue> f :
         {running, h.client->from("coaches").bounds(0, &cancellation).execute()}) {
      // One second is well below the client's 5 s timeout, so running into that timeout cannot
      // pass for a cancellation.
      QVERIFY(waitFor(f, std::chrono::milliseconds(1000)));
      try {
        f.waitForFinished();
        QFAIL("expected a failure");
      } catch (const BackendError &e) {
        QCOMPARE(e.code(), QStringLiteral("cancelled"));
      }
    }
    // Only the first request reached the gateway.
    QCOMPARE(h.gateway.requests.size(), 1);
  }

  void unreachableServerIsANetworkFailure() {
    SupabaseClient::Options options;
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
    // before any HTTP answer. That is what isNetwork() has to tell apart from an error status.
    options.url = QUrl("http://127.0.0.1:1");
    options.anonKey = kAnon;
    SupabaseClient client(options, new SupabaseSessionStore(options.url));
    auto f = client.signInWithPassword("a@b.pl", "x");
    QVERIFY(waitFor(f));
    try {
      f.waitForFinished();
      QFAIL("expected a failure");
    } catch (const BackendError &e) {
      QVERIFY(e.isNetwork());
      QVERIFY(!e.message().isEmpty());
    }
    QVERIFY(!client.hasSession());
  }

  // --- credentials stay with their host -----------------------------------------

  void redirectIsNotFollowed_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("status");
    QTest::newRow("sign-in, 302") << "sign-in" << 302;
    QTest::newRow("select, 302") << "select" << 302;
    // 307 and 308 keep the method and body, so a client that followed them would repeat the whole
    // call at the other host.
    QTest::newRow("insert, 307") << "insert" << 307;
    QTest::newRow("procedure, 308") << "procedure" << 308;
  }
  void redirectIsNotFollowed() {
    // The backend sends the call on to another host: the call fails, and that
    // host hears nothing, least of all the key or the coach's token.
    QFETCH(QString, call);
    QFETCH(int, status);
    Harness h;
    // This host would answer properly. If the client followed the redirect, the call could succeed
    // and the request would be recorded here, so both checks at the end would notice.
    LoopbackServer elsewhere;
    elsewhere.setHandler(signInOk);
    const bool signedIn = call != "sign-in";
    // For the signed-in rows the token call gets through, so that there is a user token to leak.
    // For the sign-in row the token call itself is redirected.
    h.gateway.setHandler([&](const SeenRequest &r) {
      if (signedIn && r.path == "/auth/v1/token")
        return signInOk(r);
      // The redirect is built first and its status then replaced, so that one handler covers 302,
      // 307 and 308.
      CannedResponse moved = CannedResponse::redirect(elsewhere.url(QString::fromUtf8(r.target)));
      moved.status = status;
      return moved;
    });
    if (signedIn)
      QVERIFY(waitFor(h.client->signInWithPassword("coach@example.test", "pw")));

    QString text;
    if (call == "sign-in")
      text = failureText(h.client->signInWithPassword("coach@example.test", "pw"));
    else if (call == "select")
      text = failureText(h.client->from("coaches").select().execute());
    else if (call == "insert")
      text = failureText(h.client->from("coaches").insert(QJsonObject{{"name", "A"}}).execute());
    else
      text = failureText(h.client->rpc("generate_pairing_code", {{"p_client_email", "a@b.pl"}}));
    QCOMPARE(shownFailureText(text),
             QStringLiteral("Serwer przekierował zapytanie pod inny adres; program nie wysyła "
                            "tam danych logowania"));
    QVERIFY(elsewhere.requests.isEmpty());
    // A refused redirect must not change the session: a coach who was signed in stays so, and the
    // failed sign-in creates none.
    QCOMPARE(h.client->hasSession(), signedIn);
  }

  void headerWithALineBreakIsNotSent_data() {
    QTest::addColumn<QString>("anonKey");
    QTest::addColumn<QString>("accessToken");
    QTest::newRow("in the key") << kAnon + "\r\nX-Injected: 1"
                                << "access-1";
    QTest::newRow("in the server's token") << kAnon << "access-1\r\nX-Injected: 1";
  }
  void headerWithALineBreakIsNotSent() {
    QFETCH(QString, anonKey);
    QFETCH(QString, accessToken);
    LoopbackServer gateway;
    gateway.setHandler([&](const SeenRequest &r) {
      if (r.path == "/auth/v1/token")
        return CannedResponse::json(200, sessionJson("u-1", "c@b.pl", {}, 3600, accessToken));
      return CannedResponse::json(200, QJsonArray{});
    });
    // The client is built by hand because Harness always uses the fixed key, while one row needs a
    // broken one.
    SupabaseClient::Options options;
    options.url = gateway.url();
    options.anonKey = anonKey;
    SupabaseClient client(options, new SupabaseSessionStore(options.url));
    // The key is in every request; the token only in those after sign-in.
    const QString signIn = failureText(client.signInWithPassword("c@b.pl", "pw"));
    const QString select = failureText(client.from("coaches").select().execute());
    QCOMPARE(select, QStringLiteral("A request header holds a control character"));
    // With the broken key both calls fail alike. With the broken token the sign-in succeeds and
    // gives "<no failure>", so the two texts differ.
    QCOMPARE(signIn == select, anonKey != kAnon);
    for (const SeenRequest &r : gateway.requests)
      QVERIFY(!r.headers.contains("x-injected"));
    // Checking the texts alone would not show that the request stayed unsent; the gateway's record
    // does.
    QCOMPARE(gateway.requestsTo("/rest/v1/coaches").size(), 0);
  }

  // --- the session ----------------------------------------------------------------

  void listenersGetTheLatestStateFirst() {
    Harness h;
    h.gateway.setHandler(signInOk);
    // Nothing to say until the persisted session has been read.
    h.listen();
    QVERIFY(h.events.isEmpty());
    QVERIFY(waitFor(h.client->restoreSession()));
    QCOMPARE(h.events.size(), 1);
    QCOMPARE(h.events[0].event, AuthEvent::InitialSession);
    QVERIFY(!h.events[0].hasSession());

    QVERIFY(waitFor(h.client->signInWithPassword("coach@example.test", "pw")));
    QCOMPARE(h.events.size(), 2);
    QCOMPARE(h.events[1].event, AuthEvent::SignedIn);

    QList<AuthState> late;
    // A listener that joins late gets the current state during the call itself, so it can be
    // checked without waiting.
    auto cancel = h.client->onAuthStateChange([&](const AuthState &s) { late.append(s); });
    QCOMPARE(late.size(), 1);
    QCOMPARE(late[0].event, AuthEvent::SignedIn);
    QCOMPARE(late[0].user().value("email").toString(), QStringLiteral("coach@example.test"));
    // The callback refers to the local list, which is destroyed before the harness and its client,
    // so it has to be removed here.
    cancel();
  }

  void signInPersistsAndSignOutForgets() {
    Harness h;
    h.gateway.setHandler([](const SeenRequest &r) {
      if (r.path == "/auth/v1/logout")
        return CannedResponse::raw(204, {});
      return signInOk(r);
    });
    QVERIFY(waitFor(h.client->signInWithPassword("coach@example.test", "pw")));
    QCOMPARE(h.stored().value_or(QJsonObject()).value("refresh_token").toString(),
             QStringLiteral("refresh-1"));

    // Attached after the sign-in, so the first event is the replayed SignedIn state. That is why
    // the check below reads the last one.
    h.listen();
    QVERIFY(waitFor(h.client->signOut()));
    const SeenRequest logout = h.gateway.requestsTo("/auth/v1/logout").first();
    // The logout call carries the user's token, so the client must still have it when the request
    // is made.
    QCOMPARE(logout.header("authorization"), QByteArray("Bearer access-1"));
    QCOMPARE(h.events.last().event, AuthEvent::SignedOut);
    QVERIFY(!h.client->hasSession());
    QVERIFY(!h.stored());
  }

  void signOutEndsTheLocalSessionWhenTheServerFails() {
    Harness h;
    h.gateway.setHandler([](const SeenRequest &r) {
      if (r.path == "/auth/v1/logout")
        return CannedResponse::raw(503, "unavailable");
      return signInOk(r);
    });
    QVERIFY(waitFor(h.client->signInWithPassword("coach@example.test", "pw")));
    // The message has to be announced before the call that logs it. Qt Test also fails the test if
    // it never appears, so this line checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, "Sign-out on the server failed: unavailable");
    // The future finishes normally: the server's 503 is only logged, and the local session ends
    // all the same.
    QVERIFY(waitFor(h.client->signOut()));
    QVERIFY(!h.client->hasSession());
    QVERIFY(!h.stored());
  }

  void restoredSessionIsAnnouncedBeforeAnyRequest() {
    Harness h;
    h.plant(sessionJson("u-1", "coach@example.test"));
    // With every answer held back, the restore can finish only if it does not depend on the
    // server.
    h.gateway.setHandler([](const SeenRequest &) { return CannedResponse::hold(); });
    h.listen();
    QVERIFY(waitFor(h.client->restoreSession()));
    QCOMPARE(h.events.last().event, AuthEvent::InitialSession);
    QVERIFY(h.events.last().hasSession());
    // The check is still out there: restoring did not wait for it.
    QTRY_COMPARE(h.gateway.heldCount(), 1);
    QCOMPARE(h.gateway.requests.first().path, QStringLiteral("/auth/v1/user"));
    QCOMPARE(h.gateway.requests.first().header("authorization"), QByteArray("Bearer access-1"));
    // Answers the waiting check, so that the request is not left open when the test ends.
    h.gateway.releaseHeld(CannedResponse::json(200, QJsonObject{{"id", "u-1"}}));
  }

  void expiredSessionIsRefreshedAtRestore() {
    Harness h;
    // The negative lifetime makes the stored access token a minute out of date, so the client has
    // to use the refresh token.
    h.plant(sessionJson("u-1", "coach@example.test", {}, -60));
    h.gateway.setHandler([](const SeenRequest &r) {
      if (r.path == "/auth/v1/token")
        return CannedResponse::json(
            200, sessionJson("u-1", "coach@example.test", {}, 3600, "access-2", "refresh-2"));
      return CannedResponse::json(200, QJsonArray{});
    });
    h.listen();
    QVERIFY(waitFor(h.client->restoreSession()));
    // Polls for the event, since the restore may finish before the refresh has been answered.
    QTRY_COMPARE(h.events.last().event, AuthEvent::TokenRefreshed);
    const SeenRequest r = h.gateway.requestsTo("/auth/v1/token").first();
    QCOMPARE(r.param("grant_type"), QStringLiteral("refresh_token"));
    QCOMPARE(r.json().value("refresh_token").toString(), QStringLiteral("refresh-1"));
    // The refresh handed out a new refresh token, and that one has to replace the old entry, or
    // the next start would send refresh-1 again.
    QCOMPARE(h.stored()->value("refresh_token").toString(), QStringLiteral("refresh-2"));
    // No separate user check is made: the refresh already asked the server about this session.
    QVERIFY(h.gateway.requestsTo("/auth/v1/user").isEmpty());
  }

  void refusedRefreshSignsOut_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not found") << QByteArray("{\"code\":\"refresh_token_not_found\",\"message\":"
                                             "\"Invalid Refresh Token: Refresh Token Not Found\"}");
    QTest::newRow("already used") << QByteArray(
        "{\"code\":\"refresh_token_already_used\",\"message\":\"Invalid Refresh Token: Already "
        "Used\"}");
    // This refusal carries no "code" key, only the error and error_description pair, and must
    // still end the session.
    QTest::newRow("empty token") << QByteArray(
        "{\"error\":\"invalid_request\",\"error_description\":\"refresh_token required\"}");
  }
  void refusedRefreshSignsOut() {
    QFETCH(QByteArray, body);
    Harness h;
    h.plant(sessionJson("u-1", "coach@example.test", {}, -60));
    h.gateway.setHandler([body](const SeenRequest &) { return CannedResponse::raw(400, body); });
    h.listen();
    // A pattern, because the rest of the warning differs from row to row.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Session refresh refused: "));
    QVERIFY(waitFor(h.client->restoreSession()));
    QTRY_COMPARE(h.events.last().event, AuthEvent::SignedOut);
    QVERIFY(!h.client->hasSession());
    QVERIFY(!h.stored());
  }

  void serverTroubleKeepsTheSessionAndRetries_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("500") << 500;
    QTest::newRow("503") << 503;
  }
  void serverTroubleKeepsTheSessionAndRetries() {
    QFETCH(int, status);
    Harness h(std::chrono::milliseconds(200));
    h.plant(sessionJson("u-1", "coach@example.test", {}, -60));
    h.gateway.setHandler([status](const SeenRequest &) {
      return CannedResponse::raw(status, "{\"message\":\"down\"}");
    });
    h.listen();
    QVERIFY(waitFor(h.client->restoreSession()));
    // Two token requests prove that a retry followed the first failure. The short delay given to
    // the harness keeps this within the polling time.
    QTRY_VERIFY(h.gateway.requestsTo("/auth/v1/token").size() >= 2);
    QVERIFY(h.client->hasSession());
    // The single event is the one from the restore: a failed refresh announces neither a sign-out
    // nor a new token.
    QCOMPARE(h.events.size(), 1);
    QVERIFY(h.stored().has_value());
  }

  void revokedAccessTokenIsRefreshedThenDropped() {
    Harness h;
    // By its own lifetime the token is still valid, so the client first asks for the user, and
    // only the 403 makes it try a refresh.
    h.plant(sessionJson("u-1", "coach@example.test"));
    h.gateway.setHandler([](const SeenRequest &r) {
      if (r.path == "/auth/v1/user")
        return CannedResponse::raw(403, "{\"code\":\"session_not_found\",\"message\":\"Session "
                                        "from session_id claim in JWT does not exist\"}");
      return CannedResponse::raw(400, "{\"code\":\"refresh_token_not_found\",\"message\":\"Invalid "
                                      "Refresh Token: Refresh Token Not Found\"}");
    });
    h.listen();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Session refresh refused: "));
    QVERIFY(waitFor(h.client->restoreSession()));
    QTRY_COMPARE(h.events.last().event, AuthEvent::SignedOut);
    // One refresh is tried and its refusal is final, with no further attempt.
    QCOMPARE(h.gateway.requestsTo("/auth/v1/token").size(), 1);
  }

  void tokenIsRefreshedShortlyBeforeItExpires() {
    Harness h;
    h.gateway.setHandler([](const SeenRequest &r) {
      // Sign-in and refresh share a path, so the grant type decides which session is handed out.
      if (r.param("grant_type") == "password")
        return CannedResponse::json(200, sessionJson("u-1", "c@x.pl", {}, 91));
      return CannedResponse::json(200,
                                  sessionJson("u-1", "c@x.pl", {}, 3600, "access-2", "refresh-2"));
    });
    h.listen();
    QVERIFY(waitFor(h.client->signInWithPassword("c@x.pl", "pw")));
    // The refresh must not come straight after the sign-in. The session it brings lasts 3600 s,
    // which puts the next one about 3510 s away.
    QVERIFY(h.gateway.requestsTo("/auth/v1/token").size() == 1);
    // 91 s of validity with a 90 s margin: the refresh is due in about a second.
    QTRY_COMPARE_WITH_TIMEOUT(h.events.last().event, AuthEvent::TokenRefreshed, 5000);
    QCOMPARE(h.events.last().session->value("access_token").toString(), QStringLiteral("access-2"));
  }

  void requestWithAnExpiredTokenWaitsForTheRefresh() {
    Harness h;
    h.gateway.setHandler([](const SeenRequest &r) {
      // The token is out of date the moment it arrives, so the first REST call finds an expired
      // one.
      if (r.param("grant_type") == "password")
        return CannedResponse::json(200, sessionJson("u-1", "c@x.pl", {}, -1));
      if (r.path == "/auth/v1/token")
        return CannedResponse::json(
            200, sessionJson("u-1", "c@x.pl", {}, 3600, "access-2", "refresh-2"));
      return CannedResponse::json(200, QJsonArray{});
    });
    QVERIFY(waitFor(h.client->signInWithPassword("c@x.pl", "pw")));
    QVERIFY(waitFor(h.client->from("coaches").select().execute()));
    const SeenRequest rest = h.gateway.requestsTo("/rest/v1/coaches").first();
    // The request must go out with the refreshed token. One sent straight away would carry
    // access-1.
    QCOMPARE(rest.header("authorization"), QByteArray("Bearer access-2"));
  }
};

QTEST_MAIN(SupabaseClientTest)
#include "tst_supabase_client.moc"
