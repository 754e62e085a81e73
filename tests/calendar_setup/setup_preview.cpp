// Shows a correction of the calendar on the screen fixture's own store (no
// backend, no sign-in) and saves it as a PNG, for looking at it (not a
// test). Arguments: the view (blocked-card | gym-menu | gym-refusal) and the
// PNG's path. Run it on a display (xvfb-run) so the effects are drawn.
#include "calendar_store.h"
#include "database/blocked_slot_days.h"
#include "database/calendar_store.h"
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

namespace {

// The week of 14 December 2026: two bookings, a holiday written over three
// days and an afternoon apart; gyms Centrum (in Monday's schedule, with the
// bookings) and Mokotów.
void addWeek(ScreenFixture &store) {
  addUsualRows(store);
  addGymRow(store, QStringLiteral("gym_mok"), QString::fromUtf8("Mokotów"), std::nullopt,
            QStringLiteral("#2196F3"));
  CalendarStore calendar(store.database());
  waitFor(calendar.initializeDefaultWorkSchedule());
  waitFor(CalendarProviders::instance()->workScheduleActionsProvider().updateDay(
      1, "08:00", "20:00", true, QStringLiteral("gym_centrum")));
  addBooking(store, {.id = "mon", .start = at(2026, 12, 14, 9, 0), .status = "accepted"});
  addBooking(store, {.id = "fri", .start = at(2026, 12, 18, 14, 0)});
  waitFor(calendar.insertBlockedSlots(
      blockedSlotsForDays({QDate(2026, 12, 15), QDate(2026, 12, 17), QTime(8, 0), QTime(13, 0),
                           QString::fromUtf8("Wyjazd szkoleniowy")})));
  waitFor(calendar.insertBlockedSlot(BlockedSlotsCompanion::insert(
      QStringLiteral("dentist"), at(2026, 12, 18, 16), at(2026, 12, 18, 17),
      std::optional<QString>(QStringLiteral("Wizyta lekarska")))));
}

} // namespace

int main(int argc, char *argv[]) {
  IsolatedHome home;
  QGuiApplication app(argc, argv);
  if (argc < 3)
    return 2;
  const QString view = QString::fromLocal8Bit(argv[1]);
  ScreenFixture store;
  addWeek(store);
  CalendarProviders *calendar = CalendarProviders::instance();
  CoachProviders::instance()->selectedNavIndexProvider()->setValue(2);
  calendar->selectedWeekProvider()->setValue(CalendarDates::midnight(QDate(2026, 12, 14)));
  calendar->weekViewShownProvider()->setValue(view == QLatin1String("blocked-card"));
  QQuickWindow *window = store.show("CoachMainScreen {}");
  if (!window)
    return 3;
  QTest::qWait(1500);
  // The set-up column scrolled to its end, where the gyms are.
  if (QQuickItem *column = findVisibleItem(window, QStringLiteral("calendarSidebarScroll")))
    column->setProperty("contentY",
                        qMax(0.0, column->property("contentHeight").toReal() - column->height()));
  QTest::qWait(300);
  if (view == QLatin1String("blocked-card")) {
    for (QQuickItem *block : findItems(window->contentItem(), QStringLiteral("weekBlocked")))
      if (block->property("spokenName").toString().contains(QStringLiteral("środa")))
        clickItem(block);
  } else if (view == QLatin1String("gym-menu")) {
    QQuickItem *options = findVisibleItem(window, QStringLiteral("gymOptions0"));
    store.hover(options);
    clickItem(options);
  } else if (view == QLatin1String("gym-refusal")) {
    clickItem(findVisibleItem(window, QStringLiteral("gymOptions0")));
    QTest::qWait(600);
    clickItem(findVisibleItem(window, QStringLiteral("setupMenuRemove")));
  }
  QTest::qWait(1500);
  window->grabWindow().save(QString::fromLocal8Bit(argv[2]));
  return 0;
}
