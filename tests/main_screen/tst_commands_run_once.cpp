// Two activations of one trigger delivered in the same event-loop turn (a
// fast double click) run its command once: one row, one dialog, one page.
#include "calendar_store.h"
#include "database/calendar_store.h"
#include "support/calendar_screen_fixture.h"

#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using namespace vantrel;
using namespace vantrel::test;

class CommandsRunOnceTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  // Both clicks reach the window before it gets to run anything else.
  void clickTwice(const QString &name) {
    QQuickItem *item = nullptr;
    QTRY_VERIFY((item = visibleItem(name)));
    scrollIntoView(item);
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(screen().window(), Qt::LeftButton, {}, centre);
    QTest::mouseClick(screen().window(), Qt::LeftButton, {}, centre);
  }

  // Rows of a table in the store's file, read on a connection of its own.
  int rows(const QString &table) {
    int count = -1;
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(screen().databasePath());
      if (db.open()) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next())
          count = query.value(0).toInt();
      }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
  }

  // Waits out the writes and transitions a second command would have started.
  void quiet() {
    settle();
    QTest::qWait(300);
    settle();
  }

  // The calendar on December 2026 with the day dialog of `day` open.
  void openDay(const QDate &day) {
    showCalendar(at(2026, 12, 1));
    screen().click(cell(day));
    QTRY_VERIFY(visibleItem(QStringLiteral("dayDialogDate")));
    settle();
  }

  int popupsShown(const QString &name) {
    int shown = 0;
    for (QObject *object : screen().window()->findChildren<QObject *>())
      if (object->inherits("QQuickPopup") && object->objectName() == name &&
          object->property("visible").toBool())
        ++shown;
    return shown;
  }

  // The main screen's own stack, where full pages go.
  int stackDepth() {
    QQuickItem *stack = screen().item(QStringLiteral("pageStack"));
    return stack ? stack->property("depth").toInt() : -1;
  }

private slots:
  void init() {
    startScreen();
    addUsualRows(screen());
  }
  void cleanup() { stopScreen(); }

  void wholeDayBlockWritesOneRow() {
    openDay(QDate(2026, 12, 16));
    clickTwice(QStringLiteral("blockDayButton"));
    quiet();
    QCOMPARE(rows(QStringLiteral("blocked_slots")), 1);
  }

  void blockTimeSaveWritesOneRow() {
    showCalendar(at(2026, 12, 1));
    clickVisible(QStringLiteral("blockTimeButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("blockSave")));
    settle();
    clickTwice(QStringLiteral("blockSave"));
    quiet();
    QCOMPARE(rows(QStringLiteral("blocked_slots")), 1);
    QVERIFY(!visibleItem(QStringLiteral("blockSave")));
  }

  // Two presses of a key (the floating button's Space) in one turn: a
  // second click by the pointer would land on the first dialog's overlay.
  void floatingButtonOpensOneDialog() {
    showCalendar(at(2026, 12, 1));
    QQuickItem *button = visibleItem(QStringLiteral("blockTimeButton"));
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    quiet();
    QCOMPARE(popupsShown(QStringLiteral("blockTimeDialog")), 1);
  }

  void addGymWritesOneGym() {
    showCalendar(at(2026, 12, 1));
    const int before = rows(QStringLiteral("gyms"));
    clickVisible(QStringLiteral("addGymButton"));
    QQuickItem *name = nullptr;
    QTRY_VERIFY((name = visibleItem(QStringLiteral("gymNameField"))));
    settle();
    name->setProperty("text", QStringLiteral("Siłownia Nowa"));
    clickTwice(QStringLiteral("setupDialogConfirm"));
    quiet();
    QCOMPARE(rows(QStringLiteral("gyms")), before + 1);
  }

  void bookingTilePushesOnePage() {
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10)});
    openDay(QDate(2026, 12, 14));
    const int depth = stackDepth();
    clickTwice(QStringLiteral("dayBookingTile"));
    quiet();
    QCOMPARE(stackDepth(), depth + 1);
  }

  // After "Akceptuj" the coach is back on the calendar, not on a copy.
  void decisionWritesOnceAndClosesThePage() {
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10)});
    openDay(QDate(2026, 12, 14));
    const int depth = stackDepth();
    clickVisible(QStringLiteral("dayBookingTile"));
    QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
    settle();
    clickTwice(QStringLiteral("acceptButton"));
    quiet();
    if (visibleItem(QStringLiteral("confirmAction"))) {
      clickTwice(QStringLiteral("confirmAction"));
      quiet();
    }
    QCOMPARE(stackDepth(), depth);
    auto stored = CalendarStore(screen().database()).getBooking(QStringLiteral("b1"));
    QVERIFY(waitFor(stored));
    QCOMPARE(stored.result()->status(), QStringLiteral("accepted"));
  }

  void addClientWritesOneClient() {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QVERIFY(screen().show("CoachMainScreen {}"));
    const int before = rows(QStringLiteral("clients"));
    clickVisible(QStringLiteral("addClientButton"));
    QQuickItem *name = nullptr;
    QTRY_VERIFY((name = visibleItem(QStringLiteral("nameField"))));
    settle();
    name->setProperty("text", QStringLiteral("Ola Nowak"));
    visibleItem(QStringLiteral("emailField"))->setProperty("text", QStringLiteral("ola@x.pl"));
    clickTwice(QStringLiteral("confirmAddButton"));
    quiet();
    QCOMPARE(rows(QStringLiteral("clients")), before + 1);
  }
};

QTEST_MAIN(CommandsRunOnceTest)
#include "tst_commands_run_once.moc"
