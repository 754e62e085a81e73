/*
 * Shares each watched query among the listeners with the same key and carries its results from the
 * database worker to them. listen() posts the registration and first run to the worker.
 * WatchRunner repeats the run after writes to the query's tables, and each result comes back
 * through a queued call to deliver(), which hands it to dispatch() for every listener. Both
 * threads share one atomic generation counter per watch: starting a run raises it, and a run or
 * result whose number is no longer the newest is discarded. The maps of watches and listeners have
 * no lock and belong to the registry's thread, the runner's entries to the worker.
 */
#include "database/watch_registry.h"

#include "core/error.h"
#include "database/session.h"

#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

namespace vantrel {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

// ---- Subscription -----------------------------------------------------------

Subscription::Subscription(std::weak_ptr<WatchRegistry> registry, quint64 id)
    : m_registry(std::move(registry))
    , m_id(id) {}

// The id left behind is 0, the mark of an empty handle, so destroying the moved-from object does
// not cancel the listener that moved here.
Subscription::Subscription(Subscription &&other) noexcept
    : m_registry(std::move(other.m_registry))
    , m_id(std::exchange(other.m_id, 0)) {}

Subscription &Subscription::operator=(Subscription &&other) noexcept {
  if (this != &other) {
    // The listener held so far is cancelled first; otherwise it would stay registered with no
    // handle left to end it.
    cancel();
    m_registry = std::move(other.m_registry);
    m_id = std::exchange(other.m_id, 0);
  }
  return *this;
}

Subscription::~Subscription() {
  cancel();
}

void Subscription::cancel() {
  if (m_id == 0)
    return;
  // With the registry already gone there is nothing to unregister, and the handle is only cleared.
  if (auto registry = m_registry.lock())
    registry->cancel(m_id);
  m_id = 0;
  m_registry.reset();
}

bool Subscription::active() const {
  // This also turns false without a call to cancel() here, when the registry has gone or the
  // listener was removed because its context was destroyed.
  const auto registry = m_registry.lock();
  return m_id != 0 && registry && registry->isListening(m_id);
}

Subscription detail::listen(const std::weak_ptr<WatchRegistry> &registry,
                            const std::shared_ptr<const WatchSpec> &definition, QObject *context,
                            std::function<void(const std::any &)> onData,
                            std::function<void(const QString &)> onError) {
  const auto strong = registry.lock();
  // The caller then gets an empty subscription with id 0, and neither callback is ever called.
  if (!strong || !definition)
    return {};
  return strong->listen(definition, context, std::move(onData), std::move(onError));
}

// ---- WatchRegistry ----------------------------------------------------------

// ---- WatchRunner (worker thread) ---------------------------------------------

void WatchRunner::add(std::shared_ptr<const WatchSpec> definition,
                      std::shared_ptr<std::atomic<quint64>> newest) {
  // The key is copied before the definition is moved from on the next line.
  const QString key = definition->key;
  m_entries.insert(key, Entry{std::move(definition), std::move(newest), false});
}

void WatchRunner::remove(const QString &key) {
  m_entries.remove(key);
}

void WatchRunner::tablesChanged(const QSet<QString> &tables) {
  bool any = false;
  for (Entry &entry : m_entries) {
    if (entry.definition->tables.intersects(tables)) {
      entry.dirty = true;
      any = true;
    }
  }
  // One pass serves all changes reported before it starts: while it waits in the queue, further
  // writes only set the dirty flags it will read.
  if (!any || m_scheduled)
    return;
  m_scheduled = true;
  m_post([this](Session *session, std::exception_ptr openError) { runDirty(session, openError); });
}

void WatchRunner::runDirty(Session *session, std::exception_ptr openError) {
  // Lowered before the queries run, so a change reported from here on posts a new pass instead of
  // relying on this one.
  m_scheduled = false;
  for (Entry &entry : m_entries) {
    if (!entry.dirty)
      continue;
    entry.dirty = false;
    // Raising the counter also retires the previous run: if its result 1 is still on the way to
    // deliver() when this makes the counter 2, that result is dropped there.
    run(*entry.definition, *entry.newest, ++*entry.newest, session, openError);
  }
}

void WatchRunner::run(const WatchSpec &definition, const std::atomic<quint64> &newest,
                      quint64 generation, Session *session, std::exception_ptr openError) const {
  if (newest.load() != generation)
    return; // overtaken before it started
  ++m_runs;
  auto event = std::make_shared<WatchEvent>();
  // Without a session the database could not be opened; the listeners get that as an error event,
  // just like a failed query.
  if (!session) {
    event->error = errorText(openError);
  } else {
    try {
      event->value = definition.run(*session);
      event->ok = true;
    } catch (...) {
      event->error = errorText(std::current_exception());
    }
  }
  m_deliver(definition.key, generation, std::move(event));
}

// ---- WatchRegistry ----------------------------------------------------------

WatchRegistry::WatchRegistry(Post post)
    : m_post(std::move(post)) {
  QPointer<WatchRegistry> self(this);
  // The registry outlives the worker (the database stops the worker first),
  // so posting to it from there is safe; `self` guards the delivery.
  m_runner = std::make_unique<WatchRunner>(
      m_post, [self, registry = this](const QString &key, quint64 generation,
                                      std::shared_ptr<const WatchEvent> event) {
        QMetaObject::invokeMethod(
            registry,
            [self, key, generation, event = std::move(event)] {
              if (self)
                self->deliver(key, generation, event);
            },
            Qt::QueuedConnection);
      });
}

WatchRegistry::~WatchRegistry() {
  for (const auto &watch : std::as_const(m_watches)) {
    ++*watch->newest; // runs still queued on the worker are skipped
    for (Listener &l : watch->listeners)
      QObject::disconnect(l.contextGone);
  }
}

Subscription WatchRegistry::listen(const std::shared_ptr<const WatchSpec> &definition,
                                   QObject *context, std::function<void(const std::any &)> onData,
                                   std::function<void(const QString &)> onError) {
  // The maps are changed here without a lock, so the call must come from the registry's own
  // thread.
  Q_ASSERT(QThread::currentThread() == thread());
  // For an unknown key operator[] inserts a null pointer, which is how a new watch is recognised
  // below.
  std::shared_ptr<Watch> &slot = m_watches[definition->key];
  const bool fresh = !slot;
  if (fresh) {
    slot = std::make_shared<Watch>();
    slot->definition = definition;
  }
  Watch &watch = *slot;
  ++watch.idleToken; // a pending stop no longer applies

  // Ids start at 1, because 0 means an empty Subscription.
  const quint64 id = ++m_nextListener;
  Listener listener{id, context, std::move(onData), std::move(onError), {}};
  // A listener without a context lives until its subscription is cancelled; one with a context
  // also ends when that object is destroyed.
  if (context) {
    listener.contextGone = connect(context, &QObject::destroyed, this, [this, id] { cancel(id); });
  }
  watch.listeners.push_back(std::move(listener));
  m_listenerKeys.insert(id, definition->key);

  // add() is posted ahead of the first run, so a write between the two finds an entry to mark
  // dirty. A listener that joins while the first result is still out needs nothing more, since
  // deliver() will reach it.
  if (fresh) {
    WatchRunner *runner = m_runner.get();
    m_post([runner, definition, newest = watch.newest](Session *, std::exception_ptr) {
      runner->add(definition, newest);
    });
    startRun(watch);
  } else if (watch.last) {
    // A late joiner gets the newest result from the event loop, not inside
    // listen(): the newest when the call runs, and none when a re-run has
    // reached it first (a result held from now could be older by then).
    QPointer<WatchRegistry> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, id, key = definition->key] {
          if (!self)
            return;
          const Listener *listener = self->findListener(id);
          const auto watch = self->m_watches.constFind(key);
          if (listener && !listener->served && watch != self->m_watches.cend() && (*watch)->last)
            self->dispatch(id, (*watch)->last);
        },
        Qt::QueuedConnection);
  }
  // This needs the registry to be owned by a shared_ptr; otherwise the weak pointer is empty and
  // the subscription could not cancel anything.
  return Subscription(weak_from_this(), id);
}

