/*
 * Pure functions that turn a client's state into an icon, a colour and a Polish label, or into the
 * join date line. They keep nothing between calls, so the profile getters can call them on each
 * read.
 */
#include "features/clients/client_profile_format.h"

#include "core/theme/colors.h"
#include "features/clients/questionnaire_format.h"

namespace vantrel::profile {

StatusLook invitation(const QString &inviteStatus) {
  if (inviteStatus == QStringLiteral("accepted"))
    return {QStringLiteral("check_circle"), colors::hexName(colors::successGreen),
            QStringLiteral("Zaakceptowane")};
  if (inviteStatus == QStringLiteral("sent"))
    return {QStringLiteral("schedule"), colors::hexName(colors::infoBlue),
            QStringLiteral("Wysłane")};
  // An empty or unknown status lands here as well, since the comparisons above are exact and
  // case-sensitive.
  return {QStringLiteral("mail_outline"), colors::hexName(colors::grey400),
          QStringLiteral("Nie wysłane")};
}

StatusLook questionnaire(bool completed) {
  if (completed)
    return {QStringLiteral("check_circle"), colors::hexName(colors::successGreen),
            QStringLiteral("Wypełniona")};
  // The controller also passes false while the questionnaire is still loading or after its read
  // failed, so those cases look the same as an unfinished one.
  return {QStringLiteral("pending"), colors::hexName(colors::orange400),
          QStringLiteral("Oczekuje")};
}

StatusLook activity(bool isActive) {
  if (isActive)
    return {QStringLiteral("person"), colors::hexName(colors::successGreen),
            QStringLiteral("Aktywny")};
  return {QStringLiteral("person_off"), colors::hexName(colors::grey400),
          QStringLiteral("Nieaktywny")};
}

QString joinedText(const QDateTime &joinedAt) {
  return QStringLiteral("Dołączył: ") + questionnaire::formatDate(joinedAt);
}

} // namespace vantrel::profile
