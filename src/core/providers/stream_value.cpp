/*
 * Feeds a subscription's callbacks into this object's value or error, and drops that subscription
 * while nobody follows. unfollowed() starts a zero-interval timer whose timeout calls pause(); a
 * follower returning earlier stops it. m_paused tells followed() that a fresh subscribe() is
 * needed.
 */
#include "core/providers/stream_value.h"

#include <QPointer>
#include <utility>

namespace vantrel {

StreamValue::StreamValue(Subscribe subscribe, QObject *parent)
    : ProviderValue(parent)
    , m_subscribe(std::move(subscribe)) {
  m_grace.setSingleShot(true);
  m_grace.setInterval(0);
  connect(&m_grace, &QTimer::timeout, this, &StreamValue::pause);
}

StreamValue::~StreamValue() {
  if (m_cancel)
    m_cancel();
}

void StreamValue::start() {
  subscribe();
}

void StreamValue::subscribe() {
  m_listening = true;
  m_paused = false;
  // The source may still hold these callbacks after this object is deleted; the guarded pointer
  // makes them do nothing then.
  QPointer<StreamValue> self(this);
  m_cancel = m_subscribe(
      [self](const QVariant &value) {
        if (!self)
          return;
        self->setValue(value);
        emit self->dataEvent(value);
      },
      [self](const QString &error) {
        if (self)
          self->setError(error);
      });
}

void StreamValue::invalidate() {
  if (!m_listening)
    return;
  // The new listener joins before the old one leaves, so a shared watch is
  // never dropped in between.
  Cancel previous = std::exchange(m_cancel, {});
  subscribe();
  if (previous)
    previous();
}

void StreamValue::followed() {
  m_grace.stop();
  if (m_paused)
    subscribe();
}

void StreamValue::unfollowed() {
  if (m_listening)
    m_grace.start();
}

void StreamValue::pause() {
  if (followers() > 0 || !m_listening)
    return;
  m_listening = false;
  m_paused = true;
  // Emptying m_cancel first keeps the destructor from cancelling a second time.
  if (Cancel cancel = std::exchange(m_cancel, {}))
    cancel();
}

} // namespace vantrel

#include "moc_stream_value.cpp"
