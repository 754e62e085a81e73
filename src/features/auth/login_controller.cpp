/*
 * Runs the sign-in request and keeps the busy flag and error text the login screen binds to.
 * signIn() clears the old error and starts one request whose future is used twice: whenDone()
 * updates this controller, and the returned command follows it for the screen.
 */
#include "features/auth/login_controller.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/settings/app_settings.h"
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

PendingCommand *LoginController::signIn(const QString &email, const QString &password) {
  if (m_busy)
    return nullptr;
  setBusy(true);
  setErrorText({});
  const QFuture<QJsonObject> signedIn = SupabaseService::signIn(email.trimmed(), password);
  // The context is this controller: a screen that went away gets no update.
  whenDone(signedIn, this, [this](QFuture<QJsonObject> f) {
    try {
      // The future is already finished here; the call is made because it rethrows the request's
      // exception, which is the only sign of failure handled.
      f.waitForFinished();
    } catch (...) {
      setErrorText(shownErrorText(std::current_exception()));
      setBusy(false);
    }
  });
  return PendingCommand::follow(signedIn);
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

#include "moc_login_controller.cpp"
