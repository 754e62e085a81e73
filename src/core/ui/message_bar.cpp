/*
 * Holds the state of one message and a list of the objects that can draw it. show() stores the
 * message and starts a one-shot timer that ends in hide(); both emit changed() so that bindings
 * read the state again. Hosts are kept in the order they attached, behind guarded pointers, and
 * the last one still alive is the active host.
 */
#include "core/ui/message_bar.h"

#include <QQmlEngine>

namespace vantrel {

MessageBar::MessageBar(QObject *parent)
    : QObject(parent) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &MessageBar::hide);
}

MessageBar *MessageBar::instance() {
  static MessageBar *bar = new MessageBar;
  return bar;
}

MessageBar *MessageBar::create(QQmlEngine *, QJSEngine *) {
  // Keeps the QML engine from deleting an object that C++ code also reaches through instance().
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

void MessageBar::show(const QString &text, const QColor &color, int durationMs) {
  m_text = text;
  m_color = color;
  m_duration = durationMs > 0 ? durationMs : defaultDuration;
  m_shown = true;
  ++m_serial;
  // Starting a running timer restarts it, so a replacing message gets its full time.
  m_timer.start(m_duration);
  emit changed();
}

void MessageBar::hide() {
  m_timer.stop();
  if (!m_shown)
    return;
  m_shown = false;
  emit changed();
}

void MessageBar::setDark(bool dark) {
  if (m_dark == dark)
    return;
  m_dark = dark;
  emit darkChanged();
}

QObject *MessageBar::activeHost() const {
  for (auto it = m_hosts.crbegin(); it != m_hosts.crend(); ++it) {
    if (*it)
      return *it;
  }
  return nullptr;
}

void MessageBar::attachHost(QObject *host) {
  if (!host)
    return;
  pruneHosts();
  // A host that attaches again moves to the end and so becomes the active one.
  m_hosts.removeAll(host);
  m_hosts.append(host);
  // A host may go without detaching (its window torn down first).
  connect(host, &QObject::destroyed, this, &MessageBar::onHostDestroyed, Qt::UniqueConnection);
  emit activeHostChanged();
}

void MessageBar::detachHost(QObject *host) {
  if (m_hosts.removeAll(host) > 0)
    emit activeHostChanged();
}

// Guarded pointers are already null when destroyed() is emitted, so pruning finds the entry
// without being told which host went.
void MessageBar::onHostDestroyed() {
  pruneHosts();
  emit activeHostChanged();
}

void MessageBar::pruneHosts() {
  m_hosts.removeIf([](const QPointer<QObject> &h) { return h.isNull(); });
}

} // namespace vantrel
