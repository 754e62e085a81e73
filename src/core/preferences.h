#pragma once

#include <QSettings>
#include <memory>

namespace vantrel {

// The key-value preferences store (colour preset, the legacy session key).
// Native QSettings of organisation "Vantrel", application "vantrel_coach".
std::unique_ptr<QSettings> openPreferences();

} // namespace vantrel
