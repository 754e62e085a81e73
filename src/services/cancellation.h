#pragma once

#include <QObject>

namespace vantrel {

// A caller's way to stop work it started: `cancel()` once, and whoever runs
// the work follows `cancelled` (or asks `isCancelled()` before it starts).
class Cancellation : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  void cancel();
  bool isCancelled() const { return m_cancelled; }

signals:
  void cancelled();

private:
  bool m_cancelled = false;
};

} // namespace vantrel
