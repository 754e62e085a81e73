// Time from a booking decision to the month list's listener holding the new
// list, with 10,000 bookings stored. Baseline: the same UPDATE and month
// SELECT run directly on a bare connection.

#include "bench_verdict.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "database/rows.h"
#include "store_bench_support.h"

#include <QTemporaryDir>

using namespace vantrel;

// Seeds a database file with bookings, then times accept and reject decisions in two loops over
// the same March ids. In the first, CalendarStore makes the decision and a listener on the watched
// month counts the lists it receives; a round ends when that count rises. The second loop runs
// after it on the same file, with one connection doing the write and the read in turn. The medians
// of both loops go to printVerdict.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir = bench::scratchDir(argc, argv);
  const QString path = dir.filePath(QStringLiteral("coach.db"));
  constexpr int kBookings = 10000;
  constexpr int kRounds = 101;

  CoachDatabase db(CoachDatabase::openerForPath(path));
  CalendarStore(db).getPendingBookingsCount().waitForFinished(); // creates the schema

  // 10,000 steps of 3150 s make 31.5 million seconds, about 364.6 days, so the bookings all fall
  // within 2025 and March gets about 850 of them.
  const QDateTime yearStart(QDate(2025, 1, 1), QTime(0, 0));
  QStringList marchIds;
  {
    bench::Bare bare(path, QStringLiteral("setup"));
    // One transaction around the inserts; without it SQLite would commit 10,000 times.
    bare.run(QStringLiteral("BEGIN"));
    for (int i = 0; i < kBookings; ++i) {
      // Spread over the year, every 52 minutes or so.
      const QDateTime start = yearStart.addSecs(qint64(i) * 3150);
      const QString id = QStringLiteral("b%1").arg(i);
      bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                              "start_time, end_time) VALUES (?, 'c', 'g', 's', ?, ?)"),
               {id, start.toSecsSinceEpoch(), start.addSecs(3600).toSecsSinceEpoch()});
      if (start.date().month() == 3)
        marchIds << id;
    }
    bare.run(QStringLiteral("COMMIT"));
  }
  const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
  const QDateTime to(QDate(2025, 4, 1), QTime(0, 0));

  int emissions = 0;
  qsizetype lastSize = 0;
  Subscription sub = CalendarStore(db).watchBookingsInRange(from, to).listen(
      &app, [&](const QList<Booking> &bookings) {
        ++emissions;
        lastSize = bookings.size();
      });
  // The list delivered on subscribing must be counted before the rounds begin, or round 0 could
  // take it for the answer to its decision.
  bench::spinUntil([&] { return emissions == 1; });

  std::vector<double> store;
  for (int round = 0; round < kRounds; ++round) {
    // March holds more ids than there are rounds, so no booking is decided twice in this loop.
    const QString id = marchIds[round % marchIds.size()];
    // Read before the decision is sent, so that a list arriving at any later moment counts as new.
    const int before = emissions;
    QElapsedTimer timer;
    timer.start();
    auto decision =
        round % 2 ? CalendarStore(db).rejectBooking(id) : CalendarStore(db).acceptBooking(id);
    bench::spinUntil([&] { return emissions > before; });
    store.push_back(bench::msSince(timer));
    // Waited for after the time is taken: the decision's own future is not part of the figure, but
    // it must not run on into the next round.
    decision.waitForFinished();
  }

  std::vector<double> bare;
  {
    bench::Bare direct(path);
    for (int round = 0; round < kRounds; ++round) {
      const QString id = marchIds[round % marchIds.size()];
      QElapsedTimer timer;
      timer.start();
      direct.run(QStringLiteral("UPDATE bookings SET status = ?, updated_at = ? WHERE id = ?"),
                 {round % 2 ? QStringLiteral("rejected") : QStringLiteral("accepted"),
                  QDateTime::currentSecsSinceEpoch(), id});
      QSqlQuery q = direct.run(
          QStringLiteral("SELECT * FROM bookings WHERE start_time >= ? AND start_time < ?"),
          {from.toSecsSinceEpoch(), to.toSecsSinceEpoch()});
      // SQLite produces rows as they are stepped through, so the loop is needed to include the
      // cost of reading the month.
      int rows = 0;
      while (q.next())
        ++rows;
      bare.push_back(bench::msSince(timer));
    }
  }

  const double storeMedian = bench::median(store);
  const double bareMedian = bench::median(bare);
  std::printf("store_watch: %d bookings, %lld in the watched month, %d rounds\n", kBookings,
              static_cast<long long>(lastSize), kRounds);
  std::printf("  decision -> new month list (store, median): %.3f ms\n", storeMedian);
  std::printf("  UPDATE + month SELECT (bare SQLite, median): %.3f ms\n", bareMedian);
  bench::printVerdict("store_watch", storeMedian, bareMedian, "ms", {bench::Target::Absolute, 10});
  return 0;
}
