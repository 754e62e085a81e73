#include "core/providers/async_value.h"

#include "core/error.h"

#include <QTimer>

namespace vantrel {

AsyncValue::AsyncValue(Factory factory, QObject *parent)
    : QObject(parent)
    , m_factory(std::move(factory)) {}

// Reading any state starts the computation, the way a screen "watches" it.
bool AsyncValue::loading() const {
  const_cast<AsyncValue *>(this)->ensure();
  return m_loading;
}
QString AsyncValue::error() const {
  const_cast<AsyncValue *>(this)->ensure();
  return m_error;
}
bool AsyncValue::hasError() const {
  const_cast<AsyncValue *>(this)->ensure();
  return m_hasError;
}
QVariant AsyncValue::value() const {
  const_cast<AsyncValue *>(this)->ensure();
  return m_value;
}
bool AsyncValue::hasValue() const {
  const_cast<AsyncValue *>(this)->ensure();
  return m_hasValue;
}

QFuture<QVariant> AsyncValue::future() {
  ensure();
  return m_future;
}

void AsyncValue::ensure() {
  if (!m_started)
    start();
}

void AsyncValue::invalidate() {
  m_started = false;
  start();
}

void AsyncValue::start() {
  m_started = true;
  const quint64 generation = ++m_generation;
  const bool wasLoading = m_loading;
  m_loading = true;
  try {
    m_future = m_factory();
  } catch (...) {
    m_future = QtFuture::makeExceptionalFuture<QVariant>(std::current_exception());
  }
  if (!wasLoading)
    QTimer::singleShot(0, this, [this, generation] {
      if (generation == m_generation && m_loading)
        emit changed();
    });
  m_future
      .then(this,
            [this, generation](const QVariant &value) {
              if (generation != m_generation)
                return;
              m_loading = false;
              m_value = value;
              m_hasValue = true;
              m_error.clear();
              m_hasError = false;
              emit changed();
            })
      .onFailed(this,
                [this, generation](const std::exception &e) {
                  if (generation != m_generation)
                    return;
                  m_loading = false;
                  m_error = errorText(e);
                  m_hasError = true;
                  emit changed();
                })
      .onFailed(this, [this, generation] {
        if (generation != m_generation)
          return;
        m_loading = false;
        m_error = QStringLiteral("Unknown error");
        m_hasError = true;
        emit changed();
      });
}

} // namespace vantrel
