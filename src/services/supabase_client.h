#pragma once

#include "core/error.h"
#include "services/cancellation.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace vantrel {

Q_DECLARE_LOGGING_CATEGORY(lcBackend)

class SupabaseSessionStore;

// A failed backend call. Its text is the server's own message; callers branch
// on code() (or status()), never on the text. Network failures have status 0.
class BackendError : public Error {
public:
  BackendError(int status, QString code, const QString &message)
      : Error(message)
      , m_status(status)
      , m_code(std::move(code)) {}

  int status() const { return m_status; }
  const QString &code() const { return m_code; }
  bool isNetwork() const { return m_status == 0; }

  void raise() const override { throw *this; }
  BackendError *clone() const override { return new BackendError(*this); }

private:
  int m_status;
  QString m_code;
};

// Ends the requests it is given: those running at once, any made later
// before they are sent. They fail with a BackendError of code "cancelled".
using RequestCancellation = Cancellation;

enum class AuthEvent { InitialSession, SignedIn, SignedOut, TokenRefreshed };

// One authentication state: what happened and the session now held, if any.
// Tokens stay in C++; QML sees whether there is a session and who the user is.
class AuthState {
  Q_GADGET
  QML_VALUE_TYPE(authState)
  Q_PROPERTY(QString event READ eventName)
  Q_PROPERTY(bool hasSession READ hasSession)
  Q_PROPERTY(QVariantMap user READ userMap)

public:
  AuthEvent event = AuthEvent::InitialSession;
  std::optional<QJsonObject> session; // the session JSON as the server sent it

  bool hasSession() const { return session.has_value(); }
  QJsonObject user() const;
  QVariantMap userMap() const { return user().toVariantMap(); }
  QString eventName() const;
};

// One request to the backend, relative to its base address.
struct BackendRequest {
  QByteArray method = "GET";
  QString path; // e.g. "/rest/v1/coaches"
  QUrlQuery query;
  std::optional<QJsonValue> body;
  QList<QPair<QByteArray, QByteArray>> headers;
  bool authApi = false;   // adds the auth API version header
  bool anonymous = false; // bearer is the anon key even when signed in
  qint64 maxBytes = 0;    // longest body taken; 0: the client's own limit
  QPointer<RequestCancellation> cancellation;
};

struct BackendResponse {
  int status = 0;
  QJsonValue json;                          // null for an empty body
  std::map<QByteArray, QByteArray> headers; // lower-case names
};

class SupabaseClient;

// A PostgREST request on one table: filters, ordering, insert, delete.
// Values are percent-encoded into the query; bodies are built as JSON.
class RestQuery {
public:
  RestQuery(SupabaseClient *client, QString table);

  RestQuery &select(const QString &columns = QStringLiteral("*"));
  RestQuery &eq(const QString &column, const QString &value);
  // `value` is "null", "true", "false" or "unknown".
  RestQuery &is(const QString &column, const QString &value);
  RestQuery &order(const QString &column, bool ascending = true,
                   std::optional<bool> nullsFirst = std::nullopt);
  // One page of the rows: at most `rows` of them, after the first `offset`.
  RestQuery &range(qsizetype offset, qsizetype rows);
  // Expect exactly one row as a bare object (406 PGRST116 otherwise).
  RestQuery &single();
  // The longest body taken (0: the client's limit) and what can cancel it.
  RestQuery &bounds(qint64 maxBytes, RequestCancellation *cancellation);
  RestQuery &insert(const QJsonValue &rows, bool returnRows = true);
  RestQuery &remove();

  // The server's JSON: an array of rows, one object after single(), or null.
  QFuture<QJsonValue> execute() const;
  // Zero or one row, asked as an array and counted here.
  QFuture<std::optional<QJsonObject>> maybeSingle() const;

  BackendRequest request() const;

private:
  SupabaseClient *m_client;
  QString m_table;
  QByteArray m_method = "GET";
  QString m_select;
  QList<QPair<QString, QString>> m_filters;
  QStringList m_order;
  std::optional<std::pair<qsizetype, qsizetype>> m_range; // offset, rows
  qint64 m_maxBytes = 0;
  QPointer<RequestCancellation> m_cancellation;
  std::optional<QJsonValue> m_body;
  bool m_single = false;
  bool m_returnRows = false;
};

// The backend client: password sign-in, sign-out, the session with its
// refresh, the authentication-state stream and REST. Every request goes
// through send(), the one place that adds headers, time limits and decodes
// errors.
class SupabaseClient : public QObject {
  Q_OBJECT

public:
  struct Options {
    QUrl url;
    QString anonKey;
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    // The longest response body taken; a longer one fails as too large.
    static constexpr qint64 kMaxResponseBytes = 5 * 1024 * 1024;
    qint64 maxResponseBytes = kMaxResponseBytes;
    // Refresh this long before the access token expires.
    std::chrono::seconds refreshMargin{90};
    // After a refresh or check that failed on the server's side or the network.
    std::chrono::milliseconds retryDelay{std::chrono::seconds(30)};
  };

  using Listener = std::function<void(const AuthState &)>;
  using Cancel = std::function<void()>;

  SupabaseClient(Options options, SupabaseSessionStore *store, QObject *parent = nullptr);
  ~SupabaseClient() override;

  const Options &options() const { return m_options; }

  // Reads the persisted session and announces it (or its absence) as the
  // initial state; the check against the server continues afterwards.
  QFuture<void> restoreSession();

  // The server's session response (with "user").
  QFuture<QJsonObject> signInWithPassword(const QString &email, const QString &password);
  // Ends the session on the server and here; always ends in a signed-out state.
  QFuture<void> signOut();
  // Exchanges the refresh token; a refusal drops the session.
  QFuture<void> refreshSession();

  const AuthState &currentState() const { return m_state; }
  std::optional<QJsonObject> currentUser() const;
  bool hasSession() const { return m_state.hasSession(); }

  // The listener gets the current state at once (once the persisted session
  // has been read), then every change.
  Cancel onAuthStateChange(Listener listener);

  RestQuery from(const QString &table) { return RestQuery(this, table); }
  // POST /rest/v1/rpc/<name> with the arguments as one JSON object.
  QFuture<QJsonValue> rpc(const QString &name, const QJsonObject &args);

  QFuture<BackendResponse> send(BackendRequest request);

  // The message a failed response carries, as the client libraries read it.
  static BackendError decodeError(int status, const QByteArray &body,
                                  const std::map<QByteArray, QByteArray> &headers);

private:
  QFuture<BackendResponse> sendNow(const BackendRequest &request);
  QFuture<void> applySession(const QJsonObject &session, AuthEvent event);
  QFuture<void> dropSession();
  void announce(AuthEvent event);
  void scheduleRefresh();
  void scheduleRetry();
  void checkRestoredSession();
  qint64 expiresAt() const;
  bool needsRefresh(std::chrono::seconds margin) const;

  Options m_options;
  SupabaseSessionStore *m_store;
  QNetworkAccessManager m_network;
  AuthState m_state;
  std::map<quint64, Listener> m_listeners;
  quint64 m_nextListener = 0;
  QTimer m_refreshTimer;
  QFuture<void> m_refresh;
  bool m_refreshing = false;
  bool m_restored = false;
};

} // namespace vantrel
