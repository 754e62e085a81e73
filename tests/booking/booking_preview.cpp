// Shows the new-booking dialog on a series with clashes, or the week view's
// menu on an empty hour, on the screen fixture's own store and saves it as a
// PNG, for looking at it (not a test). Arguments: the view (dialog |
// time-picker | slot-menu) and the PNG's path. Run it on a display (xvfb-run) so the
// effects are drawn.
#include "../calendar/calendar_store.h"
#include "database/calendar_store.h"
#include "features/calendar/booking/new_booking_form.h"
#include "features/calendar/shared/calendar_actions.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "support/calendar_screen_fixture.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {} // namespace

// Fills a fresh store, points the calendar at a prepared week, opens the main screen, drives it to
// the wanted view and grabs the window. A view name that is neither slot-menu nor time-picker
// gives the plain dialog. Exit codes tell where it stopped: 2 for too few arguments, 3 for no
// window, 4 for no week grid, 5 for no booking form.
int main(int argc, char *argv[]) {
  IsolatedHome home;
  QGuiApplication app(argc, argv);
  if (argc < 3)
    return 2;
  const QString view = QString::fromLocal8Bit(argv[1]);
  ScreenFixture store;
  // Two weeks past the start of the current week, so the rows lie in the future on whatever day
  // this runs.
  const QDate monday = CalendarDates::weekStart(QDate::currentDate()).addDays(14);
  addUsualRows(store);
  addGymRow(store, QStringLiteral("gym_park"), QStringLiteral("Park Skaryszewski"), std::nullopt,
            QStringLiteral("#4CAF50"));
  addClientRow(store, QStringLiteral("client_ola"), QStringLiteral("Ola Wiśniewska"));
  addClientRow(store, QStringLiteral("client_jan"), QStringLiteral("Jan Kowalczyk"));
  addClientRow(store, QStringLiteral("client_ewa"), QStringLiteral("Ewa Zielińska"));
  addClientRow(store, QStringLiteral("client_lukasz"), QStringLiteral("Łukasz Dąbrowski"));
  waitFor(CalendarStore(store.database()).initializeDefaultWorkSchedule());
  WorkScheduleActions schedule = CalendarProviders::instance()->workScheduleActionsProvider();
  waitFor(schedule.updateDay(1, "08:00", "20:00", true, QStringLiteral("gym_centrum")));
  // Two clashing weeks of a Monday 18:00 series: another client's booking
  // and, a week later, blocked time.
  addBooking(store, {.id = "taken",
                     .start = QDateTime(monday.addDays(7), QTime(17, 30)),
                     .status = "accepted",
                     .clientId = "client_ola"});
  // Counted weekly from the shown Monday, day 21 is the fourth date of the series, and 16:00 to
  // 20:00 covers its 18:00 start.
  waitFor(CalendarStore(store.database())
              .insertBlockedSlot(BlockedSlotsCompanion::insert(
                  QStringLiteral("holiday"), QDateTime(monday.addDays(21), QTime(16, 0)),
                  QDateTime(monday.addDays(21), QTime(20, 0)),
                  std::optional<QString>(QStringLiteral("Wizyta lekarska")))));
  addBooking(store, {.id = "week",
                     .start = QDateTime(monday.addDays(2), QTime(10, 0)),
                     .status = "accepted",
                     .clientId = "client_jan"});
  addBooking(store, {.id = "week2", .start = QDateTime(monday.addDays(3), QTime(14, 0))});

  // Set before the screen is shown, so it comes up on the right tab, week and view.
  CoachProviders::instance()->selectedNavIndexProvider()->setValue(2);
  CalendarProviders::instance()->selectedWeekProvider()->setValue(CalendarDates::midnight(monday));
  CalendarProviders::instance()->weekViewShownProvider()->setValue(view == "slot-menu");
  QQuickWindow *window = store.show("CoachMainScreen {}");
  if (!window)
    return 3;
  QTest::qWait(1500);
  if (view == QLatin1String("slot-menu")) {
    QQuickItem *days = findVisibleItem(window, QStringLiteral("weekDays"));
    if (!days)
      return 4;
    // 2.45 of 7 widths falls near the middle of the third day column. The point is relative to the
    // grid, while mouseClick wants window coordinates, hence mapToScene.
    const QPointF at(2.45 * days->width() / 7, 8.3 / 12 * days->height());
    QTest::mouseClick(window, Qt::LeftButton, {}, days->mapToScene(at).toPoint());
  } else {
    clickItem(findVisibleItem(window, QStringLiteral("newBookingButton")));
    QTest::qWait(800);
    auto *form = window->findChild<NewBookingForm *>();
    if (!form)
      return 5;
    // Set on the form directly, as only the picture matters. Eight weeks from the shown Monday
    // take in both clashes, on the second and fourth dates.
    form->setClientId(QStringLiteral("client_anna"));
    form->setStart(18, 0);
    form->setRepeats(true);
    form->setWeekCount(8);
    form->setNote(QStringLiteral("Plecy: bez martwego ciągu"));
    if (view == QLatin1String("time-picker")) {
      QTest::qWait(600);
      clickItem(findVisibleItem(window, QStringLiteral("bookingStartBox")));
    }
  }
  // Lets the menu, dialog or picker finish opening before the window is grabbed.
  QTest::qWait(1200);
  window->grabWindow().save(QString::fromLocal8Bit(argv[2]));
  return 0;
}
