#pragma once

#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/rows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Where the store files live. By default in memory (/dev/shm) where the
// system offers it, so that disk syncs shared with whatever else runs do not
// drown the store's own cost; with --disk beside the benchmark's executable,
// on the disk, since the sync is part of what a coach pays.
inline QTemporaryDir scratchDir(int argc, char **argv) {
  bool disk = false;
  for (int i = 1; i < argc; ++i)
    disk = disk || qstrcmp(argv[i], "--disk") == 0;
  if (!disk && QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
    std::printf("files in memory (/dev/shm); --disk puts them on the disk\n");
    return QTemporaryDir(QStringLiteral("/dev/shm/vantrel_bench_XXXXXX"));
  }
  const QString folder = QCoreApplication::applicationDirPath();
  std::printf("files on the disk (%s)\n", qPrintable(folder));
  return QTemporaryDir(folder + QStringLiteral("/vantrel_bench_XXXXXX"));
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double msSince(const QElapsedTimer &timer) {
  return double(timer.nsecsElapsed()) / 1e6;
}

// Spins the event loop until `done` holds. A wait that outlives its limit
// throws, naming what it waited for, so a broken run ends with a reason
// instead of hanging.
template <class F>
void spinUntil(F done, const char *what = "the awaited state", int limitMs = 120000) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > limitMs)
      throw std::runtime_error(std::string("gave up after ") + std::to_string(limitMs / 1000) +
                               " s waiting for " + what);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
}

// Waits until `database` has opened its file and brought its schema up to
// date: the first task on its worker does both.
inline void awaitOpen(vantrel::CoachDatabase &database) {
  auto opened = vantrel::ClientStore(database).getAllClients();
  spinUntil([&] { return opened.isFinished(); }, "the store");
}

// Makes the store's file with its schema and closes it again, for bulk
// set-up through a Bare connection.
inline void createStoreFile(const QString &path) {
  vantrel::CoachDatabase database(vantrel::CoachDatabase::openerForPath(path));
  awaitOpen(database);
}

// A plain connection for the baseline and for bulk set-up.
class Bare {
public:
  explicit Bare(const QString &path, const QString &name = QStringLiteral("bare"))
      : m_name(name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (!db.open())
      throw std::runtime_error(db.lastError().text().toStdString());
  }
  ~Bare() {
    QSqlDatabase::database(m_name).close();
    QSqlDatabase::removeDatabase(m_name);
  }
  QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
  QSqlQuery run(const QString &sql, const QVariantList &values = {}) const {
    QSqlQuery q(db());
    q.prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
      q.bindValue(int(i), values[i]);
    if (!q.exec())
      throw std::runtime_error(q.lastError().text().toStdString());
    return q;
  }

private:
  QString m_name;
};

} // namespace bench
