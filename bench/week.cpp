// From the switch to the week view, and from a tap on "next week", to the
// next frame that shows the week's bookings, over a store of 10,000
// bookings with 80 in each week; against a bare select of one week's
// bookings on a plain connection in the same run.
#include "bench_verdict.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/week_layout.h"
#include "features/providers/coach_providers.h"
#include "screen_bench_support.h"
#include "store_bench_support.h"

using namespace vantrel;

namespace {
// Fills a store with bookings, opens the calendar window on it and drives the real buttons, timing
// each click with toFrame. A frame counts once showsWeek finds the expected title and blocks in
// the item tree. A round goes from the month view to the week view, one week forward and back to
// the month, so the next round starts from the same state. The select on a plain connection runs
// after the screen rounds, over the weeks the rounds started on.
constexpr int totalBookings = 10000;
constexpr int perWeek = 80;
constexpr int weeks = totalBookings / perWeek; // 125
constexpr int rounds = 20;
constexpr double targetMs = 16.0; // within a frame at 60 Hz, for both figures

// The week view shows week `monday` with its bookings: the title, and every
// block on the axis belongs to that week (ids "w<index>_…").
bool showsWeek(QQuickItem *content, const QString &title, const QString &prefix) {
  // False while the view or its title is not there yet, so this can be asked on any frame during
  // the switch.
  QQuickItem *view = bench::find(content, QStringLiteral("weekCalendarView"));
  QQuickItem *heading = view ? bench::find(view, QStringLiteral("weekTitle")) : nullptr;
  if (!heading || heading->property("text").toString() != title)
    return false;
  const QList<QQuickItem *> blocks = bench::findAll(view, QStringLiteral("weekBooking"));
  // The title may change before the blocks do, so the count has to match exactly: fewer means the
  // week is still filling, more means old blocks remain.
  if (blocks.size() != perWeek)
    return false;
  // The prefix ends in an underscore, so w6_ does not accept a block of week 61, such as w61_0.
  for (QQuickItem *block : blocks)
    if (!block->property("blockId").toString().startsWith(prefix))
      return false;
  return true;
}

// Times `action` to the first frame after which `shown` holds.
template <class Action, class Shown>
double toFrame(QQuickWindow *window, Action action, Shown shown, const char *what) {
  // The time is read before the item tree is searched, which keeps the cost of that search in the
  // deciding frame out of the figure. Later frames leave the result alone once seen is set.
  bool seen = false;
  double elapsed = 0;
  QElapsedTimer timer;
  auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
    const double at = bench::msSince(timer);
    if (!seen && shown()) {
      seen = true;
      elapsed = at;
    }
  });
  timer.start();
  action();
  bench::spinUntil([&] { return seen; }, what, 20000);
  // The handler holds references to this function's locals, so it must be gone before they are.
  QObject::disconnect(connection);
  return elapsed;
}
} // namespace

