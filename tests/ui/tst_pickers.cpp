// The shared date and time pickers offscreen: the range, the month paging,
// a day or time counting only on "OK", dismissing picking nothing, the month
// page's keys and wheel, the time columns moved by the wheel, the arrow keys
// and a click on a value, and what a screen reader reads and presses on both.
#include "core/ui/picker_dates.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

namespace {
// Months in a QML Date count from zero, so Date(2026, 11, 15) is 15 December 2026 and the range
// runs to 15 December 2027. Ids cannot be seen from C++; the two aliases make the dialogs
// properties of the page, which is how picker() reaches them.
const QByteArray kPage = R"(Item {
    objectName: "page"
    property alias datePicker: datePicker
    property alias timePicker: timePicker
    DatePickerDialog {
        id: datePicker
        from: new Date(2026, 11, 15)
        to: new Date(2027, 11, 15)
    }
    TimePickerDialog { id: timePicker }
    // A column on the page itself, outside any dialog.
    PickerColumn {
        objectName: "pageColumn"
        x: 40
        y: 40
        model: 60
    }
})";

// The month page alone, paged the way its dialog pages it.
const QByteArray kGridPage = R"(Item {
    objectName: "page"
    DatePickerMonthGrid {
        id: grid
        objectName: "monthGrid"
        property date page: new Date(2027, 2, 1)
        property int taps: 0
        property bool follows: true
        x: 40
        y: 40
        width: 328
        height: 264
        year: grid.page.getFullYear()
        month: grid.page.getMonth()
        from: new Date(2026, 11, 15)
        to: new Date(2027, 11, 15)
        chosen: new Date(2027, 2, 5)
        onDayTapped: day => {
            grid.chosen = day;
            ++grid.taps;
        }
        onPageRequested: offset => {
            if (grid.follows)
                grid.page = PickerDates.monthAfter(grid.page, offset);
        }
    }
})";

// Qt keeps the interface in its own cache, so callers must not delete it. A null item gives null,
// which lets findItem results be passed straight in.
QAccessibleInterface *accessible(QQuickItem *item) {
  return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}
QString accessibleName(QQuickItem *item) {
  QAccessibleInterface *iface = accessible(item);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The value `index` shown in `column`, or null while the column does not show it.
QQuickItem *valueItem(QQuickItem *column, int index) {
  // The number is padded to two digits: index 5 looks for pickerValue05 and index 32 for
  // pickerValue32.
  return findItem(column, QStringLiteral("pickerValue%1").arg(index, 2, 10, QLatin1Char('0')));
}

// Whether `column` has come to rest with its chosen value in the middle band.
bool settled(QQuickItem *column) {
  // A chosen value that is not shown counts as not settled, so QTRY_VERIFY goes on waiting instead
  // of touching a null item.
  QQuickItem *chosen = valueItem(column, column->property("currentIndex").toInt());
  if (!chosen || column->property("moving").toBool())
    return false;
  // The item's own y is relative to its parent, so its centre is mapped into the column before the
  // two middles are compared. Less than a pixel of difference is allowed for fractional positions.
  const qreal middle = chosen->mapToItem(column, QPointF(0, chosen->height() / 2)).y();
  return qAbs(middle - column->height() / 2) < 1;
}

// A missing ring counts as not shown. isVisible() also takes the ancestors into account, so a ring
// inside a hidden item reads as hidden too.
bool ringShown(QQuickItem *column) {
  QQuickItem *ring = findItem(column, QStringLiteral("focusRing"));
  return ring && ring->isVisible();
}
} // namespace

