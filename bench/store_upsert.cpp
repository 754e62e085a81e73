// 1,000 client look-ups by backend id, each followed by an insert, as the
// synchronisation does: through the store (awaiting each step) and as the
// same statements on a bare SQLite connection. Each pass starts from a fresh
// file; the two kinds of pass alternate so that drift hits both alike, and
// the medians are compared.

#include "bench_verdict.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/rows.h"
#include "database/stats_store.h"
#include "store_bench_support.h"

#include <QTemporaryDir>

using namespace vantrel;

namespace {

constexpr int kClients = 1000;
constexpr int kPasses = 5;
// The store may cost at most twice the bare statements: the worker thread
// and the futures add a hop per statement, nothing more.
constexpr double kTargetRatio = 2.0;

QString clientId(const QString &remote) {
  return QStringLiteral("client_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(remote);
}

double storePass(const QString &path) {
  CoachDatabase db(CoachDatabase::openerForPath(path));
  StatsStore(db)
      .getActiveClientsCount()
      .waitForFinished(); // opening is not part of the measurement
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kClients; ++i) {
    const QString remote = QStringLiteral("remote-%1").arg(i);
    QFuture<std::optional<Client>> found = ClientStore(db).getClientBySupabaseId(remote);
    if (found.result())
      continue;
    QFuture<void> inserted = ClientStore(db).insertClient(
        ClientsCompanion{.id = clientId(remote),
                         .name = QStringLiteral("Klient %1").arg(i),
                         .email = QStringLiteral("k%1@example.com").arg(i),
                         .joinedAt = QDateTime::currentDateTime(),
                         .isActive = true,
                         .inviteStatus = QStringLiteral("accepted"),
                         .supabaseId = std::optional<QString>(remote)});
    inserted.waitForFinished();
  }
  return bench::msSince(timer);
}

double barePass(const QString &path) {
  {
    // Same schema as the store's file.
    CoachDatabase schema(CoachDatabase::openerForPath(path));
    StatsStore(schema).getActiveClientsCount().waitForFinished();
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
             {clientId(remote), QStringLiteral("Klient %1").arg(i),
              QStringLiteral("k%1@example.com").arg(i), QDateTime::currentSecsSinceEpoch(), 1,
              QStringLiteral("accepted"), remote});
  }
  return bench::msSince(timer);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir = bench::scratchDir(argc, argv);

  std::vector<double> store, bare;
  for (int pass = 0; pass < kPasses; ++pass) {
    store.push_back(storePass(dir.filePath(QStringLiteral("store%1.db").arg(pass))));
    bare.push_back(barePass(dir.filePath(QStringLiteral("bare%1.db").arg(pass))));
  }
  const double storeMs = bench::median(store);
  const double bareMs = bench::median(bare);

  std::printf("store_upsert: %d look-ups + inserts, median of %d passes\n", kClients, kPasses);
  std::printf("  through the store: %.1f ms (%.3f ms each)\n", storeMs, storeMs / kClients);
  std::printf("  bare SQLite:       %.1f ms (%.3f ms each)\n", bareMs, bareMs / kClients);
  bench::printVerdict("store_upsert", storeMs, bareMs, "ms", {bench::Target::Ratio, kTargetRatio});
  return 0;
}
