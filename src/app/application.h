#pragma once

namespace vantrel {

// Runs the whole program: start-up in its fixed order, then the event loop.
int runApplication(int argc, char *argv[]);

} // namespace vantrel
