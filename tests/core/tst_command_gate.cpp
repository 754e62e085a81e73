// The one way a screen runs a command: while it is in flight further runs do
// nothing, and what the command returns says how long that lasts.
#include "core/commands/command_gate.h"
#include "core/commands/pending_command.h"

#include <QJSEngine>
#include <QPromise>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;

class CommandGateTest : public QObject {
  Q_OBJECT

  // A function that counts its runs in `runs` and returns `result`.
  static QJSValue counting(QJSEngine &engine, const QString &result) {
    return engine.evaluate(QStringLiteral("(function() { runs++; return ") + result +
                           QStringLiteral("; })"));
  }

private slots:
  // What each kind of result leaves the gate as, right after the run and
  // once the event loop has turned.
  void resultDecidesHowLongItIsBusy_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("busyAfterRun");
    QTest::addColumn<bool>("busyAfterTurn");
    QTest::newRow("nothing started (false)") << "false" << false << false;
    QTest::newRow("nothing started (null)") << "null" << false << false;
    QTest::newRow("done at once (undefined)") << "undefined" << true << false;
    QTest::newRow("done at once (true)") << "true" << true << false;
  }
  void resultDecidesHowLongItIsBusy() {
    QFETCH(QString, result);
    QFETCH(bool, busyAfterRun);
    QFETCH(bool, busyAfterTurn);
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("runs"), 0);
    CommandGate gate;
    const QJSValue command = counting(engine, result);
    QVERIFY(gate.run(command));
    QCOMPARE(gate.busy(), busyAfterRun);
    // A second activation in the same turn.
    QCOMPARE(gate.run(command), !busyAfterRun);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(gate.busy(), busyAfterTurn);
    QCOMPARE(engine.globalObject().property(QStringLiteral("runs")).toInt(), busyAfterRun ? 1 : 2);
  }

  // A write in flight: busy until its future settles, whichever way.
  void pendingCommandHoldsUntilItsWorkSettles_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("oneShot");
    QTest::addColumn<bool>("busyAtEnd");
    QTest::newRow("succeeds") << false << false << false;
    QTest::newRow("fails") << true << false << false;
    QTest::newRow("one shot, succeeds: stays busy") << false << true << true;
    QTest::newRow("one shot, fails: open to try again") << true << true << false;
  }
  void pendingCommandHoldsUntilItsWorkSettles() {
    QFETCH(bool, fails);
    QFETCH(bool, oneShot);
    QFETCH(bool, busyAtEnd);
    QJSEngine engine;
    QPromise<void> work;
    work.start();
    PendingCommand *pending = PendingCommand::follow(work.future());
    engine.globalObject().setProperty(QStringLiteral("pending"), engine.newQObject(pending));
    engine.globalObject().setProperty(QStringLiteral("runs"), 0);
    CommandGate gate;
    gate.setOneShot(oneShot);
    const QJSValue command = counting(engine, QStringLiteral("pending"));
    QVERIFY(gate.run(command));
    QVERIFY(!gate.run(command));
    QTest::qWait(20);
    QVERIFY(gate.busy());
    QVERIFY(!gate.run(command));
    if (fails)
      work.setException(std::make_exception_ptr(std::runtime_error("refused")));
    work.finish();
    QTRY_COMPARE(gate.busy(), busyAtEnd);
    QCOMPARE(engine.globalObject().property(QStringLiteral("runs")).toInt(), 1);
    QCOMPARE(gate.run(command), !busyAtEnd);
  }

  // A pushed page or an opened dialog: busy until that object is gone.
  void otherObjectHoldsUntilDestroyed() {
    QJSEngine engine;
    auto *page = new QObject;
    QJSEngine::setObjectOwnership(page, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("page"), engine.newQObject(page));
    engine.globalObject().setProperty(QStringLiteral("runs"), 0);
    CommandGate gate;
    const QJSValue command = counting(engine, QStringLiteral("page"));
    QVERIFY(gate.run(command));
    QTest::qWait(20);
    QVERIFY(!gate.run(command));
    delete page;
    QVERIFY(!gate.busy());
    QVERIFY(gate.run(counting(engine, QStringLiteral("false"))));
  }

  void throwingCommandLeavesTheGateOpen() {
    QJSEngine engine;
    CommandGate gate;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("command failed"));
    QVERIFY(gate.run(engine.evaluate(QStringLiteral("(function() { throw new Error('x'); })"))));
    QVERIFY(!gate.busy());
  }

  // A late end of a run that reset() abandoned does not close the new one.
  void resetAbandonsTheRunInFlight() {
    QJSEngine engine;
    QPromise<void> first;
    first.start();
    engine.globalObject().setProperty(QStringLiteral("pending"),
                                      engine.newQObject(PendingCommand::follow(first.future())));
    engine.globalObject().setProperty(QStringLiteral("runs"), 0);
    CommandGate gate;
    QVERIFY(gate.run(counting(engine, QStringLiteral("pending"))));
    gate.reset();
    QVERIFY(!gate.busy());
    auto *page = new QObject;
    QJSEngine::setObjectOwnership(page, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("page"), engine.newQObject(page));
    QVERIFY(gate.run(counting(engine, QStringLiteral("page"))));
    first.finish();
    QTest::qWait(20);
    QVERIFY(gate.busy());
    delete page;
  }
};

QTEST_GUILESS_MAIN(CommandGateTest)
#include "tst_command_gate.moc"
