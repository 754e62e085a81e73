#include "core/providers/async_value.h"

#include "core/error.h"

#include <QTimer>

namespace vantrel {

AsyncValue::AsyncValue(Factory factory, QObject *parent)
    : ProviderValue(parent)
    , m_factory(std::move(factory)) {}

QFuture<QVariant> AsyncValue::future() {
  ensure();
  return m_future;
}

void AsyncValue::invalidate() {
  restartable();
  ensure();
}

void AsyncValue::start() {
  const quint64 generation = ++m_generation;
  const bool wasIdle = setLoading();
  QFuture<QVariant> computed;
  try {
    computed = m_factory();
  } catch (...) {
    computed = QtFuture::makeExceptionalFuture<QVariant>(std::current_exception());
  }
  if (wasIdle)
    QTimer::singleShot(0, this, [this, generation] {
      if (generation == m_generation && loading())
        emit changed();
    });
  // A future keeps one continuation, and the computation's is this value's
  // own; future() hands out the continuation's future, which settles after
  // it with the same outcome and is free for a caller's continuation.
  m_future = computed.then(this, [this, generation](QFuture<QVariant> done) {
    try {
      QVariant value = done.result();
      if (generation == m_generation)
        setValue(value);
      return value;
    } catch (const std::exception &e) {
      if (generation == m_generation)
        setError(errorText(e));
      throw;
    } catch (...) {
      if (generation == m_generation)
        setError(QStringLiteral("Unknown error"));
      throw;
    }
  });
}

} // namespace vantrel

#include "moc_async_value.cpp"
