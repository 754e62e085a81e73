// The booking detail page opened on a booking whose client note is a
// megabyte of markup, to the first frame that shows the page with its note;
// against the same page with a short note in the same run. The note is
// outside text: the page shows its start and lays out the rest only on
// demand, so its frame should not wait on the megabyte.
#include "bench_verdict.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "screen_bench_support.h"
#include "store_bench_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;

namespace {
constexpr int rounds = 10;
constexpr double targetMs = 100.0;

bool pageUp(QQuickItem *content) {
  return bench::find(content, QStringLiteral("bookingDetailScreen")) != nullptr;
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

  const QString longNote = QStringLiteral("<b>notatka</b> ").repeated(1 << 16); // 1 MB
  const QString shortNote = QStringLiteral("Proszę o ręcznik");
  const QDate day = CalendarDates::monthStart(QDate::currentDate()).addDays(9);
  {
    bench::Bare bare(path, QStringLiteral("setup"));
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c1', 'Anna', 'a@x')"));
    bare.run(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Centrum')"));
    int hour = 9;
    for (const auto &[id, note] : {std::pair{"long", longNote}, std::pair{"short", shortNote}}) {
      const QDateTime start(day, QTime(hour++, 0));
      bare.run(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                              "start_time, end_time, status, client_note) VALUES (?, 'c1', 'g1', "
                              "'slot_default_60', ?, ?, 'pending', ?)"),
               {QString::fromLatin1(id), start.toSecsSinceEpoch(),
                start.addSecs(3600).toSecsSinceEpoch(), note});
    }
  }
  CalendarProviders::instance()->selectedWeekProvider()->setValue(CalendarDates::midnight(day));

  bench::CalendarWindow calendar("outside_text");
  QQuickWindow *window = calendar.window();
  QQuickItem *content = calendar.content();
  QQuickItem *screen = bench::find(content, QStringLiteral("calendarScreen"));
  bench::spinUntil([&] { return bench::find(content, QStringLiteral("monthGrid")); },
                   "the month grid");
  QTest::qWait(300);

  // From the call that pushes the page to the first frame with its note.
  const auto openToFrame = [&](const QString &id, const QString &note) {
    bool seen = false;
    double elapsed = 0;
    QElapsedTimer timer;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
      QQuickItem *text = bench::find(content, QStringLiteral("clientNoteText"));
      if (!seen && text && note.startsWith(text->property("text").toString().left(16))) {
        seen = true;
        elapsed = bench::msSince(timer);
      }
    });
    timer.start();
    QMetaObject::invokeMethod(screen, "openBooking", Q_ARG(QString, id));
    bench::spinUntil([&] { return seen; }, "a frame with the page's note", 600000);
    QObject::disconnect(connection);
    QTest::qWait(400); // the push transition
    QQuickItem *page = bench::find(content, QStringLiteral("bookingDetailScreen"));
    QMetaObject::invokeMethod(page, "close");
    bench::spinUntil([&] { return !pageUp(content); }, "the page gone");
    QTest::qWait(300);
    return elapsed;
  };

  std::vector<double> withLong;
  std::vector<double> withShort;
  for (int r = 0; r < rounds; ++r) {
    withLong.push_back(openToFrame(QStringLiteral("long"), longNote));
    withShort.push_back(openToFrame(QStringLiteral("short"), shortNote));
  }
  printf("outside_text: booking page to its first frame with the note, median of %d rounds\n",
         rounds);
  printf("  first opening: %.2f ms with 1 MB of markup, %.2f ms with a short note\n", withLong[0],
         withShort[0]);
  printf("  reference: the same page with a short note\n");
  bench::printVerdict("outside_text", bench::median(withLong), bench::median(withShort), "ms",
                      {bench::Target::Absolute, targetMs});
  return 0;
}

int main(int argc, char *argv[]) {
  return bench::screenBenchMain("outside_text", argc, argv, run);
}
