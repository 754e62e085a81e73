/*
 * Copies the coach's clients and questionnaires from the backend into the local database, and
 * deletes clients from both. Pulls and deletions queue in exclusively(), where each starts only
 * once the one before has ended, failed or not. A pull looks up the coach's id, then a PagedPull
 * fetches, converts and writes page after page; a row that cannot be taken goes into the report
 * without failing the pull. The PullRun shared by these steps carries the cancellation and the
 * time limit. A deletion removes the backend row first and the local one after it.
 */
#include "services/sync_service.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "services/sync_service_mapping.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

Error gone() {
  return Error::state(QStringLiteral("The store or the backend client is gone"));
}

// isCancelledPull() recognises this error by its code, so the two texts must stay the same.
BackendError cancelledError() {
  return BackendError(0, QStringLiteral("cancelled"), QStringLiteral("Cancelled"));
}

// Too long for this client's limit, or for the backend's own.
bool isTooLarge(const BackendError &e) {
  // The client's own limit is told by the code alone; the backend's needs status and code
  // together, so any other 500 stays an ordinary error that fails the pull.
  return e.code() == QStringLiteral("too_large") ||
         (e.status() == 500 && e.code() == QStringLiteral("54000"));
}

// Rows of a REST answer; anything but an array of objects is an error.
QList<QJsonObject> rowsOf(const QJsonValue &answer, const QString &table) {
  // An empty list is valid and gives no rows, which the pull reads as the end.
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

// A backend value as the report names it: text as it is, null as none,
// anything else as its JSON.
QString shownValue(const QJsonValue &value) {
  if (value.isString())
    return value.toString();
  if (value.isNull() || value.isUndefined())
    return {};
  // A QJsonDocument holds only an object or an array, so the value is wrapped in an array and the
  // outer brackets are cut off again: 42 becomes [42] and then 42.
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::pair<QString, QString> clientOf(const QJsonObject &row) {
  return {shownValue(row.value(QStringLiteral("name"))),
          shownValue(row.value(QStringLiteral("email")))};
}

// A questionnaire names its client through the embedded `clients` row.
std::pair<QString, QString> questionnaireClientOf(const QJsonObject &row) {
  // A row without an embedded client gives an empty object, and so two empty texts, not an error.
  return clientOf(row.value(QStringLiteral("clients")).toObject());
}

// The rows converted, each with its place among the backend's rows, and
// the rows that could not be converted.
template <class Row> struct Converted {
  // Grows in step with source; the two must keep the same length, because write failures are
  // traced back through them.
  QList<Row> rows;
  QList<qsizetype> source;                   // rows[i] came from backend row source[i]
  QList<std::pair<qsizetype, QString>> lost; // backend row, error text
};

// One bad row does not stop the others. Of three rows where the second throws, rows holds two
// entries, source is {0, 2} and lost names row 1.
template <class Row, class Convert>
Converted<Row> convertEach(const QList<QJsonObject> &rows, Convert convert) {
  Converted<Row> out;
  out.rows.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    try {
      // The conversion runs before anything is appended, so a throw leaves both lists untouched
      // and aligned.
      out.rows.append(convert(rows[i]));
      out.source.append(i);
    } catch (...) {
      out.lost.append({i, errorText(std::current_exception())});
    }
  }
  return out;
}

} // namespace

// One running pull: what cancels its requests, and its time limit.
struct SyncService::PullRun {
  // The clock starts on construction, so a run is made only when its pull's turn has come; time
  // spent in the queue does not count.
  explicit PullRun(std::chrono::milliseconds limit)
      : limit(limit) {
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &cancellation, [this] {
      // Set before cancelling, so whatever reacts to the cancellation and asks for stopError()
      // already gets the timeout.
      timedOut = true;
      cancellation.cancel();
    });
    deadline.start(limit);
  }

  bool stopped() const { return cancellation.isCancelled(); }
  // The error a stopped pull ends with.
  std::exception_ptr stopError() const {
    // The limit is shown in seconds without trailing zeros: 90000 ms reads "90 s" and 1500 ms
    // reads "1.5 s".
    if (timedOut)
      return std::make_exception_ptr(
          BackendError(0, QStringLiteral("timeout"),
                       QStringLiteral("The pull took longer than %1 s")
                           .arg(QString::number(double(limit.count()) / 1000.0, 'g', 6))));
    return std::make_exception_ptr(cancelledError());
  }

  RequestCancellation cancellation;
  QTimer deadline;
  std::chrono::milliseconds limit;
  bool timedOut = false;
};

