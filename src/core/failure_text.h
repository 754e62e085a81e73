#pragma once

// The Polish texts of common failures, in one table.
//
// Services, the store and the log keep their own texts (the server's message,
// Qt's network message, the store's checks); a screen shows a failure through
// shownFailureText(), which puts the message of a known failure into Polish:
// a refused, dropped or timed-out connection, an unknown host, wrong
// credentials, a rate limit, a text too long or empty, a backend value of the
// wrong type, a full disk or a failed file write. The text forms stay as they are ("Exception: " + message,
// "Bad state: " + message, "Failed to create coach profile: " + text): only
// the known message inside is replaced. Any other text is shown unchanged.

#include <QString>
#include <exception>

namespace vantrel {

QString shownFailureText(const QString &text);

// errorText() as a screen shows it.
QString shownErrorText(const std::exception_ptr &error);
QString shownErrorText(const std::exception &error);

} // namespace vantrel
