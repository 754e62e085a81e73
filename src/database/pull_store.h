#pragma once

#include "database/questionnaire_store.h"
#include "database/rows_fwd.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace vantrel {

class CoachDatabase;

// A questionnaire as the pull brings it: its client named by backend id.
struct PulledQuestionnaire {
  QString clientSupabaseId;
  QuestionnaireAnswers answers; // clientId is filled in by the store
};

// A row of a pull that the store refused, and why.
struct PullRowFailure {
  qsizetype row = 0; // its index in the rows given
  QString error;     // the error's text form
};

// What a batched pull wrote.
struct PullWriteSummary {
  int inserted = 0;
  int updated = 0;
  int skipped = 0;              // questionnaires whose client is not stored locally
  QList<PullRowFailure> failed; // in row order; nothing of these rows was written
};

// The batched writes of a pull (client_pull.cpp), on the store's one worker
// (coach_database.h). A handle: make one where it is used.
//
// Rows are written in order, a batch per transaction (each batch its own
// task, so watches run between batches). A row that fails is undone alone
// and listed in `failed`; every other row is still written. Only a failure
// of the transaction itself (opening, BEGIN, COMMIT) fails the future, with
// the batches before it committed.
class PullStore {
public:
  explicit PullStore(CoachDatabase &database)
      : m_database(database) {}

  // Each client is matched by its supabase_id: found, the present slots are
  // written over that row (the found row's id is kept); not found, or no
  // backend id, it is inserted with the id it carries.
  QFuture<PullWriteSummary> writePulledClients(const QList<ClientsCompanion> &clients);
  // Each questionnaire goes to the local client carrying its backend id
  // (skipped when none does), as upsertQuestionnaire writes it.
  QFuture<PullWriteSummary>
  writePulledQuestionnaires(const QList<PulledQuestionnaire> &questionnaires);
  static constexpr int batchSize = 500;

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