// Asks for the coach's rows a page at a time at an offset in a stable order,
// writes each page before asking for the next, and halves the page when a
// response is too long; a row too long on its own is named and left out,
// and the pages after it are whole again. Each page asks for one row more
// than it takes, so the last page is known without asking for an empty one.
template <class Row>
class SyncService::PagedPull : public std::enable_shared_from_this<PagedPull<Row>> {
public:
  PagedPull(SyncService *service, PullPlan<Row> plan, std::shared_ptr<PullRun> run, QString coachId)
      : m_service(service)
      , m_plan(std::move(plan))
      , m_run(std::move(run))
      , m_coachId(std::move(coachId))
      , m_options(service->m_options)
      , m_rows(std::max<qsizetype>(1, m_options.pageRows))
      , m_pulledAt(QDateTime::currentMSecsSinceEpoch()) {}

  // The pull must be owned by a shared_ptr: each request's callback holds one, and these keep the
  // object alive after the caller has dropped its own.
  QFuture<PullReport> start() {
    fetch();
    return m_done.future();
  }

private:
  // Fails the pull when it was stopped or its service has gone.
  bool ended() {
    if (m_done.settled())
      return true;
    // Checked before the missing service, so a stopped pull reports its cancellation or timeout
    // even when the service has gone as well.
    if (m_run && m_run->stopped()) {
      m_done.reject(m_run->stopError());
      return true;
    }
    if (!m_service || !m_service->m_client || !m_service->m_database) {
      m_done.reject(gone());
      return true;
    }
    return false;
  }

  // Pages and the name lookup share this filter, order and offset, so the lookup meets the same
  // row that was too long. The service and its client must exist, which ended() checks before the
  // calls.
  RestQuery query(const QString &columns, qsizetype rows) const {
    RestQuery q = m_service->m_client->from(m_plan.table);
    q.select(columns);
    m_plan.filter(q, m_coachId);
    q.range(m_offset, rows)
        .bounds(m_options.maxResponseBytes, m_run ? &m_run->cancellation : nullptr);
    return q;
  }

  void fetch() {
    if (ended())
      return;
    // A single row is asked for alone: one more could make it too long.
    whenDone(
        query(m_plan.columns, m_rows > 1 ? m_rows + 1 : 1).execute(), m_service.data(),
        [self = this->shared_from_this()](QFuture<QJsonValue> answer) { self->onPage(answer); });
  }

  void onPage(QFuture<QJsonValue> answer) {
    if (ended())
      return;
    QList<QJsonObject> rows;
    try {
      rows = rowsOf(answer.result(), m_plan.table);
    } catch (const BackendError &e) {
      if (!isTooLarge(e))
        return m_done.reject(std::current_exception());
      // The offset stays, so the same rows are asked for again in a smaller page: 50, 25, 12, 6,
      // 3, 1. The smaller size also holds for later pages until a single row has been skipped.
      if (m_rows > 1) {
        m_rows = std::max<qsizetype>(1, m_rows / 2);
        return fetch();
      }
      // Even one row alone was too long, so halving cannot help any more.
      return fetchName();
    } catch (...) {
      return m_done.reject(std::current_exception());
    }
    // With a page of 50, 51 rows back mean that more follow; the extra one is cut below and comes
    // again as the first of the next page. A page of one has no extra row, so any row counts as
    // more and an empty answer ends the pull.
    const bool more = m_rows > 1 ? rows.size() > m_rows : !rows.isEmpty();
    if (rows.size() > m_rows)
      rows.resize(m_rows);
    if (rows.isEmpty())
      return m_done.resolve(m_report);
    write(rows, more);
  }

  // The one row at the offset is too long to take: asks only for what names it.
  void fetchName() {
    whenDone(query(m_plan.nameColumns, 1).execute(), m_service.data(),
             [self = this->shared_from_this()](QFuture<QJsonValue> answer) {
               if (self->ended())
                 return;
               try {
                 const QList<QJsonObject> rows = rowsOf(answer.result(), self->m_plan.table);
                 // The row has gone since the page was asked for, and nothing follows at this
                 // offset, so the pull is complete.
                 if (rows.isEmpty())
                   return self->m_done.resolve(self->m_report);
                 const auto [name, email] = self->m_plan.owner(rows.first());
                 self->m_report.skipped.append({name, email,
                                                QStringLiteral("row: longer than %1 bytes")
                                                    .arg(self->m_options.maxResponseBytes)});
               } catch (...) {
                 return self->m_done.reject(std::current_exception());
               }
               // Steps over just the row that was named, then returns to the full page size, since
               // the short pages were needed only to isolate it.
               ++self->m_offset;
               self->m_rows = std::max<qsizetype>(1, self->m_options.pageRows);
               self->fetch();
             });
  }

