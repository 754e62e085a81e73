#pragma once

#include "core/providers/app_singleton.h"
#include "core/theme/box_shadow.h"
#include "core/theme/color_presets.h"
#include "services/update_info.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// How the update button looks for the state of the version check.
struct UpdateButtonLook {
  Q_GADGET
  QML_VALUE_TYPE(updateButtonLook)
  Q_PROPERTY(bool hasUpdate MEMBER hasUpdate)
  Q_PROPERTY(bool showSpinner MEMBER showSpinner)
  Q_PROPERTY(QString tooltip MEMBER tooltip)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QColor iconColor MEMBER iconColor)
  Q_PROPERTY(bool showDot MEMBER showDot)
  Q_PROPERTY(QColor dotColor MEMBER dotColor)
  Q_PROPERTY(vantrel::BoxShadow dotGlow MEMBER dotGlow)
  Q_PROPERTY(QColor backgroundStart MEMBER backgroundStart)
  Q_PROPERTY(QColor backgroundEnd MEMBER backgroundEnd)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(vantrel::BoxShadow glow MEMBER glow)

public:
  bool hasUpdate = false;
  bool showSpinner = false;
  QString tooltip;
  QString icon;
  QColor iconColor;
  bool showDot = false;
  QColor dotColor;
  BoxShadow dotGlow;
  QColor backgroundStart, backgroundEnd;
  QColor borderColor;
  BoxShadow glow; // none (transparent) without an update
};

// The main screen's derived colours and texts.
class MainScreenStyle : public QObject, public AppSingleton<MainScreenStyle> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The window's diagonal gradient at stops 0, 0.3, 0.7 and 1.
  Q_INVOKABLE static QList<QColor> backgroundColors(const ColorPreset &preset);
  // The top bar's vertical gradient at stops 0, 0.5 and 1.
  static QList<QColor> topBarColors(const QColor &primary);
  // One stop (0..2) of topBarColors, as QML binds each gradient stop.
  Q_INVOKABLE static QColor topBarColor(const QColor &primary, int stop);
  Q_INVOKABLE static QColor topBarTopBorder();
  Q_INVOKABLE static QColor topBarBottomBorder(const QColor &primary);

  // The top bar splits its free width one share to a spacer, four to the
  // section row, which takes no more than it needs.
  Q_INVOKABLE static qreal navSpacerWidth(qreal freeWidth, qreal rowNaturalWidth);
  Q_INVOKABLE static qreal navRowWidth(qreal freeWidth, qreal rowNaturalWidth);
  // Where a turn of the wheel over the section row leaves its scroll
  // position: the row only scrolls sideways, so a plain (vertical) wheel
  // scrolls it too, turning down moving right. A notch (120) is 60 px; a
  // touchpad's own pixel distance is taken when it gives one.
  Q_INVOKABLE static qreal wheelScrolledX(qreal contentX, qreal contentWidth, qreal viewWidth,
                                          const QPointF &angleDelta, const QPointF &pixelDelta);

  Q_INVOKABLE static QString versionText(const QString &version);

  // For updateInfoProvider's hasValue and value, which QML reads apart.
  Q_INVOKABLE static UpdateButtonLook updateButton(bool hasUpdate, const UpdateInfo &updateInfo,
                                                   bool checking, const QColor &primary);
  static UpdateButtonLook updateButton(const std::optional<UpdateInfo> &updateInfo, bool checking,
                                       const QColor &primary);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
