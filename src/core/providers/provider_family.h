#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// One provider instance per key, made on first request and kept. Keys are
// compared as their text form (a date-time family keys by ISO text).
class ProviderFamily : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")

public:
  using Factory = std::function<QObject *(const QVariant &key, QObject *parent)>;

  explicit ProviderFamily(Factory factory, QObject *parent = nullptr)
      : QObject(parent)
      , m_factory(std::move(factory)) {}

  Q_INVOKABLE QObject *get(const QVariant &key) {
    const QString k = keyText(key);
    auto it = m_instances.find(k);
    if (it == m_instances.end())
      it = m_instances.insert(k, m_factory(key, this));
    return it.value();
  }

  template <typename P> P *get(const QVariant &key) { return qobject_cast<P *>(get(key)); }

  // Drops every instance (each is deleted); the next get makes a fresh one.
  Q_INVOKABLE void invalidateAll() {
    qDeleteAll(m_instances);
    m_instances.clear();
  }

  static QString keyText(const QVariant &key) {
    if (key.metaType().id() == QMetaType::QDateTime)
      return key.toDateTime().toString(Qt::ISODateWithMs);
    if (key.metaType().id() == QMetaType::QDate)
      return key.toDate().toString(Qt::ISODate);
    return key.toString();
  }

private:
  Factory m_factory;
  QHash<QString, QObject *> m_instances;
};

} // namespace vantrel
