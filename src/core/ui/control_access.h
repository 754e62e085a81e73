#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// `ControlAccess.exposed: true` puts a control on the accessibility tree
// through an interface of our own instead of Qt Quick 6.4's, which leaves
// out what a screen reader needs: a disabled control reads as enabled, a
// menu button has no expanded state, the style's buttons ignore a press
// from the tree, and text items have neither the text nor the
// editable-text interface. Role, name, description, checked and selected
// stay the item's own `Accessible` properties; `expandable` and `expanded`
// are set here. A press calls the item's `accessiblePressAction()` (or its
// `Accessible.onPressAction`). A text role reads what is typed (a password
// as its mask) and sets it. Every style button, box and menu item has this
// interface, exposed or not: its press is the Space key's click.
class ControlAccess : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ControlAccess is an attached property")
  QML_ATTACHED(vantrel::ControlAccess)
  Q_PROPERTY(bool exposed READ exposed WRITE setExposed NOTIFY exposedChanged)
  Q_PROPERTY(bool expandable READ expandable WRITE setExpandable NOTIFY expandableChanged)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

public:
  explicit ControlAccess(QObject *parent = nullptr);

  static ControlAccess *qmlAttachedProperties(QObject *object) { return new ControlAccess(object); }

  bool exposed() const { return m_exposed; }
  void setExposed(bool exposed);
  bool expandable() const { return m_expandable; }
  void setExpandable(bool expandable);
  bool expanded() const { return m_expanded; }
  void setExpanded(bool expanded);

  // The attached object of `object` when it asked to be exposed, else null.
  static ControlAccess *of(QObject *object);

signals:
  void exposedChanged();
  void expandableChanged();
  void expandedChanged();

private:
  void announceState(bool expanded);

  bool m_exposed = false;
  bool m_expandable = false;
  bool m_expanded = false;
};

} // namespace vantrel
