// Stepping a number between bounds: a button works only while the value is
// on its side of the bound, and a step is never cut short.
#include "core/ui/number_stepper.h"

#include <QTest>

using namespace vantrel;

class NumberStepperTest : public QObject {
  Q_OBJECT

private slots:
  // values lists what the stepper shows after each press, so it has as many entries as there are
  // presses. Most rows press once more than needed to reach the bound, to show that the extra
  // press does nothing.
  void steps_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("presses"); // negative: minus
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("canDecrease");
    QTest::addColumn<bool>("canIncrease");
    QTest::newRow("60 down to 15")
        << 15 << 180 << 15 << 60 << -4 << QList<int>{45, 30, 15, 15} << false << true;
    QTest::newRow("15 up to 180") << 15 << 180 << 15 << 15 << 12
                                  << QList<int>{30,  45,  60,  75,  90,  105,
                                                120, 135, 150, 165, 180, 180}
                                  << true << false;
    // At 20 the value is still above 15, so minus works and takes its full step to 5. Only there,
    // below the minimum, does it stop working.
    QTest::newRow("50 below the minimum")
        << 15 << 180 << 15 << 50 << -4 << QList<int>{35, 20, 5, 5} << false << true;
    // 170 is under 180, so plus goes the whole way to 185 and the second press is ignored.
    QTest::newRow("170 past the maximum")
        << 15 << 180 << 15 << 170 << 2 << QList<int>{185, 185} << true << false;
    QTest::newRow("break 0 to 60")
        << 0 << 60 << 5 << 55 << 2 << QList<int>{60, 60} << true << false;
  }
  void steps() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, start);
    QFETCH(int, presses);
    QFETCH(QList<int>, values);
    QFETCH(bool, canDecrease);
    QFETCH(bool, canIncrease);
    NumberStepper stepper;
    stepper.setMinimum(minimum);
    stepper.setMaximum(maximum);
    stepper.setStep(step);
    stepper.setValue(start);
    QList<int> seen;
    // The presses are made without asking canDecrease or canIncrease first, so the stepping
    // methods themselves have to refuse.
    for (int i = 0; i < qAbs(presses); ++i) {
      if (presses < 0)
        stepper.decrease();
      else
        stepper.increase();
      seen << stepper.value();
    }
    QCOMPARE(seen, values);
    QCOMPARE(stepper.canDecrease(), canDecrease);
    QCOMPARE(stepper.canIncrease(), canIncrease);
  }
};

QTEST_GUILESS_MAIN(NumberStepperTest)
#include "tst_number_stepper.moc"
