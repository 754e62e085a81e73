// Shows one view on the screen fixture's own store (no backend, no sign-in)
// and saves it as a PNG, for looking at it (not a test). Arguments: the view
// (week | gym-popup | month | day-dialog | clash-box | clients-empty |
// add-client), the PNG's
// path and, optionally, the part to keep as "x,y,width,height". Run it on a
// display (xvfb-run) so the effects are drawn.
#include "../calendar/calendar_store.h"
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

// The week of 14 December 2026, crowded the way a coach's first week can be:
// a booking across midnight, one over a blocked afternoon with a long reason,
// a short one inside a long one followed by a third, long gym names.
void addWeek(ScreenFixture &store) {
  addUsualRows(store);
  addGymRow(store, QStringLiteral("gym_fit"), QStringLiteral("FitFabric Centrum"), std::nullopt,
            QStringLiteral("#2196F3"));
  addGymRow(store, QStringLiteral("gym_short"), QStringLiteral("Mokotów"), std::nullopt,
            QStringLiteral("123"));
  waitFor(CalendarStore(store.database()).initializeDefaultWorkSchedule());
  WorkScheduleActions schedule = CalendarProviders::instance()->workScheduleActionsProvider();
  waitFor(schedule.updateDay(1, "08:00", "20:00", true, QStringLiteral("gym_fit")));
  waitFor(schedule.updateDay(2, "08:00", "20:00", true, QStringLiteral("gym_short")));
  addClientRow(store, QStringLiteral("client_ola"), QString::fromUtf8("Ola Wiśniewska"));
  addBooking(store, {.id = "mon1", .start = at(2026, 12, 14, 9, 30), .minutes = 45});
  addBooking(store, {.id = "mon2",
                     .start = at(2026, 12, 14, 10, 0),
                     .status = "accepted",
                     .clientId = "client_ola"});
  addBooking(store, {.id = "night", .start = at(2026, 12, 15, 23, 30), .status = "accepted"});
  // At the gym whose colour text is too short to read: a card without colour.
  addBooking(
      store,
      {.id = "over", .start = at(2026, 12, 16, 13, 30), .minutes = 60, .gymId = "gym_short"});
  addBooking(store, {.id = "long",
                     .start = at(2026, 12, 18, 9, 0),
                     .status = "accepted",
                     .clientId = "client_ola",
                     .minutes = 180});
  addBooking(store, {.id = "inside", .start = at(2026, 12, 18, 9, 30), .minutes = 30});
  addBooking(store, {.id = "third", .start = at(2026, 12, 18, 10, 30), .minutes = 60});
  waitFor(CalendarStore(store.database())
              .insertBlockedSlot(BlockedSlotsCompanion::insert(
                  QStringLiteral("holiday"), at(2026, 12, 16, 13, 0), at(2026, 12, 16, 16, 0),
                  QString::fromUtf8(
                      "Urlop w górach z rodziną, wyjazd zaplanowany od dawna, proszę nie "
                      "rezerwować tego popołudnia ani następnego ranka pod żadnym pozorem. ")
                      .repeated(4))));
}

} // namespace

int main(int argc, char *argv[]) {
  IsolatedHome home;
  QGuiApplication app(argc, argv);
  if (argc < 3)
    return 2;
  const QString view = QString::fromLocal8Bit(argv[1]);
  ScreenFixture store;
  CalendarProviders *calendar = CalendarProviders::instance();
  if (view.startsWith(QLatin1String("clients")) || view == QLatin1String("add-client")) {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
  } else {
    addWeek(store);
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(2);
    calendar->selectedWeekProvider()->setValue(CalendarDates::midnight(QDate(2026, 12, 14)));
    calendar->weekViewShownProvider()->setValue(view != QLatin1String("gym-popup") &&
                                                view != QLatin1String("month") &&
                                                view != QLatin1String("day-dialog"));
  }
  QQuickWindow *window = store.show("CoachMainScreen {}");
  if (!window)
    return 3;
  QTest::qWait(1500);
  if (view == QLatin1String("gym-popup")) {
    clickItem(findVisibleItem(window, QStringLiteral("workDayGym1")));
  } else if (view == QLatin1String("clash-box")) {
    for (QQuickItem *block : findItems(window->contentItem(), QStringLiteral("weekBooking")))
      if (block->property("blockId").toString() == QLatin1String("over"))
        clickItem(block);
  } else if (view == QLatin1String("day-dialog")) {
    for (QQuickItem *cell : findItems(window->contentItem(), QStringLiteral("dayCell")))
      if (cell->property("date").toDateTime().date() == QDate(2026, 12, 18))
        clickItem(cell);
  } else if (view == QLatin1String("add-client")) {
    clickItem(findVisibleItem(window, QStringLiteral("addFirstClientButton")));
    QTest::qWait(600);
    if (QQuickItem *name = findVisibleItem(window, QStringLiteral("nameField")))
      name->setProperty("text", QStringLiteral("Nowa Klientka"));
  }
  QTest::qWait(1200);
  QImage image = window->grabWindow();
  if (argc > 3) {
    const QStringList part = QString::fromLocal8Bit(argv[3]).split(u',');
    if (part.size() == 4)
      image = image.copy(part[0].toInt(), part[1].toInt(), part[2].toInt(), part[3].toInt());
  }
  image.save(QString::fromLocal8Bit(argv[2]));
  return 0;
}
