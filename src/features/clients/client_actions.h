#pragma once

// The clients section's actions that outlive the section: synchronising,
// adding and deleting a client. Sections are destroyed when the coach
// switches, so the awaited work is kept here; its messages appear only while
// a clients screen is shown.

#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "core/ui/message_kind.h"
#include "database/rows.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class ClientActions : public QObject, public AppSingleton<ClientActions> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool synchronizing READ synchronizing NOTIFY synchronizingChanged)

public:
  bool synchronizing() const { return m_synchronizing > 0; }

  // A clients screen announces itself while it is shown.
  Q_INVOKABLE void attachScreen(QObject *screen);
  Q_INVOKABLE void detachScreen(QObject *screen);
  bool screenShown() const;

  // "Synchronizowanie...", both pulls, the list re-read, then the outcome.
  // Both return the work in flight, for the button's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *synchronize();
  // Ends the running synchronisation: what it wrote stays, and it ends with
  // "Synchronizacja anulowana".
  Q_INVOKABLE void cancelSynchronization();
  // After the coach confirmed: both sides, the list re-read, the outcome.
  // Behind a running pull it says that it waits.
  Q_INVOKABLE vantrel::PendingCommand *deleteClient(const vantrel::Client &client);
  // A new local client (UUID v4, active, the pairing code when given), the
  // list re-read and the message; fails with the store's error.
  QFuture<void> addClient(const QString &name, const QString &email, const QString &pairingCode);
  // Ctrl+F on a page over the list (a profile): the list opens its search
  // once it is back on top.
  Q_INVOKABLE void requestSearch() { emit searchRequested(); }

signals:
  void synchronizingChanged();
  void searchRequested();

private:
  friend AppSingleton;
  // Private, so that QML asks create() for the one instance (an inherited
  // constructor would be public and QML would make its own).
  explicit ClientActions(QObject *parent = nullptr)
      : QObject(parent) {}
  // A message from a source supersedes that source's earlier ones.
  void say(MessageKind kind, const QString &text, int durationMs = 0,
           const QString &source = {}) const;

  QList<QPointer<QObject>> m_screens;
  int m_synchronizing = 0;
};

} // namespace vantrel
