#include "features/calendar/calendar_providers.h"

#include "core/providers/coach_providers.h"
#include "database/coach_database.h"

#include <QQmlEngine>

namespace vantrel {
namespace {
CalendarProviders *&current() {
  static CalendarProviders *providers = nullptr;
  return providers;
}
} // namespace

CalendarProviders::CalendarProviders(QObject *parent)
    : QObject(parent) {}

CalendarProviders *CalendarProviders::instance() {
  if (!current())
    current() = new CalendarProviders;
  return current();
}

CalendarProviders *CalendarProviders::create(QQmlEngine *, QJSEngine *) {
  auto *providers = instance();
  QJSEngine::setObjectOwnership(providers, QJSEngine::CppOwnership);
  return providers;
}

void CalendarProviders::resetForTesting() {
  delete current();
  current() = nullptr;
}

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
