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
  try {
    m_future = m_factory();
  } catch (...) {
    m_future = QtFuture::makeExceptionalFuture<QVariant>(std::current_exception());
  }
  if (wasIdle)
    QTimer::singleShot(0, this, [this, generation] {
      if (generation == m_generation && loading())
        emit changed();
    });
  m_future
      .then(this,
            [this, generation](const QVariant &value) {
              if (generation == m_generation)
                setValue(value);
            })
      .onFailed(this,
                [this, generation](const std::exception &e) {
                  if (generation == m_generation)
                    setError(errorText(e));
                })
      .onFailed(this, [this, generation] {
        if (generation == m_generation)
          setError(QStringLiteral("Unknown error"));
      });
}

} // namespace vantrel

#include "moc_async_value.cpp"
