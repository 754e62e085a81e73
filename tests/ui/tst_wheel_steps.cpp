// A wheel's turns as whole steps through a picker's values: notches, parts
// of notches that add up, a change of direction, and the ends of the list.
#include "core/ui/wheel_steps.h"

#include <QTest>

using namespace vantrel;

// The two halves are tested apart: take() turns wheel events into steps and remembers what is left
// over, while the static moved() applies steps to an index and holds no state.
class WheelStepsTest : public QObject {
  Q_OBJECT

private slots:
  void turnsMakeWholeSteps_data() {
    QTest::addColumn<QList<int>>("angles"); // each event's vertical angle
    QTest::addColumn<QList<int>>("steps");  // the steps each one makes
    QTest::newRow("a notch towards the user is the next value")
        << QList<int>{-120} << QList<int>{1};
    QTest::newRow("a notch away is the one before") << QList<int>{120} << QList<int>{-1};
    QTest::newRow("a fast turn of three notches in one event") << QList<int>{-360} << QList<int>{3};
    // Eight turns of 15 make the 120 of one notch; the ninth begins a new sum.
    QTest::newRow("a fine wheel's eighths add up to a step")
        << QList<int>{-15, -15, -15, -15, -15, -15, -15, -15, -15}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 1, 0};
    // 100 is too little; 200 gives a step and leaves 80; 180 gives another and leaves 60.
    QTest::newRow("what is left counts towards the next step")
        << QList<int>{-100, -100, -100} << QList<int>{0, 1, 1};
    // The 100 is dropped, so 60 and 60 make a full notch back. Had it been kept, no step would
    // come.
    QTest::newRow("turning back drops what was left")
        << QList<int>{-100, 60, 60} << QList<int>{0, 0, -1};
    QTest::newRow("a sideways turn moves nothing") << QList<int>{0} << QList<int>{0};
  }
  void turnsMakeWholeSteps() {
    QFETCH(QList<int>, angles);
    QFETCH(QList<int>, steps);
    WheelSteps wheel;
    QList<int> taken;
    // One wheel takes all the angles, since what is left over lives in it. A zero angle is sent
    // with 120 sideways.
    for (const int angle : angles)
      taken << wheel.take(QPoint(angle == 0 ? 120 : 0, angle));
    QCOMPARE(taken, steps);
  }

  void stepsMoveTheIndex_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("moved");
    QTest::newRow("forwards") << 24 << true << 9 << 2 << 11;
    QTest::newRow("past the last hour round to the first") << 24 << true << 23 << 1 << 0;
    QTest::newRow("before the first minute round to the last") << 60 << true << 0 << -1 << 59;
    // 5 less 130 is -125; three rounds of 60 bring it to 55.
    QTest::newRow("more than a round back") << 60 << true << 5 << -130 << 55;
    QTest::newRow("held at the last value") << 60 << false << 58 << 5 << 59;
    QTest::newRow("held at the first value") << 60 << false << 1 << -3 << 0;
    // With no values there is nothing to wrap round, and the index stays 0.
    QTest::newRow("no values") << 0 << true << 0 << 1 << 0;
  }
  void stepsMoveTheIndex() {
    QFETCH(int, count);
    QFETCH(bool, wrap);
    QFETCH(int, index);
    QFETCH(int, steps);
    QFETCH(int, moved);
    QCOMPARE(WheelSteps::moved(index, steps, count, wrap), moved);
  }
};

QTEST_MAIN(WheelStepsTest)
#include "tst_wheel_steps.moc"
