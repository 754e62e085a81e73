#pragma once

#include "core/providers/provider_value.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// The latest event of a stream: loading until the first event, then the last
// value or the last error. A later value after an error clears the error.
// The source is subscribed on first use and unsubscribed when this object goes.
// Once views follow it (FollowHandle, ProviderWatch), it listens only while
// one does: when the last one leaves it unsubscribes on the next pass of the
// event loop (the store keeps a watch a little longer, so a quick return
// joins it again) and keeps its last event; followed again, it subscribes
// afresh and shows that event until the new first one arrives. Read without
// a follower meanwhile it only shows the last event.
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
  // new subscription delivers its first one. Does nothing while not listening.
  Q_INVOKABLE void invalidate();

  // Whether it is subscribed to its source now.
  bool listening() const { return m_listening; }

signals:
  // Every value, also when equal to the previous one.
  void dataEvent(const QVariant &value);

protected:
  void followed() override;
  void unfollowed() override;

private:
  void start() override;
  void subscribe();
  // After the grace: unsubscribes unless a follower came back.
  void pause();

  Subscribe m_subscribe;
  Cancel m_cancel;
  bool m_listening = false;
  bool m_paused = false;
  QTimer m_grace;
};

} // namespace vantrel
