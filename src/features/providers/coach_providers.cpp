#include "features/providers/coach_providers.h"

#include "core/error.h"
#include "database/coach_database.h"
#include "database/stats_store.h"
#include "features/providers/clients_providers.h"
#include "features/providers/dashboard_stats.h"
#include "services/supabase_service.h"

#include <QTimer>

namespace vantrel {

CoachProviders::CoachProviders(QObject *parent)
    : QObject(parent) {}

StreamValue *CoachProviders::authStateProvider() {
  if (!m_authState) {
    m_authState = new StreamValue(
        [](StreamValue::OnData onData, StreamValue::OnError onError) -> StreamValue::Cancel {
          // A throw while subscribing becomes the stream's error, and the empty Cancel leaves
          // nothing to stop.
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

// Takes no ownership. The pointer is guarded, so once the given database is destroyed the next
// databaseProvider call makes a new one.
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
    // The loader looks the database up when it runs instead of capturing it, so a later load uses
    // whichever one is current.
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
          // AsyncValue carries a QVariant, so the typed figures are wrapped once they arrive.
          return DashboardStats::load(databaseProvider()).then([](const DashboardStats &stats) {
            return QVariant::fromValue(stats);
          });
        },
        this);
    m_dashboardStats->ensure();
  }
  return m_dashboardStats;
}

StreamValue *CoachProviders::weekWorkoutsProvider() {
  if (!m_weekWorkouts) {
    m_weekWorkouts = new StreamValue(
        [this](StreamValue::OnData onData, StreamValue::OnError onError) {
          // The week holding today when the stream starts listening; weeks
          // begin on Monday whatever the system locale says.
          const QDate today = QDate::currentDate();
          const QDate monday = today.addDays(1 - today.dayOfWeek());
          auto subscription = std::make_shared<Subscription>(
              StatsStore(databaseProvider())
                  .watchWorkoutsCount(QDateTime(monday, QTime(0, 0)),
                                      QDateTime(monday.addDays(7), QTime(0, 0)))
                  .listen(
                      this, [onData](int count) { onData(QVariant(count)); }, onError));
          return [subscription] { subscription->cancel(); };
        },
        this);
    // At the next Monday the count starts again on the new week.
    auto *nextWeek = new QTimer(m_weekWorkouts);
    nextWeek->setSingleShot(true);
    auto arm = [nextWeek] {
      const QDate today = QDate::currentDate();
      const QDateTime monday(today.addDays(8 - today.dayOfWeek()), QTime(0, 0));
      // A second past midnight, so the day has turned.
      const qint64 wait = QDateTime::currentDateTime().msecsTo(monday) + 1000;
      nextWeek->start(int(qBound(qint64(1000), wait, qint64(7) * 24 * 3600 * 1000)));
    };
    connect(nextWeek, &QTimer::timeout, m_weekWorkouts, [this, arm] {
      m_weekWorkouts->invalidate();
      arm();
    });
    arm();
  }
  return m_weekWorkouts;
}

} // namespace vantrel

#include "moc_coach_providers.cpp"
