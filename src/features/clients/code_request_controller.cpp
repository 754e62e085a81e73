/*
 * Runs one code request at a time for the dialogs built on it and keeps the last code received.
 * requestCode() raises m_generating, starts the caller's future and, once that ends, lowers the
 * flag and either stores the code or passes the error on. The code and the flag share the one
 * changed() signal.
 */
#include "features/clients/code_request_controller.h"

#include "core/async/when_done.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vantrel {

CodeRequestController::CodeRequestController(QObject *parent)
    : QObject(parent) {}

void CodeRequestController::assign(QString &field, const QString &value) {
  if (value == field)
    return;
  field = value;
  emit changed();
}

PendingCommand *CodeRequestController::requestCode(const std::function<QFuture<QString>()> &ask,
                                                   std::function<void(std::exception_ptr)> failed,
                                                   std::function<void()> succeeded) {
  if (m_generating)
    return nullptr;
  m_generating = true;
  emit changed();
  QFuture<QString> code;
  try {
    code = ask();
  } catch (...) {
    // A throw from `ask` itself becomes a failed future, so it takes the same path as a later
    // failure and m_generating is lowered again.
    code = failedFuture<QString>(std::current_exception());
  }
  whenDone(
      code, this,
      [this, failed = std::move(failed), succeeded = std::move(succeeded)](QFuture<QString> f) {
        m_generating = false;
        try {
          m_code = f.result();
        } catch (...) {
          failed(std::current_exception());
          emit changed();
          return;
        }
        emit changed();
        if (succeeded)
          succeeded();
      });
  return PendingCommand::follow(code);
}

bool CodeRequestController::copyCodeToClipboard() const {
  if (m_code.isEmpty())
    return false;
  QGuiApplication::clipboard()->setText(m_code);
  return true;
}

} // namespace vantrel

#include "moc_code_request_controller.cpp"
