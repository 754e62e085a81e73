#pragma once

// Helpers shared by the store tests: awaiting futures, a plain second
// connection for arranging and inspecting files, and a stream recorder.

#include "core/error.h"
#include "database/coach_database.h"
#include "database/query_stream.h"
#include "database/rows.h"
#include "support/test_support.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace vantrel::test {

// The value of a future, waiting with the event loop running; rethrows its failure.
template <class T> T take(const QFuture<T> &future) {
  if (!waitFor(future))
    throw std::runtime_error("future did not finish in time");
  if constexpr (std::is_void_v<T>)
    QFuture<void>(future).waitForFinished();
  else
    return QFuture<T>(future).result();
}

// The error text of a failed future; empty when it succeeded.
template <class T> QString failureOf(const QFuture<T> &future) {
  if (!waitFor(future))
    return QStringLiteral("<timeout>");
  try {
    QFuture<T>(future).waitForFinished();
  } catch (...) {
    return errorText(std::current_exception());
  }
  return {};
}

// A plain connection on the test's thread, beside the store's own.
class RawDb {
public:
  RawDb(const RawDb &) = delete;
  RawDb &operator=(const RawDb &) = delete;
  explicit RawDb(const QString &path)
      : m_name(QStringLiteral("raw_%1").arg(++counter())) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (!db.open())
      throw std::runtime_error(db.lastError().text().toStdString());
  }
  ~RawDb() {
    QSqlDatabase::database(m_name).close();
    QSqlDatabase::removeDatabase(m_name);
  }

  void exec(const QString &sql, const QVariantList &values = {}) const { (void)query(sql, values); }

  QVariant scalar(const QString &sql, const QVariantList &values = {}) const {
    QSqlQuery q = query(sql, values);
    return q.next() ? q.value(0) : QVariant();
  }

  QStringList column(const QString &sql, const QVariantList &values = {}) const {
    QSqlQuery q = query(sql, values);
    QStringList out;
    while (q.next())
      out << q.value(0).toString();
    return out;
  }

  int version() const { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }
  QStringList tables() const {
    return column(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  }
  QString ddl(const QString &table) const {
    return scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
        .toString();
  }

private:
  QSqlQuery query(const QString &sql, const QVariantList &values) const {
    QSqlQuery q(QSqlDatabase::database(m_name));
    if (!q.prepare(sql))
      throw std::runtime_error(q.lastError().text().toStdString());
    for (qsizetype i = 0; i < values.size(); ++i)
      q.bindValue(int(i), values[i]);
    if (!q.exec())
      throw std::runtime_error(q.lastError().text().toStdString());
    return q;
  }
  static int &counter() {
    static int n = 0;
    return n;
  }
  QString m_name;
};

// A store on a file in its own temporary folder.
struct StoreFile {
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("coach.db")); }
  std::unique_ptr<CoachDatabase> open() const {
    return std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(path()));
  }
};

// Records what a stream emits.
template <class T> class Recorder : public QObject {
public:
  void listen(const QueryStream<T> &stream) {
    subscription = stream.listen(
        this, [this](const T &value) { values.append(value); },
        [this](const QString &error) { errors.append(error); });
  }
  bool waitForValues(qsizetype n, int ms = 5000) {
    return QTest::qWaitFor([&] { return values.size() >= n; }, ms);
  }
  QList<T> values;
  QStringList errors;
  Subscription subscription;
};

inline QDateTime localTime(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

} // namespace vantrel::test
