#pragma once

#include "core/providers/provider_value.h"

#include <QList>
#include <QMetaObject>
#include <optional>
#include <utility>

namespace vantrel {

// The provider value a view follows now. Following another one drops the
// connection to the one before, so a late change of an old value never
// reaches the view. With none followed, nothing is loading or failed. It
// counts as the value's follower (FollowHandle) until it follows another
// one, stops or goes; a stream no view follows stops listening. Move-only.
class ProviderWatch {
public:
  ProviderWatch() = default;
  ProviderWatch(ProviderWatch &&other) noexcept
      : m_follow(std::move(other.m_follow))
      , m_connection(std::exchange(other.m_connection, {})) {}
  ProviderWatch &operator=(ProviderWatch &&other) noexcept {
    if (this != &other) {
      QObject::disconnect(m_connection);
      m_follow = std::move(other.m_follow);
      m_connection = std::exchange(other.m_connection, {});
    }
    return *this;
  }
  ProviderWatch(const ProviderWatch &) = delete;
  ProviderWatch &operator=(const ProviderWatch &) = delete;
  ~ProviderWatch() { QObject::disconnect(m_connection); }

  // Follows `value`, calling `changed` in `receiver`'s thread after each of
  // its changes, for as long as both live.
  template <class F> void follow(ProviderValue *value, const QObject *receiver, F changed) {
    // Followed before the one before is left: following the same value
    // again keeps it listening.
    FollowHandle next(value);
    QObject::disconnect(m_connection);
    m_follow = std::move(next);
    if (value)
      m_connection = QObject::connect(value, &ProviderValue::changed, receiver, std::move(changed));
  }
  // Follows nothing.
  void stop() {
    QObject::disconnect(m_connection);
    m_follow.reset();
  }

  ProviderValue *get() const { return m_follow.get(); }
  bool loading() const { return get() && get()->loading(); }
  bool hasError() const { return get() && get()->hasError(); }
  QString error() const { return get() ? get()->error() : QString(); }
  // The value once it has come without an error, when it holds a T.
  template <class T> std::optional<T> settled() const {
    const ProviderValue *followed = get();
    if (!followed || followed->loading() || followed->hasError())
      return std::nullopt;
    const QVariant value = followed->value();
    if (value.metaType() != QMetaType::fromType<T>())
      return std::nullopt;
    return value.value<T>();
  }

  // The list it holds now, kept while it reloads; empty before the first one
  // or when the value holds no such list.
  template <class T> QList<T> list() const {
    const ProviderValue *followed = get();
    if (!followed || !followed->hasValue())
      return {};
    return followed->value().value<QList<T>>();
  }

private:
  FollowHandle m_follow;
  QMetaObject::Connection m_connection;
};

} // namespace vantrel
