#include "core/async/deferred.h"
#include "core/async/when_done.h"
#include "core/error.h"
#include "support/test_support.h"

#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The text a finished future fails with, or none when it holds a result.
template <typename T> std::optional<QString> failureOf(QFuture<T> future) {
  try {
    future.waitForFinished();
    return std::nullopt;
  } catch (const std::exception &error) {
    return errorText(error);
  }
}

} // namespace

class AsyncTest : public QObject {
  Q_OBJECT

private slots:
  // --- Deferred ---------------------------------------------------------

  void firstSettleWins_data() {
    QTest::addColumn<QStringList>("steps"); // "resolve N" or "reject"
    QTest::addColumn<int>("result");        // -1: failed
    QTest::newRow("resolved, then rejected") << QStringList{"resolve 1", "reject"} << 1;
    QTest::newRow("resolved twice") << QStringList{"resolve 1", "resolve 2"} << 1;
    QTest::newRow("rejected, then resolved") << QStringList{"reject", "resolve 1"} << -1;
  }

  void firstSettleWins() {
    QFETCH(QStringList, steps);
    QFETCH(int, result);
    const Deferred<int> deferred;
    const Deferred<int> copy = deferred; // settled through either copy
    QVERIFY(!deferred.settled());
    for (const QString &step : steps) {
      if (step == u"reject")
        copy.reject(Error(QStringLiteral("refused")));
      else
        deferred.resolve(step.section(u' ', 1).toInt());
      QVERIFY(deferred.settled());
    }
    const QFuture<int> future = deferred.future();
    QVERIFY(future.isFinished());
    if (result < 0) {
      QCOMPARE(failureOf(future), QStringLiteral("refused"));
    } else {
      QCOMPARE(future.results(), QList<int>{result});
    }
  }

  // --- whenDone and forward ---------------------------------------------

  // The handler runs on the context's thread, after a result and after a
  // failure alike, even when another thread finished the future.
  void whenDoneRunsOnTheContextsThread_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("result") << false;
    QTest::newRow("failure") << true;
  }

  void whenDoneRunsOnTheContextsThread() {
    QFETCH(bool, fails);
    QObject context;
    const QFuture<int> work = QtConcurrent::run([fails] {
      if (fails)
        throw Error::plain(QStringLiteral("worker failed"));
      return 7;
    });
    QThread *ranOn = nullptr;
    std::optional<QString> seen;
    bool ran = false;
    whenDone(work, &context, [&](QFuture<int> finished) {
      ranOn = QThread::currentThread();
      seen = failureOf(finished);
      if (!seen)
        QCOMPARE(finished.result(), 7);
      ran = true;
    });
    QTRY_VERIFY(ran);
    QCOMPARE(ranOn, context.thread());
    QCOMPARE(seen,
             fails ? std::optional(QStringLiteral("Exception: worker failed")) : std::nullopt);
  }

  void forwardHandsOnTheOutcome_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("result") << false;
    QTest::newRow("failure") << true;
  }

  void forwardHandsOnTheOutcome() {
    QFETCH(bool, fails);
    QObject context;
    const Error error = Error::state(QStringLiteral("no session"));

    const Deferred<QString> text;
    forward(fails ? failedFuture<QString>(error) : QtFuture::makeReadyFuture(QStringLiteral("ok")),
            &context, text);
    const Deferred<void> nothing;
    forward(fails ? failedFuture<void>(error) : QtFuture::makeReadyFuture(), &context, nothing);

    QVERIFY(waitFor(text.future()));
    QVERIFY(waitFor(nothing.future()));
    const std::optional<QString> expected =
        fails ? std::optional(QStringLiteral("Bad state: no session")) : std::nullopt;
    QCOMPARE(failureOf(text.future()), expected);
    QCOMPARE(failureOf(nothing.future()), expected);
    if (!fails)
      QCOMPARE(text.future().result(), QStringLiteral("ok"));
  }
};

QTEST_GUILESS_MAIN(AsyncTest)
#include "tst_async.moc"
