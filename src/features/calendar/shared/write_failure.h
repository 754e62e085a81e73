#pragma once

#include "core/commands/pending_command.h"

#include <QFuture>
#include <QObject>
#include <functional>

namespace vantrel {

// For a write started without waiting: shows a red "Błąd: " + the error when
// it fails, so nothing unwritten passes for done, and runs `after` once it is
// through either way. `context` must outlive the screen that started it.
// Returns the write in flight, for the button's CommandGate.
PendingCommand *reportWriteFailure(QObject *context, QFuture<void> write,
                                   std::function<void()> after = {});

} // namespace vantrel
