// The batched writes of a pull: many rows, few disk syncs, nothing lost.
//
// Written row by row in autocommit, every row costs a disk sync; one
// transaction per batch costs one. Each row runs in a savepoint, so a row that
// fails is undone alone, listed with its error, and the pull goes on: one bad
// backend row must not keep every later row (and every later pull) out.
// Each batch is its own task, posted when the previous one has committed, so
// watched queries re-run (and other callers' tasks run) between batches. The
// look-ups by backend id and by client read their table once per batch into a
// map: a scan per row made the pull quadratic.

#include "core/error.h"
#include "database/client_row_operations.h"
#include "database/database_tasks.h"
#include "database/pull_store.h"

#include <QPromise>
#include <QUuid>
#include <algorithm>

namespace vantrel {

namespace {

using Task = std::function<void(Session *, std::exception_ptr)>;
using Post = std::function<void(Task)>;

// Local ids by backend id, read once per batch.
class BackendIdIndex {
public:
  void load(Session &s) {
    m_ids.clear();
    QSqlQuery q = s.exec(QStringLiteral(
        "SELECT \"id\", \"supabase_id\" FROM \"clients\" WHERE \"supabase_id\" IS NOT NULL"));
    while (q.next())
      m_ids[q.value(1).toString()].append(q.value(0).toString());
  }
  // Fails naming the backend id when several local clients carry it.
  std::optional<QString> find(const QString &backendId) const {
    const auto it = m_ids.constFind(backendId);
    if (it == m_ids.cend())
      return std::nullopt;
    if (it->size() > 1)
      throw duplicatedBackendId(backendId, it->size());
    return it->front();
  }
  void add(const QString &backendId, const QString &localId) { m_ids[backendId].append(localId); }

private:
  QHash<QString, QStringList> m_ids;
};

class ClientWriter {
public:
  using Row = ClientsCompanion;

  void begin(Session &s) { m_clients.load(s); }

  void write(Session &s, const ClientsCompanion &client, PullWriteSummary &summary) {
    const std::optional<QString> backendId =
        client.supabaseId.present() ? client.supabaseId.value() : std::nullopt;
    const std::optional<QString> localId = backendId ? m_clients.find(*backendId) : std::nullopt;
    if (!localId) {
      s.insert(client);
      if (backendId)
        m_clients.add(*backendId, client.id.value());
      ++summary.inserted;
      return;
    }
    // Full-row replacement keeping the local id: absent nullable columns
    // (a phone or notes the backend left null) keep their local values.
    ClientsCompanion over = client;
    over.id = *localId;
    s.replace(over);
    ++summary.updated;
  }

private:
  BackendIdIndex m_clients;
};

class QuestionnaireWriter {
public:
  using Row = PulledQuestionnaire;

  void begin(Session &s) {
    m_clients.load(s);
    m_byClient.clear();
    QSqlQuery q =
        s.exec(QStringLiteral("SELECT \"id\", \"client_id\" FROM \"client_questionnaires\""));
    while (q.next())
      m_byClient[q.value(1).toString()].append(q.value(0).toString());
  }

  void write(Session &s, const PulledQuestionnaire &pulled, PullWriteSummary &summary) {
    const std::optional<QString> clientId = m_clients.find(pulled.clientSupabaseId);
    if (!clientId) {
      ++summary.skipped;
      return;
    }
    const QStringList existing = m_byClient.value(*clientId);
    if (existing.size() > 1)
      throw Error::state(
          QStringLiteral("Too many elements: expected at most one row of client_questionnaires, "
                         "got %1")
              .arg(existing.size()));
    QuestionnaireAnswers answers = pulled.answers;
    answers.clientId = *clientId;
    if (existing.isEmpty()) {
      const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
      writeQuestionnaireRow(s, answers, id, false);
      m_byClient[*clientId].append(id);
      ++summary.inserted;
    } else {
      writeQuestionnaireRow(s, answers, existing.front(), true);
      ++summary.updated;
    }
  }

private:
  BackendIdIndex m_clients;
  QHash<QString, QStringList> m_byClient;
};

template <class Writer> struct BatchedWrite {
  QList<typename Writer::Row> rows;
  Writer writer;
  Post post;
  qsizetype next = 0;
  PullWriteSummary summary;
  QPromise<PullWriteSummary> promise;

  void fail(std::exception_ptr error) {
    promise.setException(error);
    promise.finish();
  }
};

template <class Writer>
void runBatch(const std::shared_ptr<BatchedWrite<Writer>> &job, Session *s,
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
  try {
    // Other tasks may have written between batches.
    job->writer.begin(*s);
  } catch (...) {
    failure = std::current_exception();
  }
  const qsizetype end = std::min(job->next + PullStore::batchSize, job->rows.size());
  for (; !failure && job->next < end; ++job->next) {
    PullWriteSummary counted = job->summary;
    try {
      s->exec(QStringLiteral("SAVEPOINT pulled_row"));
    } catch (...) {
      failure = std::current_exception();
      break;
    }
    try {
      job->writer.write(*s, job->rows[job->next], counted);
      s->exec(QStringLiteral("RELEASE pulled_row"));
      job->summary = counted;
    } catch (...) {
      job->summary.failed.append({job->next, errorText(std::current_exception())});
      try {
        s->exec(QStringLiteral("ROLLBACK TO pulled_row"));
        s->exec(QStringLiteral("RELEASE pulled_row"));
      } catch (...) {
        // The transaction itself is broken: nothing more can be written.
        failure = std::current_exception();
      }
    }
  }
  try {
    s->exec(QStringLiteral("COMMIT"));
  } catch (...) {
    s->execQuietly(QStringLiteral("ROLLBACK"));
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

template <class Writer>
QFuture<PullWriteSummary> startBatchedWrite(QList<typename Writer::Row> rows, Post post) {
  auto job = std::make_shared<BatchedWrite<Writer>>();
  job->rows = std::move(rows);
  job->post = std::move(post);
  job->promise.start();
  QFuture<PullWriteSummary> future = job->promise.future();
  job->post([job](Session *session, std::exception_ptr error) { runBatch(job, session, error); });
  return future;
}

} // namespace

QFuture<PullWriteSummary> PullStore::writePulledClients(const QList<ClientsCompanion> &clients) {
  return startBatchedWrite<ClientWriter>(
      clients, [database = &m_database](Task task) { database->enqueue(std::move(task)); });
}

QFuture<PullWriteSummary>
PullStore::writePulledQuestionnaires(const QList<PulledQuestionnaire> &questionnaires) {
  return startBatchedWrite<QuestionnaireWriter>(
      questionnaires, [database = &m_database](Task task) { database->enqueue(std::move(task)); });
}

} // namespace vantrel
