#pragma once

// The accessibility tree as a screen reader's bridge reads it: roles, names,
// states and actions of QAccessibleInterface, walked from a window.
// Offscreen no bridge switches accessibility on, so an item is on the tree
// only where its QML sets an `Accessible` property (every control of ours
// does); the screen-reader suite reads the whole of it.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vantrel::test {

inline void activateAccessibility() {
  QAccessible::setActive(true);
}

inline QAccessibleInterface *accessibleOf(QObject *object) {
  return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

inline QString accessibleName(QObject *object) {
  QAccessibleInterface *iface = accessibleOf(object);
  return iface ? iface->text(QAccessible::Name) : QString();
}

inline QStringList actionNames(QAccessibleInterface *iface) {
  QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
  return actions ? actions->actionNames() : QStringList();
}

// Every node under root, root first, in the tree's order.
inline QList<QAccessibleInterface *> accessibleNodes(QAccessibleInterface *root) {
  QList<QAccessibleInterface *> nodes;
  if (!root)
    return nodes;
  nodes << root;
  for (int i = 0; i < root->childCount(); ++i)
    nodes << accessibleNodes(root->child(i));
  return nodes;
}
inline QList<QAccessibleInterface *> accessibleNodes(QQuickWindow *window) {
  return accessibleNodes(accessibleOf(window));
}

// What a coach acts on: a control role, or an action beyond taking the focus
// (Qt gives every text node "SetFocus").
inline bool isControl(QAccessibleInterface *iface) {
  static const QSet<QAccessible::Role> roles = {
      QAccessible::Button,       QAccessible::CheckBox,  QAccessible::RadioButton,
      QAccessible::EditableText, QAccessible::ComboBox,  QAccessible::SpinBox,
      QAccessible::Slider,       QAccessible::ScrollBar, QAccessible::ListItem,
      QAccessible::MenuItem,     QAccessible::PageTab,   QAccessible::Link,
      QAccessible::Cell,         QAccessible::TreeItem,  QAccessible::Dial};
  if (roles.contains(iface->role()))
    return true;
  const QStringList actions = actionNames(iface);
  for (const QString &action : actions) {
    if (action != QAccessibleActionInterface::setFocusAction())
      return true;
  }
  return false;
}

// The first node with this role and name, or null.
inline QAccessibleInterface *findAccessible(QQuickWindow *window, QAccessible::Role role,
                                            const QString &name) {
  const QList<QAccessibleInterface *> nodes = accessibleNodes(window);
  for (QAccessibleInterface *node : nodes) {
    if (node->role() == role && node->text(QAccessible::Name) == name)
      return node;
  }
  return nullptr;
}

// The controls on the window's tree without a name, each as its role and
// object name (which tells which it is).
inline QStringList unnamedControls(QQuickWindow *window) {
  QStringList unnamed;
  const QList<QAccessibleInterface *> nodes = accessibleNodes(window);
  for (QAccessibleInterface *node : nodes) {
    if (isControl(node) && node->text(QAccessible::Name).isEmpty()) {
      QObject *object = node->object();
      unnamed << QStringLiteral("role %1 %2 %3")
                     .arg(int(node->role()))
                     .arg(object ? QString::fromLatin1(object->metaObject()->className())
                                 : QString(),
                          object ? object->objectName() : QString());
    }
  }
  return unnamed;
}

// What a screen reader's activate does.
inline void pressAccessible(QAccessibleInterface *iface) {
  if (QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr)
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// The accessible name of what has the keys.
inline QString focusedName() {
  return accessibleName(QGuiApplication::focusObject());
}

// Whether the item lies inside its window and inside every clipping
// ancestor: a page or list scrolled past it hides it, and its focus ring.
inline bool inSight(QQuickItem *item) {
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
    if (up->clip() && !up->mapRectToScene(QRectF(0, 0, up->width(), up->height())).contains(box))
      return false;
  }
  return item->window() && QRectF(QPointF(0, 0), item->window()->size()).contains(box);
}

// What has the keys by its name, marked when it is out of sight.
inline QString focusedNameInSight() {
  auto *item = qobject_cast<QQuickItem *>(QGuiApplication::focusObject());
  return focusedName() + (item && !inSight(item) ? QStringLiteral(" (out of sight)") : QString());
}

} // namespace vantrel::test
