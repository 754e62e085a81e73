#pragma once

// Book-keeping of watched queries on the database's own thread: one watch per
// query key, its listeners, its newest result, and the re-runs after writes.

#include "database/query_stream.h"

#include <QHash>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace vantrel {

// One result of a watched query: a value or an error text.
struct WatchEvent {
  bool ok = false;
  std::any value;
  QString error;
};

// The worker's side of the watches: which queries read which tables, and the
// re-runs after writes. Touched only on the database worker, so it needs no
// lock. Re-runs are queued behind the tasks already waiting, so a burst of
// writes costs one run that sees the newest state.
class WatchRunner {
public:
  using Post = std::function<void(std::function<void(Session *, std::exception_ptr)>)>;
  using Deliver = std::function<void(const QString &key, quint64 generation,
                                     std::shared_ptr<const WatchEvent>)>;

  WatchRunner(Post post, Deliver deliver)
      : m_post(std::move(post))
      , m_deliver(std::move(deliver)) {}

  void add(std::shared_ptr<const WatchSpec> definition,
           std::shared_ptr<std::atomic<quint64>> newest);
  void remove(const QString &key);
  // Called by the session after a write changed rows of these tables.
  void tablesChanged(const QSet<QString> &tables);
  // Runs the query unless a newer run was asked for meanwhile.
  void run(const WatchSpec &definition, const std::atomic<quint64> &newest, quint64 generation,
           Session *session, std::exception_ptr openError) const;
  // How many queries it has run (tests); readable from any thread.
  quint64 runs() const { return m_runs.load(); }

private:
  struct Entry {
    std::shared_ptr<const WatchSpec> definition;
    std::shared_ptr<std::atomic<quint64>> newest;
    bool dirty = false;
  };
  void runDirty(Session *session, std::exception_ptr openError);

  Post m_post;
  Deliver m_deliver;
  QHash<QString, Entry> m_entries;
  bool m_scheduled = false;
  mutable std::atomic<quint64> m_runs{0};
};

class WatchRegistry : public QObject, public std::enable_shared_from_this<WatchRegistry> {
  Q_OBJECT

public:
  // Posts a task to the database worker.
  // The task gets the open session, or null and the opening's error.
  using Post = std::function<void(std::function<void(Session *, std::exception_ptr)>)>;

  explicit WatchRegistry(Post post);
  ~WatchRegistry() override;

  Subscription listen(const std::shared_ptr<const WatchSpec> &definition, QObject *context,
                      std::function<void(const std::any &)> onData,
                      std::function<void(const QString &)> onError);
  void cancel(quint64 listenerId);
  bool isListening(quint64 listenerId) const { return m_listenerKeys.contains(listenerId); }

  // For the session's change sink; use only on the worker.
  WatchRunner &runner() { return *m_runner; }

  void setLinger(std::chrono::milliseconds linger) { m_linger = linger; }
  int watchCount() const { return int(m_watches.size()); }
  quint64 runCount() const { return m_runner->runs(); }

private:
  using Event = WatchEvent;
  struct Listener {
    quint64 id = 0;
    QPointer<QObject> context;
    std::function<void(const std::any &)> onData;
    std::function<void(const QString &)> onError;
    QMetaObject::Connection contextGone;
    // Whether a result has been sent its way.
    bool served = false;
  };
  struct Watch {
    std::shared_ptr<const WatchSpec> definition;
    std::vector<Listener> listeners;
    // Generation of the newest run; older runs are skipped on the worker
    // and their results dropped here.
    std::shared_ptr<std::atomic<quint64>> newest = std::make_shared<std::atomic<quint64>>(0);
    std::shared_ptr<const Event> last;
    quint64 idleToken = 0;
  };

  void startRun(Watch &watch);
  void stop(const QString &key);
  void deliver(const QString &key, quint64 generation, std::shared_ptr<const Event> event);
  void dispatch(quint64 listenerId, const std::shared_ptr<const Event> &event);
  Listener *findListener(quint64 listenerId);

  Post m_post;
  std::unique_ptr<WatchRunner> m_runner;
  std::chrono::milliseconds m_linger{100};
  QHash<QString, std::shared_ptr<Watch>> m_watches;
  QHash<quint64, QString> m_listenerKeys;
  quint64 m_nextListener = 0;
};

} // namespace vantrel
