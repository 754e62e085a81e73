#pragma once

#include "core/providers/app_singleton.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One entry of the fixed colour catalogue. The id is what the preferences
// store under "coach_color_preset".
struct ColorPreset {
  Q_GADGET
  QML_VALUE_TYPE(colorPreset)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
  Q_PROPERTY(QColor primaryLight MEMBER primaryLight CONSTANT)
  Q_PROPERTY(QColor primaryDark MEMBER primaryDark CONSTANT)
  Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
  Q_PROPERTY(QList<QColor> gradientColors MEMBER gradientColors CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
  QString id;
  QString name;
  QColor primary;
  QColor primaryLight;
  QColor primaryDark;
  QColor accent;
  QList<QColor> gradientColors; // top left to bottom right
  QString icon = QStringLiteral("circle");

  friend bool operator==(const ColorPreset &, const ColorPreset &) = default;
};

// The catalogue, in display order.
class ColorPresets : public QObject, public AppSingleton<ColorPresets> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QList<ColorPreset> all READ all CONSTANT)

public:
  static const QList<ColorPreset> &all();
  // Exact, case-sensitive match; anything unknown resolves to "blue".
  Q_INVOKABLE static ColorPreset getById(const QString &id);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
