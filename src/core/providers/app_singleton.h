#pragma once

#include <QJSEngine>

class QQmlEngine;

namespace vantrel {

// The plumbing of an application-wide QML singleton owned by C++: one
// instance made on first use (by QML or C++), kept for the life of the
// process, and dropped by tests that start a fresh run. A class takes it as
//   class CalendarProviders : public QObject, public AppSingleton<CalendarProviders>
// with QML_SINGLETON and `friend AppSingleton;` for its private constructor.
template <class T> class AppSingleton {
public:
  static T *instance() {
    T *&current = slot();
    if (!current)
      current = new T;
    return current;
  }

  static T *create(QQmlEngine *, QJSEngine *) {
    T *current = instance();
    // The engine must not delete it: it outlives every engine.
    QJSEngine::setObjectOwnership(current, QJSEngine::CppOwnership);
    return current;
  }

  // Drops the instance as if the process had ended.
  static void resetForTesting() {
    delete slot();
    slot() = nullptr;
  }

private:
  static T *&slot() {
    static T *current = nullptr;
    return current;
  }
};

} // namespace vantrel
