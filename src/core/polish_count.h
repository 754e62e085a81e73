#pragma once

#include <QString>

namespace vantrel {

// A count with its noun in the Polish form the number takes: `one` after 1,
// `few` after 2-4, 22-24, … (not 12-14), `many` otherwise ("1 klienta",
// "3 ankiety", "5 znaków").
QString polishCount(qint64 n, const QString &one, const QString &few, const QString &many);

} // namespace vantrel