  void write(const QList<QJsonObject> &rows, bool more) {
    const qsizetype maxChars = m_options.maxFieldChars;
    auto convert = m_plan.convert;
    const qint64 pulledAt = m_pulledAt;
    // Shared with the callback below, which needs source and lost after the write has finished.
    auto converted = std::make_shared<Converted<Row>>(
        convertEach<Row>(rows, [convert, pulledAt, maxChars](const QJsonObject &row) {
          // Runs before the conversion; a row it refuses is caught by convertEach() and reported
          // like one that could not be converted.
          sync::requireTextsWithin(row, maxChars);
          return convert(row, pulledAt);
        }));
    // The plan holds a pointer to a PullStore member function, which is how one class serves both
    // tables; it is called on a temporary store.
    whenDone((PullStore(*m_service->m_database).*m_plan.write)(converted->rows), m_service.data(),
             [self = this->shared_from_this(), rows, converted,
              more](QFuture<PullWriteSummary> written) {
               try {
                 QList<std::pair<qsizetype, QString>> lost = converted->lost;
                 // The store counts among the converted rows, the report among the backend's. If
                 // row 1 of five was lost in conversion, source is {0, 2, 3, 4} and a failure at 2
                 // means backend row 3.
                 for (const PullRowFailure &f : written.result().failed)
                   lost.append({converted->source.at(f.row), f.error});
                 // Conversion and write failures were gathered separately; sorting puts the report
                 // back into the backend's order.
                 std::sort(lost.begin(), lost.end(),
                           [](const auto &a, const auto &b) { return a.first < b.first; });
                 for (const auto &[row, error] : lost) {
                   // The owner is read from the backend's row, because a row that failed to
                   // convert has no other form.
                   const auto [name, email] = self->m_plan.owner(rows.at(row));
                   self->m_report.skipped.append({name, email, error});
                 }
               } catch (...) {
                 return self->m_done.reject(std::current_exception());
               }
               if (!more)
                 return self->m_done.resolve(self->m_report);
               // Counts the lost rows too, so the next page starts after them and does not fetch
               // them again.
               self->m_offset += rows.size();
               self->fetch();
             });
  }

  // Null once the service is destroyed; ended() then rejects the pull instead of using it.
  QPointer<SyncService> m_service;
  const PullPlan<Row> m_plan;
  const std::shared_ptr<PullRun> m_run;
  const QString m_coachId;
  const Options m_options;
  qsizetype m_offset = 0;
  qsizetype m_rows; // taken from the next page
  // Taken once per pull, so the rows of all its pages are converted with the same time.
  const qint64 m_pulledAt;
  PullReport m_report;
  Deferred<PullReport> m_done;
};

// True after cancelPulls(), false for a pull that ran out of time, whose code is "timeout", and
// for other errors. The pointer must not be null, since it is rethrown.
bool isCancelledPull(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return e.code() == QStringLiteral("cancelled");
  } catch (...) {
  }
  return false;
}

SyncService::SyncService(CoachDatabase &database, SupabaseClient &client, QObject *parent)
    : SyncService(database, client, Options(), parent) {}

// The database and the client stay the caller's. m_last starts out finished, so the first
// operation has nothing to wait for.
SyncService::SyncService(CoachDatabase &database, SupabaseClient &client, Options options,
                         QObject *parent)
    : QObject(parent)
    , m_database(&database)
    , m_client(&client)
    , m_options(options)
    , m_last(QtFuture::makeReadyFuture()) {}

SyncService::~SyncService() = default;

// Runs outside the queue and without a PullRun, so cancelPulls() does not reach it.
QFuture<std::optional<QString>> SyncService::coachId() {
  return lookUpCoachId(nullptr);
}

