#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <type_traits>
#include <utility>

namespace vantrel {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// A settable state: one typed value that screens read and write, signalling
// only when it changes. moc cannot read templates, so this holds the logic
// and each value type has a small QObject that declares the typed property
// and the signal this calls (Derived::valueChanged):
//   class BoolState : public QObject, public TypedState<BoolState, bool>
// An optional value is shown to QML as the value (empty when none) beside
// hasValue.
template <class Derived, class T> class TypedState {
public:
  const T &value() const { return m_value; }

  void setValue(const T &value) {
    if (value == m_value)
      return;
    m_value = value;
    emit static_cast<Derived *>(this)->valueChanged();
  }

  bool hasValue() const requires IsOptional<T>::value { return m_value.has_value(); }

  auto valueOrEmpty() const requires IsOptional<T>::value {
    return m_value.value_or(typename T::value_type());
  }

protected:
  explicit TypedState(T initial)
      : m_value(std::move(initial)) {}

private:
  T m_value;
};

class BoolState : public QObject, public TypedState<BoolState, bool> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
  explicit BoolState(bool initial = false, QObject *parent = nullptr)
      : QObject(parent)
      , TypedState(initial) {}

signals:
  void valueChanged();
};

class IntState : public QObject, public TypedState<IntState, int> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
  explicit IntState(int initial = 0, QObject *parent = nullptr)
      : QObject(parent)
      , TypedState(initial) {}

signals:
  void valueChanged();
};

class StringState : public QObject, public TypedState<StringState, QString> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
  explicit StringState(QString initial = {}, QObject *parent = nullptr)
      : QObject(parent)
      , TypedState(std::move(initial)) {}

signals:
  void valueChanged();
};

class DateTimeState : public QObject, public TypedState<DateTimeState, QDateTime> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(QDateTime value READ value WRITE setValue NOTIFY valueChanged)

public:
  explicit DateTimeState(QDateTime initial = {}, QObject *parent = nullptr)
      : QObject(parent)
      , TypedState(std::move(initial)) {}

signals:
  void valueChanged();
};

} // namespace vantrel
