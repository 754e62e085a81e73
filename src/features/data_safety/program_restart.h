#pragma once

namespace vantrel {

// Ends the event loop and starts the program again once this process has
// let go of everything (the single-instance lock included): the new process
// is launched from the application object's destruction, the last step.
void restartProgram();

} // namespace vantrel
