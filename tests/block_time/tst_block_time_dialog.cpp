// The block-time dialog offscreen over a real store: what "Zablokuj" writes,
// the refused spans, the reason chips against the field, and a failing write.
#include "core/ui/message_bar.h"
#include "database/coach_database.h"
#include "features/calendar/block_time_form.h"
#include "features/calendar/calendar_providers.h"
#include "screen_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {
const QByteArray kPage = R"(Item {
    objectName: "page"
    property alias dialog: dialog
    BlockTimeDialog {
        id: dialog
        initialDate: new Date(2026, 2, 5, 17, 30)
    }
})";

QList<BlockedSlot> storedSlots() {
  StreamValue *blocked = CalendarProviders::instance()->blockedSlotsProvider();
  blocked->ensure();
  if (!QTest::qWaitFor([&] { return blocked->hasValue(); }))
    return {};
  return blocked->value().value<QList<BlockedSlot>>();
}
} // namespace

class BlockTimeDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScreenFixture> m_screen;
  QObject *m_dialog = nullptr;

  BlockTimeForm *form() { return m_dialog->findChild<BlockTimeForm *>(); }
  QQuickItem *item(const QString &name) { return m_screen->item(name); }
  void save() { m_screen->click(item(QStringLiteral("blockSave"))); }
  void typeInReason(const QString &text) {
    QQuickItem *field = item(QStringLiteral("blockReasonField"));
    m_screen->click(field);
    QTRY_VERIFY(field->hasActiveFocus());
    QTest::keyClick(m_screen->window(), Qt::Key_End);
    // Windows take keys one at a time.
    for (const QChar c : text)
      QTest::keyClick(m_screen->window(), c.toLatin1());
  }

