#pragma once

// Watched queries.
//
// A QueryStream<T> describes one SELECT with its arguments. Listening runs it
// and emits the result; every later write through the same CoachDatabase that
// changed rows of a table the query reads runs it again and emits again (also
// when the result is unchanged). Listeners of the same query with the same
// arguments share one watch; a run overtaken by a newer write is dropped, so
// only the newest result arrives. A failing run arrives as an error event and
// the watch goes on. The watch stops shortly after its last listener leaves.
//
//   m_sub = CalendarStore(db).watchAllGyms().listen(this,
//       [this](const QList<Gym> &gyms) { … },
//       [this](const QString &error) { … });
//
// Callbacks run on the context object's thread and never inside listen():
// the first result (or, for a late joiner, the last one) arrives from the
// event loop. Keep the Subscription while you want events; destroying it (or
// destroying the context object) stops them. Create, move and destroy
// subscriptions on the thread that owns the database.

#include <QObject>
#include <QSet>
#include <QString>
#include <any>
#include <functional>
#include <memory>

namespace vantrel {

class Session;
class WatchRegistry;

// What a stream runs and which tables wake it; shared by every copy.
struct WatchSpec {
  QString key; // query identity plus encoded arguments
  QSet<QString> tables;
  std::function<std::any(Session &)> run; // runs on the database worker
};

// Cancels its listener when destroyed. Movable, not copyable.
class Subscription {
public:
  Subscription() = default;
  Subscription(Subscription &&other) noexcept;
  Subscription &operator=(Subscription &&other) noexcept;
  Subscription(const Subscription &) = delete;
  Subscription &operator=(const Subscription &) = delete;
  ~Subscription();

  void cancel();
  bool active() const;

private:
  friend class WatchRegistry;
  Subscription(std::weak_ptr<WatchRegistry> registry, quint64 id);

  std::weak_ptr<WatchRegistry> m_registry;
  quint64 m_id = 0;
};

namespace detail {
Subscription listen(const std::weak_ptr<WatchRegistry> &registry,
                    const std::shared_ptr<const WatchSpec> &definition, QObject *context,
                    std::function<void(const std::any &)> onData,
                    std::function<void(const QString &)> onError);
} // namespace detail

template <class T> class QueryStream {
public:
  QueryStream() = default;
  QueryStream(std::weak_ptr<WatchRegistry> registry, std::shared_ptr<const WatchSpec> definition)
      : m_registry(std::move(registry))
      , m_definition(std::move(definition)) {}

  // onError may be empty. Returns an inactive subscription when the database is gone.
  [[nodiscard]] Subscription listen(QObject *context, std::function<void(const T &)> onData,
                                    std::function<void(const QString &)> onError = {}) const {
    return detail::listen(
        m_registry, m_definition, context,
        [onData = std::move(onData)](const std::any &value) {
          onData(std::any_cast<const T &>(value));
        },
        std::move(onError));
  }

  // Identity of the watch: equal keys share one watch.
  QString key() const { return m_definition ? m_definition->key : QString(); }

private:
  std::weak_ptr<WatchRegistry> m_registry;
  std::shared_ptr<const WatchSpec> m_definition;
};

} // namespace vantrel
