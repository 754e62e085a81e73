#include "core/providers/stream_value.h"

#include <QPointer>

namespace vantrel {

StreamValue::StreamValue(Subscribe subscribe, QObject *parent)
    : ProviderValue(parent)
    , m_subscribe(std::move(subscribe)) {}

StreamValue::~StreamValue() {
  if (m_cancel)
    m_cancel();
}

void StreamValue::start() {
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

} // namespace vantrel
