// The calendar screen's set-up around the month grid, offscreen over a store
// on a temporary file: where the block-time dialog opens from and on which day.
#include "calendar_store.h"
#include "core/ui/message_bar.h"
#include "features/calendar/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "support/calendar_screen_fixture.h"

#include <QQuickWindow>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

class CalendarSetupTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  QString visibleText(const QString &name) {
    QQuickItem *item = visibleItem(name);
    return item ? item->property("text").toString() : QString();
  }

private slots:
  void init() { startScreen(); }
  void cleanup() {
    stopScreen();
    MessageBar::instance()->hide();
  }

  void floatingButtonOpensOnTheSelectedWeek() {
    showCalendar(at(2026, 2, 23));
    clickVisible(QStringLiteral("blockTimeButton"));
    QTRY_COMPARE(visibleText(QStringLiteral("blockDateText")), QStringLiteral("23.2.2026"));
    QCOMPARE(visibleText(QStringLiteral("blockStartBoxText")), QStringLiteral("09:00"));
  }

  // Each opening starts afresh: what a dismissed dialog held is gone.
  void reopenedDialogStartsAfresh() {
    showCalendar(at(2026, 2, 23));
    clickVisible(QStringLiteral("blockTimeButton"));
    clickVisible(QStringLiteral("reasonChip_Urlop"));
    QTRY_COMPARE(visibleText(QStringLiteral("blockReasonField")), QStringLiteral("Urlop"));
    clickVisible(QStringLiteral("blockCancel"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("blockTimeDialog")) &&
                !visibleItem(QStringLiteral("blockReasonField")));
    clickVisible(QStringLiteral("blockTimeButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("blockReasonField")));
    QCOMPARE(visibleText(QStringLiteral("blockReasonField")), QString());
  }

  void dayDialogOpensOnItsDayAndSaves() {
    showCalendar(at(2026, 3, 1));
    QTRY_VERIFY(cell(QDate(2026, 3, 18)));
    screen().click(cell(QDate(2026, 3, 18)));
    QTest::qWait(300); // the dialog's entry transition
    clickVisible(QStringLiteral("blockHoursButton"));
    QTRY_COMPARE(visibleText(QStringLiteral("blockDateText")), QStringLiteral("18.3.2026"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("dayDialogDate")));
    QTest::qWait(300);
    clickVisible(QStringLiteral("blockSave"));
    QTRY_COMPARE(MessageBar::instance()->text(), QStringLiteral("Czas zablokowany"));
    StreamValue *blocked = CalendarProviders::instance()->blockedSlotsProvider();
    QTRY_COMPARE(blocked->value().value<QList<BlockedSlot>>().size(), 1);
    QCOMPARE(blocked->value().value<QList<BlockedSlot>>().first().startTime(), at(2026, 3, 18, 9));
  }
};

QTEST_MAIN(CalendarSetupTest)
#include "tst_calendar_setup.moc"
