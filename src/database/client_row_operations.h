#pragma once

// Worker-side steps shared by the single client operations and the batched
// writes of a pull. Used only inside tasks running on the database worker.

#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "database/session.h"

#include <optional>

namespace vantrel {

// The failure of a look-up by backend id that several local clients carry.
Error duplicatedBackendId(const QString &supabaseId, qsizetype clients);

// The client carrying that backend id; fails naming the id when several do.
std::optional<Client> clientBySupabaseId(Session &s, const QString &supabaseId);

// Insert, or full-row replacement of the client's one questionnaire (keeping
// its id and custom_fields); newId is used when the client has none yet.
// True when a row was inserted.
bool upsertQuestionnaireRow(Session &s, const QuestionnaireAnswers &answers, const QString &newId);
// The write step of the upsert: insert with `id`, or full-row replacement of
// the row with that id.
void writeQuestionnaireRow(Session &s, const QuestionnaireAnswers &answers, const QString &id,
                           bool replace);

} // namespace vantrel
