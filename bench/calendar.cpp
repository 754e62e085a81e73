// From the accept tap on the booking detail page to the month grid's next
// frame that shows the new dot colour, over a store of 10,000 bookings with
// about 300 in the shown month; against the store's bare update and month
// select on a plain connection in the same run. Then the same after the coach
// has browsed every month of the store and a year of weeks, against the
// unbrowsed figure: what a decision costs should not grow with what was seen.
#include "bench_verdict.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "screen_bench_support.h"
#include "store_bench_support.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;

namespace {
constexpr int totalBookings = 10000;
constexpr int monthsSpanned = 33; // about 300 bookings a month
constexpr int rounds = 30;
constexpr int weeksBrowsed = 52;
constexpr double targetMs = 50.0;
constexpr double browsedTargetRatio = 1.2;

// Also while the detail page covers the calendar (the stack hides what lies
// under its top page); the dot itself must be visible to count.
QQuickItem *cellOf(QQuickItem *root, const QDate &day) {
  for (QQuickItem *cell : bench::findAll(root, QStringLiteral("dayCell"), bench::Seen::Any))
    if (cell->property("date").toDateTime().date() == day)
      return cell;
  return nullptr;
}
// The colour of the cell's dot `index` (0 for the day's first booking).
QColor dotColor(QQuickItem *cell, int index = 0, bench::Seen seen = bench::Seen::VisibleOnly) {
  QQuickItem *dot =
      cell ? bench::findAll(cell, QStringLiteral("bookingDot"), seen).value(index) : nullptr;
  return dot ? dot->property("color").value<QColor>() : QColor();
}
} // namespace

