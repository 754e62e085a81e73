#pragma once

#include <QColor>
#include <QString>

namespace vantrel {

// What a message says, and so how it looks: each kind has its colour and
// time once. A note has no colour of its own (the bar takes the theme's).
enum class MessageKind { Note, Success, Error, Warning, Info };

struct MessageStyle {
  QColor color; // invalid: the host's theme colour
  int durationMs = 4000;
};

MessageStyle messageStyle(MessageKind kind);

// How a failure is introduced, in one table: a prefix each.
enum class FailureForm {
  Error,    // "Błąd: "
  Sync,     // "❌ Błąd synchronizacji: "
  Delete,   // "❌ Błąd usuwania: "
  Provider, // "Error: "
};

QString failurePrefix(FailureForm form);
// What a failed read shows where it has no room for the failure: a sidebar
// list ("Błąd"), a calendar view ("Błąd ładowania kalendarza").
enum class FailedRead { List, Calendar };
QString failedReadText(FailedRead read);
// The prefix and the failure's text as given (already shown form).
QString failureLine(FailureForm form, const QString &shownFailure);

} // namespace vantrel
