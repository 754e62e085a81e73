/*
 * Wraps a QPromise in a shared pointer, so callbacks can hold copies and settle the same future
 * through const methods. The promise is started on construction; resolve or reject then stores the
 * outcome and finishes it, and a later settle returns early.
 */
#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <type_traits>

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

  // U stands in for T so that the constraint can drop this overload when T is void.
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
    // The error goes in before finish(), because a finished promise takes no more outcomes.
    m_promise->setException(error);
    m_promise->finish();
  }
  template <typename E> void reject(const E &error) const {
    reject(std::make_exception_ptr(error));
  }

private:
  std::shared_ptr<QPromise<T>> m_promise;
};

// A future that has already failed with `error`.
template <typename T> QFuture<T> failedFuture(std::exception_ptr error) {
  Deferred<T> d;
  d.reject(error);
  return d.future();
}

template <typename T, typename E> QFuture<T> failedFuture(const E &error) {
  return failedFuture<T>(std::make_exception_ptr(error));
}

} // namespace vantrel
