// The clash check of a 52-week series over a store of 10,000 bookings: from
// a change of the start time in the open new-booking dialog to the next
// frame, whose clash list holds the new clashes of every week (median of 101
// changes; the form's own part is printed too); against the plainest check
// of the same 52 weeks, each compared with every stored booking by
// date-time, in the same run.
#include "bench_verdict.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "features/calendar/booking/new_booking_form.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "screen_bench_support.h"
#include "store_bench_support.h"

using namespace vantrel;

namespace {
constexpr int totalBookings = 10000;
constexpr int weeks = 52;
constexpr int perWeek = (totalBookings + weeks - 1) / weeks; // all in the weeks of the series
constexpr int changes = 101;
constexpr double targetMs = 16.0; // within a frame at 60 Hz
} // namespace

int run(int argc, char *argv[]) {
  QTemporaryDir dir = bench::scratchDir(argc, argv);
  const QString path = dir.filePath(QStringLiteral("coach.db"));
  CoachDatabase database(CoachDatabase::openerForPath(path));
  {
    auto opened = CalendarStore(database).initializeDefaultWorkSchedule();
    bench::spinUntil([&] { return opened.isFinished(); }, "the store");
    auto seeded = CalendarStore(database).initializeDefaultSlotTypes();
    bench::spinUntil([&] { return seeded.isFinished(); }, "the slot type");
  }
  CoachProviders::instance()->overrideDatabase(&database);

  // In the weeks of the series: every day from 07:00 on, an hour each, two
  // a quarter apart, accepted, pending or cancelled.
  const QDate first = CalendarDates::weekStart(QDate::currentDate()).addDays(14);
  const QDate from = first;
  const QStringList statuses{QStringLiteral("accepted"), QStringLiteral("accepted"),
                             QStringLiteral("pending"), QStringLiteral("cancelled")};
  int stored = 0;
  {
    bench::Bare bare(path, QStringLiteral("setup"));
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c1', 'Anna', 'a@x')"));
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c2', 'Ola', 'o@x')"));
    bare.run(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Centrum')"));
    bare.db().transaction();
    for (int w = 0; stored < totalBookings; ++w) {
      for (int i = 0; i < perWeek && stored < totalBookings; ++i, ++stored) {
        const QDateTime start(from.addDays(7 * w + i % 7),
                              QTime(7 + (i / 7) % 14, ((i / 98) % 4) * 15));
        bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                                "start_time, end_time, status) VALUES (?, 'c1', 'g1', "
                                "'slot_default_60', ?, ?, ?)"),
                 {QStringLiteral("b%1").arg(stored), start.toSecsSinceEpoch(),
                  start.addSecs(3600).toSecsSinceEpoch(), statuses[stored % statuses.size()]});
      }
    }
    bare.db().commit();
  }

  // The dialog on a 52-week series, its lists in.
  CalendarProviders::instance()->selectedWeekProvider()->setValue(first.startOfDay());
  bench::CalendarWindow screen("booking_clashes");
  QQuickItem *content = screen.content();
  bench::spinUntil([&] { return bench::find(content, QStringLiteral("newBookingButton")); },
                   "the title bar's button");
  screen.click(bench::find(content, QStringLiteral("newBookingButton")));
  NewBookingForm *found = nullptr;
  bench::spinUntil([&] { return (found = screen.window()->findChild<NewBookingForm *>()); },
                   "the new-booking dialog");
  NewBookingForm &form = *found;
  form.setClientId(QStringLiteral("c2"));
  form.setStart(10, 0);
  form.setRepeats(true);
  form.setWeekCount(weeks);
  bench::spinUntil(
      [&] {
        return form.clients()->count() == 2 && form.slotTypes()->count() == 1 &&
               form.index().context().bookings.size() == totalBookings;
      },
      "the form's lists");
  QTest::qWait(200);
  if (form.bookingCount() != weeks || form.clashes()->rowCount() == 0)
    throw std::runtime_error("the series is not planned or clashes nowhere");

  // A change of the start time between quarters, to the next frame (and to
  // the form's list alone).
  std::vector<double> figures;
  std::vector<double> formOnly;
  int rows = 0;
  for (int r = 0; r < changes; ++r) {
    const int minute = r % 2 ? 0 : 15;
    bool drawn = false;
    double atFrame = 0;
    QElapsedTimer timer;
    auto connection = QObject::connect(screen.window(), &QQuickWindow::frameSwapped, [&] {
      if (!drawn) {
        drawn = true;
        atFrame = bench::msSince(timer);
      }
    });
    timer.start();
    form.setStart(10 + (r % 4) / 2, minute);
    formOnly.push_back(bench::msSince(timer));
    bench::spinUntil([&] { return drawn; }, "a frame after the change", 20000);
    QObject::disconnect(connection);
    figures.push_back(atFrame);
    rows = form.clashes()->rowCount();
    if (form.clashingWeekCount() == 0)
      throw std::runtime_error("a change found no clash");
    QTest::qWait(50);
  }

  // The plainest check: each week against every stored booking.
  const QList<Booking> bookings = form.index().context().bookings;
  std::vector<double> reference;
  for (int r = 0; r < changes; ++r) {
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    const QTime start(10 + (r % 4) / 2, r % 2 ? 0 : 15);
    for (int w = 0; w < weeks; ++w) {
      const QDateTime begin(first.addDays(7 * w), start);
      const QDateTime end = begin.addSecs(3600);
      for (const Booking &b : bookings)
        if (b.status() == QLatin1String("accepted") && b.startTime() < end && begin < b.endTime())
          ++found;
    }
    reference.push_back(bench::msSince(timer));
    if (found == 0)
      throw std::runtime_error("the reference found no clash");
  }

  // What a change of the stored lists costs: the index made afresh.
  std::vector<double> rebuilds;
  for (int r = 0; r < 11; ++r) {
    QElapsedTimer timer;
    timer.start();
    ClashIndex index(form.index().context());
    rebuilds.push_back(bench::msSince(timer));
  }

  const double figure = bench::median(figures);
  const double plain = bench::median(reference);
  printf("booking_clashes: a 52-week series over %d stored bookings, median of %d changes\n",
         totalBookings, changes);
  printf("  start time changed to the next frame: %.2f ms (%d lines, %d of %d weeks)\n", figure,
         rows, form.clashingWeekCount(), weeks);
  printf("  of which the form's clash list: %.2f ms\n", bench::median(formOnly));
  printf("  reference: each week against every booking by date-time: %.2f ms\n", plain);
  printf("  the index made afresh after a list changes: %.2f ms\n", bench::median(rebuilds));
  bench::printVerdict("booking_clashes", figure, plain, "ms", {bench::Target::Absolute, targetMs});
  return 0;
}

int main(int argc, char *argv[]) {
  return bench::screenBenchMain("booking_clashes", argc, argv, run);
}
