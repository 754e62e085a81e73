/*
 * Copies the signed-in coach's rows from the backend into the local database and deletes single
 * clients on both sides. Each public pull or delete hands a start function to exclusively, which
 * queues it behind the operation before it. Once its turn comes, the operation looks up the coach
 * id, sends a REST query limited to that id, and passes the answer to the mapping functions and
 * then to a CoachDatabase write. Every step is asynchronous, so errors travel as exceptions inside
 * futures and end in one Deferred, while the two QPointers are tested again after a wait.
 */
#include "services/sync_service.h"

#include "core/error.h"
#include "services/supabase_async.h"
#include "services/sync_service_mapping.h"

#include <QJsonArray>

namespace vantrel {

namespace {

// Built as a value, not thrown here, because callers need it in three forms: thrown inside a try
// block, wrapped by failedFuture, or passed to reject.
Error gone() {
  return Error::state(QStringLiteral("The store or the backend client is gone"));
}

// Rows of a REST answer; anything but an array of objects is an error.
QList<QJsonObject> rowsOf(const QJsonValue &answer, const QString &table) {
  // A malformed answer is refused as a whole: one element that is not an object throws before any
  // row is converted or written. This is stricter than convertUntilFailure, which keeps the good
  // rows ahead of a bad one.
  if (!answer.isArray())
    throw Error(QStringLiteral("%1: expected a list of rows").arg(table));
  QList<QJsonObject> rows;
  for (const QJsonValue &row : answer.toArray()) {
    if (!row.isObject())
      throw Error(QStringLiteral("%1: expected a row object").arg(table));
    rows.append(row.toObject());
  }
  return rows;
}

// Converts rows in order up to the first one that fails; the rows before it
// are still written, then the conversion's error is reported.
template <class Out, class Convert>
std::pair<QList<Out>, std::exception_ptr> convertUntilFailure(const QList<QJsonObject> &rows,
                                                              Convert convert) {
  QList<Out> out;
  out.reserve(rows.size());
  for (const QJsonObject &row : rows) {
    try {
      out.append(convert(row));
    } catch (...) {
      // With five rows of which the third fails, this returns rows one and two plus the error;
      // rows three to five are dropped. The exception is carried as a pointer so that it can
      // outlast the asynchronous write that follows.
      return {out, std::current_exception()};
    }
  }
  return {out, nullptr};
}

// Ends a pull once its write has finished. A failed write takes precedence and hides the
// conversion error; the conversion error is reported only when the rows before it were stored.
void settle(const Deferred<void> &done, const QFuture<PullWriteSummary> &written,
            std::exception_ptr conversionError) {
  try {
    // waitForFinished rethrows an exception held by the future, which is how a write error reaches
    // the catch. The write is already finished here, so this does not block.
    QFuture<PullWriteSummary>(written).waitForFinished();
  } catch (...) {
    done.reject(std::current_exception());
    return;
  }
  if (conversionError)
    done.reject(conversionError);
  else
    done.resolve();
}

} // namespace

// m_last starts as a finished future, so the first operation has something to wait for and runs
// without a special case.
SyncService::SyncService(CoachDatabase &database, SupabaseClient &client, QObject *parent)
    : QObject(parent)
    , m_database(&database)
    , m_client(&client)
    , m_last(QtFuture::makeReadyFuture()) {}

QFuture<std::optional<QString>> SyncService::coachId() {
  if (!m_client)
    return failedFuture<std::optional<QString>>(gone());
  const std::optional<QJsonObject> user = m_client->currentUser();
  if (!user)
    return QtFuture::makeReadyFuture(std::optional<QString>());
  return m_client->from(QStringLiteral("coaches"))
      .select(QStringLiteral("id"))
      .eq(QStringLiteral("auth_id"), user->value(QStringLiteral("id")).toString())
      .maybeSingle()
      .then([](const std::optional<QJsonObject> &row) -> std::optional<QString> {
        // No matching coach row and no signed-in user both come out as an empty optional;
        // requireCoachId tells the two apart.
        if (!row)
          return std::nullopt;
        return row->value(QStringLiteral("id")).toString();
      });
}

QFuture<QString> SyncService::requireCoachId() {
  if (!m_client)
    return failedFuture<QString>(gone());
  // Checked before coachId is called, since its empty result alone could not say whether the user
  // is signed out or lacks a coach profile.
  if (!m_client->currentUser())
    return failedFuture<QString>(Error::state(QStringLiteral("Not signed in")));
  Deferred<QString> done;
  whenDone(coachId(), this, [done](QFuture<std::optional<QString>> f) {
    try {
      const std::optional<QString> id = f.result();
      if (!id)
        throw Error::state(QStringLiteral("The signed-in user has no coach profile"));
      done.resolve(*id);
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

// Forms a queue out of futures: each call waits for the future the previous call left in m_last
// and leaves its own there. A start function must call the do... methods, not the public ones: a
// public call made inside it and awaited there would wait for the very operation that is awaiting
// it, and neither would finish.
QFuture<void> SyncService::exclusively(std::function<QFuture<void>()> start) {
  Deferred<void> done;
  const QFuture<void> previous = m_last;
  // Replaced before waiting, so a third call made now queues behind this one and not beside it.
  // m_pending counts waiting operations too: two overlapping calls take it 0, 1, 2, 1, 0, and
  // busyChanged is emitted only at the first and the last step.
  m_last = done.future();
  if (++m_pending == 1)
    emit busyChanged();
  // The previous result is ignored on purpose of the queue: a failed operation must not stop those
  // waiting behind it.
  whenDone(previous, this, [this, done, start = std::move(start)](QFuture<void>) {
    QFuture<void> started;
    try {
      started = start();
    } catch (...) {
      // An exception thrown by start itself becomes a failed future, so the code below still
      // lowers m_pending and settles done. Otherwise the queue would stall and busy() would stay
      // true.
      started = failedFuture<void>(std::current_exception());
    }
    whenDone(started, this, [this, done](QFuture<void> finished) {
      // Lowered before done is settled, so whoever continues on the returned future already sees
      // the new busy() value.
      if (--m_pending == 0)
        emit busyChanged();
      try {
        finished.waitForFinished();
        done.resolve();
      } catch (...) {
        done.reject(std::current_exception());
      }
    });
  });
  return done.future();
}

QFuture<void> SyncService::pullClients() {
  return exclusively([this] { return doPullClients(); });
}

QFuture<void> SyncService::pullClientQuestionnaires() {
  return exclusively([this] { return doPullQuestionnaires(); });
}

// The client is captured by value because the operation may start long after the caller's
// reference has gone.
QFuture<void> SyncService::deleteClient(const Client &client) {
  return exclusively([this, client] { return doDeleteClient(client); });
}

// The shared course of both pulls: coach id, filtered query, row conversion, write. Row ties the
// converter's result to the list type the database method accepts. All failures, from any stage,
// end in the same done.
template <class Row>
QFuture<void>
SyncService::pullRows(const QString &table, const PullFilter &filter,
                      Row (*convert)(const QJsonObject &, qint64),
                      QFuture<PullWriteSummary> (CoachDatabase::*write)(const QList<Row> &)) {
  Deferred<void> done;
  whenDone(requireCoachId(), this,
           [this, done, table, filter, convert, write](QFuture<QString> coach) {
             try {
               if (!m_client || !m_database)
                 throw gone();
               RestQuery query = m_client->from(table);
               filter(query, coach.result());
               whenDone(query.execute(), this,
                        [this, done, table, convert, write](QFuture<QJsonValue> answer) {
                          try {
                            if (!m_database)
                              throw gone();
                            const QList<QJsonObject> rows = rowsOf(answer.result(), table);
                            // Taken once for the whole answer, so all rows of one pull carry the
                            // same time.
                            const qint64 pulledAt = QDateTime::currentMSecsSinceEpoch();
                            auto [converted, failure] = convertUntilFailure<Row>(
                                rows, [convert, pulledAt](const QJsonObject &row) {
                                  return convert(row, pulledAt);
                                });
                            // Runs even when the first row failed to convert; the list is then
                            // empty and settle still reports the conversion error.
                            whenDone((m_database->*write)(converted), this,
                                     [done, failure](QFuture<PullWriteSummary> written) {
                                       settle(done, written, failure);
                                     });
                          } catch (...) {
                            done.reject(std::current_exception());
                          }
                        });
             } catch (...) {
               done.reject(std::current_exception());
             }
           });
  return done.future();
}

QFuture<void> SyncService::doPullClients() {
  return pullRows<ClientsCompanion>(
      QStringLiteral("clients"),
      [](RestQuery &query, const QString &coach) {
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("coach_id"), coach)
            .order(QStringLiteral("paired_at"), false, false);
      },
      sync::clientFromBackend, &CoachDatabase::writePulledClients);
}

QFuture<void> SyncService::doPullQuestionnaires() {
  // Row is named explicitly because it cannot be deduced from the lambda below. That lambda must
  // stay free of captures to convert to the function pointer pullRows takes; it drops the pull
  // time, which questionnaires do not use.
  return pullRows<PulledQuestionnaire>(
      QStringLiteral("client_questionnaires"),
      // The inner join keeps only questionnaires of this coach's clients.
      [](RestQuery &query, const QString &coach) {
        query.select(QStringLiteral("*,clients!inner(coach_id)"))
            .eq(QStringLiteral("clients.coach_id"), coach);
      },
      [](const QJsonObject &row, qint64) { return sync::questionnaireFromBackend(row); },
      &CoachDatabase::writePulledQuestionnaires);
}

QFuture<void> SyncService::doDeleteClient(const Client &client) {
  Deferred<void> done;
  whenDone(requireCoachId(), this, [this, done, client](QFuture<QString> coach) {
    try {
      if (!m_client || !m_database)
        throw gone();
      // result() throws when there is no coach id, so even a client that exists only locally is
      // not deleted while signed out.
      const QString coachId = coach.result();
      // Shared by the local-only path and the path after the backend delete. It tests m_database
      // again because the request in between may have outlived the database object.
      auto deleteLocal = [this, done, client] {
        if (!m_database) {
          done.reject(gone());
          return;
        }
        whenDone(m_database->deleteClient(client.id()), this, [done](QFuture<int> f) {
          try {
            f.waitForFinished();
            done.resolve();
          } catch (...) {
            done.reject(std::current_exception());
          }
        });
      };
      if (!client.supabaseId()) {
        deleteLocal();
        return;
      }
      const QFuture<QJsonValue> removed = m_client->from(QStringLiteral("clients"))
                                              .eq(QStringLiteral("id"), *client.supabaseId())
                                              .eq(QStringLiteral("coach_id"), coachId)
                                              .remove()
                                              .execute();
      whenDone(removed, this, [done, deleteLocal](QFuture<QJsonValue> f) {
        try {
          f.waitForFinished();
        } catch (...) {
          // Returning here keeps the local row when the backend refuses. In the opposite case, a
          // local failure after a successful backend delete, the error is reported but the backend
          // row is already gone.
          done.reject(std::current_exception());
          return;
        }
        deleteLocal();
      });
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

} // namespace vantrel
