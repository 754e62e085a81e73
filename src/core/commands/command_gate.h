#pragma once

#include <QJSValue>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// The one way a screen runs a command (a write, a request, a page push) so
// that it runs once: while the command is in flight the gate is busy and a
// further run() does nothing, however many clicks or key presses arrive.
//
//   CommandGate { id: gate }
//   Button { onClicked: gate.run(() => CalendarCommands.accept(id, note)) }
//
// What the command returns decides how long the gate stays busy:
// - a PendingCommand: until it has finished;
// - any other object (a pushed page, an opened dialog): until it is destroyed;
// - false or null (nothing was started, e.g. a blank name): not at all;
// - anything else (done at once): until the event loop's next turn, so two
//   activations delivered together still run it once.
// With `oneShot` a command that succeeded leaves the gate busy for good: the
// dialog or page it belongs to is on its way out. `reset()` opens it again.
// With `popup` set to the dialog whose actions it runs, the gate is busy from
// the moment that dialog starts closing until it opens again: a click during
// the closing animation does nothing.
class CommandGate : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool oneShot READ oneShot WRITE setOneShot NOTIFY oneShotChanged)
  Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)

public:
  explicit CommandGate(QObject *parent = nullptr);

  bool busy() const { return m_busy; }
  bool oneShot() const { return m_oneShot; }
  void setOneShot(bool oneShot);
  QObject *popup() const { return m_popup; }
  void setPopup(QObject *popup);

  // Runs `command` (a function) unless a command is in flight; returns
  // whether it ran.
  Q_INVOKABLE bool run(const QJSValue &command);
  // The same for C++ (the dialog opener): the object `command` returns keeps
  // the gate busy as above; null started nothing.
  bool run(const std::function<QObject *()> &command);
  Q_INVOKABLE void reset();

signals:
  void busyChanged();
  void oneShotChanged();
  void popupChanged();

private slots:
  void onPopupShowing();
  void onPopupHiding();

private:
  void follow(QObject *result);
  void finish(bool succeeded);
  void setBusy(bool busy);

  bool m_busy = false;
  bool m_oneShot = false;
  bool m_leaving = false;
  QPointer<QObject> m_popup;
  // Grows with every run, so a late end of an earlier run is ignored.
  quint64 m_run = 0;
  QMetaObject::Connection m_followed;
};

} // namespace vantrel
