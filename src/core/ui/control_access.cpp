#include "core/ui/control_access.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleObject>
#include <QAccessibleTextInterface>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <utility>

namespace vantrel {
namespace {

// What QML's `Accessible` attached objects hold for an item: children of
// the item, of a private class, read here by their property names. A style
// control may carry two, the one its QML sets and, made later once a screen
// reader runs, the style's own: a value set in the first wins.
QList<QObject *> accessibleAttached(QObject *item) {
  QList<QObject *> found;
  for (QObject *child : item->children()) {
    if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
      found << child;
  }
  return found;
}

QVariant attachedValue(QObject *item, const char *property) {
  QVariant value;
  for (QObject *attached : accessibleAttached(item)) {
    value = attached->property(property);
    if (value.toBool() || value.toInt() != 0 || !value.toString().isEmpty())
      return value;
  }
  return value;
}

bool hasMethod(QObject *object, const char *signature) {
  return object->metaObject()->indexOfMethod(signature) != -1;
}

// The Controls style's buttons, boxes and menu items: Qt Quick 6.4 reads them
// but drops a screen reader's press, so every one of them is served here.
bool isStyleButton(QObject *object) {
  return object->inherits("QQuickAbstractButton");
}

// What a click on a style button does, through the key the button takes as
// a click: its next state (a box bound to a stored one decides its own), its
// handlers, and a DialogButtonBox's answer, as Space gives them.
void clickStyleButton(QObject *button) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(button, &press);
  QCoreApplication::sendEvent(button, &release);
}

// Roles whose parts are read through the control's name, as Qt Quick keeps
// them: no children on the tree.
bool isLeafRole(QAccessible::Role role) {
  switch (role) {
  case QAccessible::Button:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::PageTab:
  case QAccessible::MenuItem:
  case QAccessible::Link:
  case QAccessible::EditableText:
    return true;
  default:
    return false;
  }
}

// The items under `item` that are on the tree, nearest first: an item off
// the tree is passed through to its own children, as Qt Quick does.
void accessibleDescendants(QQuickItem *item, QList<QQuickItem *> *found) {
  const QList<QQuickItem *> children = item->childItems();
  for (QQuickItem *child : children) {
    // An ignored item may still have an interface from before it was.
    if (!attachedValue(child, "ignored").toBool() && QAccessible::queryAccessibleInterface(child))
      found->append(child);
    else
      accessibleDescendants(child, found);
  }
}

class ControlAccessible : public QAccessibleObject,
                          public QAccessibleActionInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
  explicit ControlAccessible(QQuickItem *item)
      : QAccessibleObject(item) {}

  QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

  // --- QAccessibleInterface --------------------------------------------------

  QWindow *window() const override { return item()->window(); }

