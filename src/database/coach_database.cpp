/*
 * Runs the SQLite store on a thread of its own. Callers post tasks as queued calls; the worker
 * opens the file at the first of them and hands each task either the session or the error that
 * opening left. An opening checks the file, drops triggers and views and then migrates the schema,
 * and replacing the file goes through the same steps, falling back to the previous file on
 * failure. The session, the path, the notices and the kept error belong to the worker thread, so
 * they need no lock. Destruction queues the close behind the tasks already posted and waits for
 * it.
 */
#include "database/coach_database.h"

#include "core/error.h"
#include "core/platform.h"
#include "core/polish_count.h"
#include "database/database_file_check.h"
#include "database/database_tasks.h"
#include "database/store_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <utility>

namespace vantrel {

Q_LOGGING_CATEGORY(lcDb, "vantrel.db")

// Lives on the worker thread and owns the connection there.
class DatabaseWorker : public QObject {
public:
  DatabaseWorker(CoachDatabase::Opener opener, Session::ChangeSink sink)
      : m_opener(std::move(opener))
      , m_sink(std::move(sink)) {
    // Qt keeps connections in a process-wide list by name, so two stores must not share one. The
    // first worker gets vantrel_coach_1, the next vantrel_coach_2; the counter is atomic because
    // stores may be made on different threads.
    static std::atomic<quint64> counter{0};
    m_connectionName = QStringLiteral("vantrel_coach_%1").arg(++counter);
  }

  // The task is called in both cases, so a caller waiting on its result hears of a failed opening
  // too.
  void runTask(const std::function<void(Session *, std::exception_ptr)> &task) {
    ensureOpen();
    if (m_openError) {
      task(nullptr, m_openError);
      return;
    }
    codec::refreshLocalTimeCache();
    task(m_session.get(), nullptr);
  }

  // Hands the list over and leaves it empty. A failed opening does not throw here, because
  // ensureOpen keeps the error; notices gathered before the failure are still returned.
  QStringList takeNotices() {
    ensureOpen();
    return std::exchange(m_notices, {});
  }

  // The session goes before the name is removed, since Qt expects no handle of a connection to be
  // in use at that point. Also called without a session, after an opening that failed early.
  void close() {
    if (m_session)
      m_session->database().close();
    m_session.reset();
    QSqlDatabase::removeDatabase(m_connectionName);
  }

  void
  replaceFile(const std::function<CoachDatabase::FileSwap(Session &, const QString &)> &prepare) {
    ensureOpen();
    if (m_openError)
      std::rethrow_exception(m_openError);
    const QString path = m_path;
    // If prepare throws, the connection is still open and the file unchanged, so later tasks go on
    // as before.
    const CoachDatabase::FileSwap swap = prepare(*m_session, path);
    close();
    CoachDatabase::SwappedFile swapped;
    try {
      swapped = swap();
    } catch (...) {
      // A swap that throws has returned no undo to call, so the previous file has to be in place
      // already. The reopening keeps its own error, and the caller gets the swap's.
      reopen(path);
      throw;
    }
    try {
      openAt(path);
    } catch (...) {
      // Saved first, because the caller should learn why the new file did not open, not what
      // happened while going back.
      const std::exception_ptr failure = std::current_exception();
      // openAt may have failed after creating the session, in the migration for example; the new
      // file must be closed before undo moves files.
      close();
      swapped.undo();
      reopen(path);
      std::rethrow_exception(failure);
    }
    if (swapped.finished)
      swapped.finished();
    // Any row may differ in the new file, so every table counts as changed and the flush reports
    // them to the watched queries.
    for (const schema::TableDef *table : schema::allTables)
      m_session->markChanged(*table);
    m_session->flushChanges();
    qCInfo(lcDb) << "replaced and opened again" << path;
  }

private:
  // Tries once: afterwards either the session or the error is set, and both end the call here.
  void ensureOpen() {
    if (m_session || m_openError)
      return;
    try {
      CoachDatabase::PreparedFile prepared = m_opener();
      // The path and notices are stored before the file is opened, so the notices outlive a
      // failure in openAt.
      m_path = prepared.path;
      m_notices = prepared.notices;
      openAt(m_path);
    } catch (...) {
      failOpening(std::current_exception());
    }
  }

  // Opens a known path without running the opener again. A failure is kept for later tasks instead
  // of thrown, so callers can still report their own error.
  void reopen(const QString &path) {
    try {
      openAt(path);
    } catch (...) {
      failOpening(std::current_exception());
    }
  }

