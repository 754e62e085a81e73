#pragma once

#include "core/async/when_done.h"
#include "core/failure_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/message_kind.h"

#include <QFuture>
#include <QObject>
#include <functional>

namespace vantrel {

// The failure of a finished future as a screen shows it (shownErrorText);
// empty when it succeeded.
template <class T> QString shownFailureOf(QFuture<T> finished) {
  try {
    finished.waitForFinished();
  } catch (...) {
    return shownErrorText(std::current_exception());
  }
  return {};
}

// What reportOutcome says. An empty success text says nothing on success.
struct OutcomeMessages {
  QString success;
  FailureForm failure = FailureForm::Error;
  QString source;
  MessageKind failureKind = MessageKind::Error;
  // Asked just before a message is posted: false keeps the bar quiet (the
  // screen that asked has gone).
  std::function<bool()> wanted;
};

// Once `future` is through, on `context`'s thread: its success text or the
// failure prefix + its failure, through the message queue; then `after(ok)`.
template <class T>
void reportOutcome(const QFuture<T> &future, QObject *context, OutcomeMessages messages,
                   std::function<void(bool succeeded)> after = {}) {
  whenDone(future, context, [messages = std::move(messages), after](QFuture<T> done) {
    const QString failure = shownFailureOf(done);
    const bool ok = failure.isEmpty();
    if (!messages.wanted || messages.wanted()) {
      MessageBar *bar = MessageBar::instance();
      if (!ok)
        bar->postFrom(messages.source, messages.failureKind,
                      failureLine(messages.failure, failure));
      else if (!messages.success.isEmpty())
        bar->postFrom(messages.source, MessageKind::Success, messages.success);
    }
    if (after)
      after(ok);
  });
}

} // namespace vantrel
