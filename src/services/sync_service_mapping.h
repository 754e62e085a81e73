#pragma once

// How backend rows of `clients` and `client_questionnaires` become local
// values. A value of an unexpected type throws vantrel::Error naming the
// column, the value and what was expected.

#include "database/pull_store.h"
#include "database/rows_fwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace vantrel::sync {

// An ISO 8601 date-time text as an instant (with the text's offset); null for a JSON null or a
// missing key; throws for anything else or a text that does not parse.
std::optional<QDateTime> dateTimeOf(const QJsonObject &row, const QString &key);

// Throws naming the first text of the row (or of a row embedded in it, as
// "clients.name") longer than `maxChars` characters.
void requireTextsWithin(const QJsonObject &row, qsizetype maxChars);

// The local values of one backend client. `pulledAtMs` is the pull's time:
// it names a new client ("client_<ms>_<backend id>") and stands in for a
// missing `paired_at`. Texts the backend leaves null (phone, avatar, notes,
// invitation code) stay absent, so local values survive.
ClientsCompanion clientFromBackend(const QJsonObject &row, qint64 pulledAtMs);

// The answers of one backend questionnaire and its client's backend id.
PulledQuestionnaire questionnaireFromBackend(const QJsonObject &row);

} // namespace vantrel::sync
