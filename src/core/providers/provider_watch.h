#pragma once

#include "core/providers/provider_value.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <optional>

namespace vantrel {

// The provider value a view follows now. Following another one drops the
// connection to the one before, so a late change of an old value never
// reaches the view. With none followed, nothing is loading or failed.
class ProviderWatch {
public:
  // Follows `value`, calling `changed` in `receiver`'s thread after each of
  // its changes, for as long as both live.
  template <class F> void follow(ProviderValue *value, const QObject *receiver, F changed) {
    stop();
    m_value = value;
    if (value)
      m_connection = QObject::connect(value, &ProviderValue::changed, receiver, std::move(changed));
  }
  // Follows nothing.
  void stop() {
    QObject::disconnect(m_connection);
    m_value = nullptr;
  }

  ProviderValue *get() const { return m_value; }
  bool loading() const { return m_value && m_value->loading(); }
  bool hasError() const { return m_value && m_value->hasError(); }
  QString error() const { return m_value ? m_value->error() : QString(); }
  // The value once it has come without an error, when it holds a T.
  template <class T> std::optional<T> settled() const {
    if (!m_value || m_value->loading() || m_value->hasError())
      return std::nullopt;
    const QVariant value = m_value->value();
    if (value.metaType() != QMetaType::fromType<T>())
      return std::nullopt;
    return value.value<T>();
  }

  // The list it holds now, kept while it reloads; empty before the first one
  // or when the value holds no such list.
  template <class T> QList<T> list() const {
    if (!m_value || !m_value->hasValue())
      return {};
    return m_value->value().value<QList<T>>();
  }

private:
  QPointer<ProviderValue> m_value;
  QMetaObject::Connection m_connection;
};

} // namespace vantrel
