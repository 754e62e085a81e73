#pragma once

#include <concepts>
#include <utility>

namespace vantrel {

// One slot of a change set: absent (the column is not written) or present
// with a value. For a nullable column T is std::optional<…>, so a present slot
// can carry null and then writes NULL.
template <class T> class Value {
public:
  using Type = T;

  Value() = default;
  template <class U>
  requires(!std::same_as<std::remove_cvref_t<U>, Value> && std::constructible_from<T, U &&>)
      Value(U &&value) // NOLINT(google-explicit-constructor): slots read best as `.name = "x"`
      : m_present(true)
      , m_value(std::forward<U>(value)) {}

  static Value absent() { return {}; }

  bool present() const { return m_present; }
  const T &value() const { return m_value; }

  bool operator==(const Value &other) const = default;

private:
  bool m_present = false;
  T m_value{};
};

} // namespace vantrel
