#pragma once

#include "core/async/deferred.h"

#include <QFuture>
#include <QObject>
#include <exception>
#include <type_traits>

namespace vantrel {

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

} // namespace vantrel
