#pragma once

#include "core/commands/pending_command.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The login screen's state and its one action. The screen never navigates:
// a successful sign-in stays busy until the gate replaces the screen.
class LoginController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
  Q_PROPERTY(QString signUpText READ signUpText CONSTANT)
  Q_PROPERTY(QString accountInfoText READ accountInfoText CONSTANT)

public:
  explicit LoginController(QObject *parent = nullptr);

  bool busy() const { return m_busy; }
  QString errorText() const { return m_errorText; }
  // Texts of the account link and of its message, completed with the web domain.
  static QString signUpText();
  static QString accountInfoText();

  // The e-mail is sent trimmed, the password exactly as typed. Returns the
  // request in flight (null while one runs), for the screen's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *signIn(const QString &email, const QString &password);

signals:
  void busyChanged();
  void errorTextChanged();

private:
  void setBusy(bool busy);
  void setErrorText(const QString &text);

  bool m_busy = false;
  QString m_errorText;
};

} // namespace vantrel
