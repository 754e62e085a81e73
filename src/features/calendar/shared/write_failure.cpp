/*
 * Hands one write both to reportOutcome, for its error and follow-up, and to the PendingCommand it
 * returns.
 */
#include "features/calendar/shared/write_failure.h"

#include "core/ui/report_outcome.h"

namespace vantrel {

PendingCommand *reportWriteFailure(QObject *context, QFuture<void> write,
                                   std::function<void()> after) {
  reportOutcome(write, context, {}, [after](bool) {
    // `after` may be left out, and calling an empty std::function would throw.
    if (after)
      after();
  });
  return PendingCommand::follow(write);
}

} // namespace vantrel
