#pragma once

// Pull synchronisation: the coach's clients and their filled questionnaires
// come from the backend into the local store; deleting a client removes it
// on both sides. Nothing local is pushed.
//
// Operations run one at a time: one started while another runs waits for it
// and then runs, so two pulls never write the same backend client twice.
// Not signed in, or no coach profile: the operation fails with a state error
// and changes nothing.
//
// A backend row that cannot be converted or stored is left out and reported;
// every other row of the pull is written, so one bad row never holds back the
// rest (nor every later pull).

#include "database/coach_database.h"
#include "services/supabase_client.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace vantrel {

// A backend row a pull left out, named as the backend has it.
struct SkippedRow {
  QString name;  // the client's name (a questionnaire's: its client's); empty when none
  QString email; // likewise
  QString error; // why: the conversion's or the store's error, in its text form
};

// What a pull left out; every other row was written.
struct PullReport {
  QList<SkippedRow> skipped; // in the backend's row order
};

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
  QFuture<PullReport> pullClients();
  // The questionnaires of the coach's clients that are stored locally (those
  // of other clients are passed over silently, not reported).
  QFuture<PullReport> pullClientQuestionnaires();
  // The backend row first (when the client has a backend id), then the local
  // one; a failing backend delete keeps the local row.
  QFuture<void> deleteClient(const Client &client);

  // True while an operation runs or waits.
  bool busy() const { return m_pending > 0; }

signals:
  void busyChanged();

private:
  template <class T> QFuture<T> exclusively(std::function<QFuture<T>()> start);
  // The coach id, or a state error when there is none.
  QFuture<QString> requireCoachId();
  // Narrows a query of the pulled table to the given coach's rows.
  using PullFilter = std::function<void(RestQuery &query, const QString &coachId)>;
  // The client a backend row belongs to, as the row names it.
  using RowOwner = std::pair<QString, QString> (*)(const QJsonObject &row);
  // Fetches the coach's rows of `table`, converts each with the pull's time
  // and writes them through `write`; a row that fails either step is left
  // out and reported under the client `owner` names.
  template <class Row>
  QFuture<PullReport>
  pullRows(const QString &table, const PullFilter &filter,
           Row (*convert)(const QJsonObject &, qint64), RowOwner owner,
           QFuture<PullWriteSummary> (CoachDatabase::*write)(const QList<Row> &));
  QFuture<PullReport> doPullClients();
  QFuture<PullReport> doPullQuestionnaires();
  QFuture<void> doDeleteClient(const Client &client);

  QPointer<CoachDatabase> m_database;
  QPointer<SupabaseClient> m_client;
  QFuture<void> m_last;
  int m_pending = 0;
};

} // namespace vantrel
