/*
 * Runs the slower work on clients (pulling, deleting, inserting) in one shared object, so that it
 * does not depend on the screen that started it. Each action returns a command or future for the
 * work, has the clients list re-read when its rows may have changed, and posts messages only while
 * an attached screen is alive. synchronize() chains two pulls, and each of its endings goes
 * through one `finish` step.
 */
#include "features/clients/client_actions.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/display_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/report_outcome.h"
#include "database/client_store.h"
#include "features/clients/sync_outcome.h"
#include "features/providers/coach_providers.h"
#include "features/providers/sync_service_provider.h"
#include "services/sync_service.h"

#include <QUuid>

namespace vantrel {

namespace {

void invalidateClients() {
  CoachProviders::instance()->clientsProvider()->invalidate();
}

} // namespace

void ClientActions::attachScreen(QObject *screen) {
  if (screen && !m_screens.contains(screen))
    m_screens.append(screen);
}

void ClientActions::detachScreen(QObject *screen) {
  m_screens.removeAll(screen);
}

// The pointers turn null when their object is destroyed, so a screen that went away without
// detaching no longer counts.
bool ClientActions::screenShown() const {
  for (const QPointer<QObject> &screen : m_screens)
    if (screen)
      return true;
  return false;
}

void ClientActions::say(MessageKind kind, const QString &text, int durationMs,
                        const QString &source) const {
  // Checked when the message is due, not when the action began, so a screen opened in the meantime
  // still gets the outcome.
  if (screenShown())
    MessageBar::instance()->postFrom(source, kind, text, durationMs);
}

PendingCommand *ClientActions::synchronize() {
  // The outcome replaces the progress note, which has said all it had to.
  static const QString source = QStringLiteral("clientsSync");
  say(MessageKind::Note, QStringLiteral("Synchronizowanie..."), 0, source);
  // A count rather than a flag, because calls may overlap: two of them take it through 1, 2, 1, 0,
  // and the signal comes only at the first and last step.
  if (++m_synchronizing == 1)
    emit synchronizingChanged();
  auto *command = PendingCommand::started();
  // What the pulls that finished left out is named even after a failure.
  auto finish = [this, command](const std::exception_ptr &error, const PullReport &ofClients,
                                const PullReport &ofQuestionnaires) {
    // Each path below must reach this exactly once: a second call would lower the count twice, and
    // a path without it would leave `synchronizing` true and the command unsettled.
    command->settle(!error);
    const clients::SyncMessage message =
        error && isCancelledPull(error)
            ? clients::cancelledOutcome(ofClients.skipped, ofQuestionnaires.skipped)
            : clients::syncOutcome(error ? errorText(error) : QString(), ofClients.skipped,
                                   ofQuestionnaires.skipped);
    say(message.kind, message.text, message.durationMs, source);
    if (--m_synchronizing == 0)
      emit synchronizingChanged();
  };
  SyncService *sync = nullptr;
  try {
    sync = &syncServiceProvider();
  } catch (...) {
    // Without a service the caller still gets a command, already settled as failed, rather than an
    // exception.
    finish(std::current_exception(), {}, {});
    return command;
  }
  // The questionnaires are pulled only after the clients pull succeeded, so
  // they see the clients it stored.
  whenDone(sync->pullClients(), this,
           [this, sync = QPointer<SyncService>(sync), finish](QFuture<PullReport> pulled) {
             PullReport ofClients;
             try {
               ofClients = pulled.result();
             } catch (...) {
               // Whatever the pull stored before failing is shown too.
               invalidateClients();
               finish(std::current_exception(), {}, {});
               return;
             }
             // The service may have been destroyed while the clients were being pulled. Those
             // clients are stored all the same, so the list is re-read and their report is passed
             // on with the error.
             if (!sync) {
               invalidateClients();
               finish(std::make_exception_ptr(Error::state(QStringLiteral("Not signed in"))),
                      ofClients, {});
               return;
             }
             whenDone(sync->pullClientQuestionnaires(), this,
                      [finish, ofClients](QFuture<PullReport> answers) {
                        // Comes before the result is read, because the clients from the first pull
                        // are stored whatever became of the questionnaires.
                        invalidateClients();
                        PullReport ofQuestionnaires;
                        try {
                          ofQuestionnaires = answers.result();
                        } catch (...) {
                          finish(std::current_exception(), ofClients, {});
                          return;
                        }
                        finish(nullptr, ofClients, ofQuestionnaires);
                      });
           });
  return command;
}

// Settles nothing itself: the cancelled pull's ending still comes through the `finish` step in
// synchronize(), which picks the message for a cancellation.
void ClientActions::cancelSynchronization() {
  try {
    syncServiceProvider().cancelPulls();
  } catch (...) {
    // No backend client: no pull can be running.
  }
}

// The message source carries the client's id, so the messages of two deletes under way do not
// replace each other.
PendingCommand *ClientActions::deleteClient(const Client &client) {
  // The outcome replaces the note that the delete waits.
  const QString source = QStringLiteral("clientsDelete:") + client.id();
  QFuture<void> deleted;
  try {
    SyncService &sync = syncServiceProvider();
    if (sync.pulling())
      say(MessageKind::Note, QStringLiteral("Usuwanie czeka na koniec synchronizacji…"), 0, source);
    deleted = sync.deleteClient(client);
  } catch (...) {
    // An exception thrown before the delete starts becomes a failed future, so the message and the
    // returned command treat it like a delete that failed later.
    deleted = failedFuture<void>(std::current_exception());
  }
  const QString name = DisplayText::line(client.name());
  // The list is re-read only after a delete that went through.
  OutcomeMessages messages;
  messages.success = QStringLiteral("✅ Usunięto klienta: ") + name;
  messages.failure = FailureForm::Delete;
  messages.source = source;
  messages.wanted = [this] { return screenShown(); };
  reportOutcome(deleted, this, messages, [](bool deletedOk) {
    if (deletedOk)
      invalidateClients();
  });
  return PendingCommand::follow(deleted);
}

// The insert's own future is not returned. The caller gets a second one that resolves only after
// the list has been invalidated and the message posted, and that carries the store's error without
// a message here, leaving the caller to show it.
QFuture<void> ClientActions::addClient(const QString &name, const QString &email,
                                       const QString &pairingCode) {
  ClientsCompanion row;
  row.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  row.name = name;
  row.email = email;
  row.isActive = true;
  // An empty code is stored as no value, not as an empty string.
  row.inviteCode = pairingCode.isEmpty() ? std::optional<QString>() : pairingCode;
  QFuture<void> inserted;
  try {
    inserted = ClientStore(CoachProviders::instance()->databaseProvider()).insertClient(row);
  } catch (...) {
    return failedFuture<void>(std::current_exception());
  }
  Deferred<void> result;
  whenDone(inserted, this, [this, name, pairingCode, result](QFuture<void> done) {
    try {
      done.waitForFinished();
    } catch (...) {
      result.reject(std::current_exception());
      return;
    }
    invalidateClients();
    if (pairingCode.isEmpty())
      say(MessageKind::Note, QStringLiteral("Dodano klienta: ") + name);
    else
      say(MessageKind::Note, QStringLiteral("Klient dodany! Kod parowania: ") + pairingCode, 5000);
    result.resolve();
  });
  return result.future();
}

} // namespace vantrel

#include "moc_client_actions.cpp"