  // The error stays for the life of the worker; closing clears whatever a half-finished openAt
  // left registered.
  void failOpening(std::exception_ptr error) {
    m_openError = std::move(error);
    close();
    qCWarning(lcDb) << "opening the database failed:" << errorText(m_openError);
  }

  // Opens the file, lets SQLite check every page before anything is written
  // (a damaged file is never written to), then brings the schema up to date.
  void openAt(const QString &path) {
    {
      // The local handle ends with this block, so it cannot be alive when close() removes the
      // connection.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
      db.setDatabaseName(path);
      if (!db.open()) {
        const QSqlError error = db.lastError();
        // Prefers the driver's message and falls back to Qt's text when the driver gave none.
        throw Error(error.databaseText().isEmpty() ? error.text() : error.databaseText());
      }
      requireIntact(db, path);
      m_session = std::make_unique<Session>(db, m_sink);
    }
    // Before the migration, so no leftover trigger can fire on what the migration writes.
    dropForeignCode(*m_session);
    migrate(*m_session);
    qCDebug(lcDb) << "opened" << path;
  }

  // The program makes no trigger and no view; one in its own file came with a
  // copy restored by an earlier version and would run on the coach's writes
  // (and pass into every copy), so it goes, with a log line and a notice.
  void dropForeignCode(Session &session) {
    // Type order puts triggers before views, so a trigger attached to a view is dropped while its
    // view still exists.
    QSqlQuery query = session.exec(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY type"));
    QList<std::pair<QString, QString>> found;
    while (query.next())
      found.append({query.value(0).toString(), query.value(1).toString()});
    // SQLite refuses to drop objects while a SELECT is still open, hence the names are collected
    // first and the query is ended here.
    query.finish();
    if (found.isEmpty())
      return;
    session.transaction([&session, &found] {
      for (const auto &[type, name] : found) {
        // A name cannot be bound; it is quoted as SQL quotes identifiers.
        QString quoted = name;
        // A name such as a"b becomes "a""b" in the statement.
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // Both values go into one arg() call, which fills the markers in a single pass; a name
        // containing %1 is therefore left as it is.
        session.exec(QStringLiteral("DROP %1 IF EXISTS \"%2\"")
                         .arg(type == QLatin1String("view") ? QStringLiteral("VIEW")
                                                            : QStringLiteral("TRIGGER"),
                              quoted));
      }
    });
    qCWarning(lcDb) << "dropped what the program never makes:" << found;
    // The query returns two types only, so what is not a view is a trigger: five found with two
    // views means three triggers.
    const auto views = std::count_if(found.begin(), found.end(),
                                     [](const auto &object) { return object.first == "view"; });
    QStringList kinds;
    if (found.size() > views)
      kinds << polishCount(found.size() - views, QStringLiteral("wyzwalacz"),
                           QStringLiteral("wyzwalacze"), QStringLiteral("wyzwalaczy"));
    if (views > 0)
      kinds << polishCount(views, QStringLiteral("widok"), QStringLiteral("widoki"),
                           QStringLiteral("widoków"));
    // A replaced file comes through here too, so a notice can appear long after the start and
    // waits for the next takeNotices.
    m_notices << QStringLiteral("Z pliku bazy danych usunięto %1, których ten program nie tworzy; "
                                "mogły przyjść z kopii przywróconej wcześniejszą wersją programu.")
                     .arg(kinds.join(QStringLiteral(" i ")));
  }

  // Creates or upgrades the schema. One transaction, so a failing step leaves
  // neither half an upgrade nor a new version behind.
  static void migrate(Session &session) {
    // SQLite reports 0 for a file that never had a version set, so a new file takes the same path
    // as an old one.
    QSqlQuery versionQuery = session.exec(QStringLiteral("PRAGMA user_version;"));
    const int stored = versionQuery.next() ? versionQuery.value(0).toInt() : 0;
    versionQuery.finish();
    if (stored == schema::schemaVersion)
      return;
    session.transaction([&session, stored] {
      for (const QString &statement : schema::migrationStatements(stored))
        session.exec(statement);
      // PRAGMA takes no bound values; the number is our own constant.
      session.exec(QStringLiteral("PRAGMA user_version = %1;").arg(schema::schemaVersion));
    });
    qCDebug(lcDb) << "schema brought from version" << stored << "to" << schema::schemaVersion;
  }

  CoachDatabase::Opener m_opener;
  Session::ChangeSink m_sink;
  QString m_connectionName;
  // Kept from the opener so that replaceFile can close and open the same file.
  QString m_path;
  QStringList m_notices;
  // Null together with an empty m_openError means that no opening was tried yet.
  std::unique_ptr<Session> m_session;
  std::exception_ptr m_openError;
};

CoachDatabase::Opener CoachDatabase::_openConnection() {
  return [] {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
      throw Error::plain(QStringLiteral("The documents folder is unknown"));
    const QString path = documentsStorePath(documents);
    const QStringList notices = prepareStoreFile(path);
    return PreparedFile{nativePath(path, hostPlatform()), notices};
  };
}

CoachDatabase::Opener CoachDatabase::openerForPath(const QString &path) {
  return [path] { return PreparedFile{path, prepareStoreFile(path)}; };
}

CoachDatabase::CoachDatabase(Opener opener, QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {
  // The callback goes through m_worker, which is set further down; nothing may be posted through
  // it until then.
  m_registry = std::make_shared<WatchRegistry>(
      [this](std::function<void(Session *, std::exception_ptr)> task) {
        enqueue(std::move(task));
      });
  // A plain pointer is enough, as the destructor deletes the worker before it lets go of the
  // registry.
  WatchRunner *runner = &m_registry->runner();
  // Runs on the worker after a write changed rows.
  auto sink = [runner](const QSet<QString> &tables) { runner->tablesChanged(tables); };
  // Made without a parent, because Qt does not move an object with a parent to another thread.
  m_worker = new DatabaseWorker(std::move(opener), std::move(sink));
  m_thread = std::make_unique<QThread>();
  m_thread->setObjectName(QStringLiteral("vantrel.db"));
  m_worker->moveToThread(m_thread.get());
  m_thread->start();
}

CoachDatabase::~CoachDatabase() {
  // Queued after every task issued so far, so they all finish first.
  DatabaseWorker *worker = m_worker;
  QMetaObject::invokeMethod(
      worker,
      [worker] {
        // Closed on the worker, since a Qt SQL connection may be used only on the thread that
        // created it.
        worker->close();
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
  m_thread->wait();
  // Its thread has ended, so the object may be deleted from this one.
  delete m_worker;
  m_worker = nullptr;
  // Only now: the worker may have posted results to the registry until it stopped.
  m_registry.reset();
}

void CoachDatabase::setClock(Clock clock) {
  m_clock = std::move(clock);
}

void CoachDatabase::setWatchLinger(std::chrono::milliseconds linger) {
  m_registry->setLinger(linger);
}

int CoachDatabase::watchCount() const {
  return m_registry->watchCount();
}

quint64 CoachDatabase::watchRuns() const {
  return m_registry->runCount();
}

void CoachDatabase::enqueue(std::function<void(Session *, std::exception_ptr)> task) {
  DatabaseWorker *worker = m_worker;
  // Queued even when called on the worker itself: a task that posts a follow-up, as each batch of
  // a pull does, lets the tasks already waiting run first.
  QMetaObject::invokeMethod(
      worker, [worker, task = std::move(task)] { worker->runTask(task); }, Qt::QueuedConnection);
}

QFuture<void>
CoachDatabase::replaceFile(std::function<FileSwap(Session &, const QString &)> prepare) {
  // QPromise cannot be copied; sharing it keeps the posted lambda copyable.
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> future = promise->future();
  promise->start();
  DatabaseWorker *worker = m_worker;
  QMetaObject::invokeMethod(
      worker,
      [worker, promise, prepare = std::move(prepare)] {
        try {
          worker->replaceFile(prepare);
        } catch (...) {
          promise->setException(std::current_exception());
        }
        promise->finish();
      },
      Qt::QueuedConnection);
  // A failed future skips this step and passes its error on, so the signal is emitted only after a
  // successful replacement, on this object's thread.
  return future.then(this, [this] { emit fileReplaced(); });
}

QFuture<QStringList> CoachDatabase::takeStartNotices() {
  auto promise = std::make_shared<QPromise<QStringList>>();
  QFuture<QStringList> future = promise->future();
  promise->start();
  DatabaseWorker *worker = m_worker;
  QMetaObject::invokeMethod(
      worker,
      [worker, promise] {
        promise->addResult(worker->takeNotices());
        promise->finish();
      },
      Qt::QueuedConnection);
  return future;
}

QDateTime CoachDatabase::now() const {
  return QDateTime::fromMSecsSinceEpoch(m_clock());
}

} // namespace vantrel

#include "moc_coach_database.cpp"
