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
//
// A pull is bounded: the rows come in pages ordered by a stable key, every
// response and every text field has a length limit, and the whole pull a time
// limit. It can be cancelled; pages written before stay written.

#include "database/coach_database.h"
#include "database/pull_store.h"
#include "services/supabase_client.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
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

// True for the failure of a pull that was cancelled.
bool isCancelledPull(const std::exception_ptr &error);

class SyncService : public QObject {
  Q_OBJECT

public:
  // The limits of one pull; tests make them small.
  struct Options {
    static constexpr qsizetype kPageRows = 1000;
    static constexpr qint64 kMaxResponseBytes = 5 * 1024 * 1024;
    static constexpr qsizetype kMaxFieldChars = 64 * 1024;
    static constexpr std::chrono::milliseconds kPullTime{std::chrono::seconds(120)};

    qsizetype pageRows = kPageRows; // rows a page takes (it asks for one more)
    // A longer response is asked again in smaller pages; a row that alone
    // is longer is left out and named.
    qint64 maxResponseBytes = kMaxResponseBytes;
    // A row with a longer text is left out and named.
    qsizetype maxFieldChars = kMaxFieldChars;
    // A pull that has not finished by then fails.
    std::chrono::milliseconds pullTime = kPullTime;
  };

  SyncService(CoachDatabase &database, SupabaseClient &client, QObject *parent = nullptr);
  SyncService(CoachDatabase &database, SupabaseClient &client, Options options,
              QObject *parent = nullptr);
  ~SyncService() override;

  const Options &options() const { return m_options; }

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

  // Ends the running pull and the pulls waiting for their turn; each fails
  // with a cancellation (isCancelledPull). Deletes go on.
  void cancelPulls();

  // True while an operation runs or waits.
  bool busy() const { return m_pending > 0; }
  // True while a pull runs or waits.
  bool pulling() const { return m_pulls > 0; }

signals:
  void busyChanged();

private:
  struct PullRun;
  template <class Row> class PagedPull;

  // `pull`: the operation is a pull, which cancelPulls() ends.
  template <class T> QFuture<T> exclusively(std::function<QFuture<T>()> start, bool pull);
  // The coach id, or a state error when there is none; a running pull's
  // lookup is bounded by it.
  QFuture<QString> requireCoachId(const std::shared_ptr<PullRun> &run = nullptr);
  QFuture<std::optional<QString>> lookUpCoachId(const std::shared_ptr<PullRun> &run);
  // Narrows a query of the pulled table to the given coach's rows.
  using PullFilter = std::function<void(RestQuery &query, const QString &coachId)>;
  // The client a backend row belongs to, as the row names it.
  using RowOwner = std::pair<QString, QString> (*)(const QJsonObject &row);
  // What a pull asks for and how it takes each row.
  template <class Row> struct PullPlan {
    QString table;
    QString columns;     // all a row needs
    QString nameColumns; // just enough to name a row
    PullFilter filter;   // the coach's rows, in a stable order
    Row (*convert)(const QJsonObject &, qint64);
    RowOwner owner;
    QFuture<PullWriteSummary> (PullStore::*write)(const QList<Row> &);
  };
  // Fetches the coach's rows page by page, converts each with the pull's
  // time and writes each page; a row that fails either step is left out and
  // reported under the client `owner` names.
  template <class Row> QFuture<PullReport> pullRows(const PullPlan<Row> &plan);
  QFuture<PullReport> doPullClients();
  QFuture<PullReport> doPullQuestionnaires();
  QFuture<void> doDeleteClient(const Client &client);

  QPointer<CoachDatabase> m_database;
  QPointer<SupabaseClient> m_client;
  Options m_options;
  QFuture<void> m_last;
  int m_pending = 0;
  int m_pulls = 0;
  // Counts cancelPulls(): a waiting pull that sees a newer count is cancelled.
  quint64 m_cancels = 0;
  std::shared_ptr<PullRun> m_run; // the running pull's
};

} // namespace vantrel
