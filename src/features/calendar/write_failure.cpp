#include "features/calendar/write_failure.h"

#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/message_bar.h"

#include <QColor>

namespace vantrel {

PendingCommand *reportWriteFailure(QObject *context, QFuture<void> write,
                                   std::function<void()> after) {
  const auto failed = [after](const QString &error) {
    MessageBar::instance()->show(QStringLiteral("Błąd: ") + error, QColor(0xF4, 0x43, 0x36));
    if (after)
      after();
  };
  // One chain: a future carries a single continuation.
  write
      .then(context,
            [after] {
              if (after)
                after();
            })
      .onFailed(context, [failed](const std::exception &error) { failed(shownErrorText(error)); })
      .onFailed(context, [failed] { failed(shownErrorText(std::current_exception())); });
  return PendingCommand::follow(write);
}

} // namespace vantrel
