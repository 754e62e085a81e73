#pragma once

// Pull synchronisation: the coach's clients and their filled questionnaires
// come from the backend into the local store; deleting a client removes it
// on both sides. Nothing local is pushed.
//
// Operations run one at a time: one started while another runs waits for it
// and then runs, so two pulls never write the same backend client twice.
// Not signed in, or no coach profile: the operation fails with a state error
// and changes nothing.

#include "database/coach_database.h"
#include "services/supabase_client.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace vantrel {

class SyncService : public QObject {
  Q_OBJECT

public:
  SyncService(CoachDatabase &database, SupabaseClient &client, QObject *parent = nullptr);

  CoachDatabase *database() const { return m_database; }
  SupabaseClient *client() const { return m_client; }

  // The signed-in coach's `coaches`.`id`; none when signed out (no request)
  // or when the coach has no row.
  QFuture<std::optional<QString>> coachId();

  // All of the coach's clients, newest pairing first.
  QFuture<void> pullClients();
  // The questionnaires of the coach's clients that are stored locally.
  QFuture<void> pullClientQuestionnaires();
  // The backend row first (when the client has a backend id), then the local
  // one; a failing backend delete keeps the local row.
  QFuture<void> deleteClient(const Client &client);

  // True while an operation runs or waits.
  bool busy() const { return m_pending > 0; }

signals:
  void busyChanged();

private:
  QFuture<void> exclusively(std::function<QFuture<void>()> start);
  // The coach id, or a state error when there is none.
  QFuture<QString> requireCoachId();
  // Narrows a query of the pulled table to the given coach's rows.
  using PullFilter = std::function<void(RestQuery &query, const QString &coachId)>;
  // Fetches the coach's rows of `table`, converts each with the pull's time
  // and writes them through `write`; rows before a failing conversion are
  // still written, then its error is reported.
  template <class Row>
  QFuture<void> pullRows(const QString &table, const PullFilter &filter,
                         Row (*convert)(const QJsonObject &, qint64),
                         QFuture<PullWriteSummary> (CoachDatabase::*write)(const QList<Row> &));
  QFuture<void> doPullClients();
  QFuture<void> doPullQuestionnaires();
  QFuture<void> doDeleteClient(const Client &client);

  QPointer<CoachDatabase> m_database;
  QPointer<SupabaseClient> m_client;
  QFuture<void> m_last;
  int m_pending = 0;
};

} // namespace vantrel
