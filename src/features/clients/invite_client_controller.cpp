/*
 * Adds to the shared code request what the invitation dialog needs: the client it is for, the code
 * split into characters and a copied flag that a timer lowers. generateCode() gives requestCode()
 * the store call and both outcomes: a failure goes to the message bar, while a success invalidates
 * the clients list before generated() is emitted.
 */
#include "features/clients/invite_client_controller.h"

#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/message_bar.h"
#include "database/client_store.h"
#include "features/providers/coach_providers.h"

namespace vantrel {

InviteClientController::InviteClientController(QObject *parent)
    : CodeRequestController(parent) {
  m_copiedTimer.setSingleShot(true);
  m_copiedTimer.setInterval(2000);
  connect(&m_copiedTimer, &QTimer::timeout, this, [this] {
    m_copied = false;
    emit changed();
  });
}

void InviteClientController::setClientId(const QString &id) {
  assign(m_clientId, id);
}

void InviteClientController::setCode(const QString &code) {
  setCurrentCode(code);
}

QStringList InviteClientController::characters() const {
  QStringList out;
  for (const QChar c : currentCode())
    out << QString(c);
  return out;
}

PendingCommand *InviteClientController::generateCode() {
  return requestCode(
      [this] {
        return ClientStore(CoachProviders::instance()->databaseProvider())
            .generateInviteCode(m_clientId);
      },
      [](std::exception_ptr error) {
        MessageBar::instance()->note(failureLine(FailureForm::Error, shownErrorText(error)));
      },
      [this] {
        // The list holds the rows profiles open from: re-read, a profile
        // opened again shows "sent" and this code, not an offer of a new one.
        CoachProviders::instance()->clientsProvider()->invalidate();
        emit generated(currentCode());
      });
}

void InviteClientController::copyCode() {
  if (!copyCodeToClipboard())
    return;
  m_copied = true;
  // Starting a running timer restarts it, so a second copy keeps the confirmation up for a full
  // interval from that moment.
  m_copiedTimer.start();
  emit changed();
}

} // namespace vantrel

#include "moc_invite_client_controller.cpp"
