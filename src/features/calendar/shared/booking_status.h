#pragma once

#include <QColor>
#include <QString>

namespace vantrel::booking_status {

// How a status is shown: its text, a Material icon name and a colour.
struct Look {
  QString text;
  QString icon;
  QColor color;
};

// The month grid's dot: an unknown status is white.
QColor dotColor(const QString &status);
// The day dialog's chip: an unknown status shows itself with the help icon, white.
Look dayTile(const QString &status);
// The booking detail's badge: an unknown status shows itself with the help icon, blue.
Look detail(const QString &status);

} // namespace vantrel::booking_status
