#include "features/clients/add_client_controller.h"

#include "core/error.h"
#include "core/ui/message_bar.h"
#include "features/clients/client_actions.h"
#include "services/supabase_async.h"
#include "services/supabase_service.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vantrel {

AddClientController::AddClientController(QObject *parent)
    : QObject(parent) {}

void AddClientController::setName(const QString &name) {
  if (name == m_name)
    return;
  m_name = name;
  emit changed();
}

void AddClientController::setEmail(const QString &email) {
  if (email == m_email)
    return;
  m_email = email;
  emit changed();
}

void AddClientController::generateCode() {
  if (m_generating)
    return;
  const QString email = m_email.trimmed();
  if (email.isEmpty()) {
    m_error = QStringLiteral("Najpierw podaj email klienta");
    emit changed();
    return;
  }
  m_generating = true;
  m_error.clear();
  emit changed();
  whenDone(SupabaseService::generatePairingCode(email), this, [this](QFuture<QString> f) {
    try {
      m_pairingCode = f.result();
    } catch (...) {
      m_error = errorText(std::current_exception()); // an earlier code stays shown
    }
    m_generating = false;
    emit changed();
  });
}

void AddClientController::copyCode() {
  if (m_pairingCode.isEmpty())
    return;
  QGuiApplication::clipboard()->setText(m_pairingCode);
  MessageBar::instance()->show(QStringLiteral("Kod skopiowany: ") + m_pairingCode);
}

void AddClientController::add() {
  if (m_adding)
    return;
  m_adding = true;
  emit changed();
  whenDone(ClientActions::instance()->addClient(m_name, m_email, m_pairingCode), this,
           [this](QFuture<void> f) {
             m_adding = false;
             try {
               f.waitForFinished();
             } catch (...) {
               m_error = QStringLiteral("Błąd: ") + errorText(std::current_exception());
               emit changed();
               return;
             }
             emit changed();
             emit added();
           });
}

} // namespace vantrel
