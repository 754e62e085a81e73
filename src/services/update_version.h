#pragma once

#include <QString>

namespace vantrel {

// True when `candidate` is a newer release than `running`. Versions are three
// dot-separated integers compared numerically, position by position. Throws
// vantrel::Error when a part is not an integer or when a version runs out of
// parts before a difference is found ("1.2" against "1.2.0" cannot be decided).
bool isNewerVersion(const QString &candidate, const QString &running);

} // namespace vantrel
