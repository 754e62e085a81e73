// The phone's calendar file rewritten after a booking decision, with 2,000
// bookings in it: the longest delay of the UI thread's frames while the
// store re-reads the rows and the file is built and written (target: no frame
// delayed more than 16 ms). A 16 ms timer on the UI thread stands for the
// frames; its lateness is the delay. The reference is the same timer's
// lateness over an idle event loop for as long, in the same run.

#include "features/providers/phone_calendar.h"

#include "bench_verdict.h"
#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "features/providers/coach_providers.h"
#include "store_bench_support.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cstdio>

using namespace vantrel;

namespace {

constexpr int kBookings = 2000;
constexpr int kClients = 200;
constexpr int kRuns = 15;
constexpr int kFrameMs = 16;

void fill(const QString &path) {
  bench::createStoreFile(path);
  bench::Bare bare(path);
  bare.run(QStringLiteral("BEGIN"));
  bare.run(QStringLiteral("INSERT INTO gyms (id, name, address) VALUES ('g1', 'Siłownia "
                          "Źródło', 'ul. Świętokrzyska 12, Warszawa')"));
  bare.run(QStringLiteral("INSERT INTO slot_types (id, name, duration_minutes) VALUES ('s1', "
                          "'Trening personalny', 60)"));
  for (int i = 0; i < kClients; ++i)
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email) VALUES (?, ?, ?)"),
             {QStringLiteral("client_%1").arg(i), QStringLiteral("Klientka Żaneta %1").arg(i),
              QStringLiteral("k%1@example.com").arg(i)});
  // From 20 days back, a few a day, all within the file's window.
  const QDateTime first(QDate::currentDate().addDays(-20), QTime(7, 0));
  for (int i = 0; i < kBookings; ++i) {
    const QDateTime start = first.addDays(i / 10).addSecs(3600 * (i % 10));
    bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                            "start_time, end_time, status, client_note, coach_note) VALUES (?, "
                            "?, 'g1', 's1', ?, ?, 'accepted', ?, ?)"),
             {QStringLiteral("booking_%1").arg(i), QStringLiteral("client_%1").arg(i % kClients),
              start.toSecsSinceEpoch(), start.addSecs(3600).toSecsSinceEpoch(),
              QStringLiteral("Proszę o trening siłowy; kolano, bark, łokieć."),
              QStringLiteral("Rozgrzewka 10 min, potem obwód: przysiady, wykroki; plank.")});
  }
  bare.run(QStringLiteral("COMMIT"));
}

// The longest lateness of a 16 ms timer on this thread while it runs.
struct FrameMeter {
  QElapsedTimer clock;
  qint64 last = 0;
  double worst = 0;
  QTimer timer;
  FrameMeter() {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kFrameMs);
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
  }
  void start() {
    worst = 0;
    clock.start();
    last = clock.nsecsElapsed();
    timer.start();
  }
  void tick() {
    const qint64 now = clock.nsecsElapsed();
    worst = std::max(worst, double(now - last) / 1e6 - kFrameMs);
    last = now;
  }
  double stop() {
    tick();
    timer.stop();
    return std::max(0.0, worst);
  }
};

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true); // the preferences stay out of the user's
  QTemporaryDir dir = bench::scratchDir(argc, argv);
  const QString storePath = dir.filePath(QStringLiteral("coach.db"));
  const QString calendarPath = dir.filePath(QStringLiteral("telefon.ics"));
  fill(storePath);

  CoachDatabase db(CoachDatabase::openerForPath(storePath));
  CoachProviders::instance()->overrideDatabase(&db);
  PhoneCalendar *calendar = PhoneCalendar::instance();
  int writes = 0;
  bool failed = false;
  QObject::connect(calendar, &PhoneCalendar::written, [&](const QString &, bool ok) {
    ++writes;
    failed = failed || !ok;
  });
  calendar->choose(QUrl::fromLocalFile(calendarPath));
  bench::spinUntil([&] { return writes >= 1; }, "the first write");

  FrameMeter meter;
  std::vector<double> decisionMs;
  double worstDelay = 0;
  for (int i = 0; i < kRuns; ++i) {
    const int before = writes;
    meter.start();
    QElapsedTimer t;
    t.start();
    const QString id = QStringLiteral("booking_%1").arg(i * 97);
    auto decided =
        i % 2 ? CalendarStore(db).acceptBooking(id) : CalendarStore(db).cancelBooking(id);
    bench::spinUntil([&] { return writes > before; }, "the rewrite");
    decisionMs.push_back(bench::msSince(t));
    worstDelay = std::max(worstDelay, meter.stop());
    (void)decided;
  }
  if (failed)
    throw std::runtime_error("a write failed");

  // Reference: the same timer over an idle loop, as long as a decision took.
  const double idleFor = bench::median(decisionMs);
  double idleDelay = 0;
  for (int i = 0; i < kRuns; ++i) {
    meter.start();
    QElapsedTimer idle;
    idle.start();
    bench::spinUntil([&] { return idle.elapsed() >= idleFor; });
    idleDelay = std::max(idleDelay, meter.stop());
  }

  std::printf("phone_calendar: %d bookings in the file (%.0f kB), %d decisions\n", kBookings,
              double(QFileInfo(calendarPath).size()) / 1e3, kRuns);
  std::printf("  decision to the file rewritten: median %.1f ms\n", idleFor);
  std::printf("  longest frame delay: %.2f ms while rewriting, %.2f ms idle\n", worstDelay,
              idleDelay);
  const bool met = bench::printVerdict("phone_calendar", worstDelay, idleDelay, "ms",
                                       {bench::Target::Absolute, double(kFrameMs)});
  calendar->turnOff(); // forgets the chosen file in the (test-mode) preferences
  PhoneCalendar::resetForTesting();
  return met ? 0 : 1;
}
