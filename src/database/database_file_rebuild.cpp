/*
 * Builds a new database file with this program's schema and fills it with the rows of a copy that
 * fit. rebuildCopy() creates the target, opens it through Rebuild with the copy attached under the
 * name "copied", and lets fill() create the tables and move the rows in one transaction.
 * readCopySchema() and sharedColumns() decide what is read; what they pass over is counted and
 * named in the LeftOut that is returned. If a step fails after the target was created, the target
 * is deleted and the error passed on.
 */
#include "database/database_file_rebuild.h"

#include "core/error.h"
#include "database/backup_folder.h"
#include "database/schema.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcRebuild, "vantrel.backup")

// SQLite's primary result codes for rows a table refuses.
constexpr int kSqliteConstraint = 19;
// A mismatch arises, for example, when text that is no number is put in an INTEGER PRIMARY KEY
// column.
constexpr int kSqliteMismatch = 20;

// Starts with a space because it is appended to a finished sentence.
const QString kNothingChanged = QStringLiteral(" Nic nie zostało zmienione.");

QString messageOf(const QSqlError &error) {
  return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool rowsRefused(const QSqlError &error) {
  // Extended codes keep the primary code in their low byte: 2067, a broken UNIQUE rule, gives 2067
  // & 0xff = 19.
  const int code = error.nativeErrorCode().toInt() & 0xff;
  return code == kSqliteConstraint || code == kSqliteMismatch;
}

[[noreturn]] void unreadable() {
  throw Error(QStringLiteral("Ta kopia jest uszkodzona lub nieczytelna.") + kNothingChanged);
}

[[noreturn]] void notOurs() {
  throw Error(QStringLiteral("Ten plik nie jest kopią bazy danych Vantrel Coach.") +
              kNothingChanged);
}

QString quoted(const QString &name) {
  // Quotes inside the name are not doubled, so the result goes into SQL only for the schema's own
  // names. For names from the copy it serves as text for the report.
  return QLatin1Char('"') + name + QLatin1Char('"');
}

// One connection to the new file with the copy attached, read-only.
class Rebuild {
public:
  Rebuild(const QString &source, const QString &target)
      : m_target(target) {
    // Qt keeps connections in one table by name, and adding a name again replaces the earlier
    // connection. The counter gives each Rebuild its own.
    static std::atomic<quint64> counter{0};
    m_name = QStringLiteral("vantrel_rebuild_%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(target);
    // The copy is attached by a URI so that it opens read-only.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open())
      failWriting(db.lastError());
    // A file made afresh and flushed once complete needs no journal; a
    // schema from outside runs no function that is not harmless.
    for (const char *pragma :
         {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF", "PRAGMA trusted_schema = OFF"})
      exec(QString::fromLatin1(pragma));
    QSqlQuery attach(db);
    if (!attach.prepare(QStringLiteral("ATTACH DATABASE ? AS copied")))
      failWriting(attach.lastError());
    // Encoding the path keeps a "?", "#" or "%" in a file name from being read as part of the URI.
    attach.addBindValue(QUrl::fromLocalFile(source).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro"));
    // A failure here is blamed on the copy, whereas the failures above name the target.
    if (!attach.exec()) {
      qCWarning(lcRebuild) << "cannot attach" << source << messageOf(attach.lastError());
      unreadable();
    }
  }
  ~Rebuild() {
    {
      // The inner block ends this handle before removeDatabase(), which would otherwise warn that
      // the connection is still in use. The false keeps Qt from reopening it.
      QSqlDatabase db = QSqlDatabase::database(m_name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
  }

  QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

  // Values are bound by position, in list order. Failures are reported as the target not being
  // writable, so a caller that must tell causes apart runs its own QSqlQuery, as fill() does for
  // the rows.
  QSqlQuery exec(const QString &sql, const QVariantList &values = {}) {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
      failWriting(query.lastError());
    for (const QVariant &value : values)
      query.addBindValue(value);
    if (!query.exec())
      failWriting(query.lastError());
    return query;
  }

  [[noreturn]] void failWriting(const QSqlError &error) const {
    throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                    .arg(QDir::toNativeSeparators(m_target), messageOf(error)));
  }

private:
  QString m_target;
  QString m_name;
};

const schema::TableDef *knownTable(const QString &name) {
  for (const schema::TableDef *table : schema::allTables) {
    // Case is ignored because SQLite ignores it in table names: "Clients" in a copy is the table
    // clients.
    if (name.compare(table->sqlName(), Qt::CaseInsensitive) == 0)
      return table;
  }
  return nullptr;
}

// The copy's schema, sorted into the known tables it holds and what is left out.
QList<const schema::TableDef *> readCopySchema(Rebuild &rebuild, LeftOut &leftOut) {
  QSqlQuery objects(rebuild.db());
  objects.setForwardOnly(true);
  if (!objects.exec(QStringLiteral("SELECT type, name, sql FROM copied.sqlite_master")))
    unreadable();
  QList<const schema::TableDef *> tables;
  while (objects.next()) {
    const QString type = objects.value(0).toString();
    const QString name = objects.value(1).toString();
    if (name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
      continue; // SQLite's own: the tables' key indexes, statistics
    if (type == QLatin1String("table")) {
      if (const schema::TableDef *table = knownTable(name)) {
        // Reading a virtual table would run code the copy chooses.
        if (objects.value(2).toString().trimmed().startsWith(QStringLiteral("CREATE VIRTUAL"),
                                                             Qt::CaseInsensitive)) {
          qCWarning(lcRebuild) << "refusing a copy whose table" << name << "is virtual";
          notOurs();
        }
        // A known table that the copy lacks never gets on this list, so it stays empty in the new
        // file.
        tables << table;
        continue;
      }
      ++leftOut.tables;
    } else if (type == QLatin1String("trigger")) {
      ++leftOut.triggers;
    } else if (type == QLatin1String("view")) {
      ++leftOut.views;
    } else {
      // Only indexes are left, as sqlite_master knows just four types.
      ++leftOut.indexes;
    }
    leftOut.names << QStringLiteral("%1 %2").arg(type, quoted(name));
  }
  return tables;
}

// The table's columns that the copy holds as plain stored columns.
QStringList sharedColumns(Rebuild &rebuild, const schema::TableDef &table, LeftOut &leftOut) {
  // hidden is 0 for an ordinary column; generated columns have other values and are passed over
  // below.
  QSqlQuery info =
      rebuild.exec(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?, 'copied')"),
                   {table.sqlName()});
  QSet<QString> present;
  while (info.next()) {
    const QString name = info.value(0).toString();
    const schema::ColumnDef *column = nullptr;
    for (const schema::ColumnDef &c : table.columns) {
      if (name.compare(c.sqlName(), Qt::CaseInsensitive) == 0)
        column = &c;
    }
    // A computed column is the copy's own expression, not a stored value.
    if (!column || info.value(1).toInt() != 0) {
      ++leftOut.columns;
      leftOut.names << QStringLiteral("column %1.%2").arg(table.sqlName(), quoted(name));
      continue;
    }
    // Keeps the schema's spelling, not the copy's, so that text from the copy does not get into
    // the SQL.
    present.insert(column->sqlName());
  }
  QStringList shared;
  // Goes by the schema's order, so the order of columns in the copy does not matter.
  for (const schema::ColumnDef &c : table.columns) {
    if (present.contains(c.sqlName()))
      shared << quoted(c.sqlName());
  }
  return shared;
}

void fill(Rebuild &rebuild, LeftOut &leftOut) {
  rebuild.exec(QStringLiteral("BEGIN"));
  // Starting from version 0 creates the whole schema, so the tables exist before rows go in.
  for (const QString &statement : schema::migrationStatements(0))
    rebuild.exec(statement);
  // PRAGMA takes no bound values; the number is our own constant.
  rebuild.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema::schemaVersion));
  for (const schema::TableDef *table : readCopySchema(rebuild, leftOut)) {
    const QStringList columns = sharedColumns(rebuild, *table, leftOut);
    // A known table without one usable column stays empty, and the others are still copied.
    if (columns.isEmpty())
      continue;
    // Every name here is one of the schema's own constants.
    const QString list = columns.join(QStringLiteral(", "));
    QSqlQuery copy(rebuild.db());
    // The same list names both sides, so values match by name: for columns a and b of clients it
    // reads INSERT INTO main."clients" ("a", "b") SELECT "a", "b" FROM copied."clients". Columns
    // the copy lacks take their defaults.
    if (copy.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM copied.%1")
                      .arg(quoted(table->sqlName()), list)))
      continue;
    // Refused rows are the copy's fault and get a message about its data; anything else, such as a
    // full disk, is reported as a failed write.
    if (!rowsRefused(copy.lastError()))
      rebuild.failWriting(copy.lastError());
    qCWarning(lcRebuild) << "rows of" << table->sqlName()
                         << "do not fit:" << messageOf(copy.lastError());
    throw Error(QStringLiteral("Dane tabeli %1 w tej kopii nie pasują do tabel programu.")
                    .arg(table->sqlName()) +
                kNothingChanged);
  }
  rebuild.exec(QStringLiteral("COMMIT"));
}

} // namespace

LeftOut rebuildCopy(const QString &source, const QString &target) {
  {
    // Private from the first byte: SQLite keeps the mode of the file it fills.
    QFile made(target);
    // NewOnly fails when the target already exists. This stands before the try, so the file found
    // there is not deleted.
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
      throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                      .arg(QDir::toNativeSeparators(target), made.errorString()));
  }
  LeftOut leftOut;
  try {
    {
      // The block closes the connection before the file is flushed, and also before the catch
      // below deletes it.
      Rebuild rebuild(source, target);
      fill(rebuild, leftOut);
    }
    // With synchronous off, SQLite has flushed nothing itself, so the finished file is flushed
    // once here.
    if (!syncToDisk(target))
      throw Error(
          QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(target)));
  } catch (...) {
    // Without a journal there is no rolling back, so a half-filled file can only be thrown away.
    QFile::remove(target);
    QFile::remove(target + QStringLiteral("-journal"));
    throw;
  }
  // Leaving something out is no failure: it is logged here and returned to the caller.
  if (leftOut.any())
    qCWarning(lcRebuild) << "restored" << source << "without" << leftOut.names;
  return leftOut;
}

} // namespace vantrel
