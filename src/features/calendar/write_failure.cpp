/*
 * Shows the error of a failed write in the message bar, then runs the caller's follow-up, and
 * returns a command that tracks the write.
 */
#include "features/calendar/write_failure.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/message_bar.h"

#include <QColor>

namespace vantrel {

PendingCommand *reportWriteFailure(QObject *context, QFuture<void> write,
                                   std::function<void()> after) {
  whenDone(write, context, [after](QFuture<void> done) {
    try {
      done.waitForFinished();
    } catch (...) {
      MessageBar::instance()->show(QStringLiteral("Błąd: ") +
                                       shownErrorText(std::current_exception()),
                                   QColor(0xF4, 0x43, 0x36));
    }
    // Reached after success and failure alike, since the catch does not return; an empty `after`
    // is skipped.
    if (after)
      after();
  });
  return PendingCommand::follow(write);
}

} // namespace vantrel
