// 1,000 client look-ups by backend id, each followed by an insert, as the
// synchronisation does: through the store (awaiting each step) and as the
// same statements on a bare SQLite connection.

#include "database/coach_database.h"
#include "store_bench_support.h"

#include <QTemporaryDir>

using namespace vantrel;

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir = bench::scratchDir();
  constexpr int kClients = 1000;

  double storeMs = 0;
  {
    CoachDatabase db(CoachDatabase::openerForPath(dir.filePath(QStringLiteral("store.db"))));
    db.getActiveClientsCount().waitForFinished(); // opening is not part of the measurement
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kClients; ++i) {
      const QString remote = QStringLiteral("remote-%1").arg(i);
      QFuture<std::optional<Client>> found = db.getClientBySupabaseId(remote);
      if (found.result())
        continue;
      QFuture<void> inserted = db.insertClient(ClientsCompanion{
          .id = QStringLiteral("client_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(remote),
          .name = QStringLiteral("Klient %1").arg(i),
          .email = QStringLiteral("k%1@example.com").arg(i),
          .joinedAt = QDateTime::currentDateTime(),
          .isActive = true,
          .inviteStatus = QStringLiteral("accepted"),
          .supabaseId = std::optional<QString>(remote)});
      inserted.waitForFinished();
    }
    storeMs = bench::msSince(timer);
  }

  double bareMs = 0;
  {
    const QString path = dir.filePath(QStringLiteral("bare.db"));
    {
      // Same schema as the store's file.
      CoachDatabase schema(CoachDatabase::openerForPath(path));
      schema.getActiveClientsCount().waitForFinished();
    }
    bench::Bare bare(path);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kClients; ++i) {
      const QString remote = QStringLiteral("remote-%1").arg(i);
      QSqlQuery found =
          bare.run(QStringLiteral("SELECT * FROM \"clients\" WHERE \"supabase_id\" = ?"), {remote});
      if (found.next())
        continue;
      bare.run(QStringLiteral("INSERT INTO \"clients\" (\"id\", \"name\", \"email\", "
                              "\"joined_at\", \"is_active\", \"invite_status\", \"supabase_id\") "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("client_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(remote),
                QStringLiteral("Klient %1").arg(i), QStringLiteral("k%1@example.com").arg(i),
                QDateTime::currentSecsSinceEpoch(), 1, QStringLiteral("accepted"), remote});
    }
    bareMs = bench::msSince(timer);
  }

  std::printf("store_upsert: %d look-ups + inserts\n", kClients);
  std::printf("  through the store: %.1f ms (%.3f ms each)\n", storeMs, storeMs / kClients);
  std::printf("  bare SQLite:       %.1f ms (%.3f ms each)\n", bareMs, bareMs / kClients);
  std::printf("  ratio store / bare: %.2f\n", storeMs / bareMs);
  return 0;
}
