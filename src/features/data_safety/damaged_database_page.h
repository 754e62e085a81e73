#pragma once

#include <functional>

class QQmlApplicationEngine;

namespace vantrel {

class DamagedDatabaseError;

// Shows the page that says the database file is damaged and where it is,
// with the ways back (a sound copy in its place, or a new file). Once the
// damaged file is aside, `reopen` runs (start-up opens the database again); the page closes
// when the next window has been made.
void showDamagedDatabasePage(QQmlApplicationEngine &engine, const DamagedDatabaseError &damage,
                             std::function<void()> reopen);

} // namespace vantrel
