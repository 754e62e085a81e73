#include "features/calendar/calendar_providers.h"

#include "database/coach_database.h"
#include "features/providers/coach_providers.h"

namespace vantrel {

CalendarProviders::CalendarProviders(QObject *parent)
    : QObject(parent) {}

AsyncValue *CalendarProviders::pendingBookingsCountProvider() {
  if (!m_pendingCount) {
    m_pendingCount = new AsyncValue(
        [] {
          return CoachProviders::instance()->databaseProvider().getPendingBookingsCount().then(
              [](int count) { return QVariant(count); });
        },
        this);
    // Started here rather than inside a binding's first read, so its
    // result never lands while QML is evaluating.
    m_pendingCount->ensure();
  }
  return m_pendingCount;
}

} // namespace vantrel
