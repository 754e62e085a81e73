#pragma once

#include "core/providers/async_value.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

class CoachDatabase;

// The calendar's application-wide providers.
class CalendarProviders : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The number of bookings whose status is "pending". One-shot: it keeps its
  // first count until someone invalidates it.
  Q_PROPERTY(
      vantrel::AsyncValue *pendingBookingsCountProvider READ pendingBookingsCountProvider CONSTANT)

public:
  static CalendarProviders *instance();
  static CalendarProviders *create(QQmlEngine *, QJSEngine *);
  static void resetForTesting();

  AsyncValue *pendingBookingsCountProvider();

private:
  explicit CalendarProviders(QObject *parent = nullptr);

  AsyncValue *m_pendingCount = nullptr;
};

} // namespace vantrel
