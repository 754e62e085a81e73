#pragma once

#include "core/providers/app_singleton.h"
#include "core/providers/async_value.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class CoachDatabase;

// The calendar's application-wide providers.
class CalendarProviders : public QObject, public AppSingleton<CalendarProviders> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The number of bookings whose status is "pending". One-shot: it keeps its
  // first count until someone invalidates it.
  Q_PROPERTY(
      vantrel::AsyncValue *pendingBookingsCountProvider READ pendingBookingsCountProvider CONSTANT)

public:
  AsyncValue *pendingBookingsCountProvider();

private:
  friend AppSingleton;
  explicit CalendarProviders(QObject *parent = nullptr);

  AsyncValue *m_pendingCount = nullptr;
};

} // namespace vantrel