  // The nearest ancestor on the tree, or the window at the top, as Qt Quick
  // places its own items.
  QAccessibleInterface *parent() const override {
    QQuickWindow *window = item()->window();
    for (QQuickItem *p = item()->parentItem(); p; p = p->parentItem()) {
      if (window && p == window->contentItem())
        return QAccessible::queryAccessibleInterface(window);
      if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p))
        return iface;
    }
    return nullptr;
  }
  QAccessibleInterface *child(int index) const override {
    const QList<QQuickItem *> items = childItems();
    return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items[index])
                                              : nullptr;
  }
  int childCount() const override { return int(childItems().size()); }
  int indexOfChild(const QAccessibleInterface *child) const override {
    return child ? int(childItems().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QList<QQuickItem *> items = childItems();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
      QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(*it);
      if (iface && !iface->state().invisible && iface->rect().contains(x, y))
        return iface;
    }
    return nullptr;
  }

  QString text(QAccessible::Text type) const override {
    switch (type) {
    case QAccessible::Name: {
      const QString name = attachedValue("name").toString();
      // A style button that sets no name is read by its text.
      return name.isEmpty() && isStyleButton(item()) ? item()->property("text").toString() : name;
    }
    case QAccessible::Description:
      return attachedValue("description").toString();
    case QAccessible::Value:
      return isText() ? shownText() : QString();
    default:
      return {};
    }
  }
  void setText(QAccessible::Text type, const QString &text) override {
    if (type == QAccessible::Value && isText() && !readOnly())
      item()->setProperty("text", text);
  }

  // The role QML gave, else the one the style's control would have: Qt
  // Quick 6.4 sets that only once a screen reader is running.
  QAccessible::Role role() const override {
    const int role = attachedValue("role").toInt();
    if (role != QAccessible::NoRole)
      return static_cast<QAccessible::Role>(role);
    static const std::pair<const char *, QAccessible::Role> byClass[] = {
        {"QQuickTextInput", QAccessible::EditableText},
        {"QQuickMenuItem", QAccessible::MenuItem},
        {"QQuickCheckBox", QAccessible::CheckBox},
        {"QQuickSwitch", QAccessible::CheckBox},
        {"QQuickRadioButton", QAccessible::RadioButton},
        {"QQuickAbstractButton", QAccessible::Button}};
    for (const auto &[className, classRole] : byClass) {
      if (item()->inherits(className))
        return classRole;
    }
    return QAccessible::Client;
  }

  QAccessible::State state() const override {
    QQuickItem *item = this->item();
    QAccessible::State s;
    s.checkable = attachedValue("checkable").toBool();
    s.checked = attachedValue("checked").toBool();
    s.selectable = attachedValue("selectable").toBool();
    s.selected = attachedValue("selected").toBool();
    s.pressed = attachedValue("pressed").toBool();
    s.defaultButton = attachedValue("defaultButton").toBool();
    const QAccessible::Role role = this->role();
    if (role == QAccessible::CheckBox || role == QAccessible::RadioButton) {
      s.checkable = true;
      s.checked = item->property("checked").toBool();
    }
    s.focusable = item->activeFocusOnTab() || attachedValue("focusable").toBool() || isText();
    s.focused = item->hasActiveFocus();
    if (const ControlAccess *access = ControlAccess::of(item)) {
      s.expandable = access->expandable();
      s.expanded = access->expandable() && access->expanded();
      s.collapsed = access->expandable() && !access->expanded();
    }
    if (isText()) {
      s.selectableText = true;
      s.readOnly = readOnly();
      s.editable = !s.readOnly;
      s.passwordEdit = masked();
    }
    QWindow *window = item->window();
    const QRect box = rect();
    if (!window || !window->isVisible() || !item->isVisible() || qFuzzyIsNull(item->opacity()) ||
        box.isNull())
      s.invisible = true;
    else if (!QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).intersects(box))
      s.offscreen = true;
    if (!item->isEnabled()) {
      s.disabled = true;
      s.focusable = false;
    }
    return s;
  }

  QRect rect() const override {
    QQuickItem *item = this->item();
    if (!item->window() || !item->isVisible())
      return {};
    return globalRect(QRectF(0, 0, item->width(), item->height()));
  }

  void *interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
    case QAccessible::ActionInterface:
      return static_cast<QAccessibleActionInterface *>(this);
    case QAccessible::TextInterface:
      return isText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    case QAccessible::EditableTextInterface:
      return isText() && !readOnly() ? static_cast<QAccessibleEditableTextInterface *>(this)
                                     : nullptr;
    default:
      return nullptr;
    }
  }

  // --- QAccessibleActionInterface --------------------------------------------

  QStringList actionNames() const override {
    QStringList names;
    switch (role()) {
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
      names << toggleAction() << pressAction();
      break;
    case QAccessible::Button:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::Cell:
      names << pressAction();
      break;
    default:
      break;
    }
    if (state().focusable)
      names << setFocusAction();
    return names;
  }
  // What a click does, through the item's own function or handler; nothing
  // while the item is disabled.
  void doAction(const QString &name) override {
    QQuickItem *item = this->item();
    if (name == setFocusAction()) {
      if (item->isEnabled())
        item->forceActiveFocus(Qt::OtherFocusReason);
      return;
    }
    if (!item->isEnabled())
      return;
    const QAccessible::Role role = this->role();
    const bool checkable = role == QAccessible::CheckBox || role == QAccessible::RadioButton;
    if (name == pressAction() && hasMethod(item, "accessiblePressAction()"))
      QMetaObject::invokeMethod(item, "accessiblePressAction");
    else if ((name == pressAction() || name == toggleAction()) && isStyleButton(item))
      clickStyleButton(item);
    else if (name == toggleAction() && hasMethod(item, "accessibleToggleAction()"))
      QMetaObject::invokeMethod(item, "accessibleToggleAction");
    else if (checkable && (name == pressAction() || name == toggleAction()) &&
             hasMethod(item, "toggle()"))
      QMetaObject::invokeMethod(item, "toggle");
    else if (name == pressAction() || name == toggleAction())
      for (QObject *attached : accessibleAttached(item))
        QMetaObject::invokeMethod(attached, name == pressAction() ? "pressAction" : "toggleAction");
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  // --- QAccessibleTextInterface ----------------------------------------------

  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    if (index == 0 && selectionCount() == 1) {
      *start = item()->property("selectionStart").toInt();
      *end = item()->property("selectionEnd").toInt();
    }
  }
  int selectionCount() const override {
    return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt()
               ? 1
               : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { QMetaObject::invokeMethod(item(), "deselect"); }
  void setSelection(int, int start, int end) override {
    QMetaObject::invokeMethod(item(), "select", Q_ARG(int, start), Q_ARG(int, end));
  }
  int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
  void setCursorPosition(int position) override { item()->setProperty("cursorPosition", position); }
  QString text(int start, int end) const override {
    const QString shown = shownText();
    start = qBound(0, start, int(shown.size()));
    end = end < 0 ? int(shown.size()) : qBound(start, end, int(shown.size()));
    return shown.mid(start, end - start);
  }
  int characterCount() const override { return int(shownText().size()); }
  QRect characterRect(int offset) const override {
    QRectF box = caretRect(offset);
    box.setWidth(qMax<qreal>(1, caretRect(offset + 1).x() - box.x()));
    return globalRect(box);
  }
  // The character whose box holds the point: fields are one short line, so
  // the boxes are walked in order.
  int offsetAtPoint(const QPoint &point) const override {
    const int count = characterCount();
    for (int offset = 0; offset < count; ++offset) {
      if (characterRect(offset).contains(point))
        return offset;
    }
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int *start, int *end) const override {
    *start = 0;
    *end = qMax(offset, characterCount());
    return {};
  }

  // --- QAccessibleEditableTextInterface --------------------------------------

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString &text) override {
    if (readOnly())
      return;
    QString current = item()->property("text").toString();
    start = qBound(0, start, int(current.size()));
    end = qBound(start, end, int(current.size()));
    current.replace(start, end - start, text);
    item()->setProperty("text", current);
    item()->setProperty("cursorPosition", start + int(text.size()));
  }

