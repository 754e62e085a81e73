#include "services/sync_service.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "services/sync_service_mapping.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

Error gone() {
  return Error::state(QStringLiteral("The store or the backend client is gone"));
}

// Rows of a REST answer; anything but an array of objects is an error.
QList<QJsonObject> rowsOf(const QJsonValue &answer, const QString &table) {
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
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::pair<QString, QString> clientOf(const QJsonObject &row) {
  return {shownValue(row.value(QStringLiteral("name"))),
          shownValue(row.value(QStringLiteral("email")))};
}

// A questionnaire names its client through the embedded `clients` row.
std::pair<QString, QString> questionnaireClientOf(const QJsonObject &row) {
  return clientOf(row.value(QStringLiteral("clients")).toObject());
}

// The rows converted, each with its place among the backend's rows, and
// the rows that could not be converted.
template <class Row> struct Converted {
  QList<Row> rows;
  QList<qsizetype> source;                   // rows[i] came from backend row source[i]
  QList<std::pair<qsizetype, QString>> lost; // backend row, error text
};

template <class Row, class Convert>
Converted<Row> convertEach(const QList<QJsonObject> &rows, Convert convert) {
  Converted<Row> out;
  out.rows.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    try {
      out.rows.append(convert(rows[i]));
      out.source.append(i);
    } catch (...) {
      out.lost.append({i, errorText(std::current_exception())});
    }
  }
  return out;
}

} // namespace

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
        if (!row)
          return std::nullopt;
        return row->value(QStringLiteral("id")).toString();
      });
}

QFuture<QString> SyncService::requireCoachId() {
  if (!m_client)
    return failedFuture<QString>(gone());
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

template <class T> QFuture<T> SyncService::exclusively(std::function<QFuture<T>()> start) {
  Deferred<T> done;
  // Settles when this operation has ended, however it ended.
  Deferred<void> turn;
  const QFuture<void> previous = m_last;
  m_last = turn.future();
  if (++m_pending == 1)
    emit busyChanged();
  whenDone(previous, this, [this, done, turn, start = std::move(start)](QFuture<void>) {
    QFuture<T> started;
    try {
      started = start();
    } catch (...) {
      started = failedFuture<T>(std::current_exception());
    }
    whenDone(started, this, [this, done, turn](QFuture<T> finished) {
      if (--m_pending == 0)
        emit busyChanged();
      turn.resolve();
      try {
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

QFuture<PullReport> SyncService::pullClients() {
  return exclusively<PullReport>([this] { return doPullClients(); });
}

QFuture<PullReport> SyncService::pullClientQuestionnaires() {
  return exclusively<PullReport>([this] { return doPullQuestionnaires(); });
}

QFuture<void> SyncService::deleteClient(const Client &client) {
  return exclusively<void>([this, client] { return doDeleteClient(client); });
}

template <class Row>
QFuture<PullReport>
SyncService::pullRows(const QString &table, const PullFilter &filter,
                      Row (*convert)(const QJsonObject &, qint64), RowOwner owner,
                      QFuture<PullWriteSummary> (CoachDatabase::*write)(const QList<Row> &)) {
  Deferred<PullReport> done;
  whenDone(requireCoachId(), this,
           [this, done, table, filter, convert, owner, write](QFuture<QString> coach) {
             try {
               if (!m_client || !m_database)
                 throw gone();
               RestQuery query = m_client->from(table);
               filter(query, coach.result());
               whenDone(query.execute(), this,
                        [this, done, table, convert, owner, write](QFuture<QJsonValue> answer) {
                          try {
                            if (!m_database)
                              throw gone();
                            const QList<QJsonObject> rows = rowsOf(answer.result(), table);
                            const qint64 pulledAt = QDateTime::currentMSecsSinceEpoch();
                            auto converted = std::make_shared<Converted<Row>>(
                                convertEach<Row>(rows, [convert, pulledAt](const QJsonObject &row) {
                                  return convert(row, pulledAt);
                                }));
                            whenDone(
                                (m_database->*write)(converted->rows), this,
                                [done, rows, converted, owner](QFuture<PullWriteSummary> written) {
                                  try {
                                    QList<std::pair<qsizetype, QString>> lost = converted->lost;
                                    for (const PullRowFailure &f : written.result().failed)
                                      lost.append({converted->source.at(f.row), f.error});
                                    std::sort(lost.begin(), lost.end(),
                                              [](const auto &a, const auto &b) {
                                                return a.first < b.first;
                                              });
                                    PullReport report;
                                    for (const auto &[row, error] : lost) {
                                      const auto [name, email] = owner(rows.at(row));
                                      report.skipped.append({name, email, error});
                                    }
                                    done.resolve(report);
                                  } catch (...) {
                                    done.reject(std::current_exception());
                                  }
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

QFuture<PullReport> SyncService::doPullClients() {
  return pullRows<ClientsCompanion>(
      QStringLiteral("clients"),
      [](RestQuery &query, const QString &coach) {
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("coach_id"), coach)
            .order(QStringLiteral("paired_at"), false, false);
      },
      sync::clientFromBackend, clientOf, &CoachDatabase::writePulledClients);
}

QFuture<PullReport> SyncService::doPullQuestionnaires() {
  return pullRows<PulledQuestionnaire>(
      QStringLiteral("client_questionnaires"),
      // The inner join keeps only questionnaires of this coach's clients; the
      // client's name and e-mail name a questionnaire that is left out.
      [](RestQuery &query, const QString &coach) {
        query.select(QStringLiteral("*,clients!inner(coach_id,name,email)"))
            .eq(QStringLiteral("clients.coach_id"), coach);
      },
      [](const QJsonObject &row, qint64) { return sync::questionnaireFromBackend(row); },
      questionnaireClientOf, &CoachDatabase::writePulledQuestionnaires);
}

QFuture<void> SyncService::doDeleteClient(const Client &client) {
  Deferred<void> done;
  whenDone(requireCoachId(), this, [this, done, client](QFuture<QString> coach) {
    try {
      if (!m_client || !m_database)
        throw gone();
      const QString coachId = coach.result();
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
