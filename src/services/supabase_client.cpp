/*
 * Turns table queries, procedure calls and sign-in operations into HTTP requests to a Supabase
 * backend, and their replies into JSON or a BackendError, delivered through futures. A RestQuery
 * only collects its parts until execute() builds the request and hands it to the client's send(),
 * which renews an expired token first and then lets sendNow() do the network work. One held
 * session feeds the bearer header, the refresh timer and the state given to listeners. Session
 * changes go through applySession() and dropSession(), which update memory first, then the store,
 * and announce last. Callbacks compare tokens before acting, because the session may have changed
 * while a reply was on its way.
 */
#include "services/supabase_client.h"

#include "core/async/when_done.h"
#include "services/http_request.h"
#include "services/supabase_session_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace vantrel {

Q_LOGGING_CATEGORY(lcBackend, "vantrel.backend")

namespace {

const QByteArray kAuthApiVersion = "2024-01-01";
// This media type asks PostgREST for one bare object instead of an array of rows; single() is what
// puts it in the Accept header.
const QByteArray kObjectAccept = "application/vnd.pgrst.object+json";

// Whole seconds since the Unix epoch, the unit of the session's expires_at, so the two can be
// subtracted directly.
qint64 nowSeconds() {
  return QDateTime::currentSecsSinceEpoch();
}

// Qt's JSON reader wants an object or an array at the top; procedures answer
// with bare strings and numbers too.
std::optional<QJsonValue> parseJson(const QByteArray &body) {
  // An empty body is a valid answer and becomes JSON null, while nullopt is kept for text that
  // does not parse.
  if (body.trimmed().isEmpty())
    return QJsonValue();
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
  // The size check catches text that is only valid once wrapped: a body of 1,2 becomes [1,2] with
  // two elements and is refused, while "abc" becomes ["abc"] and yields the string.
  if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
    return std::nullopt;
  return doc.array().at(0);
}

// QUrlQuery keeps "+" as it is, which servers read as a space, so values are
// percent-encoded before they go in.
void addQueryItem(QUrlQuery &query, const QString &key, const QString &value) {
  // For example, a value of a+b goes in as a%2Bb. The request later takes the query in its encoded
  // form, so this encoding reaches the server.
  query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                     QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

// What a failed request's error names in code(), for callers to branch on.
QString failureCode(http::Failure failure) {
  switch (failure) {
  case http::Failure::TimedOut:
    return QStringLiteral("timeout");
  case http::Failure::Cancelled:
    return QStringLiteral("cancelled");
  case http::Failure::TooLarge:
    return QStringLiteral("too_large");
  // Any other kind of failure, including one added to the enum later, is reported to callers as a
  // network error.
  default:
    return QStringLiteral("network");
  }
}

// The status is 0, as it is for a network failure, so callers have to recognise this error by its
// code.
BackendError sessionError(const QString &message) {
  return BackendError(0, QStringLiteral("invalid_session"), message);
}

} // namespace

// --- AuthState ---------------------------------------------------------------

QJsonObject AuthState::user() const {
  // Gives an empty object both without a session and when the session holds no "user" object, so
  // callers need no separate check before reading fields.
  return session ? session->value(QStringLiteral("user")).toObject() : QJsonObject();
}

// These names are what QML compares through the event property, so changing one breaks bindings
// without a compile error.
QString AuthState::eventName() const {
  switch (event) {
  case AuthEvent::InitialSession:
    return QStringLiteral("initialSession");
  case AuthEvent::SignedIn:
    return QStringLiteral("signedIn");
  case AuthEvent::SignedOut:
    return QStringLiteral("signedOut");
  case AuthEvent::TokenRefreshed:
    return QStringLiteral("tokenRefreshed");
  }
  return {};
}

// --- RestQuery ---------------------------------------------------------------

RestQuery::RestQuery(SupabaseClient *client, QString table)
    : m_client(client)
    , m_table(std::move(table)) {}

// Replaces the earlier column list, unlike eq(), is() and order(), which add to what is already
// there.
RestQuery &RestQuery::select(const QString &columns) {
  m_select = columns;
  return *this;
}

// The operator is part of the value: eq("id", "5") ends up as id=eq.5. Repeated filters are all
// kept, even on one column, and PostgREST joins them with AND.
RestQuery &RestQuery::eq(const QString &column, const QString &value) {
  m_filters.append({column, QStringLiteral("eq.") + value});
  return *this;
}

RestQuery &RestQuery::is(const QString &column, const QString &value) {
  m_filters.append({column, QStringLiteral("is.") + value});
  return *this;
}

// Terms are sent in call order, so the first call is the primary sort. order("name", false, true)
// gives name.desc.nullsfirst; without nullsFirst the placement of nulls is left to the server.
RestQuery &RestQuery::order(const QString &column, bool ascending, std::optional<bool> nullsFirst) {
  QString term = column + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"));
  if (nullsFirst)
    term += *nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast");
  m_order.append(term);
  return *this;
}

RestQuery &RestQuery::range(qsizetype offset, qsizetype rows) {
  m_range = {offset, rows};
  return *this;
}

RestQuery &RestQuery::single() {
  m_single = true;
  return *this;
}

// The cancellation object is held through a QPointer, so the query does not own it, and one
// destroyed before sending simply counts as none.
RestQuery &RestQuery::bounds(qint64 maxBytes, RequestCancellation *cancellation) {
  m_maxBytes = maxBytes;
  m_cancellation = cancellation;
  return *this;
}

// With returnRows the request asks for the stored rows back through a Prefer header, and request()
// selects all columns unless select() named some.
RestQuery &RestQuery::insert(const QJsonValue &rows, bool returnRows) {
  m_method = "POST";
  m_body = rows;
  m_returnRows = returnRows;
  return *this;
}

// Only the filters narrow a delete: without eq() or is() the request addresses the whole table.
RestQuery &RestQuery::remove() {
  m_method = "DELETE";
  return *this;
}

// Builds a fresh request from the collected parts and changes nothing, so one query can be
// executed more than once.
BackendRequest RestQuery::request() const {
  BackendRequest r;
  r.method = m_method;
  r.path = QStringLiteral("/rest/v1/") + m_table;
  if (!m_select.isEmpty())
    addQueryItem(r.query, QStringLiteral("select"), m_select);
  else if (m_method == "POST" && m_returnRows)
    addQueryItem(r.query, QStringLiteral("select"), QStringLiteral("*"));
  for (const auto &[column, filter] : m_filters)
    addQueryItem(r.query, column, filter);
  if (!m_order.isEmpty())
    addQueryItem(r.query, QStringLiteral("order"), m_order.join(QLatin1Char(',')));
  // The pair holds the offset first and the row count second: range(40, 20) becomes limit=20 and
  // offset=40, the third page of twenty.
  if (m_range) {
    addQueryItem(r.query, QStringLiteral("limit"), QString::number(m_range->second));
    addQueryItem(r.query, QStringLiteral("offset"), QString::number(m_range->first));
  }
  r.body = m_body;
  r.maxBytes = m_maxBytes;
  r.cancellation = m_cancellation;
  if (m_returnRows)
    r.headers.append(qMakePair(QByteArray("Prefer"), QByteArray("return=representation")));
  if (m_single)
    r.headers.append(qMakePair(QByteArray("Accept"), kObjectAccept));
  return r;
}

// The request is built before this returns and the callback captures only the promise, so the
// query may be a temporary that is gone when the reply arrives.
QFuture<QJsonValue> RestQuery::execute() const {
  Deferred<QJsonValue> done;
  whenDone(m_client->send(request()), m_client, [done](QFuture<BackendResponse> f) {
    try {
      done.resolve(f.result().json);
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

QFuture<std::optional<QJsonObject>> RestQuery::maybeSingle() const {
  Deferred<std::optional<QJsonObject>> done;
  // Works on a copy with single() undone, because the bare-object form answers zero rows with an
  // error, while here zero rows is a normal result.
  RestQuery asArray = *this;
  asArray.m_single = false;
  whenDone(asArray.execute(), m_client, [done](QFuture<QJsonValue> f) {
    try {
      // A null answer also turns into an empty array here and so counts as no row. Two or more
      // rows are rejected with the same status and code the server uses for single().
      const QJsonArray rows = f.result().toArray();
      if (rows.isEmpty())
        done.resolve(std::optional<QJsonObject>());
      else if (rows.size() == 1)
        done.resolve(std::optional<QJsonObject>(rows.first().toObject()));
      else
        done.reject(BackendError(406, QStringLiteral("PGRST116"),
                                 QStringLiteral("JSON object requested, multiple (or no) rows "
                                                "returned")));
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

// --- SupabaseClient ------------------------------------------------------------

SupabaseClient::SupabaseClient(Options options, SupabaseSessionStore *store, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_store(store) {
  // A store without a parent becomes the client's child and is deleted with it; one that already
  // has a parent stays with its owner.
  if (m_store && !m_store->parent())
    m_store->setParent(this);
  m_state.event = AuthEvent::InitialSession;
  m_refreshTimer.setSingleShot(true);
  connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
    // The session may have ended by the time the timer fires, and refreshSession() would then only
    // return a failed future that nobody reads.
    if (hasSession())
      refreshSession();
  });
}

SupabaseClient::~SupabaseClient() = default;

// A store that cannot be read is treated like an empty one: the exception is swallowed and the
// initial state is announced without a session, so start-up does not fail here.
QFuture<void> SupabaseClient::restoreSession() {
  Deferred<void> done;
  whenDone(m_store->load(), this, [this, done](QFuture<std::optional<QByteArray>> f) {
    std::optional<QByteArray> stored;
    try {
      stored = f.result();
    } catch (...) {
    }
    if (stored) {
      // Text that is not a JSON object gives an empty object, which has no refresh token and is
      // therefore cleared by the same test as an incomplete session.
      const QJsonObject session = QJsonDocument::fromJson(*stored).object();
      if (session.value(QStringLiteral("refresh_token")).toString().isEmpty()) {
        // Unusable leftovers are dropped rather than announced.
        m_store->clear();
      } else {
        m_state.session = session;
      }
    }
    // Set before the announcement, so a listener added from inside a callback gets the state at
    // once. It is not in the list being walked, so it does not get that state twice.
    m_restored = true;
    announce(AuthEvent::InitialSession);
    // Resolved before the server check starts, so callers waiting for the restored state do not
    // wait for the network.
    done.resolve();
    if (hasSession())
      checkRestoredSession();
  });
  return done.future();
}

void SupabaseClient::checkRestoredSession() {
  // A token already within the margin is renewed straight away; a successful renewal proves the
  // session as well as the check below would.
  if (needsRefresh(m_options.refreshMargin)) {
    refreshSession();
    return;
  }
  // The token may have been revoked while the program was not running.
  BackendRequest check;
  check.path = QStringLiteral("/auth/v1/user");
  check.authApi = true;
  // The token is remembered so the reply can be matched to the session it was asked about.
  const QString token = m_state.session->value(QStringLiteral("access_token")).toString();
  whenDone(send(check), this, [this, token](QFuture<BackendResponse> f) {
    if (!hasSession() || m_state.session->value(QStringLiteral("access_token")).toString() != token)
      return; // overtaken by a sign-in, sign-out or refresh
    try {
      f.waitForFinished();
      scheduleRefresh();
    } catch (const BackendError &e) {
      // Only 401 and 403 speak against the token. Other failures say nothing about it, so the
      // session stays and the timer tries a refresh later.
      if (e.status() == 401 || e.status() == 403)
        refreshSession();
      else
        scheduleRetry();
    } catch (...) {
      scheduleRetry();
    }
  });
}

// Gives 0 when there is no session or no usable expires_at. For a held session that reads as long
// expired, so it is renewed before use.
qint64 SupabaseClient::expiresAt() const {
  if (!m_state.session)
    return 0;
  return m_state.session->value(QStringLiteral("expires_at")).toInteger();
}

// The margin is inclusive: with 90 seconds, a token expiring at 1000 needs a refresh from 910 on.
// A margin of 0 asks whether it has expired already.
bool SupabaseClient::needsRefresh(std::chrono::seconds margin) const {
  return hasSession() && expiresAt() - nowSeconds() <= margin.count();
}

void SupabaseClient::scheduleRefresh() {
  if (!hasSession()) {
    m_refreshTimer.stop();
    return;
  }
  // A token valid for another 3600 seconds with a margin of 90 starts the timer at 3510 seconds. A
  // moment already past is raised to 0, so the timer fires on the next pass of the event loop.
  const qint64 wait = expiresAt() - m_options.refreshMargin.count() - nowSeconds();
  m_refreshTimer.start(std::chrono::milliseconds(std::max<qint64>(0, wait) * 1000));
}

// Restarts the same single-shot timer, so a retry replaces any planned refresh, and what runs
// after the delay is refreshSession().
void SupabaseClient::scheduleRetry() {
  if (hasSession())
    m_refreshTimer.start(m_options.retryDelay);
}

void SupabaseClient::announce(AuthEvent event) {
  m_state.event = event;
  // Listeners get a copy, so all of them see the same state even if one of them signs in or out
  // during the call.
  const AuthState state = m_state;
  // Copied first: a listener may cancel itself or add another while called.
  const auto listeners = m_listeners;
  for (const auto &[id, listener] : listeners) {
    // Skips a listener that an earlier one cancelled during this same round.
    if (m_listeners.count(id))
      listener(state);
  }
}

// Ids only grow and the map is ordered by them, so listeners are called in the order they were
// added.
SupabaseClient::Cancel SupabaseClient::onAuthStateChange(Listener listener) {
  const quint64 id = ++m_nextListener;
  m_listeners.emplace(id, listener);
  // Before the persisted session is read there is no state to replay yet.
  if (m_restored || m_state.event != AuthEvent::InitialSession)
    listener(m_state);
  // The returned function may outlive the client: the guarded pointer then makes it do nothing.
  // Calling it twice is harmless too, since erasing a missing id has no effect.
  QPointer<SupabaseClient> self(this);
  return [self, id] {
    if (self)
      self->m_listeners.erase(id);
  };
}

std::optional<QJsonObject> SupabaseClient::currentUser() const {
  if (!hasSession())
    return std::nullopt;
  return m_state.user();
}

// Makes a received session the current one. Memory is updated at once, so requests use the new
// token while the store is still writing; the save's outcome is not read, so the event is
// announced even if saving failed.
QFuture<void> SupabaseClient::applySession(const QJsonObject &received, AuthEvent event) {
  QJsonObject session = received;
  // Turns a lifetime into a point in time, which is what survives a restart: received at 1000 with
  // expires_in 1800, it expires at 2800. Without expires_in an hour is assumed.
  if (!session.contains(QStringLiteral("expires_at")))
    session.insert(QStringLiteral("expires_at"),
                   nowSeconds() + session.value(QStringLiteral("expires_in")).toInteger(3600));
  m_state.session = session;
  Deferred<void> done;
  whenDone(m_store->save(QJsonDocument(session).toJson(QJsonDocument::Compact)), this,
           [this, done, event](QFuture<void>) {
             scheduleRefresh();
             announce(event);
             done.resolve();
           });
  return done.future();
}

// The token is gone from memory before the store is cleared, so requests made in between already
// carry the anon key. Listeners hear of it only after clearing, whose outcome is not read.
QFuture<void> SupabaseClient::dropSession() {
  m_state.session.reset();
  m_refreshTimer.stop();
  Deferred<void> done;
  whenDone(m_store->clear(), this, [this, done](QFuture<void>) {
    announce(AuthEvent::SignedOut);
    done.resolve();
  });
  return done.future();
}

QFuture<QJsonObject> SupabaseClient::signInWithPassword(const QString &email,
                                                        const QString &password) {
  BackendRequest request;
  request.method = "POST";
  request.path = QStringLiteral("/auth/v1/token");
  addQueryItem(request.query, QStringLiteral("grant_type"), QStringLiteral("password"));
  request.body =
      QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
  request.authApi = true;
  // Signing in must not depend on an earlier session: an anonymous request skips the renewal in
  // send() and carries the anon key.
  request.anonymous = true;
  Deferred<QJsonObject> done;
  whenDone(send(request), this, [this, done](QFuture<BackendResponse> f) {
    try {
      const QJsonObject session = f.result().json.toObject();
      if (session.value(QStringLiteral("access_token")).toString().isEmpty())
        throw sessionError(QStringLiteral("The server answered without a session"));
      // The caller gets the session only after it has been applied and announced, so listeners
      // have run by then.
      whenDone(applySession(session, AuthEvent::SignedIn), this,
               [done, session](QFuture<void>) { done.resolve(session); });
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

QFuture<void> SupabaseClient::signOut() {
  // Without a session there is nothing to end on the server, but the store is still cleared and
  // the signed-out event still announced.
  if (!hasSession())
    return dropSession();
  BackendRequest request;
  request.method = "POST";
  request.path = QStringLiteral("/auth/v1/logout");
  request.authApi = true;
  Deferred<void> done;
  // Uses sendNow() because renewing a token just to end its session would be wasted; the local
  // session is dropped whatever the answer.
  whenDone(sendNow(request), this, [this, done](QFuture<BackendResponse> f) {
    try {
      f.waitForFinished();
    } catch (const std::exception &e) {
      // The local session ends anyway: a coach who signs out offline must not
      // stay signed in. The server session then expires on its own.
      qCWarning(lcBackend).noquote() << "Sign-out on the server failed: " + errorText(e);
    }
    whenDone(dropSession(), this, [done](QFuture<void>) { done.resolve(); });
  });
  return done.future();
}

QFuture<void> SupabaseClient::refreshSession() {
  // Only one exchange runs at a time and later callers share its future, since sending the same
  // refresh token twice could get the second one refused as reused.
  if (m_refreshing)
    return m_refresh;
  if (!hasSession())
    return failedFuture<void>(sessionError(QStringLiteral("Auth session missing!")));
  m_refreshing = true;
  m_refreshTimer.stop();
  BackendRequest request;
  request.method = "POST";
  request.path = QStringLiteral("/auth/v1/token");
  addQueryItem(request.query, QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
  const QString refreshToken = m_state.session->value(QStringLiteral("refresh_token")).toString();
  request.body = QJsonObject{{QStringLiteral("refresh_token"), refreshToken}};
  request.authApi = true;
  // The access token may already have expired, so the anon key is the bearer and the refresh token
  // in the body does the identifying.
  request.anonymous = true;
  Deferred<void> done;
  m_refresh = done.future();
  whenDone(sendNow(request), this, [this, done, refreshToken](QFuture<BackendResponse> f) {
    // Each path below must end here, or m_refreshing stays set and later requests wait for good.
    // The flag is cleared before the promise settles, so whoever waited can start a new refresh.
    auto finish = [this, done](std::exception_ptr error) {
      m_refreshing = false;
      if (error)
        done.reject(error);
      else
        done.resolve();
    };
    // False when a sign-in or sign-out replaced the session during the exchange. The reply then
    // belongs to a session no longer held and must neither overwrite nor drop the present one.
    const bool current =
        hasSession() &&
        m_state.session->value(QStringLiteral("refresh_token")).toString() == refreshToken;
    try {
      const QJsonObject session = f.result().json.toObject();
      if (!current) {
        finish(nullptr);
        return;
      }
      // Finishes only after the new session is applied, so requests held back by send() go out
      // with the new token.
      whenDone(applySession(session, AuthEvent::TokenRefreshed), this,
               [finish](QFuture<void>) { finish(nullptr); });
    } catch (const BackendError &e) {
      const auto error = std::current_exception();
      // A status such as 400 drops the session, whereas 503, or 0 for a network failure, keeps it
      // and tries again later.
      if (current && e.status() >= 400 && e.status() < 500) {
        // Refused: revoked, reused or unknown. The session cannot come back.
        qCWarning(lcBackend).noquote() << "Session refresh refused: " + e.message();
        // The error is passed on only after the session is dropped, so waiting requests find no
        // session and go out with the anon key.
        whenDone(dropSession(), this, [finish, error](QFuture<void>) { finish(error); });
        return;
      }
      if (current)
        scheduleRetry();
      finish(error);
    } catch (...) {
      if (current)
        scheduleRetry();
      finish(std::current_exception());
    }
  });
  return done.future();
}

// The result can be any JSON value, including a bare number or string, and is null when the
// procedure returns nothing.
QFuture<QJsonValue> SupabaseClient::rpc(const QString &name, const QJsonObject &args) {
  BackendRequest request;
  request.method = "POST";
  request.path = QStringLiteral("/rest/v1/rpc/") + name;
  request.body = args;
  Deferred<QJsonValue> done;
  whenDone(send(request), this, [done](QFuture<BackendResponse> f) {
    try {
      done.resolve(f.result().json);
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

QFuture<BackendResponse> SupabaseClient::send(BackendRequest request) {
  // A request with an expired token would only be refused: renew it first.
  // A failed renewal still lets the request go out and fail on its own.
  if (!request.anonymous && (m_refreshing || needsRefresh(std::chrono::seconds(0)))) {
    Deferred<BackendResponse> done;
    // The renewal's result is deliberately not read. sendNow() picks up the bearer when it runs,
    // so it uses whatever session is held after the renewal.
    whenDone(refreshSession(), this,
             [this, done, request](QFuture<void>) { forward(sendNow(request), this, done); });
    return done.future();
  }
  return sendNow(request);
}

QFuture<BackendResponse> SupabaseClient::sendNow(const BackendRequest &request) {
  // The signal connected further down only reports a later cancellation, so one that has already
  // happened must be caught here before anything is sent.
  if (request.cancellation && request.cancellation->isCancelled())
    return failedFuture<BackendResponse>(
        BackendError(0, QStringLiteral("cancelled"), QStringLiteral("Cancelled")));
  QUrl url = m_options.url;
  // Request paths begin with a slash, so one at the end of the base path is cut: /api/ and
  // /rest/v1/coaches give /api/rest/v1/coaches.
  url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) + request.path);
  if (!request.query.isEmpty())
    url.setQuery(request.query.query(QUrl::FullyEncoded), QUrl::StrictMode);

  QNetworkRequest http(url);
  const QByteArray anonKey = m_options.anonKey.toUtf8();
  QByteArray bearer = anonKey;
  if (!request.anonymous && m_state.session)
    bearer = m_state.session->value(QStringLiteral("access_token")).toString().toUtf8();
  http.setRawHeader("apikey", anonKey);
  http.setRawHeader("Authorization", "Bearer " + bearer);
  if (request.authApi)
    http.setRawHeader("X-Supabase-Api-Version", kAuthApiVersion);
  QByteArray body;
  if (request.body) {
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    body = request.body->isArray()
               ? QJsonDocument(request.body->toArray()).toJson(QJsonDocument::Compact)
               : QJsonDocument(request.body->toObject()).toJson(QJsonDocument::Compact);
  }
  // Set last, so a header given by the request replaces a default of the same name.
  for (const auto &[name, value] : request.headers)
    http.setRawHeader(name, value);

  const qint64 maxBytes = request.maxBytes > 0 ? request.maxBytes : m_options.maxResponseBytes;
  QNetworkReply *reply = http::send(m_network, http, request.method,
                                    {.stall = m_options.timeout, .maxBytes = maxBytes}, body);
  // The reply is the connection's context, so a cancellation object that lives longer cannot reach
  // a reply that is already deleted.
  if (request.cancellation)
    connect(request.cancellation, &RequestCancellation::cancelled, reply,
            [reply] { http::cancel(reply); });
  Deferred<BackendResponse> done;
  connect(reply, &QNetworkReply::finished, this, [reply, done] {
    // Deletion is deferred because this code runs inside the reply's own signal and still reads
    // from it below.
    reply->deleteLater();
    const int status = http::statusOf(reply);
    const http::Failure failure = http::failureOf(reply);
    if (failure != http::Failure::None) {
      done.reject(BackendError(0, failureCode(failure), http::failureText(reply)));
      return;
    }
    const QByteArray payload = reply->readAll();
    std::map<QByteArray, QByteArray> headers;
    // Lower-cased because servers differ in spelling while lookups such as the one in
    // decodeError() are exact. If a name repeats, the last value stays.
    for (const auto &[name, value] : reply->rawHeaderPairs())
      headers[name.toLower()] = value;
    if (status >= 400) {
      done.reject(decodeError(status, payload, headers));
      return;
    }
    // An empty body, as with status 204, passes as null; only text that does not parse is
    // rejected, and that error keeps the HTTP status.
    const std::optional<QJsonValue> json = parseJson(payload);
    if (!json) {
      done.reject(BackendError(status, QStringLiteral("bad_response"),
                               QStringLiteral("The backend answered with invalid JSON")));
      return;
    }
    done.resolve(BackendResponse{status, *json, headers});
  });
  return done.future();
}

BackendError SupabaseClient::decodeError(int status, const QByteArray &body,
                                         const std::map<QByteArray, QByteArray> &headers) {
  // A body that is not a JSON object, such as a proxy's HTML page, becomes an empty object, so
  // both searches find nothing and the fallbacks below apply.
  const QJsonObject object = parseJson(body).value_or(QJsonValue()).toObject();
  QString message;
  // The first key holding a string wins. With error "invalid_grant" and an error_description, the
  // description becomes the message and "invalid_grant" the code.
  for (const char *key : {"msg", "message", "error_description", "error"}) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString()) {
      message = value.toString();
      break;
    }
  }
  QString code;
  for (const char *key : {"error_code", "code", "error"}) {
    const QJsonValue value = object.value(QLatin1String(key));
    // Numbers are passed over: in {"code":400,"msg":"Bad"} the code only repeats the status, so
    // the response header is asked instead.
    if (value.isString()) {
      code = value.toString();
      break;
    }
  }
  if (code.isEmpty()) {
    const auto header = headers.find("x-sb-error-code");
    if (header != headers.end())
      code = QString::fromUtf8(header->second);
  }
  // Falls back to the raw body, or to text such as HTTP 502 when that is blank, so the error does
  // not end up without a message.
  if (message.isEmpty())
    message = body.trimmed().isEmpty() ? QStringLiteral("HTTP %1").arg(status)
                                       : QString::fromUtf8(body.trimmed());
  return BackendError(status, code, message);
}

} // namespace vantrel

#include "moc_supabase_client.cpp"
