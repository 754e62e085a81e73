#include "features/providers/sync_service_provider.h"

#include "features/providers/coach_providers.h"
#include "services/supabase_service.h"
#include "services/sync_service.h"

#include <QPointer>

namespace vantrel {

SyncService &syncServiceProvider() {
  static QPointer<SyncService> service;
  SupabaseClient &client = SupabaseService::client();
  CoachDatabase &database = CoachProviders::instance()->databaseProvider();
  // Tests replace the database and the backend client between runs.
  if (!service || service->client() != &client || service->database() != &database) {
    delete service.data();
    // A child of the client: it cannot outlive what it talks to.
    service = new SyncService(database, client, &client);
  }
  return *service;
}

} // namespace vantrel
