#pragma once

// What the client profile shows for a client's state: the status card's
// columns and the header's join date.

#include <QDateTime>
#include <QString>

namespace vantrel::profile {

// One column of the status card.
struct StatusLook {
  QString icon;  // Material Icons ligature
  QString color; // "#RRGGBB"
  QString value;
  bool operator==(const StatusLook &) const = default;
};

// "accepted", "sent", anything else.
StatusLook invitation(const QString &inviteStatus);
// Completed: a questionnaire row with a completion time.
StatusLook questionnaire(bool completed);
StatusLook activity(bool isActive);

// "Dołączył: " + d.MM.yyyy in local time.
QString joinedText(const QDateTime &joinedAt);

} // namespace vantrel::profile
