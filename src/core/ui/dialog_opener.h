#pragma once

#include "core/providers/app_singleton.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QQmlComponent;

namespace vantrel {

class CommandGate;

// The one way a dialog is opened: made from its component for this opening
// only, opened, and destroyed once it has closed, so whatever was typed into
// it is gone however it closed.
//
//   DialogOpener.open(openGate, addDialogComponent, screen, {client: row})
//
// The opening runs through the caller's gate: a second click while the
// dialog is open (or still opening) makes no second one. `owner` is the
// item the dialog belongs to: its parent, whose place gives the dialog its
// look, and with which it goes. Once the dialog has closed, the keys go back
// to the item that had them when it opened. A dialog opened from a pop-up
// menu gives them back to the menu's own item (the menu is gone by then),
// and one opened from a dialog on its way out to where that dialog would
// have given them.
//
// Popups (their `closed` signal) and Qt Quick's file and folder dialogs
// (their `visible` turning false) are both handled.
class DialogOpener : public QObject, public AppSingleton<DialogOpener> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The dialog made and shown, or null: the gate was busy, the component
  // failed, or the dialog did not become visible (it is then deleted).
  Q_INVOKABLE QObject *open(vantrel::CommandGate *gate, QQmlComponent *component, QQuickItem *owner,
                            const QVariantMap &properties = {});

private slots:
  void onClosed();
  void onVisibleChanged();

private:
  friend AppSingleton;
  using QObject::QObject;

  struct Opening {
    QPointer<QObject> dialog;
    QPointer<QQuickItem> returnTo;
    Qt::FocusReason reason = Qt::OtherFocusReason;
  };

  QObject *make(QQmlComponent *component, QQuickItem *owner, const QVariantMap &properties);
  // Where the keys go back to once a dialog opened over `owner` closes.
  QQuickItem *returnTarget(QQuickItem *owner) const;
  void closed(QObject *dialog);

  // Open dialogs in the order they were opened.
  std::vector<Opening> m_openings;
};

} // namespace vantrel
