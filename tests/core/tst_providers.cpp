/*
 * Checks the provider layer one class at a time: values computed from a future, values fed by a
 * stream, watches that follow them, typed state and keyed families. The sources are local lambdas,
 * so counters and captured callbacks on the stack show when a source ran, was subscribed or was
 * cancelled. Results that need the event loop are awaited with the QTRY macros, while a plain
 * QCOMPARE pins what must already hold when a call returns. The fixed 20 ms waits let the loop
 * run, so that something which must not happen gets its chance to.
 */
#include "core/async/when_done.h"
#include "core/error.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_family.h"
#include "core/providers/provider_watch.h"
#include "core/providers/stream_value.h"
#include "core/providers/typed_state.h"
#include "features/coach_main_screen/update_info_state.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

class ProvidersTest : public QObject {
  Q_OBJECT
private slots:
  void asyncValueComputesOnceAndKeepsItsValue() {
    int runs = 0;
    // Each run returns its own number, so the value also tells which run produced it: 1 at first,
    // 2 after invalidate().
    AsyncValue value([&] { return QtFuture::makeReadyFuture(QVariant(++runs)); });
    QCOMPARE(runs, 0); // nothing happens before first use
    // This read is the first use, so the polling itself starts the computation.
    QTRY_VERIFY(value.hasValue());
    QCOMPARE(value.value().toInt(), 1);
    QCOMPARE(value.value().toInt(), 1);
    QCOMPARE(runs, 1);

    value.invalidate();
    QTRY_COMPARE(value.value().toInt(), 2);
    QCOMPARE(runs, 2);
  }

  void asyncValueIgnoresAComputationOvertakenByInvalidate() {
    // Held by pointer because QPromise cannot be copied into a list; the test can then finish the
    // computations in any order.
    QList<QPromise<QVariant> *> pending;
    AsyncValue value([&] {
      auto *promise = new QPromise<QVariant>;
      promise->start();
      pending.append(promise);
      return promise->future();
    });
    value.ensure();
    value.invalidate();
    // invalidate() starts the second computation at once, while the first is still open.
    QCOMPARE(pending.size(), 2);
    pending[1]->addResult(QVariant(QStringLiteral("new")));
    pending[1]->finish();
    QTRY_COMPARE(value.value().toString(), QStringLiteral("new"));
    // The older computation ends last; its result has to be dropped although it is the latest to
    // arrive.
    pending[0]->addResult(QVariant(QStringLiteral("old")));
    pending[0]->finish();
    // Without this pass of the event loop, the check below could succeed before a late result had
    // been delivered.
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
    // The kind of error supplies the prefix: a plain "boom" reads "Exception: boom", a state error
    // "no" reads "Bad state: no".
    QCOMPARE(value.error(), QStringLiteral("Exception: boom"));
    QVERIFY(!value.loading());
  }

  void asyncValueCatchesAFactoryThatThrows() {
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    AsyncValue value([]() -> QFuture<QVariant> { throw Error::state(QStringLiteral("no")); });
    QTRY_VERIFY(value.hasError());
    QCOMPARE(value.error(), QStringLiteral("Bad state: no"));
  }

