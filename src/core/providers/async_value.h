#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// A one-shot asynchronous value: loading, then an error text or a value. It
// computes once, on first use, and keeps the result until invalidate(), which
// computes it again. A computation overtaken by invalidate() is ignored.
class AsyncValue : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QVariant value READ value NOTIFY changed)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
  using Factory = std::function<QFuture<QVariant>()>;

  explicit AsyncValue(Factory factory, QObject *parent = nullptr);

  bool loading() const;
  QString error() const;
  bool hasError() const;
  QVariant value() const;
  bool hasValue() const;

  // The running or finished computation (starts it when not yet started).
  // Fails with the computation's error.
  QFuture<QVariant> future();

  Q_INVOKABLE void invalidate();
  // Starts the computation if it has not started yet.
  Q_INVOKABLE void ensure();

signals:
  void changed();

private:
  void start();

  Factory m_factory;
  QFuture<QVariant> m_future;
  quint64 m_generation = 0;
  bool m_started = false;
  bool m_loading = true;
  QString m_error;
  bool m_hasError = false;
  QVariant m_value;
  bool m_hasValue = false;
};

} // namespace vantrel
