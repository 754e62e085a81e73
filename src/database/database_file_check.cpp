/*
 * Opens a database file read-only, reads its version, optionally runs SQLite's check and counts
 * its rows, all gathered in a DatabaseFileInfo. requireRestorable() then turns that record into a
 * refusal or lets it pass. requireIntact() runs the same check on a connection the caller already
 * has. Both routes keep damage apart from other failures, such as a locked file.
 */
#include "database/database_file_check.h"

#include "core/error.h"
#include "database/damaged_database.h"
#include "database/schema.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace vantrel {
namespace {

// SQLite's primary result codes that mean the bytes are wrong, not the access.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

bool meansDamage(const QSqlError &error) {
  // Extended result codes hold the primary code in their low byte: 267 & 0xff is 11, so it counts
  // as corrupt. A code that isn't a number becomes 0 and does not count as damage.
  const int code = error.nativeErrorCode().toInt() & 0xff;
  return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

QString messageOf(const QSqlError &error) {
  return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// When ran is true, an empty problems list means a sound file; when it is false, only failure says
// anything.
struct CheckOutcome {
  bool ran = false; // false: SQLite failed for another reason than damage
  QStringList problems;
  QString failure;
};

CheckOutcome runCheck(QSqlDatabase &db, IntegrityCheck check) {
  CheckOutcome outcome;
  QSqlQuery query(db);
  query.setForwardOnly(true);
  const QString sql = check == IntegrityCheck::Full ? QStringLiteral("PRAGMA integrity_check")
                                                    : QStringLiteral("PRAGMA quick_check");
  if (!query.exec(sql)) {
    if (meansDamage(query.lastError())) {
      outcome.ran = true;
      outcome.problems << messageOf(query.lastError());
    } else {
      outcome.failure = messageOf(query.lastError());
    }
    return outcome;
  }
  outcome.ran = true;
  QStringList rows;
  while (query.next())
    rows << query.value(0).toString();
  // Damage can also surface while stepping through the rows, after exec() succeeded. Its message
  // joins them, so the comparison below can't pass.
  if (query.lastError().isValid() && meansDamage(query.lastError()))
    rows << messageOf(query.lastError());
  // A sound file gives exactly one row, "ok". Anything else is a finding, and no row at all is
  // reported as "no result".
  if (rows != QStringList{QStringLiteral("ok")})
    outcome.problems = rows.isEmpty() ? QStringList{QStringLiteral("no result")} : rows;
  return outcome;
}

// -1 when the statement fails.
int scalar(QSqlDatabase &db, const QString &sql, const QVariantList &values = {}) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(sql))
    return -1;
  for (qsizetype i = 0; i < values.size(); ++i)
    query.bindValue(int(i), values[i]);
  if (!query.exec() || !query.next())
    return -1;
  return query.value(0).toInt();
}

bool hasTable(QSqlDatabase &db, const char *table) {
  return scalar(db,
                QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                               "name = ?"),
                {QString::fromLatin1(table)}) > 0;
}

int rowCount(QSqlDatabase &db, const schema::TableDef &table) {
  if (!hasTable(db, table.name))
    return 0;
  // The name is the schema's own constant.
  return std::max(0,
                  scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table.sqlName())));
}

} // namespace

DatabaseFileInfo inspectDatabaseFile(const QString &path, IntegrityCheck check) {
  DatabaseFileInfo info;
  // A missing file or a folder gives the default record, whose opened is false, so
  // requireRestorable() refuses it.
  if (!QFileInfo(path).isFile())
    return info;
  // Connection names are shared by the whole process, and adding one under a used name replaces
  // the earlier connection. The atomic counter keeps inspections on different threads apart.
  static std::atomic<quint64> counter{0};
  const QString name = QStringLiteral("vantrel_inspect_%1").arg(++counter);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      const int version = scalar(db, QStringLiteral("PRAGMA user_version"));
      info.opened = version >= 0;
      info.userVersion = std::max(0, version);
      if (!info.opened)
        info.problems << QStringLiteral("not a database");
      if (info.opened && check != IntegrityCheck::None) {
        const CheckOutcome outcome = runCheck(db, check);
        info.problems = outcome.problems;
        if (!outcome.ran)
          info.opened = false;
      }
      // A damaged file isn't queried further: its counts stay 0 and hasClientsTable stays false.
      if (info.opened && info.problems.isEmpty()) {
        info.hasClientsTable = hasTable(db, schema::clients.name);
        info.clients = rowCount(db, schema::clients);
        info.bookings = rowCount(db, schema::bookings);
      }
      db.close();
    }
  }
  // Must follow the inner block: db has to be destroyed first, or Qt warns that the connection is
  // still in use.
  QSqlDatabase::removeDatabase(name);
  return info;
}

void requireRestorable(const DatabaseFileInfo &info) {
  // Damage is tested first because a damaged file also has hasClientsTable false and would
  // otherwise be reported as not belonging to this program.
  if (!info.opened || !info.problems.isEmpty())
    throw Error(
        QStringLiteral("Ta kopia jest uszkodzona lub nieczytelna. Nic nie zostało zmienione."));
  // Versions from 1 up to and including schemaVersion pass.
  if (info.userVersion > schema::schemaVersion)
    throw Error(QStringLiteral("Ta kopia pochodzi z nowszej wersji programu. Zaktualizuj program, "
                               "aby ją przywrócić. Nic nie zostało zmienione."));
  if (info.userVersion < 1 || !info.hasClientsTable)
    throw Error(QStringLiteral(
        "Ten plik nie jest kopią bazy danych Vantrel Coach. Nic nie zostało zmienione."));
}

void requireIntact(QSqlDatabase &db, const QString &path) {
  const CheckOutcome outcome = runCheck(db, IntegrityCheck::Quick);
  if (!outcome.ran)
    throw Error(outcome.failure);
  if (!outcome.problems.isEmpty())
    throw DamagedDatabaseError(path, outcome.problems);
}

} // namespace vantrel