// The order matters: the store creates the tables, the providers are pointed at it, and the file
// is filled before the window is made and starts reading.
int run(int argc, char *argv[]) {
  QTemporaryDir dir = bench::scratchDir(argc, argv);
  const QString path = dir.filePath(QStringLiteral("coach.db"));
  CoachDatabase database(CoachDatabase::openerForPath(path));
  {
    auto opened = CalendarStore(database).initializeDefaultWorkSchedule();
    bench::spinUntil([&] { return opened.isFinished(); }, "the store");
  }
  CoachProviders::instance()->overrideDatabase(&database);

  // Weeks from 62 before the current one to 62 after, 80 bookings each: six
  // days of 13 or 14, some of them side by side, in every status.
  const QDate thisWeek = CalendarDates::weekStart(QDate::currentDate());
  // 62 weeks back is 434 days, so index 62 is the current week and the indices run from 0 to 124.
  const QDate firstWeek = thisWeek.addDays(-7 * (weeks / 2));
  const QStringList statuses{QStringLiteral("pending"), QStringLiteral("accepted"),
                             QStringLiteral("rejected"), QStringLiteral("completed"),
                             QStringLiteral("cancelled")};
  {
    bench::Bare bare(path, QStringLiteral("setup"));
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c1', 'Anna', 'a@x')"));
    bare.run(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Centrum')"));
    bare.db().transaction();
    for (int w = 0; w < weeks; ++w) {
      const QDate monday = firstWeek.addDays(7 * w);
      for (int i = 0; i < perWeek; ++i) {
        // Booking 13 falls on Tuesday at 10:30: 13 % 6 is day 1, 13 / 6 adds two hours to 8, and
        // odd numbers start at half past. From booking 72 on the hours wrap to 8 again, so those
        // share a slot with earlier ones. The latest start is 19:30, so no booking crosses
        // midnight.
        const QDateTime start(monday.addDays(i % 6), QTime(8 + (i / 6) % 12, (i % 2) * 30));
        bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                                "start_time, end_time, status) VALUES (?, 'c1', 'g1', "
                                "'slot_default_60', ?, ?, ?)"),
                 {QStringLiteral("w%1_%2").arg(w).arg(i), start.toSecsSinceEpoch(),
                  start.addSecs(3600).toSecsSinceEpoch(), statuses[i % statuses.size()]});
      }
    }
    bare.db().commit();
  }

  CalendarProviders *calendar = CalendarProviders::instance();
  // Round r starts on a week no earlier round has shown or loaded.
  const auto roundWeek = [&](int r) { return 3 * r + 4; };
  // Set before the window exists, so that it opens on the first round's week.
  calendar->selectedWeekProvider()->setValue(
      week_layout::weekRangeStart(firstWeek.addDays(7 * roundWeek(0))));
  bench::CalendarWindow screen("week");
  QQuickItem *content = screen.content();
  bench::spinUntil([&] { return bench::find(content, QStringLiteral("monthGrid")); },
                   "the month grid");

  std::vector<double> switches;
  std::vector<double> pages;
  for (int r = 0; r < rounds; ++r) {
    // The rounds start on weeks 4, 7, 10 and so on up to 61, and each pages one further. The
    // highest week shown is therefore 62, well inside the 125 stored.
    const int w = roundWeek(r);
    const QDate monday = firstWeek.addDays(7 * w);
    calendar->selectedWeekProvider()->setValue(week_layout::weekRangeStart(monday));
    bench::spinUntil(
        [&] {
          QQuickItem *grid = bench::find(content, QStringLiteral("monthGrid"));
          return grid && !bench::findAll(grid, QStringLiteral("bookingDot")).isEmpty();
        },
        "the month grid's dots");
    // Lets work left over from the month view run out, so that it does not count towards the click
    // that follows.
    QTest::qWait(200);

    QQuickItem *weekButton = bench::find(content, QStringLiteral("weekViewButton"));
    if (!weekButton)
      throw std::runtime_error("no week switch");
    switches.push_back(toFrame(
        screen.window(), [&] { screen.click(weekButton); },
        [&] {
          return showsWeek(content, week_layout::weekTitle(monday), QStringLiteral("w%1_").arg(w));
        },
        "a frame with the week"));
    QTest::qWait(200);

    QQuickItem *next = bench::find(content, QStringLiteral("nextWeekButton"));
    if (!next)
      throw std::runtime_error("no next-week button");
    // The expected title and id prefix both move on by one week: a round on w4_ waits here for
    // w5_.
    pages.push_back(toFrame(
        screen.window(), [&] { screen.click(next); },
        [&] {
          return showsWeek(content, week_layout::weekTitle(monday.addDays(7)),
                           QStringLiteral("w%1_").arg(w + 1));
        },
        "a frame with the next week"));
    QTest::qWait(200);

    // Back to the month view, because the next round's first figure is the switch away from it.
    QQuickItem *monthButton = bench::find(content, QStringLiteral("monthViewButton"));
    screen.click(monthButton);
    bench::spinUntil([&] { return bench::find(content, QStringLiteral("monthGrid")); },
                     "the month grid again");
  }

  // One week's bookings on a plain connection.
  std::vector<double> bare;
  {
    bench::Bare plain(path, QStringLiteral("baseline"));
    for (int r = 0; r < rounds; ++r) {
      const QDate monday = firstWeek.addDays(7 * roundWeek(r));
      QElapsedTimer timer;
      timer.start();
      QSqlQuery rows = plain.run(
          QStringLiteral("SELECT * FROM bookings WHERE start_time >= ? AND start_time < ?"),
          {week_layout::weekRangeStart(monday).toSecsSinceEpoch(),
           week_layout::weekRangeEnd(monday).toSecsSinceEpoch()});
      int count = 0;
      while (rows.next())
        ++count;
      bare.push_back(bench::msSince(timer));
      // The baseline must read as many bookings as the screen shows; any other count would make
      // the comparison meaningless.
      if (count != perWeek)
        throw std::runtime_error("the baseline's week select found " + std::to_string(count));
    }
  }

  const double switchMs = bench::median(switches);
  const double pageMs = bench::median(pages);
  const double reference = bench::median(bare);
  printf("week: to the next frame showing the week's %d bookings, median of %d rounds "
         "(%d bookings in all)\n",
         perWeek, rounds, totalBookings);
  printf("  month to week view: %.2f ms (the first, which makes the view: %.2f ms)\n", switchMs,
         switches.front());
  printf("  one week forward:   %.2f ms\n", pageMs);
  printf("  reference: bare select of one week on a plain connection\n");
  printf("  figure: the slower of the two\n");
  // The slower figure is judged, so both actions have to meet the target.
  bench::printVerdict("week", std::max(switchMs, pageMs), reference, "ms",
                      {bench::Target::Absolute, targetMs});
  return 0;
}

int main(int argc, char *argv[]) {
  return bench::screenBenchMain("week", argc, argv, run);
}
