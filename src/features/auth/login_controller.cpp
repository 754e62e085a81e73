#include "features/auth/login_controller.h"

#include "app/app_settings.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "services/supabase_async.h"
#include "services/supabase_service.h"

namespace vantrel {

LoginController::LoginController(QObject *parent)
    : QObject(parent) {}

QString LoginController::signUpText() {
  return QStringLiteral("Nie masz konta? Zarejestruj się na ") + AppSettings::current().webDomain;
}

QString LoginController::accountInfoText() {
  return QStringLiteral("Konta trenerskie tworzone są przez ") + AppSettings::current().webDomain;
}

void LoginController::signIn(const QString &email, const QString &password) {
  if (m_busy)
    return;
  setBusy(true);
  setErrorText({});
  // The context is this controller: a screen that went away gets no update.
  whenDone(SupabaseService::signIn(email.trimmed(), password), this,
           [this](QFuture<QJsonObject> f) {
             try {
               f.waitForFinished();
             } catch (...) {
               setErrorText(shownErrorText(std::current_exception()));
               setBusy(false);
             }
           });
}

void LoginController::setBusy(bool busy) {
  if (busy == m_busy)
    return;
  m_busy = busy;
  emit busyChanged();
}

void LoginController::setErrorText(const QString &text) {
  if (text == m_errorText)
    return;
  m_errorText = text;
  emit errorTextChanged();
}

} // namespace vantrel
