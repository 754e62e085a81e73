#include "core/providers/stream_value.h"

#include <QPointer>
#include <utility>

namespace vantrel {

StreamValue::StreamValue(Subscribe subscribe, QObject *parent)
    : ProviderValue(parent)
    , m_subscribe(std::move(subscribe)) {}

StreamValue::~StreamValue() {
  if (m_cancel)
    m_cancel();
}

void StreamValue::start() {
  m_listening = true;
  QPointer<StreamValue> self(this);
  m_cancel = m_subscribe(
      [self](const QVariant &value) {
        if (!self)
          return;
        self->setValue(value);
        emit self->dataEvent(value);
      },
      [self](const QString &error) {
        if (self)
          self->setError(error);
      });
}

void StreamValue::invalidate() {
  if (!m_listening)
    return;
  // The new listener joins before the old one leaves, so a shared watch is
  // never dropped in between.
  Cancel previous = std::exchange(m_cancel, {});
  restartable();
  ensure();
  if (previous)
    previous();
}

} // namespace vantrel
