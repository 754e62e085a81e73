/*
 * Keeps a dialog's typed name and e-mail, asks for a pairing code for that e-mail and stores the
 * client with the last code received. Asking and storing each have their own busy state, and both
 * leave their failure text in m_error. A code is optional: add() passes on whatever currentCode()
 * holds, even if empty.
 */
#include "features/clients/add_client_controller.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/message_bar.h"
#include "features/clients/client_actions.h"
#include "services/supabase_service.h"

namespace vantrel {

AddClientController::AddClientController(QObject *parent)
    : CodeRequestController(parent) {}

void AddClientController::setName(const QString &name) {
  assign(m_name, name);
}

void AddClientController::setEmail(const QString &email) {
  assign(m_email, email);
}

PendingCommand *AddClientController::generateCode() {
  if (generating())
    return nullptr;
  const QString email = m_email.trimmed();
  if (email.isEmpty()) {
    m_error = QStringLiteral("Najpierw podaj email klienta");
    emit changed();
    return nullptr;
  }
  m_error.clear();
  return requestCode([email] { return SupabaseService::generatePairingCode(email); },
                     [this](std::exception_ptr error) {
                       m_error = shownErrorText(error); // an earlier code stays shown
                     });
}

void AddClientController::copyCode() {
  if (copyCodeToClipboard())
    MessageBar::instance()->note(QStringLiteral("Kod skopiowany: ") + currentCode());
}

PendingCommand *AddClientController::add() {
  // addClient() makes a new id on each call, so a second click during the first store would
  // otherwise add the client twice.
  if (m_adding)
    return nullptr;
  m_adding = true;
  emit changed();
  const QFuture<void> stored = ClientActions::instance()->addClient(m_name, m_email, currentCode());
  whenDone(stored, this, [this](QFuture<void> f) {
    // Cleared before the result is read, so that a failed store can be tried again.
    m_adding = false;
    try {
      f.waitForFinished();
    } catch (...) {
      m_error = failureLine(FailureForm::Error, shownErrorText(std::current_exception()));
      emit changed();
      return;
    }
    emit changed();
    emit added();
  });
  return PendingCommand::follow(stored);
}

} // namespace vantrel

#include "moc_add_client_controller.cpp"
