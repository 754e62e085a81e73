#include "services/supabase_session_store.h"

#include "core/async/when_done.h"
#include "core/preferences.h"
#include "services/supabase_client.h"

#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace vantrel {
namespace {

// Runs one keychain job with a time limit: a Secret Service that never
// answers (a locked keyring nobody unlocks) must not hold start-up forever.
// Resolves with the job's error and data; a timeout reads as OtherError.
struct JobOutcome {
  // Starts as a failure, so an outcome nobody filled in cannot pass for success.
  QKeychain::Error error = QKeychain::OtherError;
  QString errorString;
  QByteArray data;
};

QFuture<JobOutcome> runJob(QKeychain::Job *job, std::chrono::milliseconds timeout,
                           QObject *context) {
  Deferred<JobOutcome> done;
  // Either the answer or the time limit comes first, and the other may still
  // come later (a keyring prompt answered after we gave up): the first one
  // settles the outcome and disposes of the timer, the later one finds both
  // done. The guard sees the timer gone once its deferred deletion ran.
  QPointer<QTimer> timer = new QTimer(context);
  const auto dropTimer = [timer] {
    if (timer) {
      timer->stop();
      timer->deleteLater();
    }
  };
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, context, [done, dropTimer] {
    dropTimer();
    done.resolve(JobOutcome{QKeychain::OtherError, QStringLiteral("no answer"), {}});
  });
  QObject::connect(job, &QKeychain::Job::finished, context, [done, dropTimer](QKeychain::Job *j) {
    dropTimer();
    if (done.settled())
      return;
    JobOutcome outcome{j->error(), j->errorString(), {}};
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
      outcome.data = read->binaryData();
    done.resolve(outcome);
  });
  job->setAutoDelete(true);
  timer->start(timeout);
  job->start();
  return done.future();
}

} // namespace

SupabaseSessionStore::SupabaseSessionStore(const QUrl &backendUrl, QObject *parent)
    : QObject(parent)
    , m_url(backendUrl)
    , m_key(storeKey(backendUrl)) {}

// Uses the first label of the host: "abc.example" gives "sb-abc-auth-token".
QString SupabaseSessionStore::legacyPreferenceKey(const QUrl &backendUrl) {
  const QString label = backendUrl.host().section(QLatin1Char('.'), 0, 0);
  return QStringLiteral("sb-") + label + QStringLiteral("-auth-token");
}

QString SupabaseSessionStore::storeKey(const QUrl &backendUrl) {
  QString key = QStringLiteral("session@") + backendUrl.host();
  // port() is -1 when the address names none. "localhost" with port 8000 gives
  // "session@localhost:8000", so two backends on one host keep separate sessions.
  if (backendUrl.port() != -1)
    key += QLatin1Char(':') + QString::number(backendUrl.port());
  return key;
}

// Works one way: nothing here sets m_persistent back to true, and the early return keeps the
// warning to a single line per store.
void SupabaseSessionStore::markUnavailable(const QString &reason) {
  if (!m_persistent)
    return;
  m_persistent = false;
  qCWarning(lcBackend).noquote() << "No credential store answered (" + reason +
                                        "); the session is kept in memory for this run only";
}

std::optional<QByteArray> SupabaseSessionStore::takeLegacy() {
  auto prefs = openPreferences();
  const QString key = legacyPreferenceKey(m_url);
  if (!prefs->contains(key))
    return std::nullopt;
  const QByteArray value = prefs->value(key).toString().toUtf8();
  // Deleted whatever happens next: a session must not stay in clear.
  prefs->remove(key);
  // Writes the removal out now instead of leaving it to a later automatic sync.
  prefs->sync();
  if (value.trimmed().isEmpty())
    return std::nullopt;
  return value;
}

QFuture<std::optional<QByteArray>> SupabaseSessionStore::readStore() {
  Deferred<std::optional<QByteArray>> done;
  if (!m_persistent) {
    done.resolve(std::nullopt);
    return done.future();
  }
  auto *job = new QKeychain::ReadPasswordJob(serviceName());
  job->setKey(m_key);
  whenDone(runJob(job, m_timeout, this), this, [this, done](QFuture<JobOutcome> f) {
    const JobOutcome outcome = f.result();
    if (outcome.error == QKeychain::NoError) {
      done.resolve(std::optional<QByteArray>(outcome.data));
    } else {
      // A missing entry is the normal case before the first sign-in, so the keychain stays in use.
      if (outcome.error != QKeychain::EntryNotFound)
        markUnavailable(outcome.errorString);
      done.resolve(std::nullopt);
    }
  });
  return done.future();
}

QFuture<bool> SupabaseSessionStore::writeStore(const QByteArray &value) {
  Deferred<bool> done;
  if (!m_persistent) {
    done.resolve(false);
    return done.future();
  }
  auto *job = new QKeychain::WritePasswordJob(serviceName());
  job->setKey(m_key);
  job->setBinaryData(value);
  whenDone(runJob(job, m_timeout, this), this, [this, done](QFuture<JobOutcome> f) {
    const JobOutcome outcome = f.result();
    if (outcome.error != QKeychain::NoError)
      markUnavailable(outcome.errorString);
    done.resolve(outcome.error == QKeychain::NoError);
  });
  return done.future();
}

QFuture<bool> SupabaseSessionStore::deleteStore() {
  Deferred<bool> done;
  if (!m_persistent) {
    done.resolve(false);
    return done.future();
  }
  auto *job = new QKeychain::DeletePasswordJob(serviceName());
  job->setKey(m_key);
  whenDone(runJob(job, m_timeout, this), this, [this, done](QFuture<JobOutcome> f) {
    const JobOutcome outcome = f.result();
    // Deleting an entry that does not exist leaves the keychain in use, although the result is
    // still false.
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
      markUnavailable(outcome.errorString);
    done.resolve(outcome.error == QKeychain::NoError);
  });
  return done.future();
}

QFuture<std::optional<QByteArray>> SupabaseSessionStore::load() {
  Deferred<std::optional<QByteArray>> done;
  whenDone(readStore(), this, [this, done](QFuture<std::optional<QByteArray>> f) {
    const std::optional<QByteArray> stored = f.result();
    // Runs even when the keychain had a session, because taking the plain copy also deletes it. If
    // both exist, the keychain's wins and the plain one is dropped.
    const std::optional<QByteArray> legacy = takeLegacy();
    if (stored || !legacy) {
      done.resolve(stored);
      return;
    }
    // Moved: the plain copy is already gone from the preferences.
    whenDone(writeStore(*legacy), this,
             [done, legacy](QFuture<bool>) { done.resolve(std::optional<QByteArray>(legacy)); });
  });
  return done.future();
}

// Finishes normally whether or not the write worked; a failure shows only in the log and in
// m_persistent.
QFuture<void> SupabaseSessionStore::save(const QByteArray &session) {
  Deferred<void> done;
  whenDone(writeStore(session), this, [done](QFuture<bool>) { done.resolve(); });
  return done.future();
}

QFuture<void> SupabaseSessionStore::clear() {
  Deferred<void> done;
  whenDone(deleteStore(), this, [done](QFuture<bool>) { done.resolve(); });
  return done.future();
}

} // namespace vantrel

#include "moc_supabase_session_store.cpp"
