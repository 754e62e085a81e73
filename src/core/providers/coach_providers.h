#pragma once

#include "core/providers/stream_value.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vantrel {

class CoachDatabase;

// The application-wide providers. Each is made on first use and lives as long
// as the application: nothing is discarded when no screen listens, so a value
// stays cached until someone invalidates it.
//
// Adding a provider: a CONSTANT Q_PROPERTY, a getter that makes the object on
// first call with this as its parent, and a member pointer.
class CoachProviders : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The latest authentication state (an AuthState value); loading until the
  // first event, and every new listener sees the latest one.
  Q_PROPERTY(vantrel::StreamValue *authStateProvider READ authStateProvider CONSTANT)
  // The one CoachDatabase of the run.
  Q_PROPERTY(QObject *databaseProvider READ databaseProviderObject CONSTANT)

public:
  static CoachProviders *instance();
  static CoachProviders *create(QQmlEngine *, QJSEngine *);

  StreamValue *authStateProvider();

  // Start-up hands over the database it opened and seeded; without that the
  // provider makes its own over the default deferred opener.
  void overrideDatabase(CoachDatabase *database);
  CoachDatabase &databaseProvider();

  // Drops every provider as if the process had ended (tests restart with it).
  static void resetForTesting();

private:
  explicit CoachProviders(QObject *parent = nullptr);
  QObject *databaseProviderObject();

  StreamValue *m_authState = nullptr;
  QPointer<CoachDatabase> m_database;
};

} // namespace vantrel
