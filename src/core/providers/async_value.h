#pragma once

#include "core/providers/provider_value.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// A one-shot asynchronous value: loading, then an error text or a value. It
// computes once, on first use, and keeps the result until invalidate(), which
// computes it again. A computation overtaken by invalidate() is ignored.
// The base is named in full: QML tooling resolves it by that name.
class AsyncValue : public vantrel::ProviderValue {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")

public:
  using Factory = std::function<QFuture<QVariant>()>;

  explicit AsyncValue(Factory factory, QObject *parent = nullptr);

  // The running or finished computation (starts it when not yet started),
  // settled once this value has taken its outcome; fails with its error. It
  // carries no continuation of this value's, so a caller may attach one.
  QFuture<QVariant> future();

  Q_INVOKABLE void invalidate();

private:
  void start() override;

  Factory m_factory;
  QFuture<QVariant> m_future;
  quint64 m_generation = 0;
};

} // namespace vantrel
