#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <exception>
#include <memory>

namespace vantrel {

// A promise that can be copied into several callbacks; the first settle wins.
template <typename T> class Deferred {
public:
  Deferred()
      : m_promise(std::make_shared<QPromise<T>>()) {
    m_promise->start();
  }

  QFuture<T> future() const { return m_promise->future(); }
  bool settled() const { return m_promise->future().isFinished(); }

  template <typename U = T>
  requires(!std::is_void_v<U>) void resolve(U value) const {
    if (settled())
      return;
    m_promise->addResult(std::move(value));
    m_promise->finish();
  }
  void resolve() const requires std::is_void_v<T> {
    if (settled())
      return;
    m_promise->finish();
  }
  void reject(std::exception_ptr error) const {
    if (settled())
      return;
    m_promise->setException(error);
    m_promise->finish();
  }
  template <typename E> void reject(const E &error) const {
    reject(std::make_exception_ptr(error));
  }

private:
  std::shared_ptr<QPromise<T>> m_promise;
};

// Runs `done(future)` on `context`'s thread once `future` has finished, whether
// with a result or an error; `future.result()` rethrows inside `done`.
template <typename T, typename F>
void whenDone(const QFuture<T> &future, QObject *context, F done) {
  QFuture<T>(future).then(
      context, [done = std::move(done)](QFuture<T> finished) mutable { done(finished); });
}

// Forwards the outcome of `from` into `to`.
template <typename T> void forward(const QFuture<T> &from, QObject *context, Deferred<T> to) {
  whenDone(from, context, [to](QFuture<T> finished) {
    try {
      if constexpr (std::is_void_v<T>) {
        finished.waitForFinished();
        to.resolve();
      } else {
        to.resolve(finished.result());
      }
    } catch (...) {
      to.reject(std::current_exception());
    }
  });
}

template <typename T> QFuture<T> failedFuture(std::exception_ptr error) {
  Deferred<T> d;
  d.reject(error);
  return d.future();
}

template <typename T, typename E> QFuture<T> failedFuture(const E &error) {
  return failedFuture<T>(std::make_exception_ptr(error));
}

} // namespace vantrel
