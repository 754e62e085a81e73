/*
 * Tests a value computed from a future, a value fed by a stream, and a family that keeps one
 * object per key. The tests pass in lambdas that count their runs or hand promises and callbacks
 * back to the test, which then decides when results and errors arrive. Future results are polled
 * with the QTRY macros because they may need the event loop; stream events are checked straight
 * after each push.
 */
#include "core/error.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_family.h"
#include "core/providers/stream_value.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

class ProvidersTest : public QObject {
  Q_OBJECT
private slots:
  void asyncValueComputesOnceAndKeepsItsValue() {
    int runs = 0;
    AsyncValue value([&] { return QtFuture::makeReadyFuture(QVariant(++runs)); });
    QCOMPARE(runs, 0); // nothing happens before first use
    // This read is the first use and starts the computation; polling then waits for its result.
    QTRY_VERIFY(value.hasValue());
    QCOMPARE(value.value().toInt(), 1);
    QCOMPARE(value.value().toInt(), 1);
    QCOMPARE(runs, 1);

    value.invalidate();
    QTRY_COMPARE(value.value().toInt(), 2);
    QCOMPARE(runs, 2);
  }

  void asyncValueIgnoresAComputationOvertakenByInvalidate() {
    QList<QPromise<QVariant> *> pending;
    AsyncValue value([&] {
      auto *promise = new QPromise<QVariant>;
      promise->start();
      pending.append(promise);
      return promise->future();
    });
    value.ensure();
    value.invalidate();
    // ensure() started the first computation and invalidate() the second at once, without another
    // read, so both are in flight.
    QCOMPARE(pending.size(), 2);
    pending[1]->addResult(QVariant(QStringLiteral("new")));
    pending[1]->finish();
    QTRY_COMPARE(value.value().toString(), QStringLiteral("new"));
    pending[0]->addResult(QVariant(QStringLiteral("old")));
    pending[0]->finish();
    // Gives a late "old" result time to be delivered; an immediate check could pass too early.
    QTest::qWait(20);
    QCOMPARE(value.value().toString(), QStringLiteral("new"));
    qDeleteAll(pending);
  }

  void asyncValueShowsTheErrorText() {
    AsyncValue value([] {
      return QtFuture::makeExceptionalFuture<QVariant>(
          std::make_exception_ptr(Error::plain(QStringLiteral("boom"))));
    });
    QTRY_VERIFY(value.hasError());
    QCOMPARE(value.error(), QStringLiteral("Exception: boom"));
    QVERIFY(!value.loading());
  }

  void asyncValueCatchesAFactoryThatThrows() {
    // The return type is spelled out because a body that only throws would deduce void.
    AsyncValue value([]() -> QFuture<QVariant> { throw Error::state(QStringLiteral("no")); });
    QTRY_VERIFY(value.hasError());
    QCOMPARE(value.error(), QStringLiteral("Bad state: no"));
  }

  void streamValueFollowsEventsAndRecoversFromErrors() {
    StreamValue::OnData push;
    StreamValue::OnError fail;
    bool cancelled = false;
    {
      StreamValue stream([&](StreamValue::OnData onData, StreamValue::OnError onError) {
        push = onData;
        fail = onError;
        return [&] { cancelled = true; };
      });
      QSignalSpy events(&stream, &StreamValue::dataEvent);
      QVERIFY(stream.loading());
      push(1);
      push(1); // equal values are still events
      QCOMPARE(events.size(), 2);
      fail(QStringLiteral("broken"));
      QVERIFY(stream.hasError());
      // An error leaves the last good value readable.
      QCOMPARE(stream.value().toInt(), 1);
      push(2);
      QVERIFY(!stream.hasError());
      QCOMPARE(stream.value().toInt(), 2);
      QVERIFY(!cancelled);
    }
    QVERIFY(cancelled);
  }

  void familyKeepsOneInstancePerKey() {
    int made = 0;
    ProviderFamily family([&](const QVariant &, QObject *parent) {
      ++made;
      return new QObject(parent);
    });
    const QDateTime march(QDate(2026, 3, 1), QTime(0, 0));
    QObject *a = family.get(march);
    // A separately built but equal date finds the same object, so keys match by value.
    QCOMPARE(family.get(QDateTime(QDate(2026, 3, 1), QTime(0, 0))), a);
    QVERIFY(family.get(march.addMonths(1)) != a);
    QCOMPARE(made, 2);
  }
};

QTEST_MAIN(ProvidersTest)
#include "tst_providers.moc"
