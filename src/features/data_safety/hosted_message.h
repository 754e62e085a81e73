#pragma once

#include <QColor>
#include <QString>

namespace vantrel {

// MessageBar.show once a screen hosts the bar: messages raised during
// start-up would otherwise go unseen.
void showWhenHosted(const QString &text, const QColor &color, int durationMs);

} // namespace vantrel
