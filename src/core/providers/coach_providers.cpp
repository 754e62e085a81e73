/*
 * Builds the one provider object of the process and makes what it hands out, the authentication
 * stream and the database, on first request. C++ callers and the QML engine share that object,
 * since create() goes through instance().
 */
#include "core/providers/coach_providers.h"

#include "core/error.h"
#include "database/coach_database.h"
#include "services/supabase_service.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace vantrel {
namespace {
// Returns a reference to the pointer itself, so instance() can fill it and resetForTesting() can
// empty it.
CoachProviders *&current() {
  static CoachProviders *providers = nullptr;
  return providers;
}
} // namespace

CoachProviders::CoachProviders(QObject *parent)
    : QObject(parent) {}

CoachProviders *CoachProviders::instance() {
  if (!current())
    current() = new CoachProviders;
  return current();
}

CoachProviders *CoachProviders::create(QQmlEngine *, QJSEngine *) {
  auto *providers = instance();
  // Without this the QML engine would own the singleton and delete it, leaving current() dangling.
  QJSEngine::setObjectOwnership(providers, QJSEngine::CppOwnership);
  return providers;
}

void CoachProviders::resetForTesting() {
  delete current();
  current() = nullptr;
}

StreamValue *CoachProviders::authStateProvider() {
  if (!m_authState) {
    m_authState = new StreamValue(
        [](StreamValue::OnData onData, StreamValue::OnError onError) -> StreamValue::Cancel {
          try {
            return SupabaseService::authStateChanges().listen(
                [onData](const AuthState &state) { onData(QVariant::fromValue(state)); });
          } catch (const std::exception &e) {
            // A throw while subscribing becomes the stream's error; the empty Cancel leaves
            // nothing to stop.
            onError(errorText(e));
            return {};
          }
        },
        this);
    // Subscribed here rather than inside a binding's read, so the replayed
    // state does not arrive while QML is evaluating.
    m_authState->ensure();
  }
  return m_authState;
}

void CoachProviders::overrideDatabase(CoachDatabase *database) {
  m_database = database;
}

CoachDatabase &CoachProviders::databaseProvider() {
  // Being a QPointer, m_database turns null when its database is destroyed.
  if (!m_database)
    m_database = new CoachDatabase(CoachDatabase::_openConnection(), this);
  return *m_database;
}

QObject *CoachProviders::databaseProviderObject() {
  return &databaseProvider();
}

} // namespace vantrel
