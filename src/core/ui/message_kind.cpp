/*
 * Maps message kinds to their colours and failures to their fixed wording, in functions without
 * state.
 */
#include "core/ui/message_kind.h"

#include "core/theme/colors.h"

namespace vantrel {

MessageStyle messageStyle(MessageKind kind) {
  switch (kind) {
  case MessageKind::Success:
    // The time is left out, so the struct's default of 4000 ms applies.
    return {QColor(colors::successGreen)};
  case MessageKind::Error:
    return {QColor(colors::red500)};
  case MessageKind::Warning:
    return {QColor(colors::orange400)};
  case MessageKind::Info:
    return {QColor(colors::infoBlue)};
  case MessageKind::Note:
    break;
  }
  // A note ends here with an invalid colour, which stands for "none of its own".
  return {};
}

QString failurePrefix(FailureForm form) {
  switch (form) {
  case FailureForm::Error:
    return QStringLiteral("Błąd: ");
  case FailureForm::Sync:
    return QStringLiteral("❌ Błąd synchronizacji: ");
  case FailureForm::Delete:
    return QStringLiteral("❌ Błąd usuwania: ");
  case FailureForm::Provider:
    return QStringLiteral("Error: ");
  }
  return {};
}

QString failedReadText(FailedRead read) {
  return read == FailedRead::Calendar ? QStringLiteral("Błąd ładowania kalendarza")
                                      : QStringLiteral("Błąd");
}

QString failureLine(FailureForm form, const QString &shownFailure) {
  // Sync with "timeout" gives "❌ Błąd synchronizacji: timeout"; the bar then draws the leading
  // emoji as its badge.
  return failurePrefix(form) + shownFailure;
}

} // namespace vantrel
