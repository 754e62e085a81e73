#pragma once

#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "services/supabase_client.h"

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// The program's one gateway to the backend's authentication, the coach's
// profile row and pairing codes. The state is process-wide; the static
// functions are the C++ interface. QML reaches sign-out through the singleton
// instance.
class SupabaseService : public QObject, public AppSingleton<SupabaseService> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  static constexpr const char *kNotInitialized =
      "SupabaseService not initialized. Call initialize() first.";

  // The stream of authentication states; listening gets the latest at once.
  class AuthStateStream {
  public:
    explicit AuthStateStream(SupabaseClient *client)
        : m_client(client) {}
    SupabaseClient::Cancel listen(SupabaseClient::Listener listener) const {
      return m_client->onAuthStateChange(std::move(listener));
    }

  private:
    SupabaseClient *m_client;
  };

  // Configures the client from the settings file once and restores the
  // persisted session; the check against the server runs on afterwards.
  static QFuture<void> initialize();
  static bool isInitialized();
  // Throws the not-initialised state error before initialize().
  static SupabaseClient &client();
  static std::optional<QJsonObject> currentUser();
  static AuthStateStream authStateChanges();

  static QFuture<QJsonObject> signIn(const QString &email, const QString &password);
  static QFuture<void> signOut();
  static QFuture<std::optional<QJsonObject>> getCoachProfile();
  static QFuture<QJsonObject> ensureCoachProfile(const QString &email, const QString &name);
  static QFuture<QString> generatePairingCode(const QString &clientEmail);

  // Forgets the client as if the process had ended (tests restart with it).
  // The instance stays: engines made before the reset still hold it.
  static void resetForTesting();

  // QML: signOut() as the request in flight, for the button's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *requestSignOut();

private:
  friend AppSingleton;
  SupabaseService() = default;
};

} // namespace vantrel
