#include "features/auth/auth_gate_model.h"

#include "core/providers/coach_providers.h"
#include "services/supabase_client.h"

#include <QFile>

namespace vantrel {

AuthGateModel::AuthGateModel(QObject *parent)
    : QObject(parent)
    , m_auth(CoachProviders::instance()->authStateProvider()) {
  connect(m_auth, &StreamValue::changed, this, &AuthGateModel::changed);
}

AuthGateModel::Page AuthGateModel::page() const {
  if (!m_auth || m_auth->loading())
    return Progress;
  if (m_auth->hasError())
    return Error;
  return m_auth->value().value<AuthState>().hasSession() ? Main : Login;
}

QString AuthGateModel::errorText() const {
  return m_auth && m_auth->hasError() ? QStringLiteral("Error: ") + m_auth->error() : QString();
}

QUrl AuthGateModel::mainScreenUrl() {
  static const QString mainScreen =
      QStringLiteral(":/Vantrel/features/coach_main_screen/CoachMainScreen.qml");
  if (QFile::exists(mainScreen))
    return QUrl(QStringLiteral("qrc") + mainScreen);
  return QUrl(QStringLiteral("qrc:/Vantrel/features/auth/MainScreenPlaceholder.qml"));
}

} // namespace vantrel
