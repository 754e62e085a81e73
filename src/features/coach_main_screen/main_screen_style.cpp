#include "features/coach_main_screen/main_screen_style.h"

#include "core/theme/colors.h"
#include "core/theme/crypto_theme.h"
#include "services/update_info.h"
#include "services/update_service.h"

namespace vantrel {
namespace {
const QColor kNight = colors::named(colors::deepNavy);
const QColor kDeepBlue = colors::named(colors::loginGradientEnd);
const QColor kGreenAccent = colors::named(colors::mainScreenGreenAccent);
} // namespace

QList<QColor> MainScreenStyle::backgroundColors(const ColorPreset &preset) {
  return {kNight, colors::lerp(kNight, preset.primaryDark, 0.3), kDeepBlue, kNight};
}

QList<QColor> MainScreenStyle::topBarColors(const QColor &primary) {
  // Converting to RGB first gives the copy a known colour model before its alpha changes. The
  // alphas 102, 77 and 51 out of 255 are about 0.4, 0.3 and 0.2, fading downwards.
  auto at = [&](int alpha) {
    QColor c = primary.toRgb();
    c.setAlpha(alpha);
    return c;
  };
  return {at(102), at(77), at(51)};
}

QColor MainScreenStyle::topBarColor(const QColor &primary, int stop) {
  // QList::value returns an invalid QColor for a stop outside the list instead of failing.
  return topBarColors(primary).value(stop);
}

QColor MainScreenStyle::topBarTopBorder() {
  return QColor(255, 255, 255, 77);
}

QColor MainScreenStyle::topBarBottomBorder(const QColor &primary) {
  QColor c = primary.toRgb();
  c.setAlpha(128);
  return c;
}

qreal MainScreenStyle::navSpacerWidth(qreal freeWidth, qreal) {
  // A negative free width counts as 0. With 1000 free the spacer gets 200, and navRowWidth allows
  // the row up to the remaining 800.
  return qMax<qreal>(0, freeWidth) / 5;
}

qreal MainScreenStyle::navRowWidth(qreal freeWidth, qreal rowNaturalWidth) {
  return qMin(qMax<qreal>(0, rowNaturalWidth), qMax<qreal>(0, freeWidth) * 4 / 5);
}

qreal MainScreenStyle::wheelScrolledX(qreal contentX, qreal contentWidth, qreal viewWidth,
                                      const QPointF &angleDelta, const QPointF &pixelDelta) {
  // A sideways movement wins whenever there is one; the vertical part counts only when x is 0.
  const auto along = [](const QPointF &d) { return d.x() != 0 ? d.x() : d.y(); };
  const qreal step = !pixelDelta.isNull() ? along(pixelDelta) : along(angleDelta) / 2;
  // Content 1000 wide in a view of 400 can scroll to 600: from 580, a notch down (-120) gives a
  // step of -60 and 640, bounded to 600. The inner qMax keeps the limit at 0 when the content
  // fits, since qBound needs its minimum not above its maximum.
  return qBound<qreal>(0, contentX - step, qMax<qreal>(0, contentWidth - viewWidth));
}

QString MainScreenStyle::versionText(const QString &version) {
  return QStringLiteral("v") + version;
}

UpdateButtonLook MainScreenStyle::updateButton(bool hasUpdate, const UpdateInfo &updateInfo,
                                               bool checking, const QColor &primary) {
  return updateButton(hasUpdate ? std::optional(updateInfo) : std::nullopt, checking, primary);
}

UpdateButtonLook MainScreenStyle::updateButton(const std::optional<UpdateInfo> &updateInfo,
                                               bool checking, const QColor &primary) {
  UpdateButtonLook look;
  look.hasUpdate = updateInfo.has_value();
  look.showSpinner = checking;
  if (look.hasUpdate) {
    const QString problem = UpdateService::verificationProblem();
    look.tooltip = !problem.isEmpty()
                       ? problem
                       : QStringLiteral("Dostępna aktualizacja: v") + updateInfo->version;
    look.icon = QStringLiteral("system_update");
    look.iconColor = primary;
    look.showDot = true;
    look.dotColor = kGreenAccent;
    look.dotGlow = CryptoTheme::glow(kGreenAccent, 0.6, 6, 1);
    look.backgroundStart = colors::withOpacity(primary, 0.3);
    look.backgroundEnd = colors::withOpacity(primary, 0.1);
    look.borderColor = colors::withOpacity(primary, 0.5);
    look.glow = CryptoTheme::glow(primary, 0.3, 12);
  } else {
    look.tooltip = QStringLiteral("Sprawdź aktualizacje");
    look.icon = QStringLiteral("refresh");
    look.iconColor = colors::withOpacity(Qt::white, 0.7);
    look.backgroundStart = colors::withOpacity(Qt::white, 0.1);
    look.backgroundEnd = look.backgroundStart;
    look.borderColor = colors::withOpacity(Qt::white, 0.2);
  }
  return look;
}

} // namespace vantrel

#include "moc_main_screen_style.cpp"
