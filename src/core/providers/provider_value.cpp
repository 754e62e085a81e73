/*
 * Keeps the state that asynchronous providers share and counts their followers. Each state getter
 * calls ensure(), so the first read runs start(); subclasses then report through setLoading(),
 * setValue() and setError(). FollowHandle pairs addFollower() with removeFollower(), and the hooks
 * run only when the count leaves zero or returns to it.
 */
#include "core/providers/provider_value.h"

#include "core/failure_text.h"

#include <utility>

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
  // Set before start(), so reading a getter while start() runs does not start the work twice.
  m_started = true;
  start();
}

// m_loading begins as true, so the first load returns false and a reload after a result returns
// true.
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
  // The last value stays, so hasError() and hasValue() can both be true after a failed reload.
  m_hasError = true;
  emit changed();
}

void ProviderValue::addFollower() {
  if (m_followers++ == 0)
    followed();
}

void ProviderValue::removeFollower() {
  if (--m_followers == 0)
    unfollowed();
}

FollowHandle::FollowHandle(ProviderValue *value)
    : m_value(value) {
  if (value)
    value->addFollower();
}

FollowHandle::FollowHandle(FollowHandle &&other) noexcept
    : m_value(std::exchange(other.m_value, nullptr)) {}

FollowHandle &FollowHandle::operator=(FollowHandle &&other) noexcept {
  // The value taken is followed before the one before is left, so a value
  // followed by both never drops to no followers in between.
  const QPointer<ProviderValue> previous =
      std::exchange(m_value, std::exchange(other.m_value, nullptr));
  // On a self-move the inner exchange has already emptied m_value, so `previous` is null and the
  // value stays followed.
  if (previous)
    previous->removeFollower();
  return *this;
}

FollowHandle::~FollowHandle() {
  reset();
}

void FollowHandle::reset() {
  if (ProviderValue *value = std::exchange(m_value, nullptr))
    value->removeFollower();
}

} // namespace vantrel

#include "moc_provider_value.cpp"
