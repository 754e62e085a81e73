// The daily copy of a coach's database (10,000 bookings, 1,000 clients with
// questionnaires): how long it takes against a plain copy of the same file,
// and the longest the UI thread's event loop goes without a turn while it
// runs (target: no frame, 16 ms, delayed by it).

#include "bench_verdict.h"
#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/rows.h"
#include "store_bench_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

using namespace vantrel;

namespace {

constexpr int kClients = 1000;
constexpr int kBookings = 10000;
constexpr int kRuns = 7;
constexpr double kFrameMs = 16.0;

void fill(const QString &path) {
  bench::createStoreFile(path);
  bench::Bare bare(path);
  bare.run(QStringLiteral("BEGIN"));
  bare.run(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Siłownia')"));
  bare.run(QStringLiteral(
      "INSERT INTO slot_types (id, name, duration_minutes) VALUES ('s1', 'Trening', 60)"));
  for (int i = 0; i < kClients; ++i) {
    const QString id = QStringLiteral("client_%1").arg(i);
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email, phone, notes) VALUES (?, ?, ?, "
                            "'+48 600 000 000', ?)"),
             {id, QStringLiteral("Klient %1").arg(i), id + QStringLiteral("@example.com"),
              QStringLiteral("Notatka trenera o kliencie ").repeated(4)});
    bare.run(QStringLiteral(
                 "INSERT INTO client_questionnaires (id, client_id, completed_at, age, gender, "
                 "height, weight, waist, hips, chest, medications, diseases, allergies, "
                 "energy_level, stress_level, sleep_quality, work_type, daily_steps, "
                 "water_liters, current_activities, main_goal, target_areas, equipment, "
                 "gdpr_consent) VALUES (?, ?, 1765000000, 34, 'female', 168.5, 64.2, 72, 98, "
                 "90, 'brak', 'brak', 'orzechy', 7, 4, 6, 'office', 8000, 2.5, 'bieganie, "
                 "joga', 'reduction', 'brzuch, uda', 'full_gym', 1)"),
             {QStringLiteral("q_%1").arg(i), id});
  }
  for (int i = 0; i < kBookings; ++i)
    bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                            "start_time, end_time, status, client_note) VALUES (?, ?, 'g1', "
                            "'s1', ?, ?, 'accepted', 'Proszę o trening siłowy')"),
             {QStringLiteral("booking_%1").arg(i), QStringLiteral("client_%1").arg(i % kClients),
              1766000000 + i * 3600, 1766000000 + i * 3600 + 3600});
  bare.run(QStringLiteral("COMMIT"));
}

// The longest gap between turns of the event loop while `running` holds,
// sampled by a timer that asks for a turn every millisecond.
struct StallMeter {
  QElapsedTimer clock;
  qint64 last = 0;
  double longest = 0;
  QTimer timer;
  StallMeter() {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
  }
  void start() {
    longest = 0;
    clock.start();
    last = clock.nsecsElapsed();
    timer.start();
  }
  void tick() {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, double(now - last) / 1e6);
    last = now;
  }
  double stop() {
    tick();
    timer.stop();
    return longest;
  }
};

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  // On the disk, as the coach's documents folder is: both copies are flushed.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("coach.db"));
  fill(path);
  const qint64 size = QFileInfo(path).size();

  // Reference: the file copied as it is and flushed to disk.
  std::vector<double> plain;
  for (int i = 0; i < kRuns; ++i) {
    const QString target = dir.filePath(QStringLiteral("plain-%1.db").arg(i));
    QElapsedTimer t;
    t.start();
    if (!QFile::copy(path, target) || !syncToDisk(target))
      throw std::runtime_error("plain copy failed");
    plain.push_back(bench::msSince(t));
  }

  CoachDatabase db(CoachDatabase::openerForPath(path));
  bench::awaitOpen(db);

  StallMeter meter;
  // The event loop's own rhythm with nothing running, for comparison.
  meter.start();
  QElapsedTimer idle;
  idle.start();
  bench::spinUntil([&] { return idle.elapsed() >= 300; });
  const double idleStall = meter.stop();

  std::vector<double> backup;
  double worstStall = 0;
  const QDate first(2026, 1, 1);
  for (int i = 0; i < kRuns; ++i) {
    meter.start();
    QElapsedTimer t;
    t.start();
    auto written = BackupStore(db).writeDailyBackup(first.addDays(i));
    bench::spinUntil([&] { return written.isFinished(); });
    backup.push_back(bench::msSince(t));
    worstStall = std::max(worstStall, meter.stop());
    if (written.result().isEmpty())
      throw std::runtime_error("no copy written");
  }

  const double backupMs = bench::median(backup);
  const double plainMs = bench::median(plain);
  std::printf("backup: %d clients with questionnaires, %d bookings, file %.1f MB\n", kClients,
              kBookings, double(size) / 1e6);
  std::printf("  daily copy (VACUUM INTO, flushed, renamed): median %.1f ms of %d\n", backupMs,
              kRuns);
  std::printf("  plain file copy (flushed):                  median %.1f ms of %d\n", plainMs,
              kRuns);
  std::printf("  ratio daily / plain: %.2f\n", backupMs / plainMs);
  std::printf("  longest UI-thread stall while copying: %.1f ms (idle loop: %.1f ms)\n", worstStall,
              idleStall);
  // The target is on the stall; its reference is the idle loop's own longest gap.
  bench::printVerdict("backup", worstStall, idleStall, "ms", {bench::Target::Absolute, kFrameMs});
  return 0;
}