void WatchRegistry::cancel(quint64 listenerId) {
  // An id that is already gone is ignored, so a destroyed context and a later cancel of its
  // subscription can both end up here.
  const auto keyIt = m_listenerKeys.find(listenerId);
  if (keyIt == m_listenerKeys.end())
    return;
  // Copied because erasing the entry invalidates the iterator, and the key is needed below.
  const QString key = keyIt.value();
  m_listenerKeys.erase(keyIt);
  const auto watchIt = m_watches.find(key);
  if (watchIt == m_watches.end())
    return;
  Watch &watch = **watchIt;
  std::erase_if(watch.listeners, [&](Listener &l) {
    if (l.id != listenerId)
      return false;
    QObject::disconnect(l.contextGone);
    return true;
  });
  if (!watch.listeners.empty())
    return;
  // Stop shortly after the last listener left, unless someone joins meanwhile.
  const quint64 token = ++watch.idleToken;
  // The token tells this pause from a later one. The first listen() makes it 1, the cancel 2, a
  // new listen() 3 and its cancel 4: the timer holding 2 then finds no listeners but a different
  // token, and leaves the stop to the timer holding 4.
  QTimer::singleShot(m_linger, this, [this, key, token] {
    const auto it = m_watches.find(key);
    if (it == m_watches.end() || !(*it)->listeners.empty() || (*it)->idleToken != token)
      return;
    stop(key);
  });
}