private:
  QList<QQuickItem *> childItems() const {
    QList<QQuickItem *> found;
    if (!isLeafRole(role()))
      accessibleDescendants(item(), &found);
    return found;
  }
  QVariant attachedValue(const char *property) const {
    return vantrel::attachedValue(item(), property);
  }
  bool isText() const { return role() == QAccessible::EditableText; }
  bool readOnly() const { return item()->property("readOnly").toBool(); }
  // TextInput.Normal is 0; every other echo mode hides what was typed.
  bool masked() const { return item()->property("echoMode").toInt() != 0; }
  QString shownText() const {
    return item()->property(masked() ? "displayText" : "text").toString();
  }
  QRectF caretRect(int offset) const {
    QRectF box;
    QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                              Q_ARG(int, offset));
    return box;
  }
  QRect globalRect(const QRectF &local) const {
    QQuickItem *item = this->item();
    const QRectF scene = item->mapRectToScene(local);
    const QPoint topLeft = item->window()->mapToGlobal(scene.topLeft().toPoint());
    return QRect(topLeft, scene.size().toSize());
  }
};

// Asked before Qt Quick's own factory, which answers for "QQuickItem" only,
// the last class name of an item's chain.
QAccessibleInterface *controlFactory(const QString &, QObject *object) {
  if (object && object->isQuickItemType() && (ControlAccess::of(object) || isStyleButton(object)))
    return new ControlAccessible(static_cast<QQuickItem *>(object));
  return nullptr;
}

// A state change a screen reader should hear of.
void notifyState(QObject *item, void (*mark)(QAccessible::State &)) {
  if (!QAccessible::isActive())
    return;
  QAccessible::State changed;
  mark(changed);
  QAccessibleStateChangeEvent event(item, changed);
  QAccessible::updateAccessibility(&event);
}

// Before any interface is made: the style's buttons are ours from the first.
void installControlFactory() {
  QAccessible::installFactory(&controlFactory);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installControlFactory)

ControlAccess::ControlAccess(QObject *parent)
    : QObject(parent) {}

void ControlAccess::setExposed(bool exposed) {
  if (m_exposed == exposed)
    return;
  m_exposed = exposed;
  if (auto *item = qobject_cast<QQuickItem *>(parent())) {
    // An interface made before this (an event while the control was being
    // built) is Qt Quick's: drop it, so the next query makes ours.
    if (QAccessible::isActive()) {
      if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(item);
          made && (dynamic_cast<ControlAccessible *>(made) != nullptr) != exposed)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    if (exposed)
      connect(item, &QQuickItem::enabledChanged, this, [item] {
        notifyState(item, [](QAccessible::State &s) {
          s.disabled = true;
          s.focusable = true;
        });
      });
  }
  emit exposedChanged();
}

void ControlAccess::setExpandable(bool expandable) {
  if (m_expandable == expandable)
    return;
  m_expandable = expandable;
  emit expandableChanged();
}

void ControlAccess::setExpanded(bool expanded) {
  if (m_expanded == expanded)
    return;
  m_expanded = expanded;
  announceState(expanded);
  emit expandedChanged();
}

void ControlAccess::announceState(bool) {
  if (parent())
    notifyState(parent(), [](QAccessible::State &s) {
      s.expanded = true;
      s.collapsed = true;
    });
}

ControlAccess *ControlAccess::of(QObject *object) {
  auto *access =
      qobject_cast<ControlAccess *>(qmlAttachedPropertiesObject<ControlAccess>(object, false));
  return access && access->exposed() ? access : nullptr;
}

} // namespace vantrel
