/*
 * Answers accessibility queries for text items that carry the editable flag. Setting the flag
 * installs a factory, which checks the flag of each object it is asked about and makes an
 * interface for those that have it. That interface keeps no copy of the text or cursor: it reads
 * and writes the item's properties by name on each call, so its answers follow the item. Reading
 * goes through shownText(), which respects masking, while edits work on the real text.
 */
#include "core/ui/text_access.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleObject>
#include <QAccessibleTextInterface>
#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace vantrel {
namespace {

// What QML's `Accessible` attached object holds for `item`: it is a child
// of the item, of a private class, read here by its property names.
QObject *accessibleAttached(QObject *item) {
  for (QObject *child : item->children()) {
    if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
      return child;
  }
  return nullptr;
}

class EditableTextAccessible : public QAccessibleObject,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface,
                               public QAccessibleActionInterface {
public:
  explicit EditableTextAccessible(QQuickItem *item) : QAccessibleObject(item) {}

  // The cast holds because editableTextFactory() makes this interface only for objects that pass
  // isQuickItemType().
  QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

  // --- QAccessibleInterface --------------------------------------------------

  QWindow *window() const override { return item()->window(); }

  // The nearest ancestor on the tree, or the window at the top, as Qt Quick
  // places its own items.
  QAccessibleInterface *parent() const override {
    QQuickWindow *window = item()->window();
    // Ancestors without an interface of their own are skipped, so the parent may lie several items
    // up. The window stands in for its content item.
    for (QQuickItem *p = item()->parentItem(); p; p = p->parentItem()) {
      if (window && p == window->contentItem())
        return QAccessible::queryAccessibleInterface(window);
      if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p))
        return iface;
    }
    return nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text type) const override {
    switch (type) {
    case QAccessible::Name:
      return attachedText("name");
    case QAccessible::Description:
      return attachedText("description");
    case QAccessible::Value:
      // Goes through shownText(), so a masked field gives its mask here too.
      return shownText();
    default:
      return {};
    }
  }
  void setText(QAccessible::Text type, const QString &text) override {
    // A read-only field ignores the request, as replaceText() does; other text types are not
    // settable here.
    if (type == QAccessible::Value && !readOnly())
      item()->setProperty("text", text);
  }

  QAccessible::Role role() const override {
    if (QObject *attached = accessibleAttached(item())) {
      const int role = attached->property("role").toInt();
      // An attached object may exist only for a name or description. Its role is then NoRole, and
      // the field still reports itself as editable text.
      if (role != QAccessible::NoRole)
        return static_cast<QAccessible::Role>(role);
    }
    return QAccessible::EditableText;
  }

  QAccessible::State state() const override {
    QQuickItem *item = this->item();
    QAccessible::State s;
    s.focusable = true;
    s.focused = item->hasActiveFocus();
    s.selectableText = true;
    s.readOnly = readOnly();
    s.editable = !s.readOnly;
    s.passwordEdit = masked();
    QWindow *window = item->window();
    // An item at opacity 0 still counts as visible to Qt Quick, so opacity is tested separately.
    // Only the item's own opacity is looked at, not that of its ancestors.
    if (!window || !window->isVisible() || !item->isVisible() || qFuzzyIsNull(item->opacity()))
      s.invisible = true;
    if (!item->isEnabled()) {
      s.disabled = true;
      // Takes back the value set above: a disabled item cannot receive focus.
      s.focusable = false;
    }
    return s;
  }

  QRect rect() const override {
    QQuickItem *item = this->item();
    // The window has to be checked first, because globalRect() dereferences it.
    if (!item->window() || !item->isVisible())
      return {};
    return globalRect(QRectF(0, 0, item->width(), item->height()));
  }

  void *interface_cast(QAccessible::InterfaceType type) override {
    // The result is a void pointer, and each base class sits at its own address within the object.
    // The cast to the exact interface type must therefore happen here; returning plain `this`
    // would give callers a wrong pointer.
    switch (type) {
    case QAccessible::TextInterface:
      return static_cast<QAccessibleTextInterface *>(this);
    case QAccessible::EditableTextInterface:
      // Asked anew on each query, so the editing interface comes and goes with the readOnly
      // property.
      return readOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
    case QAccessible::ActionInterface:
      return static_cast<QAccessibleActionInterface *>(this);
    default:
      return nullptr;
    }
  }

  // --- QAccessibleTextInterface ----------------------------------------------

  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    // The item has a single selection, so only index 0 can name one. Any other index, or no
    // selection, leaves 0 and 0.
    if (index == 0 && selectionCount() == 1) {
      *start = item()->property("selectionStart").toInt();
      *end = item()->property("selectionEnd").toInt();
    }
  }
  int selectionCount() const override {
    // Equal ends mean a bare cursor, which counts as no selection.
    return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt()
               ? 1
               : 0;
  }
  // With one selection at most, adding a range replaces the present one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { QMetaObject::invokeMethod(item(), "deselect"); }
  void setSelection(int, int start, int end) override {
    QMetaObject::invokeMethod(item(), "select", Q_ARG(int, start), Q_ARG(int, end));
  }
  int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
  void setCursorPosition(int position) override {
    item()->setProperty("cursorPosition", position);
  }
  QString text(int start, int end) const override {
    const QString shown = shownText();
    start = qBound(0, start, int(shown.size()));
    // A negative end means the end of the text. For "hello", 3 and -1 give "lo", while -2 and 99
    // are bounded to 0 and 5 and give the whole word.
    end = end < 0 ? int(shown.size()) : qBound(start, end, int(shown.size()));
    return shown.mid(start, end - start);
  }
  int characterCount() const override { return int(shownText().size()); }
  QRect characterRect(int offset) const override {
    QRectF box;
    QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                              Q_ARG(int, offset));
    // The item reports a caret's rectangle, not a character's, so the width is the distance to the
    // next caret: carets at x 10 and 17 give 7. A distance of zero or less becomes 1, which keeps
    // the box from being empty.
    const QRectF next = caretRect(offset + 1);
    box.setWidth(qMax<qreal>(1, next.x() - box.x()));
    return globalRect(box);
  }
  // The character whose box holds the point: fields are one short line, so
  // the boxes are walked in order.
  int offsetAtPoint(const QPoint &point) const override {
    const int count = characterCount();
    // The point is compared in screen coordinates, since characterRect() ends in globalRect(). A
    // point outside all boxes gives -1.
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
  // Deletion is a replacement by empty text and insertion a replacement of an empty range, so the
  // read-only check and the bounds here serve all three. Replacing 1..3 of "abcd" with "X" gives
  // "aXd" and puts the cursor at 2.
  void replaceText(int start, int end, const QString &text) override {
    if (readOnly())
      return;
    // Reads the real text rather than shownText(): editing the mask would write mask characters
    // into a password field.
    QString current = item()->property("text").toString();
    start = qBound(0, start, int(current.size()));
    // An end before the start is raised to the start, which turns a reversed range into an
    // insertion.
    end = qBound(start, end, int(current.size()));
    current.replace(start, end - start, text);
    item()->setProperty("text", current);
    // Set after the text, because the position refers to the new content and may lie beyond the
    // old.
    item()->setProperty("cursorPosition", start + int(text.size()));
  }

  // --- QAccessibleActionInterface --------------------------------------------

  QStringList actionNames() const override { return {setFocusAction()}; }
  void doAction(const QString &name) override {
    if (name == setFocusAction())
      item()->forceActiveFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QString attachedText(const char *property) const {
    QObject *attached = accessibleAttached(item());
    return attached ? attached->property(property).toString() : QString();
  }
  // A property the item lacks reads as false here and as 0 in masked(), so such an item counts as
  // editable and unmasked.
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
    // Only the corner is mapped to the screen; the size comes from the scene rectangle, so scaling
    // by ancestors is included.
    const QPoint topLeft = item->window()->mapToGlobal(scene.topLeft().toPoint());
    return QRect(topLeft, scene.size().toSize());
  }
};

