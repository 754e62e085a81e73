#pragma once

#include <QFuture>

class QQmlApplicationEngine;

namespace vantrel {

// Runs the whole program: start-up in its fixed order, then the event loop.
int runApplication(int argc, char *argv[]);

// Names, the one locale and the controls style; call once the application
// object exists and before any QML is loaded.
void prepareApplication();

// The start-up steps after the application object exists, each awaited on
// the running event loop: the backend session service, the database over a
// deferred opener, the seeding of the default questionnaire template as its
// first use, the database provider, then the root window. A failure of the
// session or database step shows the start-up error page instead of the
// root. Completes once one of the two is shown; fails only when QML could
// not be loaded.
QFuture<void> startApplication(QQmlApplicationEngine &engine);

} // namespace vantrel
