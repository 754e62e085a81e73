#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Whether the keys an item holds came from the keyboard (Tab, Shift+Tab, a
// shortcut) rather than from the program or a popup opening: what a
// control's visualFocus says, for plain items, whose focus reason QML does
// not show. Attached: `item.KeyFocus.fromKeys`.
class KeyFocus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_ATTACHED(vantrel::KeyFocus)
  QML_UNCREATABLE("KeyFocus is an attached property.")
  Q_PROPERTY(bool fromKeys READ fromKeys NOTIFY fromKeysChanged)

public:
  explicit KeyFocus(QObject *item);
  static KeyFocus *qmlAttachedProperties(QObject *item);

  bool fromKeys() const { return m_fromKeys; }

signals:
  void fromKeysChanged();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void setFromKeys(bool fromKeys);

  bool m_fromKeys = false;
};

} // namespace vantrel
