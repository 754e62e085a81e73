#pragma once

// What the dialogs that ask for a client's code share: the code last given,
// whether one is being made, and the one change signal of their properties.

#include "core/commands/pending_command.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>

namespace vantrel {

class CodeRequestController : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool generating READ generating NOTIFY changed)

public:
  bool generating() const { return m_generating; }

signals:
  void changed();

protected:
  explicit CodeRequestController(QObject *parent = nullptr);

  // "" for none.
  const QString &currentCode() const { return m_code; }
  void setCurrentCode(const QString &code) { assign(m_code, code); }
  // Sets a text property, signalling only when it differs.
  void assign(QString &field, const QString &value);

  // Generating until the code `ask` starts has come; it then replaces the
  // shown one and `succeeded` runs. On a failure the shown code stays and
  // `failed` gets the error. Does nothing (null) while a code is being made.
  // Returns the request in flight, for the button's CommandGate.
  PendingCommand *requestCode(const std::function<QFuture<QString>()> &ask,
                              std::function<void(std::exception_ptr)> failed,
                              std::function<void()> succeeded = {});
  // The code to the clipboard; false when there is none.
  bool copyCodeToClipboard() const;

private:
  QString m_code;
  bool m_generating = false;
};

} // namespace vantrel
