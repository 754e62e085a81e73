/*
 * Ties one process-wide backend client to sign-in, the coach's profile row and pairing codes. The
 * static functions share a file-local state that stays empty until initialize() has restored the
 * persisted session; before that they fail, throw or answer empty. Asynchronous results go through
 * Deferred objects, settled in whenDone callbacks that have the singleton instance as context.
 * Sign-in and pairing codes both pass through ensureCoachProfile(), which looks the row up and
 * inserts it when it is absent. Sign-in only logs a failure of that step, while a pairing code is
 * not requested after one.
 */
#include "services/supabase_service.h"

#include "core/async/when_done.h"
#include "core/settings/app_settings.h"
#include "services/supabase_session_store.h"

#include <QPointer>

namespace vantrel {
namespace {

// The QPointer turns null when the client object is destroyed, so a set flag alone does not prove
// that a client exists.
struct ServiceState {
  QPointer<SupabaseClient> client;
  bool initialized = false;
};

// Built on first use, so no other static object has to be initialised before it.
ServiceState &state() {
  static ServiceState s;
  return s;
}

Error notInitialized() {
  return Error::state(QString::fromLatin1(SupabaseService::kNotInitialized));
}

// The metadata's "name" when it is there; a value that is not text fails.
std::optional<QString> metadataName(const QJsonObject &user) {
  // A missing or non-object user_metadata becomes an empty object here, so the name reads as
  // undefined and the result is nullopt, not an error.
  const QJsonValue name = user.value(QStringLiteral("user_metadata")).toObject().value("name");
  if (name.isUndefined() || name.isNull())
    return std::nullopt;
  if (!name.isString())
    throw Error(QStringLiteral("The user metadata's name is not text"));
  return name.toString();
}

QString localPart(const QString &email) {
  const qsizetype at = email.indexOf(QLatin1Char('@'));
  return at < 0 ? email : email.left(at);
}

} // namespace

QFuture<void> SupabaseService::initialize() {
  // The flag is set only after a successful restore, so a failed attempt can be followed by
  // another call.
  if (state().initialized)
    return QtFuture::makeReadyFuture();
  const AppSettings &settings = AppSettings::current();
  // Start-up shows these with the file's path before it gets here.
  if (const QStringList problems = settings.problems(); !problems.isEmpty())
    return failedFuture<void>(Error::state(problems.join(QLatin1Char('\n'))));
  const QUrl url(settings.backendUrl);

  SupabaseClient::Options options;
  options.url = url;
  options.anonKey = settings.backendAnonKey;
  // The store derives its entry key from this URL's host and port, so it must get the same URL as
  // the client.
  auto *store = new SupabaseSessionStore(url);
  auto *client = new SupabaseClient(options, store, instance());
  Deferred<void> done;
  whenDone(client->restoreSession(), instance(), [client, done](QFuture<void> f) {
    try {
      // Rethrows the restore's error, so the state below is filled only on success and other
      // functions do not see a half-started client.
      f.waitForFinished();
      state().client = client;
      state().initialized = true;
      done.resolve();
    } catch (...) {
      // This client was not put into the shared state, so the callback is the one that disposes of
      // it.
      client->deleteLater();
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

bool SupabaseService::isInitialized() {
  return state().initialized && state().client;
}

SupabaseClient &SupabaseService::client() {
  if (!isInitialized())
    throw notInitialized();
  return *state().client;
}

std::optional<QJsonObject> SupabaseService::currentUser() {
  if (!isInitialized())
    return std::nullopt;
  return state().client->currentUser();
}

SupabaseService::AuthStateStream SupabaseService::authStateChanges() {
  // client() throws before initialisation, so no stream is handed out then. The stream keeps a
  // plain pointer and must not be used after the client is gone.
  return AuthStateStream(&client());
}

QFuture<QJsonObject> SupabaseService::signIn(const QString &email, const QString &password) {
  if (!isInitialized())
    return failedFuture<QJsonObject>(notInitialized());
  Deferred<QJsonObject> done;
  whenDone(client().signInWithPassword(email, password), instance(),
           [done, email](QFuture<QJsonObject> f) {
             QJsonObject response;
             try {
               response = f.result();
             } catch (...) {
               done.reject(std::current_exception());
               return;
             }
             const QJsonObject user = response.value(QStringLiteral("user")).toObject();
             // Without a user object there is nobody to make a profile for, and the response is
             // passed on as it came.
             if (user.isEmpty()) {
               done.resolve(response);
               return;
             }
             // Sign-in has already succeeded at this point, so a profile failure is logged and
             // does not reach the caller.
             auto warn = [](const QString &text) {
               qCWarning(lcBackend).noquote()
                   << QStringLiteral("Warning: Failed to ensure coach profile: ") + text;
             };
             try {
               const QString name = metadataName(user).value_or(localPart(email));
               whenDone(ensureCoachProfile(email, name), instance(),
                        [done, response, warn](QFuture<QJsonObject> ensured) {
                          try {
                            ensured.waitForFinished();
                          } catch (const std::exception &e) {
                            warn(errorText(e));
                          } catch (...) {
                            warn(errorText(std::current_exception()));
                          }
                          // Resolved only after the profile attempt has ended, so a caller that
                          // goes on from here does not overlap with it.
                          done.resolve(response);
                        });
             } catch (const std::exception &e) {
               warn(errorText(e));
               done.resolve(response);
             }
           });
  return done.future();
}

QFuture<void> SupabaseService::signOut() {
  if (!isInitialized())
    return failedFuture<void>(notInitialized());
  return client().signOut();
}

QFuture<std::optional<QJsonObject>> SupabaseService::getCoachProfile() {
  // currentUser() is empty both before initialisation and when nobody is signed in; either way the
  // answer is an empty profile, not an error.
  const std::optional<QJsonObject> user = currentUser();
  if (!user)
    return QtFuture::makeReadyFuture(std::optional<QJsonObject>());
  if (!isInitialized())
    return failedFuture<std::optional<QJsonObject>>(notInitialized());
  return client()
      .from(QStringLiteral("coaches"))
      .select(QStringLiteral("*"))
      .eq(QStringLiteral("auth_id"), user->value(QStringLiteral("id")).toString())
      .maybeSingle();
}

// Answers with the coach's row, inserting it when the lookup finds none. An existing row is
// returned unchanged, so email and name matter only for a new one.
QFuture<QJsonObject> SupabaseService::ensureCoachProfile(const QString &email,
                                                         const QString &name) {
  const std::optional<QJsonObject> user = currentUser();
  if (!isInitialized() || !user)
    return failedFuture<QJsonObject>(Error::state(QStringLiteral("User not logged in")));
  const QString authId = user->value(QStringLiteral("id")).toString();
  Deferred<QJsonObject> done;
  whenDone(getCoachProfile(), instance(),
           [done, authId, email, name](QFuture<std::optional<QJsonObject>> f) {
             try {
               // result() rethrows a failed lookup, which goes to the outer catch; only a lookup
               // that worked and found nothing leads to the insert.
               if (const std::optional<QJsonObject> existing = f.result()) {
                 done.resolve(*existing);
                 return;
               }
               const QJsonObject row{{QStringLiteral("auth_id"), authId},
                                     {QStringLiteral("email"), email},
                                     {QStringLiteral("name"), name}};
               // The inserted row itself is asked back, so the caller gets the same kind of object
               // as from the lookup. If client() throws here, the outer catch rejects the result.
               whenDone(client()
                            .from(QStringLiteral("coaches"))
                            .select(QStringLiteral("*"))
                            .insert(row)
                            .single()
                            .execute(),
                        instance(), [done](QFuture<QJsonValue> inserted) {
                          try {
                            done.resolve(inserted.result().toObject());
                          } catch (...) {
                            done.reject(std::current_exception());
                          }
                        });
             } catch (...) {
               done.reject(std::current_exception());
             }
           });
  return done.future();
}

QFuture<QString> SupabaseService::generatePairingCode(const QString &clientEmail) {
  if (!isInitialized())
    return failedFuture<QString>(Error::plain(QStringLiteral("Supabase not initialized")));
  const std::optional<QJsonObject> user = currentUser();
  if (!user)
    return failedFuture<QString>(Error::plain(QStringLiteral("User not logged in")));

  // Gives a bad metadata name and a failed lookup or insert the same prefix, so the caller sees
  // one kind of message for both.
  auto profileFailed = [](const QString &text) {
    return Error::plain(QStringLiteral("Failed to create coach profile: ") + text);
  };
  const QString userEmail = user->value(QStringLiteral("email")).toString();
  QString name;
  try {
    // Unlike signIn(), this falls back to the whole address and not the part before the @; an
    // account without an address gets "Coach".
    name = metadataName(*user).value_or(userEmail.isEmpty() ? QStringLiteral("Coach") : userEmail);
  } catch (const std::exception &e) {
    return failedFuture<QString>(profileFailed(errorText(e)));
  }

  Deferred<QString> done;
  whenDone(ensureCoachProfile(userEmail, name), instance(),
           [done, clientEmail, profileFailed](QFuture<QJsonObject> ensured) {
             try {
               // Only the success of the profile step matters; its row is not used for the request
               // that follows.
               ensured.waitForFinished();
             } catch (...) {
               done.reject(profileFailed(errorText(std::current_exception())));
               return;
             }
             const QJsonObject args{{QStringLiteral("p_client_email"), clientEmail}};
             whenDone(client().rpc(QStringLiteral("generate_pairing_code"), args), instance(),
                      [done](QFuture<QJsonValue> f) {
                        try {
                          const QJsonValue code = f.result();
                          // toString() on a value that is not text would give an empty string,
                          // which would pass for a code.
                          if (!code.isString())
                            throw Error(QStringLiteral("The pairing code is not text"));
                          done.resolve(code.toString());
                        } catch (...) {
                          done.reject(std::current_exception());
                        }
                      });
           });
  return done.future();
}

void SupabaseService::resetForTesting() {
  // Deleted at once and not through the event loop, so the old client is gone on return. Deleting
  // null is harmless, so this also works before initialize().
  delete state().client.data();
  state().client = nullptr;
  state().initialized = false;
}

PendingCommand *SupabaseService::requestSignOut() {
  return PendingCommand::follow(signOut());
}

} // namespace vantrel

#include "moc_supabase_service.cpp"