void WatchRegistry::stop(const QString &key) {
  const auto it = m_watches.find(key);
  if (it == m_watches.end())
    return;
  ++*(*it)->newest; // results still on their way are dropped
  m_watches.erase(it);
  WatchRunner *runner = m_runner.get();
  // The runner's entries belong to the worker, so the removal is posted and not called from here.
  m_post([runner, key](Session *, std::exception_ptr) { runner->remove(key); });
}

void WatchRegistry::startRun(Watch &watch) {
  const quint64 generation = ++*watch.newest;
  WatchRunner *runner = m_runner.get();
  // The task shares ownership of the definition and the counter, so both still exist if stop()
  // erases the watch before the task runs.
  m_post([runner, generation, newest = watch.newest,
          definition = watch.definition](Session *session, std::exception_ptr openError) {
    runner->run(*definition, *newest, generation, session, openError);
  });
}

void WatchRegistry::deliver(const QString &key, quint64 generation,
                            std::shared_ptr<const Event> event) {
  const auto it = m_watches.find(key);
  if (it == m_watches.end())
    return;
  const std::shared_ptr<Watch> watch = *it;
  if (watch->newest->load() != generation)
    return; // a newer run is on its way
  if (!event->ok)
    qCDebug(lcDb) << "watched query" << key << "failed:" << event->error;
  // A failure is kept as well, so a late joiner is told of the error and does not wait for a next
  // write.
  watch->last = event;
  // The ids are collected first because a callback may add or cancel listeners and so change the
  // vector. A listener cancelled by an earlier callback is no longer found in dispatch() and is
  // skipped.
  std::vector<quint64> ids;
  for (const Listener &l : watch->listeners)
    ids.push_back(l.id);
  for (quint64 id : ids)
    dispatch(id, event);
}

// The pointer leads into the watch's vector and holds only until a listener is added or removed.
WatchRegistry::Listener *WatchRegistry::findListener(quint64 listenerId) {
  const auto key = m_listenerKeys.constFind(listenerId);
  if (key == m_listenerKeys.cend())
    return nullptr;
  const auto watch = m_watches.constFind(key.value());
  if (watch == m_watches.cend())
    return nullptr;
  for (Listener &l : (*watch)->listeners) {
    if (l.id == listenerId)
      return &l;
  }
  return nullptr;
}

void WatchRegistry::dispatch(quint64 listenerId, const std::shared_ptr<const Event> &event) {
  Listener *listener = findListener(listenerId);
  if (!listener)
    return;
  // Set before the callback, so the queued call for a late joiner sees that a re-run has already
  // served it and sends nothing twice.
  listener->served = true;
  QObject *context = listener->context;
  if (listener->contextGone && !context)
    return;
  // Copies: the callback may cancel its own subscription.
  auto call = [onData = listener->onData, onError = listener->onError, event] {
    if (event->ok)
      onData(event->value);
    else if (onError)
      onError(event->error);
  };
  if (!context || context->thread() == QThread::currentThread()) {
    call();
  } else {
    QPointer<WatchRegistry> self(this);
    QMetaObject::invokeMethod(
        context,
        [self, listenerId, call] {
          if (self && self->isListening(listenerId))
            call();
        },
        Qt::QueuedConnection);
  }
}

} // namespace vantrel

#include "moc_watch_registry.cpp"
