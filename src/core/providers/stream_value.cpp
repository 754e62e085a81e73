#include "core/providers/stream_value.h"

#include <QPointer>

namespace vantrel {

StreamValue::StreamValue(Subscribe subscribe, QObject *parent)
    : QObject(parent)
    , m_subscribe(std::move(subscribe)) {}

StreamValue::~StreamValue() {
  if (m_cancel)
    m_cancel();
}

bool StreamValue::loading() const {
  const_cast<StreamValue *>(this)->ensure();
  return m_loading;
}
QString StreamValue::error() const {
  const_cast<StreamValue *>(this)->ensure();
  return m_error;
}
bool StreamValue::hasError() const {
  const_cast<StreamValue *>(this)->ensure();
  return m_hasError;
}
QVariant StreamValue::value() const {
  const_cast<StreamValue *>(this)->ensure();
  return m_value;
}
bool StreamValue::hasValue() const {
  const_cast<StreamValue *>(this)->ensure();
  return m_hasValue;
}

void StreamValue::ensure() {
  if (m_started)
    return;
  m_started = true;
  QPointer<StreamValue> self(this);
  m_cancel = m_subscribe(
      [self](const QVariant &value) {
        if (!self)
          return;
        self->m_loading = false;
        self->m_value = value;
        self->m_hasValue = true;
        self->m_error.clear();
        self->m_hasError = false;
        emit self->dataEvent(value);
        emit self->changed();
      },
      [self](const QString &error) {
        if (!self)
          return;
        self->m_loading = false;
        self->m_error = error;
        self->m_hasError = true;
        emit self->errorEvent(error);
        emit self->changed();
      });
}

void StreamValue::invalidate() {
  if (!m_started)
    return;
  if (m_cancel)
    m_cancel();
  m_cancel = {};
  m_started = false;
  ensure();
}

} // namespace vantrel
