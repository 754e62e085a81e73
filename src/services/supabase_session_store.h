#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace vantrel {

// Keeps the persisted session (the session JSON as received) in the
// operating system's credential store through QtKeychain. Where no store
// answers, the session is kept in memory for this run only: it is never
// written in clear. A plain session that an older installation left in the
// preferences is moved into the store and deleted from the preferences.
class SupabaseSessionStore : public QObject {
  Q_OBJECT

public:
  explicit SupabaseSessionStore(const QUrl &backendUrl, QObject *parent = nullptr);

  static QString serviceName() { return QStringLiteral("vantrel_coach"); }
  // "sb-" + the first label of the host + "-auth-token" ("sb-127-auth-token").
  static QString legacyPreferenceKey(const QUrl &backendUrl);
  // One entry per backend (host and port), so two backends never share a session.
  static QString storeKey(const QUrl &backendUrl);

  QFuture<std::optional<QByteArray>> load();
  // Both always succeed: a store that does not answer switches to memory.
  QFuture<void> save(const QByteArray &session);
  QFuture<void> clear();

  // False once the store failed to answer in this run.
  bool persistent() const { return m_persistent; }
  // How long a call waits for the store before the session stays in memory.
  void setAnswerTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
  QFuture<std::optional<QByteArray>> readStore();
  QFuture<bool> writeStore(const QByteArray &value);
  QFuture<bool> deleteStore();
  void markUnavailable(const QString &reason);
  std::optional<QByteArray> takeLegacy();

  QUrl m_url;
  QString m_key;
  bool m_persistent = true;
  std::chrono::milliseconds m_timeout{std::chrono::seconds(10)};
};

} // namespace vantrel
