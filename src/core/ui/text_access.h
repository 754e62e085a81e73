#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// `TextAccess.editable: true` on a TextInput or TextField gives it, on the
// accessibility tree, the text and editable-text interfaces that Qt Quick
// 6.4 leaves out of its text items: a screen reader reads what is typed,
// where the cursor is, and can set the text. Role, name and description
// stay the item's own `Accessible` properties. A password field reads as
// its mask, never as what was typed.
class TextAccess : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TextAccess is an attached property")
  QML_ATTACHED(vantrel::TextAccess)
  Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)

public:
  explicit TextAccess(QObject *parent = nullptr);

  static TextAccess *qmlAttachedProperties(QObject *object) { return new TextAccess(object); }

  bool editable() const { return m_editable; }
  void setEditable(bool editable);

  // Whether `object` asked for the interfaces.
  static bool isEditable(QObject *object);

signals:
  void editableChanged();

private:
  bool m_editable = false;
};

} // namespace vantrel
