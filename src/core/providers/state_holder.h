/*
 * Stores one QVariant that QML can bind to and signals only when it really changes.
 */
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A settable state: one value that screens read and write.
class StateHolder : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
  explicit StateHolder(QVariant initial = {}, QObject *parent = nullptr)
      : QObject(parent)
      , m_value(std::move(initial)) {}

  QVariant value() const { return m_value; }
  void setValue(const QVariant &value) {
    // Types are compared too: QVariant finds int 1 equal to double 1.0, yet swapping them still
    // counts as a change.
    if (value == m_value && value.metaType() == m_value.metaType())
      return;
    m_value = value;
    emit valueChanged();
  }

signals:
  void valueChanged();

private:
  QVariant m_value;
};

} // namespace vantrel
