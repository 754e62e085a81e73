#pragma once

// The questionnaire sheet's height as a fraction of the window: where it
// opens and how far it can be dragged.

#include "core/providers/app_singleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class SheetGeometry : public QObject, public AppSingleton<SheetGeometry> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double initialFraction READ initialFraction CONSTANT)
  Q_PROPERTY(double minFraction READ minFraction CONSTANT)
  Q_PROPERTY(double maxFraction READ maxFraction CONSTANT)

public:
  static double initialFraction() { return 0.9; }
  static double minFraction() { return 0.5; }
  static double maxFraction() { return 0.95; }
  // The fraction after dragging the top edge up by `upPixels` (down when
  // negative), kept between the minimum and the maximum.
  Q_INVOKABLE static double dragged(double startFraction, double upPixels, double windowHeight);

private:
  friend AppSingleton;
  SheetGeometry() = default;
};

} // namespace vantrel
