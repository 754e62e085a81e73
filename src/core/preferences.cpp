/*
 * Each call makes a new QSettings over the same per-user store, owned by the caller.
 */
#include "core/preferences.h"

namespace vantrel {

std::unique_ptr<QSettings> openPreferences() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Vantrel"), QStringLiteral("vantrel_coach"));
}

} // namespace vantrel
