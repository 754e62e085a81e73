/*
 * Holds editable copies of a client's texts and saves them as one partial update. setClient()
 * fills the copies; save() checks the name, writes what changesOf() picks, reads the row back and
 * emits saved() with it. Write and read-back report to one PendingCommand, and m_saving refuses a
 * second save until that command is settled.
 */
#include "features/clients/edit_client_controller.h"

#include "core/async/deferred.h"
#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/display_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/message_kind.h"
#include "database/client_store.h"
#include "features/providers/coach_providers.h"

namespace vantrel {

namespace {

// Blankness is judged on `text`, but `kept` is what gets stored. The notes pass themselves as
// both, so " a " keeps its spaces; the phone passes its trimmed form. A text of spaces alone gives
// no value in either case.
std::optional<QString> nullWhenBlank(const QString &text, const QString &kept) {
  return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(kept);
}

} // namespace

EditClientController::EditClientController(QObject *parent)
    : QObject(parent) {}

QString EditClientController::nameProblem(const QString &name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty())
    return QStringLiteral("Podaj imię i nazwisko");
  // The trimmed text is measured, so 100 units with spaces around them still pass. A character
  // outside the basic Unicode plane counts as two.
  if (trimmed.size() > nameLimit)
    return QStringLiteral("Imię i nazwisko może mieć najwyżej %1 znaków").arg(nameLimit);
  return {};
}

ClientsCompanion EditClientController::changesOf(const Client &client, const QString &name,
                                                 const QString &email, const QString &phone,
                                                 const QString &notes) {
  ClientsCompanion changes;
  changes.notes = nullWhenBlank(notes, notes);
  // The same test as synced(), made on the client passed in because this method is static.
  // Returning here leaves name, e-mail and phone unassigned.
  if (client.supabaseId() && !client.supabaseId()->isEmpty())
    return changes;
  changes.name = name.trimmed();
  changes.email = email.trimmed();
  changes.phone = nullWhenBlank(phone, phone.trimmed());
  return changes;
}

// Replaces edits not yet saved, even when the same client is set again. A missing phone or notes
// becomes an empty text for the fields, which changesOf() turns back into no value.
void EditClientController::setClient(const Client &client) {
  m_client = client;
  m_name = client.name();
  m_email = client.email();
  m_phone = client.phone().value_or(QString());
  m_notes = client.notes().value_or(QString());
  m_error.clear();
  emit clientChanged();
  emit changed();
}

bool EditClientController::synced() const {
  return m_client.supabaseId() && !m_client.supabaseId()->isEmpty();
}

void EditClientController::assign(QString &field, const QString &value) {
  if (field == value)
    return;
  field = value;
  emit changed();
}

void EditClientController::setName(const QString &name) {
  assign(m_name, name);
}

void EditClientController::setEmail(const QString &email) {
  assign(m_email, email);
}

void EditClientController::setPhone(const QString &phone) {
  assign(m_phone, phone);
}

void EditClientController::setNotes(const QString &notes) {
  assign(m_notes, notes);
}

// Lowers m_saving together with setting the error, so one signal shows both. It does not settle a
// command: save() also calls it for a bad name, before a command exists.
void EditClientController::fail(const QString &error) {
  m_saving = false;
  m_error = error;
  emit changed();
}

PendingCommand *EditClientController::save() {
  if (m_saving || m_client.id().isEmpty())
    return nullptr;
  // The backend's name is not the coach's to refuse.
  if (!synced()) {
    const QString problem = nameProblem(m_name);
    if (!problem.isEmpty()) {
      fail(problem);
      return nullptr;
    }
  }
  m_saving = true;
  m_error.clear();
  emit changed();
  // Copied because setClient() may replace m_client while the write runs; the read-back must still
  // ask for the row that was written.
  const QString id = m_client.id();
  QFuture<int> written;
  try {
    written = ClientStore(CoachProviders::instance()->databaseProvider())
                  .updateClientFields(id, changesOf(m_client, m_name, m_email, m_phone, m_notes));
  } catch (...) {
    written = failedFuture<int>(std::current_exception());
  }
  auto *command = PendingCommand::started();
  // Shared by both asynchronous steps, so that a failure in either one shows its text, ends the
  // saving state and settles the command.
  const auto failed = [this, command](const std::exception_ptr &error) {
    fail(failureLine(FailureForm::Error, shownErrorText(error)));
    command->settle(false);
  };
  whenDone(written, this, [this, id, command, failed](QFuture<int> f) {
    int rows = 0;
    try {
      rows = f.result();
    } catch (...) {
      failed(std::current_exception());
      return;
    }
    // The list shows the new texts; so does the profile, from the row read back.
    CoachProviders::instance()->clientsProvider()->invalidate();
    // An update that matches no row is not an exception, so it is turned into one here to reach
    // the same failure path.
    if (rows == 0) {
      failed(std::make_exception_ptr(Error::plain(QStringLiteral("Client not found"))));
      return;
    }
    whenDone(ClientStore(CoachProviders::instance()->databaseProvider()).getClient(id), this,
             [this, command, failed](QFuture<std::optional<Client>> read) {
               std::optional<Client> stored;
               try {
                 stored = read.result();
               } catch (...) {
                 failed(std::current_exception());
                 return;
               }
               // The row can disappear between the write and this read.
               if (!stored) {
                 failed(std::make_exception_ptr(Error::plain(QStringLiteral("Client not found"))));
                 return;
               }
               // The saving state ends before the command settles and saved() goes out, so whoever
               // reacts to those already sees the controller idle.
               m_saving = false;
               emit changed();
               command->settle(true);
               MessageBar::instance()->note(QStringLiteral("Zapisano zmiany: ") +
                                            DisplayText::line(stored->name()));
               emit saved(*stored);
             });
  });
  return command;
}

} // namespace vantrel

#include "moc_edit_client_controller.cpp"
