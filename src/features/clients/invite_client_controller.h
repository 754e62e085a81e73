#pragma once

// The invitation dialog's state: the code shown, generating a new one
// locally, and the copy button's confirmation.

#include "features/clients/code_request_controller.h"

#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The base is named in full: QML tooling resolves it by that name.
class InviteClientController : public vantrel::CodeRequestController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY changed)
  // "" for none.
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
  // Each character of the code, drawn one by one.
  Q_PROPERTY(QStringList characters READ characters NOTIFY changed)
  Q_PROPERTY(bool copied READ copied NOTIFY changed)

public:
  // A wider gap follows this many characters: 123 456.
  static constexpr int groupSize = 3;
  Q_PROPERTY(int groupSize READ groupSizeValue CONSTANT)

  explicit InviteClientController(QObject *parent = nullptr);

  QString clientId() const { return m_clientId; }
  void setClientId(const QString &id);
  QString code() const { return currentCode(); }
  void setCode(const QString &code);
  QStringList characters() const;
  bool copied() const { return m_copied; }
  int groupSizeValue() const { return groupSize; }

  // Stores a new code for the client, re-reads the clients list and emits
  // generated(code). Returns the request in flight, for the button's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *generateCode();
  // The code to the clipboard; "copied" for two seconds.
  Q_INVOKABLE void copyCode();

  void setCopiedDuration(int ms) { m_copiedTimer.setInterval(ms); }

signals:
  void generated(const QString &code);

private:
  QString m_clientId;
  bool m_copied = false;
  QTimer m_copiedTimer;
};

} // namespace vantrel
