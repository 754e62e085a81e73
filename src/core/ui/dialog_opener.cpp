#include "core/ui/dialog_opener.h"

#include "core/commands/command_gate.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDialogs, "vantrel.dialogs")

namespace vantrel {
namespace {

// The popup whose drawing holds `item`, or null. A popup's items hang
// under its popup item, whose QObject parent is the popup (the controls'
// classes are private: found by name).
QObject *popupAround(const QQuickItem *item) {
  for (const QQuickItem *i = item; i; i = i->parentItem()) {
    if (i->inherits("QQuickPopupItem") && i->parent() && i->parent()->inherits("QQuickPopup"))
      return i->parent();
  }
  return nullptr;
}

bool holds(const QObject *popup, const QQuickItem *item) {
  for (const QQuickItem *i = item; i; i = i->parentItem()) {
    if (i->inherits("QQuickPopupItem") && i->parent() == popup)
      return true;
  }
  return false;
}

bool shown(const QObject *dialog) {
  return dialog && dialog->property("visible").toBool();
}

} // namespace

QObject *DialogOpener::open(CommandGate *gate, QQmlComponent *component, QQuickItem *owner,
                            const QVariantMap &properties) {
  if (!gate || !component || !owner) {
    qCWarning(lcDialogs) << "DialogOpener.open needs a gate, a component and an owner";
    return nullptr;
  }
  QObject *opened = nullptr;
  gate->run([&]() -> QObject * {
    opened = make(component, owner, properties);
    return opened;
  });
  return opened;
}

QObject *DialogOpener::make(QQmlComponent *component, QQuickItem *owner,
                            const QVariantMap &properties) {
  QQuickItem *returnTo = returnTarget(owner);
  QQmlContext *context = component->creationContext();
  if (!context)
    context = qmlContext(owner);
  QObject *dialog = component->beginCreate(context);
  if (!dialog) {
    qCWarning(lcDialogs).noquote() << "a dialog could not be made:" << component->errorString();
    return nullptr;
  }
  // Parented before its bindings run: a popup placed against its window's
  // overlay needs the window by then.
  dialog->setParent(owner);
  if (auto *item = qobject_cast<QQuickItem *>(dialog))
    item->setParentItem(owner);
  else if (dialog->metaObject()->indexOfProperty("parent") >= 0)
    dialog->setProperty("parent", QVariant::fromValue(owner));
  component->setInitialProperties(dialog, properties);
  component->completeCreate();
  if (component->isError()) {
    qCWarning(lcDialogs).noquote() << "a dialog could not be made:" << component->errorString();
    delete dialog;
    return nullptr;
  }
  QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);

  QMetaObject::invokeMethod(dialog, "open");
  if (!shown(dialog)) {
    dialog->deleteLater();
    return nullptr;
  }
  Opening opening{dialog, returnTo};
  const QVariant reason = returnTo ? returnTo->property("focusReason") : QVariant();
  if (reason.isValid())
    opening.reason = Qt::FocusReason(reason.toInt());
  std::erase_if(m_openings, [](const Opening &o) { return !o.dialog; });
  m_openings.push_back(opening);
  // The popups' and the file dialogs' signals, found by name: their classes
  // are private.
  if (dialog->metaObject()->indexOfSignal("closed()") >= 0)
    connect(dialog, SIGNAL(closed()), this, SLOT(onClosed()));
  else
    connect(dialog, SIGNAL(visibleChanged()), this, SLOT(onVisibleChanged()));
  return dialog;
}

QQuickItem *DialogOpener::returnTarget(QQuickItem *owner) const {
  QQuickWindow *window = owner->window();
  QQuickItem *focus = window ? window->activeFocusItem() : nullptr;
  // Focus inside a popup the new dialog does not belong to: that popup is
  // going (a menu whose entry opened it, a dialog that hands over to it).
  int depth = 0;
  for (QObject *popup = popupAround(focus); popup && !holds(popup, owner) && depth < 16;
       popup = popupAround(focus), ++depth) {
    const auto ours = std::find_if(m_openings.begin(), m_openings.end(),
                                   [popup](const Opening &o) { return o.dialog == popup; });
    focus = ours != m_openings.end() ? ours->returnTo.data()
                                     : popup->property("parent").value<QQuickItem *>();
  }
  return focus;
}

void DialogOpener::onClosed() {
  closed(sender());
}

void DialogOpener::onVisibleChanged() {
  if (!shown(sender()))
    closed(sender());
}

void DialogOpener::closed(QObject *dialog) {
  const auto it = std::find_if(m_openings.begin(), m_openings.end(),
                               [dialog](const Opening &o) { return o.dialog == dialog; });
  if (it == m_openings.end())
    return;
  const Opening opening = *it;
  disconnect(dialog, nullptr, this, nullptr);
  // A dialog opened after it and still open gives the keys back itself.
  const bool later =
      std::any_of(it + 1, m_openings.end(), [](const Opening &o) { return shown(o.dialog); });
  m_openings.erase(it);
  if (!later && opening.returnTo && opening.returnTo->window() && opening.returnTo->isVisible())
    opening.returnTo->forceActiveFocus(opening.reason);
  // Later: the dialog's own handlers of the same signal may still run.
  dialog->deleteLater();
}

} // namespace vantrel

#include "moc_dialog_opener.cpp"