// Tests run on the page init() loads: dialogs through picker(), the lone column by its object
// name. Tests of the month page's keys load kGridPage through showGrid() instead, so that taps and
// page requests can be watched without a dialog around them. Values are read back from QML
// properties, item texts and accessible interfaces, since the QML types have no C++ class here.
class PickersTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScreenFixture> m_screen;

  // Gives null when the page or the property is missing; the result is a plain QObject, driven by
  // property names and invokeMethod.
  QObject *picker(const char *name) {
    QQuickItem *page = m_screen->item(QStringLiteral("page"));
    return page ? page->property(name).value<QObject *>() : nullptr;
  }
  // A missing item gives an empty string, so comparing with an expected text fails instead of
  // crashing.
  QString text(const QString &name) {
    QQuickItem *item = m_screen->item(name);
    return item ? item->property("text").toString() : QString();
  }
  // The date goes in before open(), since the dialog starts from it. startOfDay() is local
  // midnight, which keeps the same calendar day when QML reads it. A failed wait returns from this
  // helper alone: the test is marked failed, but its caller runs on.
  void openDate(QObject *dialog, QDate initial) {
    dialog->setProperty("initialDate", initial.startOfDay());
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
  }

  // The month page on its own, showing the month of `chosen`, with the keys.
  QQuickItem *showGrid(QDate chosen, QDate from = QDate(2026, 12, 15),
                       QDate to = QDate(2027, 12, 15)) {
    // Null means the page did not load, which callers check with QVERIFY before using the grid.
    if (!m_screen->show(kGridPage))
      return nullptr;
    QQuickItem *grid = m_screen->item("monthGrid");
    // The default range equals the one written in kGridPage: QDate counts months from 1, so its 12
    // is the 11 over there.
    grid->setProperty("from", from.startOfDay());
    grid->setProperty("to", to.startOfDay());
    // kGridPage takes year and month from `page`, not from `chosen`, so both must be set for the
    // chosen day to be on the shown month.
    grid->setProperty("page", QDate(chosen.year(), chosen.month(), 1).startOfDay());
    grid->setProperty("chosen", chosen.startOfDay());
    // Focus is forced on the grid itself; the tests then expect to find it on the cursor's day
    // cell.
    grid->forceActiveFocus();
    return grid;
  }
  // Null while nothing has focus, which focusedName() turns into an empty name.
  QQuickItem *focused() const { return m_screen->window()->activeFocusItem(); }
  QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
  // Keys go to the window, not to an item, so whatever has active focus receives them, as with a
  // real keyboard. A key that moves focus decides where the next one lands.
  void press(const QList<int> &keys) {
    for (const int key : keys)
      QTest::keyClick(m_screen->window(), Qt::Key(key));
  }

