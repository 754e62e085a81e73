#pragma once

#include "core/providers/app_singleton.h"
#include "core/providers/async_value.h"
#include "core/providers/stream_value.h"
#include "core/providers/typed_state.h"
#include "core/theme/color_preset_notifier.h"
#include "features/providers/client_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class CoachDatabase;

// The application-wide providers. Each is made on first use and lives as long
// as the application: nothing is discarded when no screen listens, so a value
// stays cached until someone invalidates it.
//
// Adding a provider: a CONSTANT Q_PROPERTY, a getter that makes the object on
// first call with this as its parent, and a member pointer.
class CoachProviders : public QObject, public AppSingleton<CoachProviders> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The latest authentication state (an AuthState value); loading until the
  // first event, and every new listener sees the latest one.
  Q_PROPERTY(vantrel::StreamValue *authStateProvider READ authStateProvider CONSTANT)
  // The one CoachDatabase of the run.
  Q_PROPERTY(QObject *databaseProvider READ databaseProviderObject CONSTANT)

  // The id of the selected colour preset: "blue", then the stored preference.
  Q_PROPERTY(vantrel::ColorPresetNotifier *colorPresetProvider READ colorPresetProvider CONSTANT)
  // The index of the visible main-screen section (0 dashboard … 5 settings).
  Q_PROPERTY(vantrel::IntState *selectedNavIndexProvider READ selectedNavIndexProvider CONSTANT)
  // Every client row (a list of Client), read once; invalidated after changes.
  Q_PROPERTY(vantrel::AsyncValue *clientsProvider READ clientsProvider CONSTANT)
  // The Client whose conversation the chat shows, or null.
  Q_PROPERTY(vantrel::ClientState *selectedClientProvider READ selectedClientProvider CONSTANT)
  // The dashboard's DashboardStats, computed once per run and kept.
  Q_PROPERTY(vantrel::AsyncValue *dashboardStatsProvider READ dashboardStatsProvider CONSTANT)
  // The accepted and completed bookings of this week (Monday to Sunday,
  // local time) as an int, live: it follows every change to bookings.
  Q_PROPERTY(vantrel::StreamValue *weekWorkoutsProvider READ weekWorkoutsProvider CONSTANT)
  // The clients list's filter and sort (ClientSearchModel's Filter and
  // Sort), kept for the run while the section comes and goes.
  Q_PROPERTY(vantrel::IntState *clientListFilterProvider READ clientListFilterProvider CONSTANT)
  Q_PROPERTY(vantrel::IntState *clientListSortProvider READ clientListSortProvider CONSTANT)

public:
  StreamValue *authStateProvider();

  // Start-up hands over the database it opened and seeded; without that the
  // provider makes its own over the default deferred opener.
  void overrideDatabase(CoachDatabase *database);
  CoachDatabase &databaseProvider();

  ColorPresetNotifier *colorPresetProvider();
  IntState *selectedNavIndexProvider();
  AsyncValue *clientsProvider();
  ClientState *selectedClientProvider();
  AsyncValue *dashboardStatsProvider();
  StreamValue *weekWorkoutsProvider();
  IntState *clientListFilterProvider();
  IntState *clientListSortProvider();

private:
  friend AppSingleton;
  explicit CoachProviders(QObject *parent = nullptr);
  QObject *databaseProviderObject();

  StreamValue *m_authState = nullptr;
  QPointer<CoachDatabase> m_database;
  ColorPresetNotifier *m_colorPreset = nullptr;
  IntState *m_selectedNavIndex = nullptr;
  AsyncValue *m_clients = nullptr;
  ClientState *m_selectedClient = nullptr;
  AsyncValue *m_dashboardStats = nullptr;
  StreamValue *m_weekWorkouts = nullptr;
  IntState *m_clientListFilter = nullptr;
  IntState *m_clientListSort = nullptr;
};

} // namespace vantrel
