#pragma once

// The local store: one SQLite file, one connection, one worker thread.
//
// The operations are split by area, each a light handle over this one
// worker, so a caller includes only the areas it uses: client_store.h,
// questionnaire_store.h, calendar_store.h, stats_store.h, pull_store.h,
// backup_store.h and export_store.h (e.g. `CalendarStore(db).getGym(id)`).
//
// Every operation posts a task to the worker and returns a QFuture; tasks of
// every area run one at a time in the order issued. Continuations given a
// context object (`future.then(this, …)`) run on that object's thread, so
// screens receive results on the UI thread. A failure fails the future with
// vantrel::Error: SQLite's own message for SQL errors, "<column>: Must at
// least be 1 characters long." / "<column>: Must at most be 100 characters
// long." / "<column>: Required column is missing." for a change set refused
// before it reaches SQLite. Nothing is caught or retried inside the store.
//
// Nothing touches the disk until the first operation: it resolves the file
// (by default `coach.db` in the folder `vantrel_coach` of the documents
// folder), creates or upgrades the schema and stamps user_version 3. A failed
// opening is kept and fails every later operation with the same error.

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class QDateTime;
class QThread;

namespace vantrel {

class DatabaseWorker;
class QuestionnaireSeed;
class Session;
class WatchRegistry;
template <class T> class QueryStream;

class ClientStore;
class QuestionnaireStore;
class CalendarStore;
class StatsStore;
class PullStore;
class BackupStore;
class ExportStore;

class CoachDatabase : public QObject {
  Q_OBJECT

public:
  // What the opener prepared: the database file's path and what the coach
  // should be told of leftovers it settled (prepareStoreFile).
  struct PreparedFile {
    QString path;
    QStringList notices;
  };
  // Runs on the worker at the first operation; returns the prepared file or
  // throws vantrel::Error.
  using Opener = std::function<PreparedFile()>;
  // Current time in milliseconds since the Unix epoch.
  using Clock = std::function<qint64()>;

  // The deferred opener for <documents>/vantrel_coach/coach.db: resolves the
  // documents folder and, when run, creates the folder and the file private
  // to the user (prepareStoreFile).
  static Opener _openConnection();
  // An opener for a fixed file path (tests, tools), prepared the same way.
  static Opener openerForPath(const QString &path);

  explicit CoachDatabase(Opener opener = _openConnection(), QObject *parent = nullptr);
  // Lets queued tasks finish, then closes the connection and stops the worker.
  ~CoachDatabase() override;

  // Replaces the system clock (invitation codes, field ids, booking decisions).
  void setClock(Clock clock);
  // How long a watch outlives its last listener (default 100 ms).
  void setWatchLinger(std::chrono::milliseconds linger);
  // The watched queries kept now, and how many runs of them the worker has
  // made so far, first runs and re-runs (tests).
  int watchCount() const;
  quint64 watchRuns() const;

  // The database file's path.
  QFuture<QString> databasePath();
  // What preparing the file at the opening settled and the coach should be
  // told (an interrupted restore undone, a file kept); each is given once.
  // Never fails: an opening that failed has its own report.
  QFuture<QStringList> takeStartNotices();

signals:
  // The file under the connection was replaced and opened again (UI thread):
  // values read before are stale.
  void fileReplaced();

protected:
  friend class QuestionnaireSeed;
  friend class DatabaseWorker;
  friend class ClientStore;
  friend class QuestionnaireStore;
  friend class CalendarStore;
  friend class StatsStore;
  friend class PullStore;
  friend class BackupStore;
  friend class ExportStore;

  // Posts work to the worker; the future fails with whatever it throws
  // (database_tasks.h).
  template <class T> QFuture<T> run(std::function<T(Session &)> work);
  // The task gets the open session, or null and the opening's error.
  void enqueue(std::function<void(Session *, std::exception_ptr)> task);
  template <class T>
  QueryStream<T> watch(QString key, QSet<QString> tables, std::function<T(Session &)> query);

  // Replacing the file under the connection. `prepare` runs on the worker
  // with the open session (checks, copies) and returns the swap; the
  // connection closes and the swap runs; the file is opened again. When the
  // swap fails, or the new file does not open, the swap is undone and the
  // previous file opened again, and the future fails.
  struct SwappedFile {
    std::function<void()> undo;     // the previous file back in place
    std::function<void()> finished; // after the new file opened
  };
  using FileSwap = std::function<SwappedFile()>;
  QFuture<void> replaceFile(std::function<FileSwap(Session &, const QString &path)> prepare);

  QDateTime now() const;
  qint64 clockMs() const { return m_clock(); }

private:
  Clock m_clock;
  std::shared_ptr<WatchRegistry> m_registry;
  std::unique_ptr<QThread> m_thread;
  DatabaseWorker *m_worker = nullptr;
};

} // namespace vantrel
