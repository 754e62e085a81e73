#include "features/providers/coach_providers.h"

#include "core/error.h"
#include "database/coach_database.h"
#include "features/providers/clients_providers.h"
#include "features/providers/dashboard_stats.h"
#include "services/supabase_service.h"

namespace vantrel {

CoachProviders::CoachProviders(QObject *parent)
    : QObject(parent) {}

StreamValue *CoachProviders::authStateProvider() {
  if (!m_authState) {
    m_authState = new StreamValue(
        [](StreamValue::OnData onData, StreamValue::OnError onError) -> StreamValue::Cancel {
          try {
            return SupabaseService::authStateChanges().listen(
                [onData](const AuthState &state) { onData(QVariant::fromValue(state)); });
          } catch (const std::exception &e) {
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
  if (!m_database)
    m_database = new CoachDatabase(CoachDatabase::_openConnection(), this);
  return *m_database;
}

QObject *CoachProviders::databaseProviderObject() {
  return &databaseProvider();
}

ColorPresetNotifier *CoachProviders::colorPresetProvider() {
  if (!m_colorPreset)
    m_colorPreset = new ColorPresetNotifier(this);
  return m_colorPreset;
}

IntState *CoachProviders::selectedNavIndexProvider() {
  if (!m_selectedNavIndex)
    m_selectedNavIndex = new IntState(0, this);
  return m_selectedNavIndex;
}

// All clients, by join date: the list as it was before it could be narrowed.
IntState *CoachProviders::clientListFilterProvider() {
  if (!m_clientListFilter)
    m_clientListFilter = new IntState(0, this);
  return m_clientListFilter;
}

IntState *CoachProviders::clientListSortProvider() {
  if (!m_clientListSort)
    m_clientListSort = new IntState(1, this);
  return m_clientListSort;
}

AsyncValue *CoachProviders::clientsProvider() {
  if (!m_clients) {
    m_clients = new AsyncValue([this] { return loadClientList(databaseProvider()); }, this);
    // Started here rather than inside a binding's first read, so its result
    // never lands while QML is evaluating.
    m_clients->ensure();
  }
  return m_clients;
}

ClientState *CoachProviders::selectedClientProvider() {
  if (!m_selectedClient)
    m_selectedClient = new ClientState(this);
  return m_selectedClient;
}

AsyncValue *CoachProviders::dashboardStatsProvider() {
  if (!m_dashboardStats) {
    m_dashboardStats = new AsyncValue(
        [this] {
          return DashboardStats::load(databaseProvider()).then([](const DashboardStats &stats) {
            return QVariant::fromValue(stats);
          });
        },
        this);
    m_dashboardStats->ensure();
  }
  return m_dashboardStats;
}

} // namespace vantrel

#include "moc_coach_providers.cpp"
