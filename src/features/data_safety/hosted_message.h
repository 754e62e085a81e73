#pragma once

#include "core/ui/message_bar.h"

#include <QString>

namespace vantrel {

// MessageBar::post once a screen hosts the bar: messages raised during
// start-up would otherwise go unseen.
void showWhenHosted(MessageKind kind, const QString &text, int durationMs = 0,
                    const QColor &color = {});

} // namespace vantrel
