// The block-time dialog offscreen over a real store: what "Zablokuj" writes
// for one day and for a range up to "Do dnia", the refused spans, the reason
// chips against the field, and a failing write.
#include "core/ui/message_bar.h"
#include "database/coach_database.h"
#include "features/calendar/block/block_time_form.h"
#include "features/calendar/shared/calendar_providers.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {
// Month 2 is March, since JavaScript counts months from zero, so the dialog starts on 5 March
// 2026. The 17:30 is there on purpose: the tests expect the default hours and midnight dates
// whatever time of day comes in. openAtHour uses 6 March, so its dialog can be told from the one
// already open.
const QByteArray kPage = R"(Item {
    id: page
    objectName: "page"
    property alias dialog: dialog
    BlockTimeDialog {
        id: dialog
        initialDate: new Date(2026, 2, 5, 17, 30)
    }
    // Made the way the week view makes it, for a click on an hour.
    Component {
        id: atHour
        BlockTimeDialog {}
    }
    function openAtHour(hour) {
        const made = atHour.createObject(page, {initialDate: new Date(2026, 2, 6), initialHour: hour});
        made.open();
        return made;
    }
})";

// Starts the provider's stream and waits for its first value. If none arrives in qWaitFor's
// default time the list comes back empty. After that it returns whatever the stream holds at the
// moment, so callers that expect new rows poll it with QTRY_COMPARE after save().
QList<BlockedSlot> storedSlots() {
  StreamValue *blocked = CalendarProviders::instance()->blockedSlotsProvider();
  blocked->ensure();
  if (!QTest::qWaitFor([&] { return blocked->hasValue(); }))
    return {};
  return blocked->value().value<QList<BlockedSlot>>();
}
} // namespace

