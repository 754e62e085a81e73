/*
 * Maps a client's state to the icon, colour and Polish label of each status column, and builds the
 * join date line. The functions are pure, so equal input gives an equal look.
 */
#include "features/clients/client_profile_format.h"

#include "features/clients/questionnaire_format.h"

namespace vantrel::profile {

StatusLook invitation(const QString &inviteStatus) {
  if (inviteStatus == QStringLiteral("accepted"))
    return {QStringLiteral("check_circle"), QStringLiteral("#4CAF50"),
            QStringLiteral("Zaakceptowane")};
  if (inviteStatus == QStringLiteral("sent"))
    return {QStringLiteral("schedule"), QStringLiteral("#2196F3"), QStringLiteral("Wysłane")};
  // Also reached by an empty or unknown status, so a new status value shows as not sent until it
  // gets its own branch.
  return {QStringLiteral("mail_outline"), QStringLiteral("#BDBDBD"), QStringLiteral("Nie wysłane")};
}

StatusLook questionnaire(bool completed) {
  if (completed)
    return {QStringLiteral("check_circle"), QStringLiteral("#4CAF50"),
            QStringLiteral("Wypełniona")};
  return {QStringLiteral("pending"), QStringLiteral("#FFA726"), QStringLiteral("Oczekuje")};
}

StatusLook activity(bool isActive) {
  if (isActive)
    return {QStringLiteral("person"), QStringLiteral("#4CAF50"), QStringLiteral("Aktywny")};
  return {QStringLiteral("person_off"), QStringLiteral("#BDBDBD"), QStringLiteral("Nieaktywny")};
}

// For 5 March 2024 local time this gives "Dołączył: 5.03.2024".
QString joinedText(const QDateTime &joinedAt) {
  return QStringLiteral("Dołączył: ") + questionnaire::formatDate(joinedAt);
}

} // namespace vantrel::profile