  void asyncValueFutureTakesACallersContinuation_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("value") << false;
    QTest::newRow("error") << true;
  }

  // A future keeps one continuation: one attached to future() while the
  // computation runs must not take the value's own, which would leave it
  // loading for ever. The caller hears the outcome after the value has it.
  void asyncValueFutureTakesACallersContinuation() {
    QFETCH(bool, fails);
    QPromise<QVariant> computation;
    computation.start();
    AsyncValue value([&] { return computation.future(); });
    // Empty until the continuation runs, so "not called yet" stays distinct from "called before
    // the value settled", which would store false.
    std::optional<bool> settledBefore;
    QString heard;
    whenDone(value.future(), &value, [&](QFuture<QVariant> done) {
      settledBefore = !value.loading();
      try {
        // result() rethrows a stored exception, so both data rows go through this one
        // continuation.
        heard = done.result().toString();
      } catch (...) {
        heard = errorText(std::current_exception());
      }
    });

    if (fails)
      computation.setException(std::make_exception_ptr(Error::plain(QStringLiteral("boom"))));
    else
      computation.addResult(QVariant(QStringLiteral("ready")));
    computation.finish();

    QTRY_VERIFY(settledBefore.has_value());
    QVERIFY(*settledBefore);
    QCOMPARE(value.hasError(), fails);
    QCOMPARE(heard, fails ? QStringLiteral("Exception: boom") : QStringLiteral("ready"));
    QCOMPARE(fails ? value.error() : value.value().toString(), heard);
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
      // Reading loading() makes the stream subscribe; until then push and fail are unset and could
      // not be called.
      QVERIFY(stream.loading());
      push(1);
      push(1); // equal values are still events
      QCOMPARE(events.size(), 2);
      // An error sits beside the last value instead of replacing it: value() stays 1, and the next
      // event clears the error.
      fail(QStringLiteral("broken"));
      QVERIFY(stream.hasError());
      QCOMPARE(stream.value().toInt(), 1);
      push(2);
      QVERIFY(!stream.hasError());
      QCOMPARE(stream.value().toInt(), 2);
      QVERIFY(!cancelled);
    }
    QVERIFY(cancelled);
  }

  // Once followed, a stream listens only while someone follows it; left, it
  // keeps its last value, and followed again it listens afresh.
  void streamValueListensWhileFollowed() {
    int subscribed = 0;
    int cancelled = 0;
    StreamValue::OnData push;
    StreamValue stream([&](StreamValue::OnData onData, StreamValue::OnError) {
      ++subscribed;
      push = onData;
      return [&] { ++cancelled; };
    });
    // Kept on the heap so that it can be dropped while the second follower is alive, taking the
    // count from 2 to 1.
    auto first = std::make_unique<FollowHandle>(&stream);
    QCOMPARE(subscribed, 0); // following alone starts no work
    stream.ensure();
    push(1);
    {
      FollowHandle second(&stream);
      QCOMPARE(stream.followers(), 2);
      first.reset();
      QTest::qWait(20);
      QVERIFY(stream.listening()); // one follower is left
    }
    QCOMPARE(stream.followers(), 0);
    QCOMPARE(cancelled, 0); // left only on the next pass of the event loop
    QTRY_VERIFY(!stream.listening());
    QCOMPARE(cancelled, 1);

    // Read without a follower it shows its last value and stays quiet.
    QCOMPARE(stream.value().toInt(), 1);
    // With nobody following, invalidate() must not subscribe again, so the count stays at 1.
    stream.invalidate();
    QVERIFY(!stream.listening());
    QCOMPARE(subscribed, 1);

    // Followed again: the last value at once, then the new one.
    FollowHandle back(&stream);
    // This time following is enough to subscribe, without ensure(), because the stream had been in
    // use before.
    QCOMPARE(subscribed, 2);
    QVERIFY(stream.listening());
    QVERIFY(!stream.loading());
    QCOMPARE(stream.value().toInt(), 1);
    push(2);
    QCOMPARE(stream.value().toInt(), 2);
  }

  // Read straight (from QML, say) and never followed, a stream listens on.
  void streamValueNeverFollowedKeepsListening() {
    int cancelled = 0;
    StreamValue stream(
        [&](StreamValue::OnData, StreamValue::OnError) { return [&] { ++cancelled; }; });
    QVERIFY(stream.loading());
    QTest::qWait(20);
    QVERIFY(stream.listening());
    QCOMPARE(cancelled, 0);
  }

  // A watch is its value's follower until it follows another one, stops or
  // goes; following the same value again never leaves it.
  void providerWatchFollowsOneValueAtATime() {
    int cancelled = 0;
    StreamValue::OnData push;
    const auto source = [&](StreamValue::OnData onData, StreamValue::OnError) {
      // Both streams share this source, so push feeds whichever subscribed last: a at first, then
      // b after b.ensure().
      push = onData;
      return [&] { ++cancelled; };
    };
    StreamValue a(source);
    StreamValue b(source);
    QObject receiver;
    int changes = 0;
    {
      ProviderWatch watch;
      watch.follow(&a, &receiver, [&] { ++changes; });
      a.ensure();
      // The count must stay at 1, and the wait shows that no release was queued in between.
      watch.follow(&a, &receiver, [&] { ++changes; });
      QTest::qWait(20);
      QCOMPARE(a.followers(), 1);
      QVERIFY(a.listening());
      watch.follow(&b, &receiver, [&] { ++changes; });
      // The follower count drops at once, but the subscription is cancelled only when the event
      // loop runs.
      QCOMPARE(a.followers(), 0);
      QTRY_VERIFY(!a.listening());
      QCOMPARE(b.followers(), 1);

      b.ensure();
      ProviderWatch moved(std::move(watch));
      QCOMPARE(watch.get(), nullptr);
      QCOMPARE(moved.get(), &b);
      QCOMPARE(b.followers(), 1);
      push(1);
      QCOMPARE(changes, 1); // the connection moved along
      // stop() drops the connection too: b is still subscribed when 2 is pushed, yet changes stays
      // at 1.
      moved.stop();
      QCOMPARE(b.followers(), 0);
      push(2);
      QCOMPARE(changes, 1);
      // Following again before the loop runs saves b from being cancelled here. The final total is
      // therefore 2: once for a, and once for b after the watch is destroyed.
      moved.follow(&b, &receiver, [&] { ++changes; });
    }
    QCOMPARE(b.followers(), 0);
    QTRY_VERIFY(!b.listening());
    QCOMPARE(cancelled, 2);
  }

  void typedStateSignalsOnlyOnChange() {
    const QDateTime monday = QDate(2026, 12, 7).startOfDay();
    DateTimeState week(monday);
    QSignalSpy changed(&week, &DateTimeState::valueChanged);
    week.setValue(monday);
    QCOMPARE(changed.count(), 0);
    // As QML writes it: through the typed property.
    QVERIFY(week.setProperty("value", monday.addDays(7)));
    QCOMPARE(week.value(), monday.addDays(7));
    QCOMPARE(changed.count(), 1);
  }

  void optionalStateShowsNoneBesideAnEmptyValue() {
    UpdateInfoState update;
    QSignalSpy changed(&update, &UpdateInfoState::valueChanged);
    // The value property reads as a default UpdateInfo when there is none, so only hasValue tells
    // the two apart.
    QVERIFY(!update.property("hasValue").toBool());
    QCOMPARE(update.property("value").value<UpdateInfo>(), UpdateInfo());

    const UpdateInfo found{QStringLiteral("0.2.0"), QStringLiteral("http://127.0.0.1:9/x.zip"), {}};
    update.setValue(found);
    update.setValue(found);
    QCOMPARE(changed.count(), 1);
    QVERIFY(update.property("hasValue").toBool());
    QCOMPARE(update.property("value").value<UpdateInfo>(), found);

    update.setValue(std::nullopt);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!update.value());
  }

  void familyKeepsOneInstancePerKey() {
    int made = 0;
    ProviderFamily family([&](const QVariant &, QObject *parent) {
      ++made;
      return new QObject(parent);
    });
    const QDateTime march(QDate(2026, 3, 1), QTime(0, 0));
    QObject *a = family.get(march);
    // Keys are compared by value: a separately built but equal QDateTime finds the same object, so
    // only March and April are made.
    QCOMPARE(family.get(QDateTime(QDate(2026, 3, 1), QTime(0, 0))), a);
    QVERIFY(family.get(march.addMonths(1)) != a);
    QCOMPARE(made, 2);
  }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included after
// it.
QTEST_MAIN(ProvidersTest)
#include "tst_providers.moc"
