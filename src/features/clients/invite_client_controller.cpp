#include "features/clients/invite_client_controller.h"

#include "core/error.h"
#include "core/ui/message_bar.h"
#include "database/coach_database.h"
#include "features/providers/coach_providers.h"
#include "services/supabase_async.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vantrel {

InviteClientController::InviteClientController(QObject *parent)
    : QObject(parent) {
  m_copiedTimer.setSingleShot(true);
  m_copiedTimer.setInterval(2000);
  connect(&m_copiedTimer, &QTimer::timeout, this, [this] {
    m_copied = false;
    emit changed();
  });
}

void InviteClientController::setClientId(const QString &id) {
  if (id == m_clientId)
    return;
  m_clientId = id;
  emit changed();
}

void InviteClientController::setCode(const QString &code) {
  if (code == m_code)
    return;
  m_code = code;
  emit changed();
}

QStringList InviteClientController::characters() const {
  QStringList out;
  for (const QChar c : m_code)
    out << QString(c);
  return out;
}

void InviteClientController::generateCode() {
  if (m_generating)
    return;
  m_generating = true;
  emit changed();
  QFuture<QString> code;
  try {
    code = CoachProviders::instance()->databaseProvider().generateInviteCode(m_clientId);
  } catch (...) {
    code = failedFuture<QString>(std::current_exception());
  }
  whenDone(code, this, [this](QFuture<QString> f) {
    m_generating = false;
    try {
      m_code = f.result();
    } catch (...) {
      MessageBar::instance()->show(QStringLiteral("Błąd: ") + errorText(std::current_exception()));
      emit changed();
      return;
    }
    emit changed();
    emit generated(m_code);
  });
}

void InviteClientController::copyCode() {
  if (m_code.isEmpty())
    return;
  QGuiApplication::clipboard()->setText(m_code);
  m_copied = true;
  m_copiedTimer.start();
  emit changed();
}

} // namespace vantrel
