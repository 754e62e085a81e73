/*
 * Maps the shared authentication stream to the page the gate shows and its error text; each change
 * of the stream is passed on as changed(), so that QML reads both again.
 */
#include "features/auth/auth_gate_model.h"

#include "core/ui/display_text.h"
#include "features/providers/coach_providers.h"
#include "services/supabase_client.h"

namespace vantrel {

AuthGateModel::AuthGateModel(QObject *parent)
    : QObject(parent)
    , m_auth(CoachProviders::instance()->authStateProvider()) {
  connect(m_auth, &StreamValue::changed, this, &AuthGateModel::changed);
}

AuthGateModel::Page AuthGateModel::page() const {
  // A stream object that no longer exists counts as progress, not as an error.
  if (!m_auth || m_auth->loading())
    return Progress;
  if (m_auth->hasError())
    return Error;
  return m_auth->value().value<AuthState>().hasSession() ? Main : Login;
}

QString AuthGateModel::errorText() const {
  return m_auth && m_auth->hasError() ? DisplayText::providerError(m_auth->error()) : QString();
}

QUrl AuthGateModel::mainScreenUrl() {
  return QUrl(QStringLiteral("qrc:/Vantrel/MainScreen/CoachMainScreen.qml"));
}

} // namespace vantrel

#include "moc_auth_gate_model.cpp"
