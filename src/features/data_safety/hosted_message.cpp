/*
 * Posts a message at once when the bar has a host, otherwise holds a copy until one appears and
 * posts it a single time.
 */
#include "features/data_safety/hosted_message.h"

#include "core/ui/message_bar.h"

#include <memory>

namespace vantrel {

void showWhenHosted(MessageKind kind, const QString &text, int durationMs, const QColor &color) {
  MessageBar *bar = MessageBar::instance();
  if (bar->activeHost()) {
    bar->post(kind, text, durationMs, color);
    return;
  }
  // Shared because the lambda must disconnect itself, yet its connection is known only after
  // connect() returns.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(bar, &MessageBar::activeHostChanged, bar,
                                 [bar, connection, kind, text, durationMs, color] {
                                   if (!bar->activeHost())
                                     return;
                                   QObject::disconnect(*connection);
                                   bar->post(kind, text, durationMs, color);
                                 });
}

} // namespace vantrel