// Tried before Qt Quick's own factory, which answers for "QQuickItem" only,
// the last class name of an item's chain.
QAccessibleInterface *editableTextFactory(const QString &, QObject *object) {
  if (object && object->isQuickItemType() && TextAccess::isEditable(object))
    return new EditableTextAccessible(static_cast<QQuickItem *>(object));
  return nullptr;
}

} // namespace

TextAccess::TextAccess(QObject *parent) : QObject(parent) {}

void TextAccess::setEditable(bool editable) {
  if (m_editable == editable)
    return;
  // Must be stored before the query below, which may call the factory, and that reads the flag
  // through isEditable().
  m_editable = editable;
  // A static local is initialised once per process, so many fields share one installed factory.
  static const bool installed = [] {
    QAccessible::installFactory(&editableTextFactory);
    return true;
  }();
  Q_UNUSED(installed);
  // An interface made before this (an event while the field was being
  // built) is the plain one: drop it, so the next query makes the right one.
  if (QAccessible::isActive() && parent()) {
    // Compares the kind of the interface with the flag, so switching the flag off also drops an
    // editable interface. One that already fits is kept.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(parent());
        made && (dynamic_cast<EditableTextAccessible *>(made) != nullptr) != editable)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
  emit editableChanged();
}

bool TextAccess::isEditable(QObject *object) {
  // Passing false looks the attached object up without creating it, so asking about an item leaves
  // it unchanged.
  auto *access = qobject_cast<TextAccess *>(qmlAttachedPropertiesObject<TextAccess>(object, false));
  return access && access->editable();
}

} // namespace vantrel