private slots:
  // Runs once before any page is made, so the QML sees this locale from the start. The Polish
  // names and Monday-first weeks expected below therefore cannot come from the default locale.
  void initTestCase() {
    // A system locale whose weeks start on Sunday.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  // Runs ahead of each test function and each data row, so a changed date, column or focus does
  // not reach the next one.
  void init() {
    m_screen = std::make_unique<ScreenFixture>();
    QVERIFY(m_screen->show(kPage));
  }
  void cleanup() { m_screen.reset(); }

  // 2 March 2026 lies before the range, so the dialog opens on the range's first month with no day
  // chosen and "OK" disabled until a day inside the range is tapped.
  void pastDateKeepsNothingChosenUntilADayIsTapped() {
    QObject *dialog = picker("datePicker");
    QVERIFY(dialog);
    // The signal is declared in QML and has no C++ member to point at, hence the string form. A
    // QML date arrives as a QDateTime.
    QSignalSpy picked(dialog, SIGNAL(picked(QDateTime)));
    openDate(dialog, QDate(2026, 3, 2));

    QCOMPARE(text("datePickerMonth"), QString::fromUtf8("grudzień 2026"));
    // Monday first: 1 December 2026, a Tuesday, stands in the second column.
    QList<QQuickItem *> weekdays = m_screen->items("datePickerWeekday");
    // Sorted by position, so the labels are compared as they read on screen, whatever order the
    // items were found in.
    std::sort(weekdays.begin(), weekdays.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    QStringList labels;
    for (QQuickItem *weekday : weekdays)
      labels << weekday->property("text").toString();
    QCOMPARE(labels, QStringList({"Pon", "Wt", "Śr", "Czw", "Pt", "Sob", "Nd"}));
    QQuickItem *first = m_screen->item("datePickerDay1");
    QQuickItem *grid = m_screen->item("datePickerGrid");
    QVERIFY(first && grid);
    // With seven equal columns, the second one starts a seventh of the width in; four pixels are
    // left for spacing and rounding.
    QVERIFY(qAbs(first->x() - grid->width() / 7) < 4);
    QQuickItem *ok = m_screen->item("datePickerOk");
    QVERIFY(!ok->isEnabled());
    // December 2026 is the range's first month, so there is nothing to page back to.
    QVERIFY(!m_screen->item("datePickerPrevious")->isEnabled());

    // A day before the range cannot be chosen.
    m_screen->click(m_screen->item("datePickerDay14"));
    QVERIFY(!ok->isEnabled());

    m_screen->click(m_screen->item("datePickerDay20"));
    QTRY_VERIFY(ok->isEnabled());
    QCOMPARE(text("datePickerChosen"), QStringLiteral("20.12.2026"));
    m_screen->click(ok);
    QTRY_COMPARE(picked.count(), 1);
    // The date part alone is compared, as the time that comes with it means nothing here.
    QCOMPARE(picked.at(0).at(0).toDateTime().date(), QDate(2026, 12, 20));
    QTRY_VERIFY(!dialog->property("visible").toBool());
  }

  // Starts a month before the end, so a single click reaches December 2027, where the button must
  // go dead. The range ends inside that month, so its later days must refuse a tap as well.
  void pagingStopsAtTheRangesLastMonth() {
    QObject *dialog = picker("datePicker");
    QSignalSpy picked(dialog, SIGNAL(picked(QDateTime)));
    openDate(dialog, QDate(2027, 11, 10));
    QCOMPARE(text("datePickerChosen"), QStringLiteral("10.11.2027"));
    QQuickItem *next = m_screen->item("datePickerNext");
    m_screen->click(next);
    QTRY_COMPARE(text("datePickerMonth"), QString::fromUtf8("grudzień 2027"));
    QVERIFY(!next->isEnabled());
    // The 16th lies after the range; the 15th is its last day.
    m_screen->click(m_screen->item("datePickerDay16"));
    // A refused tap leaves the earlier choice standing, even though that day is in a month no
    // longer shown.
    QCOMPARE(text("datePickerChosen"), QStringLiteral("10.11.2027"));
    m_screen->click(m_screen->item("datePickerDay15"));
    QTRY_COMPARE(text("datePickerChosen"), QStringLiteral("15.12.2027"));
    m_screen->click(m_screen->item("datePickerOk"));
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDateTime().date(), QDate(2027, 12, 15));
  }

  void dismissingTheDatePickerPicksNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Anuluj") << false;
    QTest::newRow("Escape") << true;
  }
  // Cancel and Escape must end alike: the dialog closes, picked is not emitted, and the tapped day
  // is forgotten.
  void dismissingTheDatePickerPicksNothing() {
    QFETCH(bool, escape);
    QObject *dialog = picker("datePicker");
    QSignalSpy picked(dialog, SIGNAL(picked(QDateTime)));
    openDate(dialog, QDate(2027, 1, 10));
    m_screen->click(m_screen->item("datePickerDay20"));
    // The tap has to count before the dialog is dismissed; otherwise a test without any choice
    // would pass as well.
    QTRY_COMPARE(text("datePickerChosen"), QStringLiteral("20.1.2027"));
    if (escape)
      QTest::keyClick(m_screen->window(), Qt::Key_Escape);
    else
      m_screen->click(m_screen->item("datePickerCancel"));
    // Waits for the close first, so a pick sent while closing would still be counted below.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(picked.count(), 0);
    // Opening again starts from the caller's date, not the dismissed choice.
    openDate(dialog, QDate(2027, 1, 10));
    QCOMPARE(text("datePickerChosen"), QStringLiteral("10.1.2027"));
  }

  // MonthGrid keeps each cell's state in the context the delegate model makes
  // for it; a cell made without one (a bound delegate) makes Qt warn per cell.
  void datePageCellsKeepTheirOwnState() {
    // Must come before the page is loaded, since cells can warn while being made. It lasts until
    // the end of this test function.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("Cannot set property on internal context")));
    // init() had already loaded the page before the warning was made a failure, so it is loaded
    // again here.
    QVERIFY(m_screen->show(kPage));
    QObject *dialog = picker("datePicker");
    openDate(dialog, QDate(2026, 12, 20));
    // A day before the range leaves its press to the grid.
    m_screen->click(m_screen->item("datePickerDay14"));
    m_screen->click(m_screen->item("datePickerDay21"));
    QTRY_COMPARE(text("datePickerChosen"), QStringLiteral("21.12.2026"));
  }

  // --- the month page's keys ------------------------------------------------------------

  void theKeysMoveTheCursorOverTheDays_data() {
    // Each row starts with the cursor on `chosen`, sends `keys` in order and names the day and
    // month reached. The days cover plain steps, month ends and both ends of the range.
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("reached"); // what a screen reader reads on the focused day
    QTest::addColumn<QString>("month");
    // The range is 15.12.2026 .. 15.12.2027.
    QTest::newRow("Right: the next day")
        << QDate(2027, 3, 5) << QList<int>{Qt::Key_Right} << "sobota, 6 marca 2027"
        << "marzec 2027";
    QTest::newRow("Left on the 1st: the month before")
        << QDate(2027, 3, 1) << QList<int>{Qt::Key_Left} << "niedziela, 28 lutego 2027"
        << "luty 2027";
    // March has 31 days: 28 March plus 7 is 4 April.
    QTest::newRow("Down: a week on, into the next month")
        << QDate(2027, 3, 28) << QList<int>{Qt::Key_Down} << "niedziela, 4 kwietnia 2027"
        << "kwiecień 2027";
    // 10 March less 14 days is 24 February, as February 2027 has 28 days. The second press starts
    // from 3 March, where the first one left the cursor.
    QTest::newRow("Up twice: two weeks back")
        << QDate(2027, 3, 10) << QList<int>{Qt::Key_Up, Qt::Key_Up} << "środa, 24 lutego 2027"
        << "luty 2027";
    // April has no 31st, so the day is cut to the 30th instead of running over into May.
    QTest::newRow("Page Down on the 31st: the next month's last day")
        << QDate(2027, 3, 31) << QList<int>{Qt::Key_PageDown} << "piątek, 30 kwietnia 2027"
        << "kwiecień 2027";
    QTest::newRow("Page Up: the same day a month back")
        << QDate(2027, 3, 5) << QList<int>{Qt::Key_PageUp} << "piątek, 5 lutego 2027"
        << "luty 2027";
    QTest::newRow("Left on the range's first day stays")
        << QDate(2026, 12, 15) << QList<int>{Qt::Key_Left} << "wtorek, 15 grudnia 2026"
        << "grudzień 2026";
    // The first press would reach 20 December, past the range, and is held at the 15th. The second
    // has no later month to go to and must leave the cursor there.
    QTest::newRow("Page Down past the range stops on its last day")
        << QDate(2027, 11, 20) << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown}
        << "środa, 15 grudnia 2027"
        << "grudzień 2027";
  }
  void theKeysMoveTheCursorOverTheDays() {
    QFETCH(QDate, chosen);
    QFETCH(QList<int>, keys);
    QFETCH(QString, reached);
    QFETCH(QString, month);
    QQuickItem *grid = showGrid(chosen);
    QVERIFY(grid);
    // The keys start on the chosen day.
    QTRY_COMPARE(focusedName(), QStringLiteral("datePickerDay%1").arg(chosen.day()));
    press(keys);
    // The accessible name is compared because the object name holds only the day number and would
    // not tell 6 March from 6 April.
    QCOMPARE(accessibleName(focused()), reached);
    // The month changes only through onPageRequested, so this also shows that the grid asked for
    // its page.
    QCOMPARE(accessibleName(grid), month);
    // Moving picks nothing.
    QCOMPARE(grid->property("taps").toInt(), 0);
    // The cursor and the chosen day are kept apart: the keys move the first and leave the second.
    QCOMPARE(grid->property("chosen").toDateTime().date(), chosen);
  }

  // Uses the real current date. 70 days is more than any two months together, so the starting page
  // is never today's and Home has to turn pages. The range from 40 days back to 365 ahead holds
  // both days.
  void homeGoesToToday() {
    const QDate today = QDate::currentDate();
    QQuickItem *grid = showGrid(today.addDays(70), today.addDays(-40), today.addDays(365));
    QVERIFY(grid);
    QTest::keyClick(m_screen->window(), Qt::Key_Home);
    QCOMPARE(focusedName(), QStringLiteral("datePickerDay%1").arg(today.day()));
    // The grid's month counts from 0 as in QML, while QDate's counts from 1.
    QCOMPARE(grid->property("month").toInt(), today.month() - 1);
    QCOMPARE(grid->property("year").toInt(), today.year());
  }

  // Return and Enter are separate key codes, the main key and the keypad one, so each has its own
  // row.
  void returnEnterAndSpacePickTheCursorsDay_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void returnEnterAndSpacePickTheCursorsDay() {
    QFETCH(int, key);
    QQuickItem *grid = showGrid(QDate(2027, 3, 5));
    QVERIFY(grid);
    // From the 5th, Right gives the 6th and Down the 13th; the last key then taps that day.
    press({Qt::Key_Right, Qt::Key_Down, key});
    QCOMPARE(grid->property("taps").toInt(), 1);
    QCOMPARE(grid->property("chosen").toDateTime().date(), QDate(2027, 3, 13));
    // `chosen` is set by the page's onDayTapped handler, so the selected state shows that the cell
    // follows the property and not the key press.
    QVERIFY(accessible(m_screen->item("datePickerDay13"))->state().selected);
    // On the chosen day the key is left to the dialog around the page.
    press({key});
    // Still one tap: the second press of the key was not taken as another.
    QCOMPARE(grid->property("taps").toInt(), 1);
  }

  // Right on 31 March needs April, but with `follows` off the page ignores the request. The cursor
  // must stay on a day that is shown, and the refused move must not linger: Left then gives 30
  // March, counted from the 31st.
  void aPageThatDoesNotComeKeepsTheCursor() {
    QQuickItem *grid = showGrid(QDate(2027, 3, 31));
    QVERIFY(grid);
    grid->setProperty("follows", false);
    press({Qt::Key_Right});
    QCOMPARE(accessibleName(focused()), QStringLiteral("środa, 31 marca 2027"));
    press({Qt::Key_Left});
    QCOMPARE(accessibleName(focused()), QStringLiteral("wtorek, 30 marca 2027"));
  }

  // The ring marks the keys' day once the keys are in use or Tab brought
  // them, not when the picker merely opens with them.
  void theRingShowsOnTheCursorOnceTheKeysAreUsed() {
    QQuickItem *grid = showGrid(QDate(2027, 3, 5));
    QVERIFY(grid);
    // The day has focus at this point, so focus alone is not enough for the ring.
    QVERIFY(!ringShown(focused()));
    press({Qt::Key_Right});
    QVERIFY(ringShown(focused()));
    QVERIFY(!ringShown(m_screen->item("datePickerDay5")));
    // Without focus the ring goes, even though the cursor is still on the 6th.
    grid->setFocus(false);
    QVERIFY(!ringShown(m_screen->item("datePickerDay6")));
    // The focus reason matters: it is what tells arriving by Tab from the plain forceActiveFocus()
    // in showGrid().
    m_screen->item("datePickerDay6")->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(ringShown(m_screen->item("datePickerDay6")));
  }

  // Reads the cells through the accessible interface alone, then presses one through its action,
  // which must choose the day just as a tap does.
  void aScreenReaderReadsAndPressesTheDays() {
    QQuickItem *grid = showGrid(QDate(2026, 12, 20));
    QVERIFY(grid);
    QCOMPARE(accessibleName(grid), QString::fromUtf8("grudzień 2026"));
    QAccessibleInterface *chosen = accessible(m_screen->item("datePickerDay20"));
    QCOMPARE(chosen->role(), QAccessible::Cell);
    QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("niedziela, 20 grudnia 2026"));
    QVERIFY(chosen->state().selected);
    QVERIFY(chosen->state().focused);
    // Before the range: read, but neither focusable nor selectable.
    QAccessibleInterface *past = accessible(m_screen->item("datePickerDay14"));
    QVERIFY(!past->state().focusable);
    QVERIFY(!past->state().selectable);
    QAccessibleInterface *later = accessible(m_screen->item("datePickerDay22"));
    QVERIFY(!later->state().selected);
    QVERIFY(later->actionInterface());
    // The press goes to a cell without focus, so it must act on that cell and not on the cursor's
    // day.
    later->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(grid->property("chosen").toDateTime().date(), QDate(2026, 12, 22));
    QVERIFY(later->state().selected);
    // Both interfaces still stand for the same cells, as the month has not changed; the selection
    // has moved from one to the other.
    QVERIFY(!chosen->state().selected);
  }

  // In the dialog: the page has the keys when it opens; Return picks for
  // "OK"; Tab leaves the page and Shift+Tab comes back to its day.
  void theDatePickersKeysPickADayForOk() {
    QObject *dialog = picker("datePicker");
    QSignalSpy picked(dialog, SIGNAL(picked(QDateTime)));
    openDate(dialog, QDate(2027, 1, 10));
    QTRY_COMPARE(focusedName(), QStringLiteral("datePickerDay10"));
    // 10, 11, 12, then a week down to the 19th, which Return chooses. The dialog must stay open,
    // because only "OK" picks.
    press({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    QCOMPARE(text("datePickerChosen"), QStringLiteral("19.1.2027"));
    QVERIFY(dialog->property("visible").toBool());
    press({Qt::Key_Tab});
    QVERIFY(!focusedName().startsWith(QStringLiteral("datePickerDay")));
    // Coming back by Shift+Tab lands on the cursor's day, not on the first of the month, and shows
    // the ring since Tab brought the focus.
    QTest::keyClick(m_screen->window(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("datePickerDay19"));
    QVERIFY(ringShown(focused()));
    m_screen->click(m_screen->item("datePickerOk"));
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDateTime().date(), QDate(2027, 1, 19));
    // The next opening starts from its own day, not where the keys were.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // The 19th was the last cursor day, so finding the 10th shows that opening resets the cursor.
    openDate(dialog, QDate(2027, 1, 10));
    QTRY_COMPARE(focusedName(), QStringLiteral("datePickerDay10"));
  }

  void theDatePickersKeysCrossIntoTheNextAndPreviousMonth() {
    QObject *dialog = picker("datePicker");
    openDate(dialog, QDate(2027, 1, 31));
    QTRY_COMPARE(focusedName(), QStringLiteral("datePickerDay31"));
    // 31 January is the last day shown, so the step has to turn the page and then put the focus on
    // a cell of the new month.
    press({Qt::Key_Right});
    QTRY_COMPARE(text("datePickerMonth"), QString::fromUtf8("luty 2027"));
    QTRY_COMPARE(focusedName(), QStringLiteral("datePickerDay1"));
    // Page Up twice stops at the range's first month.
    press({Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp});
    QTRY_COMPARE(text("datePickerMonth"), QString::fromUtf8("grudzień 2026"));
    QVERIFY(!m_screen->item("datePickerPrevious")->isEnabled());
  }

  // --- the time picker ------------------------------------------------------------------

  void timePickerPicksOnlyOnOk() {
    // The chosen time follows the columns at once, yet picked is sent only by "OK". The dialog's
    // `hour` and `minute` are the caller's values, and the columns start from them on each
    // opening.
    QObject *dialog = picker("timePicker");
    QVERIFY(dialog);
    QSignalSpy picked(dialog, SIGNAL(picked(int, int)));
    dialog->setProperty("hour", 22);
    dialog->setProperty("minute", 5);
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(text("timePickerChosen"), QStringLiteral("22:05"));

    QQuickItem *hour = m_screen->item("timePickerHour");
    QQuickItem *minute = m_screen->item("timePickerMinute");
    // The hours run 0 to 23 and the minutes 0 to 59, so a column's index is also its value.
    QCOMPARE(hour->property("count").toInt(), 24);
    QCOMPARE(minute->property("count").toInt(), 60);
    hour->setProperty("currentIndex", 13);
    minute->setProperty("currentIndex", 45);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("13:45"));

    m_screen->click(m_screen->item("timePickerCancel"));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(picked.count(), 0);

    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    // Cancel must leave the caller's values alone, so the second opening shows 22:05 and not
    // 13:45.
    QCOMPARE(text("timePickerChosen"), QStringLiteral("22:05"));
    // Midnight is a real choice: hour 0 must come through picked as 0 and not pass for "nothing
    // chosen".
    hour->setProperty("currentIndex", 0);
    m_screen->click(m_screen->item("timePickerOk"));
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), 0);
    QCOMPARE(picked.at(0).at(1).toInt(), 5);
  }

  void theWheelMovesAColumnANotchAValue_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("notches"); // positive turns away from the user
    QTest::addColumn<int>("moved");
    QTest::newRow("a notch towards the user is the next value") << 10 << QList<int>{-1} << 11;
    QTest::newRow("a notch away is the value before") << 10 << QList<int>{1} << 9;
    QTest::newRow("three notches") << 10 << QList<int>{-1, -1, -1} << 13;
    QTest::newRow("past the last minute round to the first") << 59 << QList<int>{-1} << 0;
    QTest::newRow("before the first round to the last") << 0 << QList<int>{1} << 59;
  }
  void theWheelMovesAColumnANotchAValue() {
    QFETCH(int, start);
    QFETCH(QList<int>, notches);
    QFETCH(int, moved);
    // The column outside the dialogs is used, so the wheel is tested without a popup in the way.
    QQuickItem *column = m_screen->item("pageColumn");
    column->setProperty("currentIndex", start);
    // Starts from rest, so that the movement to `start` does not mix with the wheel's own.
    QTRY_VERIFY(settled(column));
    for (const int notch : notches)
      wheelItem(column, notch);
    // Compared without waiting: the index has to change with the notch itself, not when the
    // movement ends. The wait below then checks that the column comes to rest on that value.
    QCOMPARE(column->property("currentIndex").toInt(), moved);
    QTRY_VERIFY(settled(column));
  }

  void keysAndClicksMoveTheTimeColumns() {
    QObject *dialog = picker("timePicker");
    QSignalSpy picked(dialog, SIGNAL(picked(int, int)));
    dialog->setProperty("hour", 22);
    dialog->setProperty("minute", 5);
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QQuickItem *hour = m_screen->item("timePickerHour");
    QQuickItem *minute = m_screen->item("timePickerMinute");

    // The hours have the keys as the picker opens, and show it.
    QVERIFY(hour->hasActiveFocus());
    QVERIFY(ringShown(hour));
    QVERIFY(!ringShown(minute));
    // The hours go round: 22, 23, then 00, and Up returns to 23. The minutes must not change with
    // them.
    QTest::keyClick(m_screen->window(), Qt::Key_Down);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("23:05"));
    QTest::keyClick(m_screen->window(), Qt::Key_Down);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("00:05"));
    QTest::keyClick(m_screen->window(), Qt::Key_Up);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("23:05"));

    QTest::keyClick(m_screen->window(), Qt::Key_Tab);
    QVERIFY(minute->hasActiveFocus());
    QVERIFY(ringShown(minute));
    QVERIFY(!ringShown(hour));
    QTest::keyClick(m_screen->window(), Qt::Key_Up);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("23:04"));

    // A click on the hour shown two below the chosen one chooses it, and
    // the keys go with the click.
    QTRY_VERIFY(settled(hour));
    // With 23 chosen, two below is 1, as the column goes on from 23 to 0 and 1.
    m_screen->click(valueItem(hour, 1));
    QCOMPARE(text("timePickerChosen"), QStringLiteral("01:04"));
    QVERIFY(hour->hasActiveFocus());
    QTRY_VERIFY(settled(hour));

    // Return in a column accepts the dialog as "OK" would: 01:04 is sent and the dialog closes.
    QTest::keyClick(m_screen->window(), Qt::Key_Return);
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), 1);
    QCOMPARE(picked.at(0).at(1).toInt(), 4);
    QTRY_VERIFY(!dialog->property("visible").toBool());
  }

  // A held key sends repeats, which the style's column alone would drop.
  void aHeldArrowKeepsSteppingTheColumn_data() {
    // One press and two repeats make three steps: 10 to 13 going down, and from 1 through 0 and 59
    // to 58 going up.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("moved");
    QTest::newRow("Down held: three on") << int(Qt::Key_Down) << 10 << 13;
    QTest::newRow("Up held round the first value") << int(Qt::Key_Up) << 1 << 58;
  }
  void aHeldArrowKeepsSteppingTheColumn() {
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, moved);
    QQuickItem *column = m_screen->item("pageColumn");
    column->setProperty("currentIndex", start);
    column->forceActiveFocus();
    // Press and release are sent apart, so the repeats arrive while the key is still down.
    QTest::keyPress(m_screen->window(), Qt::Key(key));
    for (int i = 0; i < 2; ++i) {
      // The last argument marks the event as an automatic repeat. sendEvent() delivers it before
      // returning, so the event may live on the stack.
      QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
      QCoreApplication::sendEvent(m_screen->window(), &repeat);
    }
    QTest::keyRelease(m_screen->window(), Qt::Key(key));
    QCOMPARE(column->property("currentIndex").toInt(), moved);
    QTRY_VERIFY(settled(column));
  }

  void aScreenReaderReadsAndPressesTheShownValues() {
    QQuickItem *column = m_screen->item("pageColumn");
    column->setProperty("currentIndex", 30);
    // valueItem() finds only values the column shows, so the column must have reached 30 before
    // its neighbours are looked up.
    QTRY_VERIFY(settled(column));
    QAccessibleInterface *chosen = accessible(valueItem(column, 30));
    QCOMPARE(chosen->role(), QAccessible::ListItem);
    QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("30"));
    QVERIFY(chosen->state().selected);
    // Two below the chosen value is still shown, so it can be pressed without moving the column
    // first.
    QAccessibleInterface *below = accessible(valueItem(column, 32));
    QVERIFY(below && !below->state().selected);
    below->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(column->property("currentIndex").toInt(), 32);
    QVERIFY(below->state().selected);
    QVERIFY(!chosen->state().selected);
  }

  // The wheel pages the date picker a month a notch, within the range; the
  // chosen day stays.
  void theWheelPagesTheDatePicker_data() {
    QTest::addColumn<QList<int>>("notches"); // positive turns away from the user
    QTest::addColumn<QString>("month");
    QTest::newRow("a notch towards the user: the next month") << QList<int>{-1} << "kwiecień 2027";
    QTest::newRow("a notch away: the month before") << QList<int>{1} << "luty 2027";
    // Three months on from March is June: each notch must count, even when the next comes before
    // the page has been seen to turn.
    QTest::newRow("three notches") << QList<int>{-1, -1, -1} << "czerwiec 2027";
    // Three notches lead from March back to December 2026; the other three must be ignored and not
    // kept for later.
    QTest::newRow("not before the range's first month")
        << QList<int>{1, 1, 1, 1, 1, 1} << "grudzień 2026";
  }
  void theWheelPagesTheDatePicker() {
    QFETCH(QList<int>, notches);
    QFETCH(QString, month);
    QObject *dialog = picker("datePicker");
    openDate(dialog, QDate(2027, 3, 5));
    QCOMPARE(text("datePickerMonth"), QString::fromUtf8("marzec 2027"));
    for (const int notch : notches)
      wheelItem(m_screen->item("datePickerGrid"), notch);
    QTRY_COMPARE(text("datePickerMonth"), month);
    // Paging by wheel changes only the month shown; the choice stays in March, even while another
    // month is on the page.
    QCOMPARE(text("datePickerChosen"), QStringLiteral("5.3.2027"));
  }

  void theWheelReachesAColumnOfTheOpenPicker() {
    QObject *dialog = picker("timePicker");
    dialog->setProperty("hour", 10);
    dialog->setProperty("minute", 30);
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    // The minute column lies inside the open popup, so this checks that the wheel gets through to
    // it, which the page's own column cannot show.
    wheelItem(m_screen->item("timePickerMinute"), -1);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("10:31"));
  }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included below
// it.
QTEST_MAIN(PickersTest)
#include "tst_pickers.moc"