private slots:
  void spanRules_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("nine to ten") << QTime(9, 0) << QTime(10, 0) << true;
    QTest::newRow("late evening") << QTime(22, 0) << QTime(23, 59) << true;
    QTest::newRow("one minute") << QTime(0, 0) << QTime(0, 1) << true;
    QTest::newRow("equal") << QTime(10, 0) << QTime(10, 0) << false;
    QTest::newRow("end before start") << QTime(10, 0) << QTime(9, 30) << false;
    QTest::newRow("over midnight") << QTime(22, 0) << QTime(1, 0) << false;
  }
  void spanRules() {
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(bool, accepted);
    const QDate day(2026, 3, 5);
    const auto span =
        BlockTimeForm::span(day, start.hour(), start.minute(), end.hour(), end.minute());
    QCOMPARE(span.has_value(), accepted);
    if (span) {
      QCOMPARE(span->start, QDateTime(day, start));
      QCOMPARE(span->end, QDateTime(day, end));
    }
  }

  void reasonRules() {
    QCOMPARE(BlockTimeForm::storedReason(QString()), std::nullopt);
    QCOMPARE(BlockTimeForm::storedReason(QStringLiteral(" Urlop ")),
             std::optional<QString>(QStringLiteral(" Urlop ")));
    QCOMPARE(BlockTimeForm::quickReasons(),
             QStringList({"Urlop", "Wizyta lekarska", QString::fromUtf8("Trening własny"),
                          "Przerwa", "Prywatne"}));
  }

  void init() {
    m_screen = std::make_unique<ScreenFixture>();
    QVERIFY(m_screen->show(kPage));
    m_dialog = item(QStringLiteral("page"))->property("dialog").value<QObject *>();
    QVERIFY(m_dialog);
    QMetaObject::invokeMethod(m_dialog, "open");
    QTRY_VERIFY(m_dialog->property("opened").toBool());
    QCOMPARE(storedSlots().size(), 0);
  }
  void cleanup() {
    m_screen.reset();
    MessageBar::instance()->hide();
  }

  void savedAtOnceBlocksNineToTenOnTheInitialDay() {
    QCOMPARE(item("blockDateText")->property("text").toString(), QStringLiteral("5.3.2026"));
    QCOMPARE(item("blockStartBoxText")->property("text").toString(), QStringLiteral("09:00"));
    QCOMPARE(item("blockEndBoxText")->property("text").toString(), QStringLiteral("10:00"));
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    const BlockedSlot slot = storedSlots().first();
    QCOMPARE(slot.startTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QCOMPARE(slot.endTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    QCOMPARE(slot.reason(), std::nullopt);
    QCOMPARE(slot.gymId(), std::nullopt);
    QCOMPARE(slot.supabaseId(), std::nullopt);
    const QUuid id(slot.id());
    QCOMPARE(slot.id().size(), 36);
    QCOMPARE(id.version(), QUuid::Random);
    QTRY_VERIFY(!m_dialog->property("visible").toBool());
    QCOMPARE(MessageBar::instance()->text(), QStringLiteral("Czas zablokowany"));
    QCOMPARE(MessageBar::instance()->color(), QColor("#4CAF50"));
  }

  void endNotAfterStartIsRefused_data() {
    QTest::addColumn<int>("endHour");
    QTest::addColumn<int>("endMinute");
    QTest::newRow("equal") << 10 << 0;
    QTest::newRow("before") << 9 << 30;
  }
  void endNotAfterStartIsRefused() {
    QFETCH(int, endHour);
    QFETCH(int, endMinute);
    form()->setStart(10, 0);
    form()->setEnd(endHour, endMinute);
    save();
    QTRY_COMPARE(MessageBar::instance()->text(),
                 QStringLiteral("Godzina końcowa musi być późniejsza niż początkowa"));
    QCOMPARE(MessageBar::instance()->color(), QColor("#F44336"));
    QTest::qWait(200);
    QVERIFY(m_dialog->property("visible").toBool());
    QCOMPARE(storedSlots().size(), 0);
    QCOMPARE(item("blockStartBoxText")->property("text").toString(), QStringLiteral("10:00"));
  }

  void lateEveningBlockIsAccepted() {
    form()->setStart(22, 0);
    form()->setEnd(23, 59);
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().endTime(), QDateTime(QDate(2026, 3, 5), QTime(23, 59)));
  }

  void typingAfterAChipSavesTheTypedText() {
    QQuickItem *chip = item(QStringLiteral("reasonChip_Urlop"));
    m_screen->click(chip);
    QTRY_VERIFY(chip->property("selected").toBool());
    QCOMPARE(item("blockReasonField")->property("text").toString(), QStringLiteral("Urlop"));
    typeInReason(QStringLiteral("y"));
    QTRY_VERIFY(!chip->property("selected").toBool());
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().reason(), std::optional<QString>(QStringLiteral("Urlopy")));
  }

  void chipTappedTwiceSavesNoReason() {
    QQuickItem *chip = item(QStringLiteral("reasonChip_Przerwa"));
    m_screen->click(chip);
    QTRY_VERIFY(chip->property("selected").toBool());
    m_screen->click(chip);
    QTRY_VERIFY(!chip->property("selected").toBool());
    QCOMPARE(item("blockReasonField")->property("text").toString(), QString());
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().reason(), std::nullopt);
  }

  void reasonIsKeptUntrimmed() {
    typeInReason(QStringLiteral("  "));
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().reason(), std::optional<QString>(QStringLiteral("  ")));
  }

  void failingInsertKeepsTheDialogOpen() {
    m_screen->exec(QStringLiteral("CREATE TRIGGER refuse_blocks BEFORE INSERT ON blocked_slots "
                                  "BEGIN SELECT RAISE(ABORT, 'no room for blocks'); END"));
    QSignalSpy failed(form(), &BlockTimeForm::failed);
    save();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(MessageBar::instance()->text().startsWith(QStringLiteral("Błąd: ")));
    QVERIFY(MessageBar::instance()->text().contains(QStringLiteral("no room for blocks")));
    QCOMPARE(MessageBar::instance()->color(), QColor("#F44336"));
    QVERIFY(m_dialog->property("visible").toBool());
    QVERIFY(item("blockSave")->isEnabled());
    QCOMPARE(storedSlots().size(), 0);
  }
};

QTEST_MAIN(BlockTimeDialogTest)
#include "tst_block_time_dialog.moc"
