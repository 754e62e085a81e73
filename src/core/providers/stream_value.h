#pragma once

#include "core/providers/provider_value.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// The latest event of a stream: loading until the first event, then the last
// value or the last error. A later value after an error clears the error.
// The source is subscribed on first use and unsubscribed when this object goes.
// The base is named in full: QML tooling resolves it by that name.
class StreamValue : public vantrel::ProviderValue {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")

public:
  using Cancel = std::function<void()>;
  using OnData = std::function<void(const QVariant &)>;
  using OnError = std::function<void(const QString &)>;
  // Starts listening; the returned function stops it.
  using Subscribe = std::function<Cancel(OnData, OnError)>;

  explicit StreamValue(Subscribe subscribe, QObject *parent = nullptr);
  ~StreamValue() override;

  // Listens afresh, as if first used. The last event stays shown until the
  // new subscription delivers its first one. Does nothing before first use.
  Q_INVOKABLE void invalidate();

signals:
  // Every value, also when equal to the previous one.
  void dataEvent(const QVariant &value);

private:
  void start() override;

  Subscribe m_subscribe;
  Cancel m_cancel;
  bool m_listening = false;
};

} // namespace vantrel