int run(int argc, char *argv[]) {
  QTemporaryDir dir = bench::scratchDir(argc, argv);
  const QString path = dir.filePath(QStringLiteral("coach.db"));
  CoachDatabase database(CoachDatabase::openerForPath(path));
  {
    auto opened = CalendarStore(database).initializeDefaultSlotTypes();
    bench::spinUntil([&] { return opened.isFinished(); });
  }
  CoachProviders::instance()->overrideDatabase(&database);

  // The month shown: the current one; bookings from 16 months back to 16 ahead.
  const QDate shown = CalendarDates::monthStart(QDate::currentDate());
  const QDate firstMonth = CalendarDates::monthStart(shown, -(monthsSpanned / 2));
  const QColor green(0x4C, 0xAF, 0x50);
  QStringList firstOfDay;  // per day of the shown month, its first booking
  QStringList secondOfDay; // and its second, for the browsed rounds
  {
    bench::Bare bare(path, QStringLiteral("setup"));
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c1', 'Anna', 'a@x')"));
    bare.run(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Centrum')"));
    bare.db().transaction();
    const int perMonth = totalBookings / monthsSpanned + 1;
    int written = 0;
    for (int m = 0; m < monthsSpanned && written < totalBookings; ++m) {
      const QDate month = firstMonth.addMonths(m);
      const int days = month.daysInMonth();
      for (int i = 0; i < perMonth && written < totalBookings; ++i, ++written) {
        const QDate day = month.addDays(i % days);
        const QDateTime start(day, QTime(7 + (i / days) % 12, 0));
        const QString id = QStringLiteral("b%1").arg(written);
        bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                                "start_time, end_time, status) VALUES (?, 'c1', 'g1', "
                                "'slot_default_60', ?, ?, 'pending')"),
                 {id, start.toSecsSinceEpoch(), start.addSecs(3600).toSecsSinceEpoch()});
        if (month == shown && i < days)
          firstOfDay << id;
        else if (month == shown && i < 2 * days)
          secondOfDay << id;
      }
    }
    bare.db().commit();
  }
  CalendarProviders::instance()->selectedWeekProvider()->setValue(CalendarDates::midnight(shown));

  bench::CalendarWindow calendar("calendar");
  QQuickWindow *window = calendar.window();
  QQuickItem *content = calendar.content();
  QQuickItem *screen = bench::find(content, QStringLiteral("calendarScreen"));
  bench::spinUntil(
      [&] { return cellOf(content, shown) && dotColor(cellOf(content, shown)).isValid(); },
      "the month's first dots");

  // Accepts each booking of `ids` (the one of day r) on its detail page and
  // times the tap to the frame whose dot `dot` of that day turns green.
  const auto decisions = [&](const QStringList &ids, int dot) {
    std::vector<double> tapToFrame;
    for (int r = 0; r < rounds && r < ids.size(); ++r) {
      const QDate day = shown.addDays(r);
      QMetaObject::invokeMethod(screen, "openBooking", Q_ARG(QString, ids[r]));
      QQuickItem *accept = nullptr;
      bench::spinUntil(
          [&] { return (accept = bench::find(content, QStringLiteral("acceptButton"))); },
          "the detail page's accept button");
      QTest::qWait(400); // let the push transition settle
      QPointer<QQuickItem> cell = cellOf(content, day);
      const QColor before = dotColor(cell, dot, bench::Seen::Any);
      if (!before.isValid() || before == green)
        throw std::runtime_error("no pending dot on day " + std::to_string(day.day()));

      bool seen = false;
      double elapsed = 0;
      QElapsedTimer timer;
      auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (!cell) // the grid made its cells afresh
          cell = cellOf(content, day);
        if (!seen && dotColor(cell, dot) == green) {
          seen = true;
          elapsed = bench::msSince(timer);
        }
      });
      timer.start();
      calendar.click(accept);
      bench::spinUntil([&] { return seen; }, "a frame with the accepted dot", 10000);
      QObject::disconnect(connection);
      tapToFrame.push_back(elapsed);
      QTest::qWait(300);
    }
    return tapToFrame;
  };
  const std::vector<double> unbrowsed = decisions(firstOfDay, 0);

  // The coach pages through every month of the store, then a year of weeks
  // in the week view, and comes back to the shown month.
  CalendarProviders *providers = CalendarProviders::instance();
  providers->selectedWeekProvider()->setValue(CalendarDates::midnight(firstMonth));
  for (int m = 0; m < monthsSpanned; ++m) {
    if (m > 0)
      providers->nextMonth();
    StreamValue *month = providers->monthBookings(firstMonth.addMonths(m));
    bench::spinUntil([&] { return month->hasValue(); }, "a browsed month's list");
    QTest::qWait(20);
  }
  providers->weekViewShownProvider()->setValue(true);
  bench::spinUntil([&] { return bench::find(content, QStringLiteral("weekCalendarView")); },
                   "the week view");
  const QDate thisWeek = CalendarDates::weekStart(QDate::currentDate());
  providers->selectedWeekProvider()->setValue(CalendarDates::midnight(thisWeek.addDays(-7 * 26)));
  for (int w = 0; w < weeksBrowsed; ++w) {
    if (w > 0)
      providers->nextWeek();
    StreamValue *week = providers->weekBookings(providers->selectedDate());
    bench::spinUntil([&] { return week->hasValue(); }, "a browsed week's list");
    QTest::qWait(20);
  }
  providers->weekViewShownProvider()->setValue(false);
  providers->goToCurrentMonth();
  bench::spinUntil(
      [&] { return cellOf(content, shown) && dotColor(cellOf(content, shown)).isValid(); },
      "the shown month again");
  QTest::qWait(1000); // what the screens left behind has time to stop
  const std::vector<double> browsed = decisions(secondOfDay, 1);

  // The same change on a plain connection: one update, one month select.
  std::vector<double> bare;
  {
    bench::Bare plain(path, QStringLiteral("baseline"));
    const qint64 from = CalendarDates::monthRangeStart(shown).toSecsSinceEpoch();
    const qint64 to = CalendarDates::monthRangeEnd(shown).toSecsSinceEpoch();
    for (int r = 0; r < rounds && r < firstOfDay.size(); ++r) {
      QElapsedTimer timer;
      timer.start();
      plain.run(QStringLiteral("UPDATE bookings SET status = ?, updated_at = ? WHERE id = ?"),
                {QStringLiteral("rejected"), QDateTime::currentSecsSinceEpoch(), firstOfDay[r]});
      QSqlQuery rows = plain.run(
          QStringLiteral("SELECT * FROM bookings WHERE start_time >= ? AND start_time < ?"),
          {from, to});
      int count = 0;
      while (rows.next())
        ++count;
      bare.push_back(bench::msSince(timer));
      if (count == 0)
        throw std::runtime_error("the baseline's month select found nothing");
    }
  }

  const double figure = bench::median(unbrowsed);
  const double reference = bench::median(bare);
  printf("calendar: accept tap to the grid's frame with the new colour, median of %zu rounds "
         "(%d bookings, %d in the month)\n",
         unbrowsed.size(), totalBookings, int(totalBookings / monthsSpanned));
  printf("  reference: bare update + month select on a plain connection\n");
  bench::printVerdict("calendar", figure, reference, "ms", {bench::Target::Absolute, targetMs});
  printf("calendar browsed: the same after visiting %d months and %d weeks, median of %zu "
         "rounds\n",
         monthsSpanned, weeksBrowsed, browsed.size());
  printf("  reference: the unbrowsed figure above\n");
  bench::printVerdict("calendar_browsed", bench::median(browsed), figure, "ms",
                      {bench::Target::Ratio, browsedTargetRatio});
  return 0;
}

int main(int argc, char *argv[]) {
  return bench::screenBenchMain("calendar", argc, argv, run);
}
