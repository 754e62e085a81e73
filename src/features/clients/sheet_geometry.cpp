/*
 * Shares one sheet geometry object with QML and turns drags into window fractions.
 */
#include "features/clients/sheet_geometry.h"

#include <QJSEngine>
#include <algorithm>

namespace vantrel {

SheetGeometry *SheetGeometry::create(QQmlEngine *, QJSEngine *) {
  static SheetGeometry *geometry = new SheetGeometry;
  // Keeps the QML engine from deleting the static object.
  QJSEngine::setObjectOwnership(geometry, QJSEngine::CppOwnership);
  return geometry;
}

double SheetGeometry::dragged(double startFraction, double upPixels, double windowHeight) {
  // Without a positive height the drag is ignored. From 0.9, 90 px up in 900 gives 1.0, clamped to
  // 0.95.
  const double fraction =
      windowHeight > 0 ? startFraction + upPixels / windowHeight : startFraction;
  return std::clamp(fraction, minFraction(), maxFraction());
}

} // namespace vantrel
