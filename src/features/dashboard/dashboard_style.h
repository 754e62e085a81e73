#pragma once

#include "core/providers/app_singleton.h"
#include "core/theme/box_shadow.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A stat card's frame for a hover value h (0 resting, 1 hovered).
struct StatCardLook {
  Q_GADGET
  QML_VALUE_TYPE(statCardLook)
  Q_PROPERTY(qreal scale MEMBER scale)
  Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
  Q_PROPERTY(QColor gradientMiddle MEMBER gradientMiddle)
  Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(vantrel::BoxShadow shadow MEMBER shadow)
  Q_PROPERTY(vantrel::BoxShadow glow MEMBER glow)
  Q_PROPERTY(QColor iconTileStart MEMBER iconTileStart)
  Q_PROPERTY(QColor iconTileEnd MEMBER iconTileEnd)
  Q_PROPERTY(QColor iconTileBorder MEMBER iconTileBorder)
  Q_PROPERTY(vantrel::BoxShadow iconTileGlow MEMBER iconTileGlow)
  Q_PROPERTY(QColor iconGlow MEMBER iconGlow)

public:
  qreal scale = 1;
  QColor gradientStart, gradientMiddle, gradientEnd;
  QColor borderColor;
  BoxShadow shadow, glow;
  QColor iconTileStart, iconTileEnd, iconTileBorder;
  BoxShadow iconTileGlow;
  QColor iconGlow;
};

// A quick action button's frame for a hover value h.
struct QuickActionLook {
  Q_GADGET
  QML_VALUE_TYPE(quickActionLook)
  Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
  Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(vantrel::BoxShadow glow MEMBER glow)
  Q_PROPERTY(QColor iconGlow MEMBER iconGlow)
  Q_PROPERTY(QColor labelGlow MEMBER labelGlow)

public:
  QColor gradientStart, gradientEnd;
  QColor borderColor;
  BoxShadow glow;
  QColor iconGlow;
  QColor labelGlow; // transparent at rest
};

// The dashboard's content and the hover rules of its cards and buttons.
// Hover changes animate over 200 ms; h is the animated value, already eased.
class DashboardStyle : public QObject, public AppSingleton<DashboardStyle> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QVariantList quickActions READ quickActions CONSTANT)
  Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)

public:
  static int hoverDuration() { return 200; }
  // The four cards for a DashboardStats: {label, icon, accent, value}.
  Q_INVOKABLE static QVariantList statCards(const QVariant &stats);
  // The three actions: {label, icon, accent, section}.
  static QVariantList quickActions();

  Q_INVOKABLE static StatCardLook statCard(const QColor &accent, qreal hover);
  Q_INVOKABLE static QuickActionLook quickAction(const QColor &accent, qreal hover);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