// Each test gets its own screen and store from init(), with the dialog already open on 5 March
// 2026. Tests either call the form's static rules directly, or set the form up, press save and
// then compare the stored rows, the message bar and the dialog's visibility. Hours are mostly set
// on the form itself, while reasons, chips and the end date go through real clicks and keys.
class BlockTimeDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScreenFixture> m_screen;
  // Belongs to the QML page, not to the test, so it may be used only between init() and cleanup().
  QObject *m_dialog = nullptr;

  // The search starts at the dialog and not at the page, because dialogs made by openAtHour have
  // forms of their own.
  BlockTimeForm *form() { return m_dialog->findChild<BlockTimeForm *>(); }
  QQuickItem *item(const QString &name) { return m_screen->item(name); }
  void save() { m_screen->click(item(QStringLiteral("blockSave"))); }
  // Appends to what the field already holds: the click gives it focus and End moves the cursor
  // behind the existing text, which is how a "y" after "Urlop" becomes "Urlopy". Keys go through
  // toLatin1(), so the text must stay within Latin-1; a letter such as "ś" would be sent as 0.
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
  // A span lies within one day and must end after it starts. One minute is enough, and 23:59 is
  // the latest end used here. 22:00 to 01:00 is refused because both times belong to the same
  // date, which puts the end 21 hours before the start.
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
    // Checked before the span is read, as a refused span is an empty optional with no times to
    // compare.
    QCOMPARE(span.has_value(), accepted);
    if (span) {
      QCOMPARE(span->start, QDateTime(day, start));
      QCOMPARE(span->end, QDateTime(day, end));
    }
  }

  // A null string is stored as no reason at all, while spaces around a text are kept as typed.
  void reasonRules() {
    QCOMPARE(BlockTimeForm::storedReason(QString()), std::nullopt);
    QCOMPARE(BlockTimeForm::storedReason(QStringLiteral(" Urlop ")),
             std::optional<QString>(QStringLiteral(" Urlop ")));
    // The comparison covers the order too. Other tests find a chip by its text, as in
    // reasonChip_Urlop, so renaming a reason here means changing those lookups.
    QCOMPARE(BlockTimeForm::quickReasons(),
             QStringList({"Urlop", "Wizyta lekarska", QString::fromUtf8("Trening własny"),
                          "Przerwa", "Prywatne"}));
  }

  // Only one day takes "dzień"; the other counts take "dni", including 22. The last row, 366, is
  // the longest range the form allows: a date, the same date a year later and the days between.
  void rangeMessages_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");
    QTest::newRow("one") << 1 << QString::fromUtf8("Zablokowano 1 dzień");
    QTest::newRow("two") << 2 << QStringLiteral("Zablokowano 2 dni");
    QTest::newRow("five") << 5 << QStringLiteral("Zablokowano 5 dni");
    QTest::newRow("twenty-two") << 22 << QStringLiteral("Zablokowano 22 dni");
    QTest::newRow("a year and a day") << 366 << QStringLiteral("Zablokowano 366 dni");
  }
  void rangeMessages() {
    QFETCH(int, days);
    QFETCH(QString, message);
    QCOMPARE(BlockTimeForm::blockedDaysMessage(days), message);
  }

  // The given hour becomes a full hour's block, so 14 gives 14:00 to 15:00. For 23 the end would
  // be 24:00, which is no time of the same day, so it stops at 23:59. Hours outside 0 to 23 give
  // no value, and -1 serves as "not given".
  void hourFrom_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<std::optional<BlockTimeForm::Hours>>("hours");
    using H = BlockTimeForm::Hours;
    QTest::newRow("not given") << -1 << std::optional<H>();
    QTest::newRow("midnight") << 0 << std::optional<H>(H{0, 0, 1, 0});
    QTest::newRow("afternoon") << 14 << std::optional<H>(H{14, 0, 15, 0});
    QTest::newRow("last full hour") << 22 << std::optional<H>(H{22, 0, 23, 0});
    QTest::newRow("capped at 23:59") << 23 << std::optional<H>(H{23, 0, 23, 59});
    QTest::newRow("past the day") << 24 << std::optional<H>();
  }
  void hourFrom() {
    QFETCH(int, hour);
    QFETCH(std::optional<BlockTimeForm::Hours>, hours);
    QCOMPARE(BlockTimeForm::hourFrom(hour), hours);
  }

  // "Do dnia" takes the date itself up to a year after it; moving the date
  // past it clears it rather than leaving a range that ends before it starts.
  void endDateStaysWithinAYearOfTheDate() {
    BlockTimeForm form;
    const auto day = [](int y, int m, int d) { return QDate(y, m, d).startOfDay(); };
    form.setDate(day(2026, 3, 5));
    QVERIFY(!form.hasEndDate());
    QCOMPARE(form.dayCount(), 1);
    QCOMPARE(form.endDateFrom(), day(2026, 3, 5));
    QCOMPARE(form.endDateTo(), day(2027, 3, 5));

    // One day before the date and one day past the limit are both refused, and a form without an
    // end date stays without one.
    form.setEndDate(day(2026, 3, 4));
    QVERIFY(!form.hasEndDate());
    form.setEndDate(day(2027, 3, 6));
    QVERIFY(!form.hasEndDate());
    // The limit itself is accepted, and the 18:00 is cut to midnight, so end dates compare as
    // plain days.
    form.setEndDate(QDateTime(QDate(2027, 3, 5), QTime(18, 0)));
    QCOMPARE(form.endDate(), day(2027, 3, 5));
    // Both ends count: 5 March 2027 is 365 days after 5 March 2026, which makes 366 days.
    QCOMPARE(form.dayCount(), 366);
    QCOMPARE(form.endDateText(), QStringLiteral("5.3.2027"));
    // Out of range later: the last good day stays.
    form.setEndDate(day(2027, 3, 6));
    QCOMPARE(form.endDate(), day(2027, 3, 5));

    form.setEndDate(day(2026, 3, 9));
    QCOMPARE(form.dayCountText(), QStringLiteral("5 dni"));
    // Moving the date onto the end keeps the end and leaves a range of one day. Only the next
    // step, to 10 March, goes past it and clears it.
    form.setDate(day(2026, 3, 9));
    QCOMPARE(form.endDate(), day(2026, 3, 9));
    QCOMPARE(form.dayCount(), 1);
    form.setDate(day(2026, 3, 10));
    QVERIFY(!form.hasEndDate());
    QCOMPARE(form.dayCount(), 1);

    // A date moved back more than a year before the end clears it too.
    form.setEndDate(day(2027, 3, 1));
    QVERIFY(form.hasEndDate());
    // From 28 February 2026 the limit is 28 February 2027, one day short of the chosen 1 March
    // 2027.
    form.setDate(day(2026, 2, 28));
    QVERIFY(!form.hasEndDate());
  }

  // Qt Test runs this before every test function and every data row, including those that only
  // call static rules. It waits for "opened" so that later clicks meet an open dialog, and its
  // last check loads the slot stream and proves the table starts empty.
  void init() {
    m_screen = std::make_unique<ScreenFixture>();
    QVERIFY(m_screen->show(kPage));
    m_dialog = item(QStringLiteral("page"))->property("dialog").value<QObject *>();
    QVERIFY(m_dialog);
    QMetaObject::invokeMethod(m_dialog, "open");
    QTRY_VERIFY(m_dialog->property("opened").toBool());
    QCOMPARE(storedSlots().size(), 0);
  }
  // The message bar is shared by the whole process and outlives the screen. Without the clear, a
  // test waiting for a message could pass on the text left by the one before.
  void cleanup() {
    m_screen.reset();
    MessageBar::instance()->clear();
  }

  // Saves without touching anything, which pins the defaults: 09:00 to 10:00 on the initial date,
  // with reason, gym and Supabase id all empty.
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
    // 36 characters is a UUID written without braces: 32 hex digits and 4 hyphens. With braces it
    // would be 38.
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
    // Gives a late write or a closing dialog time to show up, since the two checks below look for
    // something that must not happen and would otherwise pass at once.
    QTest::qWait(200);
    QVERIFY(m_dialog->property("visible").toBool());
    QCOMPARE(storedSlots().size(), 0);
    // The refused hours stay in the boxes for the user to correct.
    QCOMPARE(item("blockStartBoxText")->property("text").toString(), QStringLiteral("10:00"));
  }

  void lateEveningBlockIsAccepted() {
    form()->setStart(22, 0);
    form()->setEnd(23, 59);
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().endTime(), QDateTime(QDate(2026, 3, 5), QTime(23, 59)));
  }

  // A chip puts its text in the field and counts as selected only while the field matches it.
  // Typing "y" turns "Urlop" into "Urlopy", so the chip lets go and the field's text is what gets
  // saved.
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

  // The second tap deselects the chip and empties the field, and an empty field is stored as no
  // reason, not as an empty text.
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

  // Two spaces are not an empty field, so they are stored as they are.
  void reasonIsKeptUntrimmed() {
    typeInReason(QStringLiteral("  "));
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().reason(), std::optional<QString>(QStringLiteral("  ")));
  }

  // Takes the range from 5 to 9 March through the real picker and expects five rows, each with the
  // same hours and reason but its own day and id.
  void rangeWritesOneRowPerDay() {
    typeInReason(QStringLiteral("Urlop"));
    form()->setStart(8, 0);
    form()->setEnd(16, 30);
    // The box opens the picker on the range the form allows.
    m_screen->click(item(QStringLiteral("blockEndDateBox")));
    // Made for this opening, and gone once it has closed.
    QPointer<QObject> picker =
        m_dialog->findChild<QObject *>(QStringLiteral("endDatePickerDialog"));
    QVERIFY(picker);
    QTRY_VERIFY(picker->property("opened").toBool());
    QCOMPARE(picker->property("from").toDateTime().date(), QDate(2026, 3, 5));
    QCOMPARE(picker->property("to").toDateTime().date(), QDate(2027, 3, 5));
    // The picker's own days (the date picker of "Data" has the same names).
    QQuickItem *pickerItem = picker->property("contentItem").value<QQuickItem *>()->parentItem();
    m_screen->click(findItem(pickerItem, QStringLiteral("datePickerDay9")));
    m_screen->click(findItem(pickerItem, QStringLiteral("datePickerOk")));
    // The picker may be deleted or just hidden when this looks, so either counts as closed. The
    // QPointer turns null on deletion, which makes the test on it valid.
    QTRY_VERIFY(!picker || !picker->property("visible").toBool());
    QCOMPARE(form()->endDate(), QDate(2026, 3, 9).startOfDay());
    QCOMPARE(item("blockEndDateText")->property("text").toString(), QStringLiteral("9.3.2026"));
    QCOMPARE(item("blockDayCountText")->property("text").toString(), QStringLiteral("5 dni"));
    save();
    QTRY_COMPARE(storedSlots().size(), 5);
    QList<BlockedSlot> rows = storedSlots();
    // Sorted by start so that row i can be matched to day i without relying on the order the store
    // returns.
    std::sort(rows.begin(), rows.end(), [](const BlockedSlot &a, const BlockedSlot &b) {
      return a.startTime() < b.startTime();
    });
    // A set drops repeats, so five entries at the end prove that no two days share an id.
    QSet<QString> ids;
    for (int i = 0; i < 5; ++i) {
      const QDate day = QDate(2026, 3, 5).addDays(i);
      QCOMPARE(rows[i].startTime(), QDateTime(day, QTime(8, 0)));
      QCOMPARE(rows[i].endTime(), QDateTime(day, QTime(16, 30)));
      QCOMPARE(rows[i].reason(), std::optional<QString>(QStringLiteral("Urlop")));
      QCOMPARE(rows[i].gymId(), std::nullopt);
      QCOMPARE(QUuid(rows[i].id()).version(), QUuid::Random);
      ids.insert(rows[i].id());
    }
    QCOMPARE(ids.size(), 5);
    QTRY_VERIFY(!m_dialog->property("visible").toBool());
    QCOMPARE(MessageBar::instance()->text(), QStringLiteral("Zablokowano 5 dni"));
    QCOMPARE(MessageBar::instance()->color(), QColor("#4CAF50"));
  }

  // A range cleared again, or ending on the date itself, is the one-day
  // block with its own message.
  void rangeOfTheDateItselfIsOneDay_data() {
    QTest::addColumn<bool>("clearedInTheBox");
    QTest::newRow("ends on the date") << false;
    QTest::newRow("cleared") << true;
  }
  void rangeOfTheDateItselfIsOneDay() {
    QFETCH(bool, clearedInTheBox);
    // In the "cleared" row the end is first set to 8 March, a four-day range, so that there is
    // something to clear. In the other row it is 5 March, the date itself.
    form()->setEndDate(QDate(2026, 3, clearedInTheBox ? 8 : 5).startOfDay());
    if (clearedInTheBox) {
      QTRY_VERIFY(item(QStringLiteral("blockEndDateClear")));
      m_screen->click(item(QStringLiteral("blockEndDateClear")));
      QTRY_VERIFY(!form()->hasEndDate());
      QCOMPARE(item("blockEndDateText")->property("text").toString(),
               QString::fromUtf8("Tylko ten dzień"));
      QVERIFY(!item("blockEndDateClear")->isVisible());
    }
    save();
    QTRY_COMPARE(storedSlots().size(), 1);
    QCOMPARE(storedSlots().first().startTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QTRY_VERIFY(!m_dialog->property("visible").toBool());
    QCOMPARE(MessageBar::instance()->text(), QStringLiteral("Czas zablokowany"));
  }

  // The days before the refused one would go in without trouble, so an empty table afterwards
  // shows that the range is written as a whole or not at all. The trigger's bounds are the
  // midnights of 7 and 8 March in Unix seconds, the upper one excluded, which matches only 7
  // March.
  void oneRefusedDayWritesNoneOfTheRange() {
    // Refuses only the range's third day.
    m_screen->exec(QStringLiteral("CREATE TRIGGER refuse_one_day BEFORE INSERT ON blocked_slots "
                                  "WHEN NEW.start_time >= %1 AND NEW.start_time < %2 "
                                  "BEGIN SELECT RAISE(ABORT, 'day refused'); END")
                       .arg(QDate(2026, 3, 7).startOfDay().toSecsSinceEpoch())
                       .arg(QDate(2026, 3, 8).startOfDay().toSecsSinceEpoch()));
    form()->setEndDate(QDate(2026, 3, 9).startOfDay());
    // Must exist before save(), as a spy records only signals sent after it was made.
    QSignalSpy failed(form(), &BlockTimeForm::failed);
    save();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(MessageBar::instance()->text().startsWith(QStringLiteral("Błąd: ")));
    QVERIFY(MessageBar::instance()->text().contains(QStringLiteral("day refused")));
    QCOMPARE(MessageBar::instance()->color(), QColor("#F44336"));
    QVERIFY(m_dialog->property("visible").toBool());
    QVERIFY(item("blockSave")->isEnabled());
    QCOMPARE(storedSlots().size(), 0);
    // The range is still chosen after the failure, so the user can press save again.
    QCOMPARE(form()->dayCount(), 5);
  }

  void initialHourSetsTheHours_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("not given") << -1 << "09:00"
                               << "10:00";
    QTest::newRow("afternoon") << 14 << "14:00"
                               << "15:00";
    QTest::newRow("late evening") << 23 << "23:00"
                                  << "23:59";
  }
  // Opens a second dialog above the one from init(). Functions written in QML without types take
  // and return QVariant when called from C++, hence the wrapping of both the hour and the result.
  // The page is the new dialog's parent, so it goes away with the screen in cleanup().
  void initialHourSetsTheHours() {
    QFETCH(int, hour);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QVariant made;
    QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("page")), "openAtHour",
                                      Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, hour)));
    auto *dialog = made.value<QObject *>();
    QVERIFY(dialog);
    auto *atHour = dialog->findChild<BlockTimeForm *>();
    QCOMPARE(atHour->dateText(), QStringLiteral("6.3.2026"));
    QCOMPARE(atHour->startText(), start);
    QCOMPARE(atHour->endText(), end);
  }

  // The single-day counterpart of the refused range: the trigger stops every insert, and its text
  // must reach the user behind the "Błąd: " prefix. The dialog stays open with save enabled for
  // another try.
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

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(BlockTimeDialogTest)
#include "tst_block_time_dialog.moc"
