/*
 * Picks the noun by the last one and two digits: 22 takes `few`, while 12, 21 and 0 take `many`.
 */
#include "core/polish_count.h"

namespace vantrel {

QString polishCount(qint64 n, const QString &one, const QString &few, const QString &many) {
  const qint64 units = n % 10;
  const qint64 tens = n % 100;
  const QString &noun =
      n == 1 ? one : (units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many);
  return QString::number(n) + QLatin1Char(' ') + noun;
}

} // namespace vantrel
