/*
 * Works out a scroll offset by lining up one edge of the span with the view's.
 */
#include "core/ui/focus_scroll.h"

#include <QtGlobal>

namespace vantrel {

qreal FocusScroll::offsetToShow(qreal offset, qreal viewSize, qreal lowest, qreal highest,
                                qreal start, qreal size, qreal margin) {
  qreal wanted = offset;
  if (size + 2 * margin > viewSize || start - margin < offset)
    wanted = start - margin;
  else if (start + size + margin > offset + viewSize)
    wanted = start + size + margin - viewSize;
  // A highest below lowest is raised to it, giving lowest.
  return qBound(lowest, wanted, qMax(lowest, highest));
}

} // namespace vantrel
