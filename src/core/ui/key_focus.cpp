#include "core/ui/key_focus.h"

#include <QFocusEvent>

namespace vantrel {

KeyFocus::KeyFocus(QObject *item)
    : QObject(item) {
  // Items get their focus events sent to them, so a filter sees each one
  // with its reason.
  item->installEventFilter(this);
}

KeyFocus *KeyFocus::qmlAttachedProperties(QObject *item) {
  return new KeyFocus(item);
}

bool KeyFocus::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent()) {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      setFromKeys(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                  reason == Qt::ShortcutFocusReason);
    } else if (event->type() == QEvent::FocusOut) {
      setFromKeys(false);
    }
  }
  return QObject::eventFilter(watched, event);
}

void KeyFocus::setFromKeys(bool fromKeys) {
  if (m_fromKeys == fromKeys)
    return;
  m_fromKeys = fromKeys;
  emit fromKeysChanged();
}

} // namespace vantrel

#include "moc_key_focus.cpp"
