#pragma once

// The add-client dialog's state: the typed texts, the pairing code asked from
// the backend, and adding the client.

#include "features/clients/code_request_controller.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The base is named in full: QML tooling resolves it by that name.
class AddClientController : public vantrel::CodeRequestController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  // The last code the backend gave; "" for none.
  Q_PROPERTY(QString pairingCode READ pairingCode NOTIFY changed)
  // Shown in red under the generate button; "" for none.
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool adding READ adding NOTIFY changed)

public:
  explicit AddClientController(QObject *parent = nullptr);

  QString name() const { return m_name; }
  void setName(const QString &name);
  QString email() const { return m_email; }
  void setEmail(const QString &email);
  QString pairingCode() const { return currentCode(); }
  QString error() const { return m_error; }
  bool adding() const { return m_adding; }

  // Asks the backend for a code bound to the trimmed e-mail.
  // Both return the work in flight (null when nothing started), for the
  // button's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *generateCode();
  // The code to the clipboard, with "Kod skopiowany: " + code.
  Q_INVOKABLE void copyCode();
  // Stores the client with the texts as typed and the last code. On success
  // emits added(); on failure the dialog stays open with "Błąd: " + text, so
  // the texts and a code already issued are not lost.
  Q_INVOKABLE vantrel::PendingCommand *add();

signals:
  void added();

private:
  QString m_name;
  QString m_email;
  QString m_error;
  bool m_adding = false;
};

} // namespace vantrel
