// The keyboard's focus ring as a real OpenGL renderer draws it over the
// calendar at 1440×900: on a day of the month grid and on a booking tile of
// the day's dialog, in the dark look's named colour and standing out from
// the ground around it. With VANTREL_FOCUS_SHOTS set the frames are saved
// in that folder.
#include "../calendar/calendar_store.h"
#include "core/theme/colors.h"
#include "features/calendar/shared/calendar_dates.h"
#include "support/calendar_screen_fixture.h"
#include "support/colour_contrast.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

class CalendarRingRenderTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  // The window's ring, checked where it is drawn: its line's top edge in
  // the dark look's named colour, against what lies just outside it.
  void checkRing(const char *shot) {
    QQuickWindow *window = screen().window();
    QQuickItem *ring = nullptr;
    QTRY_VERIFY((ring = window->findChild<QQuickItem *>(QStringLiteral("focusRing"))) &&
                ring->isVisible());
    QVERIFY(ring->parentItem() && ring->parentItem()->hasActiveFocus());
    QQuickItem *line = findItem(ring, QStringLiteral("focusRingLine"));
    QVERIFY(line);
    QTest::qWait(400); // animations at rest
    const QImage frame = window->grabWindow();
    const qreal scale = frame.width() / qreal(window->width());
    const QPointF topMiddle = line->mapToScene(QPointF(line->width() / 2, 1));
    const QColor drawn = frame.pixelColor((topMiddle * scale).toPoint());
    const QColor ground = frame.pixelColor(((topMiddle - QPointF(0, 5)) * scale).toPoint());
    if (const QString folder = qEnvironmentVariable("VANTREL_FOCUS_SHOTS"); !folder.isEmpty())
      QVERIFY(frame.save(QDir(folder).filePath(QLatin1String(shot))));
    const QColor named = colors::named(colors::focusRingDark);
    QVERIFY2(near(drawn, named), qPrintable(drawn.name() + " against " + named.name()));
    QVERIFY2(contrast(drawn, ground) >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3")
                                                            .arg(drawn.name(), ground.name())
                                                            .arg(contrast(drawn, ground))));
  }

private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      QSKIP("needs a display with OpenGL; runs under xvfb-run");
  }
  void init() {
    startScreen();
    addUsualRows(screen());
  }
  void cleanup() { stopScreen(); }

  // Tab reaches the grid's cursor day; Return opens it and Tab reaches its
  // booking's tile in the dialog.
  void theRingOnTheGridAndInTheDayDialog() {
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 1, 10)});
    showCalendar(CalendarDates::midnight(QDate(2026, 12, 1)));
    QQuickItem *first = cell(QDate(2026, 12, 1));
    QVERIFY(first);
    screen().window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(screen().window()));
    first->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasActiveFocus());
    checkRing("focus-ring-month-grid.png");

    QTest::keyClick(screen().window(), Qt::Key_Return);
    QTRY_VERIFY(visibleItem(QStringLiteral("dayDialogDate")));
    settle();
    QQuickItem *tile = nullptr;
    for (int i = 0; i < 4 && !tile; ++i) {
      QTest::keyClick(screen().window(), Qt::Key_Tab);
      QQuickItem *focused = screen().window()->activeFocusItem();
      for (QQuickItem *up = focused; up && !tile; up = up->parentItem())
        if (up->objectName() == QLatin1String("dayBookingTile"))
          tile = focused;
    }
    QVERIFY(tile);
    checkRing("focus-ring-day-dialog.png");
  }
};

QTEST_MAIN(CalendarRingRenderTest)
#include "tst_calendar_ring_render.moc"
