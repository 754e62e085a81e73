// The batched writes of a pull: many rows, few disk syncs, nothing lost.
//
// Written row by row in autocommit, every row costs a disk sync; one
// transaction per batch costs one. Each row runs in a savepoint, so a row that
// fails is undone alone and the rows before it in its batch are still
// committed. Each batch is its own task, posted when the previous one has
// committed, so watched queries re-run (and other callers' tasks run) between
// batches.

#include "database/client_row_operations.h"
#include "database/database_tasks.h"

#include <QPromise>
#include <QUuid>
#include <algorithm>

namespace vantrel {

namespace {

using Task = std::function<void(Session *, std::exception_ptr)>;
using Post = std::function<void(Task)>;

template <class Row> struct BatchedWrite {
  QList<Row> rows;
  std::function<void(Session &, const Row &, PullWriteSummary &)> write;
  Post post;
  qsizetype next = 0;
  PullWriteSummary summary;
  QPromise<PullWriteSummary> promise;

  void fail(std::exception_ptr error) {
    promise.setException(error);
    promise.finish();
  }
};

void execQuietly(Session &s, const QString &sql) {
  try {
    s.exec(sql);
  } catch (...) {
    // The row's own error is the one to report.
  }
}

template <class Row>
void runBatch(const std::shared_ptr<BatchedWrite<Row>> &job, Session *s,
              std::exception_ptr openError) {
  if (!s) {
    job->fail(openError);
    return;
  }
  try {
    s->exec(QStringLiteral("BEGIN"));
  } catch (...) {
    job->fail(std::current_exception());
    return;
  }
  std::exception_ptr failure;
  const qsizetype end = std::min(job->next + CoachDatabase::pullBatchSize, job->rows.size());
  for (; job->next < end; ++job->next) {
    PullWriteSummary counted = job->summary;
    try {
      s->exec(QStringLiteral("SAVEPOINT pulled_row"));
      job->write(*s, job->rows[job->next], counted);
      s->exec(QStringLiteral("RELEASE pulled_row"));
      job->summary = counted;
    } catch (...) {
      failure = std::current_exception();
      execQuietly(*s, QStringLiteral("ROLLBACK TO pulled_row"));
      execQuietly(*s, QStringLiteral("RELEASE pulled_row"));
      break;
    }
  }
  try {
    s->exec(QStringLiteral("COMMIT"));
  } catch (...) {
    execQuietly(*s, QStringLiteral("ROLLBACK"));
    if (!failure)
      failure = std::current_exception();
  }
  // Watchers learn of the batch before the next one starts.
  s->flushChanges();
  if (failure) {
    job->fail(failure);
  } else if (job->next < job->rows.size()) {
    job->post([job](Session *session, std::exception_ptr error) { runBatch(job, session, error); });
  } else {
    job->promise.addResult(job->summary);
    job->promise.finish();
  }
}

template <class Row>
QFuture<PullWriteSummary>
startBatchedWrite(QList<Row> rows,
                  std::function<void(Session &, const Row &, PullWriteSummary &)> write,
                  Post post) {
  auto job = std::make_shared<BatchedWrite<Row>>();
  job->rows = std::move(rows);
  job->write = std::move(write);
  job->post = std::move(post);
  job->promise.start();
  QFuture<PullWriteSummary> future = job->promise.future();
  job->post([job](Session *session, std::exception_ptr error) { runBatch(job, session, error); });
  return future;
}

void writeClient(Session &s, const ClientsCompanion &client, PullWriteSummary &summary) {
  std::optional<Client> found;
  if (client.supabaseId.present() && client.supabaseId.value())
    found = clientBySupabaseId(s, *client.supabaseId.value());
  if (!found) {
    s.insert(client);
    ++summary.inserted;
    return;
  }
  // Full-row replacement keeping the local id: absent nullable columns
  // (a phone or notes the backend left null) keep their local values.
  ClientsCompanion over = client;
  over.id = found->id();
  s.replace(over);
  ++summary.updated;
}

void writeQuestionnaire(Session &s, const PulledQuestionnaire &pulled, PullWriteSummary &summary) {
  const std::optional<Client> client = clientBySupabaseId(s, pulled.clientSupabaseId);
  if (!client) {
    ++summary.skipped;
    return;
  }
  QuestionnaireAnswers answers = pulled.answers;
  answers.clientId = client->id();
  if (upsertQuestionnaireRow(s, answers, QUuid::createUuid().toString(QUuid::WithoutBraces)))
    ++summary.inserted;
  else
    ++summary.updated;
}

} // namespace

QFuture<PullWriteSummary>
CoachDatabase::writePulledClients(const QList<ClientsCompanion> &clients) {
  return startBatchedWrite<ClientsCompanion>(clients, writeClient,
                                             [this](Task task) { enqueue(std::move(task)); });
}

QFuture<PullWriteSummary>
CoachDatabase::writePulledQuestionnaires(const QList<PulledQuestionnaire> &questionnaires) {
  return startBatchedWrite<PulledQuestionnaire>(questionnaires, writeQuestionnaire,
                                                [this](Task task) { enqueue(std::move(task)); });
}

} // namespace vantrel
