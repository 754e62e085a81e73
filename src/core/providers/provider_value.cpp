#include "core/providers/provider_value.h"

#include "core/failure_text.h"

namespace vantrel {

ProviderValue::ProviderValue(QObject *parent)
    : QObject(parent) {}

bool ProviderValue::loading() const {
  const_cast<ProviderValue *>(this)->ensure();
  return m_loading;
}
QString ProviderValue::error() const {
  const_cast<ProviderValue *>(this)->ensure();
  return m_error;
}
bool ProviderValue::hasError() const {
  const_cast<ProviderValue *>(this)->ensure();
  return m_hasError;
}
QVariant ProviderValue::value() const {
  const_cast<ProviderValue *>(this)->ensure();
  return m_value;
}
bool ProviderValue::hasValue() const {
  const_cast<ProviderValue *>(this)->ensure();
  return m_hasValue;
}

void ProviderValue::ensure() {
  if (m_started)
    return;
  m_started = true;
  start();
}

bool ProviderValue::setLoading() {
  const bool wasLoading = m_loading;
  m_loading = true;
  return !wasLoading;
}

void ProviderValue::setValue(const QVariant &value) {
  m_loading = false;
  m_value = value;
  m_hasValue = true;
  m_error.clear();
  m_hasError = false;
  emit changed();
}

void ProviderValue::setError(const QString &error) {
  m_loading = false;
  m_error = shownFailureText(error);
  m_hasError = true;
  emit changed();
}

} // namespace vantrel