QFuture<std::optional<QString>> SyncService::lookUpCoachId(const std::shared_ptr<PullRun> &run) {
  if (!m_client)
    return failedFuture<std::optional<QString>>(gone());
  const std::optional<QJsonObject> user = m_client->currentUser();
  // Nobody signed in gives an empty id, as does a missing profile row; requireCoachId() tells the
  // two apart and makes errors of them.
  if (!user)
    return QtFuture::makeReadyFuture(std::optional<QString>());
  // Only a successful answer runs the continuation; a failed request carries its error on to the
  // returned future.
  return m_client->from(QStringLiteral("coaches"))
      .select(QStringLiteral("id"))
      .eq(QStringLiteral("auth_id"), user->value(QStringLiteral("id")).toString())
      .bounds(m_options.maxResponseBytes, run ? &run->cancellation : nullptr)
      .maybeSingle()
      .then([](const std::optional<QJsonObject> &row) -> std::optional<QString> {
        if (!row)
          return std::nullopt;
        return row->value(QStringLiteral("id")).toString();
      });
}

// For operations that cannot go on without an id. The user is checked first so that "Not signed
// in" is not reported as a missing profile.
QFuture<QString> SyncService::requireCoachId(const std::shared_ptr<PullRun> &run) {
  if (!m_client)
    return failedFuture<QString>(gone());
  if (!m_client->currentUser())
    return failedFuture<QString>(Error::state(QStringLiteral("Not signed in")));
  Deferred<QString> done;
  whenDone(lookUpCoachId(run), this, [done](QFuture<std::optional<QString>> f) {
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

template <class T>
QFuture<T> SyncService::exclusively(std::function<QFuture<T>()> start, bool pull) {
  Deferred<T> done;
  // Settles when this operation has ended, however it ended.
  Deferred<void> turn;
  // Waits for the newest turn and becomes the newest itself: of three calls A, B and C, B waits
  // for A's turn and C for B's.
  const QFuture<void> previous = m_last;
  m_last = turn.future();
  // Counts waiting and running operations together, so busyChanged comes when the queue fills from
  // empty and when it drains, not between two queued operations.
  if (++m_pending == 1)
    emit busyChanged();
  if (pull)
    ++m_pulls;
  // Remembers how many cancellations there had been when this call was queued.
  const quint64 cancels = m_cancels;
  // A turn is only ever resolved, not rejected, so a failed operation does not hold up the ones
  // behind it.
  whenDone(previous, this,
           [this, done, turn, start = std::move(start), pull, cancels](QFuture<void>) {
             std::shared_ptr<PullRun> run;
             QFuture<T> started;
             // cancelPulls() was called while this pull waited, so it ends without a request. A
             // pull queued after that call has the newer count and runs.
             if (pull && cancels != m_cancels) {
               started = failedFuture<T>(cancelledError());
             } else {
               // Must be set before start(), because pullRows() reads m_run as soon as it is
               // called.
               if (pull)
                 m_run = run = std::make_shared<PullRun>(m_options.pullTime);
               try {
                 started = start();
               } catch (...) {
                 // A throw becomes a failed future, so the code below still ends the turn;
                 // otherwise the queue would stand still.
                 started = failedFuture<T>(std::current_exception());
               }
             }
             whenDone(started, this, [this, done, turn, pull, run](QFuture<T> finished) {
               // Callbacks may hold the run longer than the pull lasts; stopping the timer keeps a
               // late timeout from cancelling something already finished.
               if (run)
                 run->deadline.stop();
               if (run && m_run == run)
                 m_run.reset();
               if (pull)
                 --m_pulls;
               if (--m_pending == 0)
                 emit busyChanged();
               // The next operation is released only after m_run and the counters have been
               // cleared of this one, and before this caller's own result is settled.
               turn.resolve();
               try {
                 // A void future has no result to pass on, but waiting on it still rethrows its
                 // error.
                 if constexpr (std::is_void_v<T>) {
                   finished.waitForFinished();
                   done.resolve();
                 } else {
                   done.resolve(finished.result());
                 }
               } catch (...) {
                 done.reject(std::current_exception());
               }
             });
           });
  return done.future();
}

// The counter stops pulls that are still waiting, the cancellation the one that is running.
// Deletions look at neither and go on.
void SyncService::cancelPulls() {
  ++m_cancels;
  if (m_run)
    m_run->cancellation.cancel();
}

QFuture<PullReport> SyncService::pullClients() {
  return exclusively<PullReport>([this] { return doPullClients(); }, true);
}

QFuture<PullReport> SyncService::pullClientQuestionnaires() {
  return exclusively<PullReport>([this] { return doPullQuestionnaires(); }, true);
}

QFuture<void> SyncService::deleteClient(const Client &client) {
  // The client is captured by value, since the operation may wait in the queue long after the
  // caller's object has gone.
  return exclusively<void>([this, client] { return doDeleteClient(client); }, false);
}

template <class Row> QFuture<PullReport> SyncService::pullRows(const PullPlan<Row> &plan) {
  // Copied while m_run is still this pull's own; the later steps use the copy and not the member.
  const std::shared_ptr<PullRun> run = m_run;
  Deferred<PullReport> done;
  whenDone(requireCoachId(run), this, [this, done, plan, run](QFuture<QString> coach) {
    try {
      // Checked before coach.result(), so a pull stopped during the lookup ends with the stop
      // error and not with whatever the broken request reported.
      if (run && run->stopped())
        std::rethrow_exception(run->stopError());
      auto pull = std::make_shared<PagedPull<Row>>(this, plan, run, coach.result());
      forward(pull->start(), this, done);
    } catch (...) {
      done.reject(std::current_exception());
    }
  });
  return done.future();
}

QFuture<PullReport> SyncService::doPullClients() {
  return pullRows<ClientsCompanion>({
      .table = QStringLiteral("clients"),
      .columns = QStringLiteral("*"),
      .nameColumns = QStringLiteral("name,email"),
      // Newest pairing first; the id keeps rows of one time in one order
      // from page to page.
      .filter =
          [](RestQuery &query, const QString &coach) {
            // This filter is what limits the pull to the coach's own clients; it also applies when
            // only the name of an overlong row is asked for.
            query.eq(QStringLiteral("coach_id"), coach)
                .order(QStringLiteral("paired_at"), false, false)
                .order(QStringLiteral("id"));
          },
      .convert = sync::clientFromBackend,
      .owner = clientOf,
      .write = &PullStore::writePulledClients,
  });
}

QFuture<PullReport> SyncService::doPullQuestionnaires() {
  return pullRows<PulledQuestionnaire>({
      .table = QStringLiteral("client_questionnaires"),
      // The inner join keeps only questionnaires of this coach's clients; the
      // client's name and e-mail name a questionnaire that is left out.
      .columns = QStringLiteral("*,clients!inner(coach_id,name,email)"),
      .nameColumns = QStringLiteral("clients!inner(coach_id,name,email)"),
      .filter =
          [](RestQuery &query, const QString &coach) {
            // The condition is on the embedded row, so nameColumns has to embed clients with
            // coach_id as well; the name lookup uses the same filter.
            query.eq(QStringLiteral("clients.coach_id"), coach).order(QStringLiteral("id"));
          },
      .convert = [](const QJsonObject &row, qint64) { return sync::questionnaireFromBackend(row); },
      .owner = questionnaireClientOf,
      .write = &PullStore::writePulledQuestionnaires,
  });
}

// Needs a signed-in user with a coach profile even for a client that exists only locally, because
// the id is looked up before anything else.
QFuture<void> SyncService::doDeleteClient(const Client &client) {
  Deferred<void> done;
  whenDone(requireCoachId(), this, [this, done, client](QFuture<QString> coach) {
    try {
      // Either may have gone while the lookup was running; the throw is turned into a rejection by
      // the catch at the end.
      if (!m_client || !m_database)
        throw gone();
      const QString coachId = coach.result();
      // Runs directly or after the backend's answer, so it checks the database once more for
      // itself.
      auto deleteLocal = [this, done, client] {
        if (!m_database) {
          done.reject(gone());
          return;
        }
        whenDone(ClientStore(*m_database).deleteClient(client.id()), this, [done](QFuture<int> f) {
          try {
            f.waitForFinished();
            done.resolve();
          } catch (...) {
            done.reject(std::current_exception());
          }
        });
      };
      // Without a backend id there is no row to remove there, and the local one goes at once.
      if (!client.supabaseId()) {
        deleteLocal();
        return;
      }
      // The coach's id is a second condition, so the request can match only a client of this
      // coach.
      const QFuture<QJsonValue> removed = m_client->from(QStringLiteral("clients"))
                                              .eq(QStringLiteral("id"), *client.supabaseId())
                                              .eq(QStringLiteral("coach_id"), coachId)
                                              .remove()
                                              .execute();
      whenDone(removed, this, [done, deleteLocal](QFuture<QJsonValue> f) {
        try {
          // A failed removal ends the operation here and the local row stays, so a client still on
          // the backend does not vanish locally.
          f.waitForFinished();
        } catch (...) {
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

#include "moc_sync_service.cpp"
