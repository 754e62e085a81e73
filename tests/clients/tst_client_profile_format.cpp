// What the client profile derives from a client: the status card's columns,
// the join date, the sheet's drag limits, the invitation code's glyphs.

#include "features/clients/client_profile_format.h"
#include "features/clients/invite_client_controller.h"
#include "features/clients/sheet_geometry.h"
#include "features/clients/training_plan_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace vantrel;
using namespace vantrel::profile;

// These tests call the formatting functions, the sheet geometry, the invitation controller and the
// plan model directly, with no window, store or provider. The table-driven slots pair an input
// with the exact text, icon and colour or fraction expected, so the wording and the limits are
// fixed here independently of the QML that shows them.
class ClientProfileFormatTest : public QObject {
  Q_OBJECT

private slots:
  void invitationColumn_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("value");
    QTest::newRow("accepted") << "accepted"
                              << "check_circle"
                              << "#4CAF50"
                              << "Zaakceptowane";
    QTest::newRow("sent") << "sent"
                          << "schedule"
                          << "#2196F3"
                          << "Wysłane";
    QTest::newRow("pending") << "pending"
                             << "mail_outline"
                             << "#BDBDBD"
                             << "Nie wysłane";
    // Exact comparison: anything else reads as not sent.
    QTest::newRow("Accepted") << "Accepted"
                              << "mail_outline"
                              << "#BDBDBD"
                              << "Nie wysłane";
    QTest::newRow("empty") << ""
                           << "mail_outline"
                           << "#BDBDBD"
                           << "Nie wysłane";
  }
  void invitationColumn() {
    QFETCH(QString, status);
    QFETCH(QString, icon);
    QFETCH(QString, color);
    QFETCH(QString, value);
    // The extra parentheses are needed because the preprocessor would otherwise split the braces
    // at their commas into further macro arguments.
    QCOMPARE(invitation(status), (StatusLook{icon, color, value}));
  }

  void questionnaireAndActivityColumns() {
    QCOMPARE(questionnaire(true).value, QStringLiteral("Wypełniona"));
    QCOMPARE(questionnaire(true).color, QStringLiteral("#4CAF50"));
    QCOMPARE(questionnaire(false), (StatusLook{"pending", "#FFA726", "Oczekuje"}));
    QCOMPARE(activity(true), (StatusLook{"person", "#4CAF50", "Aktywny"}));
    QCOMPARE(activity(false), (StatusLook{"person_off", "#BDBDBD", "Nieaktywny"}));
  }

  void joinDate_data() {
    QTest::addColumn<QDateTime>("joined");
    QTest::addColumn<QString>("text");
    // The day has no leading zero while the month has one, so 5 March reads "5.03".
    QTest::newRow("single-digit day")
        << QDateTime(QDate(2024, 3, 5), QTime(0, 0)) << "Dołączył: 5.03.2024";
    // One minute before midnight must still give the same day, which would show a shift between
    // time zones.
    QTest::newRow("two-digit day")
        << QDateTime(QDate(2023, 11, 15), QTime(23, 59)) << "Dołączył: 15.11.2023";
  }
  void joinDate() {
    QFETCH(QDateTime, joined);
    QFETCH(QString, text);
    QCOMPARE(joinedText(joined), text);
  }

  void sheetDragsBetweenHalfAndNinetyFivePercent_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("up");
    QTest::addColumn<double>("expected");
    // A drag is divided by the height: 45 / 900 is 0.05, and 0.9 + 0.05 gives 0.95, exactly the
    // upper limit.
    QTest::newRow("opens at 90 %, up 45 px of 900") << 0.9 << 45.0 << 0.95;
    // Unlimited, this would be 0.9 + 400 / 900, about 1.34, so the upper limit takes over.
    QTest::newRow("far up stops at 95 %") << 0.9 << 400.0 << 0.95;
    // Downward drags are negative: -180 / 900 is -0.2, which leaves 0.7, inside the limits.
    QTest::newRow("down 180 px") << 0.9 << -180.0 << 0.7;
    // A full height down would give -0.1, so the lower limit of 0.5 applies.
    QTest::newRow("far down stops at 50 %") << 0.9 << -900.0 << 0.5;
  }
  void sheetDragsBetweenHalfAndNinetyFivePercent() {
    QFETCH(double, start);
    QFETCH(double, up);
    QFETCH(double, expected);
    QCOMPARE(SheetGeometry::initialFraction(), 0.9);
    // The division and sum can leave a rounding error, so the comparison is fuzzy. That kind of
    // comparison is unsuited to zero, but no expected value is below 0.5.
    QVERIFY(qFuzzyCompare(SheetGeometry::dragged(start, up, 900), expected));
  }

  void inviteCodeIsDrawnCharacterByCharacter() {
    InviteClientController controller;
    controller.setCode(QStringLiteral("123456"));
    QCOMPARE(controller.characters(), QStringList({"1", "2", "3", "4", "5", "6"}));
    // With groups of three, "123456" splits into "123" and "456".
    QCOMPARE(InviteClientController::groupSize, 3);
  }

  void planRows() {
    TrainingPlanListModel model;
    // The tester is attached while the model is still empty, so it also checks the signals that
    // setPlans() sends.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TrainingPlan::Fields a;
    a.id = QStringLiteral("p1");
    a.clientId = QStringLiteral("c1");
    a.name = QStringLiteral("Siła");
    a.daysPerWeek = 3;
    a.isActive = true;
    // The second plan starts as a copy, so it keeps the client id and differs only in the fields
    // set below.
    TrainingPlan::Fields b = a;
    b.id = QStringLiteral("p2");
    b.name = QStringLiteral("Stary");
    b.daysPerWeek = 5;
    b.isActive = false;
    model.setPlans({TrainingPlan(a), TrainingPlan(b)});
    QCOMPARE(model.rowCount(), 2);
    const auto roles = model.roleNames();
    QCOMPARE(model.data(model.index(1), roles.key("name")).toString(), QStringLiteral("Stary"));
    // The text is composed from daysPerWeek, here 3, and rows keep the order in which the plans
    // were passed.
    QCOMPARE(model.data(model.index(0), roles.key("daysText")).toString(),
             QStringLiteral("3 dni/tydzień"));
    QCOMPARE(model.data(model.index(1), roles.key("active")).toBool(), false);
  }
};

// Nothing here needs a window system, so the test runs on a core application without a GUI.
QTEST_GUILESS_MAIN(ClientProfileFormatTest)
#include "tst_client_profile_format.moc"
