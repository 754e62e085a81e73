/*
 * Shows a message at once when the bar has a host; otherwise it waits in a one-shot connection
 * until a host appears.
 */
#include "features/data_safety/hosted_message.h"

#include "core/ui/message_bar.h"

#include <memory>

namespace vantrel {

void showWhenHosted(const QString &text, const QColor &color, int durationMs) {
  MessageBar *bar = MessageBar::instance();
  if (bar->activeHost()) {
    bar->show(text, color, durationMs);
    return;
  }
  // The lambda must disconnect itself, but connect returns the handle only after the lambda is
  // built, so both share it through the heap.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(bar, &MessageBar::activeHostChanged, bar,
                                 [bar, connection, text, color, durationMs] {
                                   if (!bar->activeHost())
                                     return;
                                   QObject::disconnect(*connection);
                                   bar->show(text, color, durationMs);
                                 });
}

} // namespace vantrel
