// The shared date and time pickers offscreen: the range, the month paging,
// a day or time counting only on "OK", dismissing picking nothing, and the
// time columns moved by the wheel, the arrow keys and a click on a value.
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

namespace {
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

// The value `index` shown in `column`, or null while the column does not show it.
QQuickItem *valueItem(QQuickItem *column, int index) {
  return findItem(column, QStringLiteral("pickerValue%1").arg(index, 2, 10, QLatin1Char('0')));
}

// Whether `column` has come to rest with its chosen value in the middle band.
bool settled(QQuickItem *column) {
  QQuickItem *chosen = valueItem(column, column->property("currentIndex").toInt());
  if (!chosen || column->property("moving").toBool())
    return false;
  const qreal middle = chosen->mapToItem(column, QPointF(0, chosen->height() / 2)).y();
  return qAbs(middle - column->height() / 2) < 1;
}

bool ringShown(QQuickItem *column) {
  QQuickItem *ring = findItem(column, QStringLiteral("focusRing"));
  return ring && ring->isVisible();
}
} // namespace

class PickersTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScreenFixture> m_screen;

  QObject *picker(const char *name) {
    QQuickItem *page = m_screen->item(QStringLiteral("page"));
    return page ? page->property(name).value<QObject *>() : nullptr;
  }
  QString text(const QString &name) {
    QQuickItem *item = m_screen->item(name);
    return item ? item->property("text").toString() : QString();
  }
  void openDate(QObject *dialog, QDate initial) {
    dialog->setProperty("initialDate", initial.startOfDay());
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
  }

private slots:
  void initTestCase() {
    // A system locale whose weeks start on Sunday.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  void init() {
    m_screen = std::make_unique<ScreenFixture>();
    QVERIFY(m_screen->show(kPage));
  }
  void cleanup() { m_screen.reset(); }

  void pastDateKeepsNothingChosenUntilADayIsTapped() {
    QObject *dialog = picker("datePicker");
    QVERIFY(dialog);
    QSignalSpy picked(dialog, SIGNAL(picked(QDateTime)));
    openDate(dialog, QDate(2026, 3, 2));

    QCOMPARE(text("datePickerMonth"), QString::fromUtf8("grudzień 2026"));
    // Monday first: 1 December 2026, a Tuesday, stands in the second column.
    QList<QQuickItem *> weekdays = m_screen->items("datePickerWeekday");
    std::sort(weekdays.begin(), weekdays.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    QStringList labels;
    for (QQuickItem *weekday : weekdays)
      labels << weekday->property("text").toString();
    QCOMPARE(labels, QStringList({"Pon", "Wt", "Śr", "Czw", "Pt", "Sob", "Nd"}));
    QQuickItem *first = m_screen->item("datePickerDay1");
    QQuickItem *grid = m_screen->item("datePickerGrid");
    QVERIFY(first && grid);
    QVERIFY(qAbs(first->x() - grid->width() / 7) < 4);
    QQuickItem *ok = m_screen->item("datePickerOk");
    QVERIFY(!ok->isEnabled());
    QVERIFY(!m_screen->item("datePickerPrevious")->isEnabled());

    // A day before the range cannot be chosen.
    m_screen->click(m_screen->item("datePickerDay14"));
    QVERIFY(!ok->isEnabled());

    m_screen->click(m_screen->item("datePickerDay20"));
    QTRY_VERIFY(ok->isEnabled());
    QCOMPARE(text("datePickerChosen"), QStringLiteral("20.12.2026"));
    m_screen->click(ok);
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDateTime().date(), QDate(2026, 12, 20));
    QTRY_VERIFY(!dialog->property("visible").toBool());
  }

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
  void dismissingTheDatePickerPicksNothing() {
    QFETCH(bool, escape);
    QObject *dialog = picker("datePicker");
    QSignalSpy picked(dialog, SIGNAL(picked(QDateTime)));
    openDate(dialog, QDate(2027, 1, 10));
    m_screen->click(m_screen->item("datePickerDay20"));
    QTRY_COMPARE(text("datePickerChosen"), QStringLiteral("20.1.2027"));
    if (escape)
      QTest::keyClick(m_screen->window(), Qt::Key_Escape);
    else
      m_screen->click(m_screen->item("datePickerCancel"));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(picked.count(), 0);
    // Opening again starts from the caller's date, not the dismissed choice.
    openDate(dialog, QDate(2027, 1, 10));
    QCOMPARE(text("datePickerChosen"), QStringLiteral("10.1.2027"));
  }

  // MonthGrid keeps each cell's state in the context the delegate model makes
  // for it; a cell made without one (a bound delegate) makes Qt warn per cell.
  void datePageCellsKeepTheirOwnState() {
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("Cannot set property on internal context")));
    QVERIFY(m_screen->show(kPage));
    QObject *dialog = picker("datePicker");
    openDate(dialog, QDate(2026, 12, 20));
    // A day before the range leaves its press to the grid.
    m_screen->click(m_screen->item("datePickerDay14"));
    m_screen->click(m_screen->item("datePickerDay21"));
    QTRY_COMPARE(text("datePickerChosen"), QStringLiteral("21.12.2026"));
  }

  void timePickerPicksOnlyOnOk() {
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
    QCOMPARE(text("timePickerChosen"), QStringLiteral("22:05"));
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
    QQuickItem *column = m_screen->item("pageColumn");
    column->setProperty("currentIndex", start);
    QTRY_VERIFY(settled(column));
    for (const int notch : notches)
      wheelItem(column, notch);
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
    m_screen->click(valueItem(hour, 1));
    QCOMPARE(text("timePickerChosen"), QStringLiteral("01:04"));
    QVERIFY(hour->hasActiveFocus());
    QTRY_VERIFY(settled(hour));

    QTest::keyClick(m_screen->window(), Qt::Key_Return);
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), 1);
    QCOMPARE(picked.at(0).at(1).toInt(), 4);
    QTRY_VERIFY(!dialog->property("visible").toBool());
  }

  void theWheelReachesAColumnOfTheOpenPicker() {
    QObject *dialog = picker("timePicker");
    dialog->setProperty("hour", 10);
    dialog->setProperty("minute", 30);
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    wheelItem(m_screen->item("timePickerMinute"), -1);
    QCOMPARE(text("timePickerChosen"), QStringLiteral("10:31"));
  }
};

QTEST_MAIN(PickersTest)
#include "tst_pickers.moc"
