/*
 * Builds the SQL that creates the tables and upgrades older database files, working from the
 * constexpr definitions in schema.h. ColumnDef::definition() gives one column clause, which
 * createStatement() joins into a whole table and addColumn() reuses for ALTER TABLE.
 * migrationStatements() picks the steps by version and returns them as text; it runs nothing.
 */
#include "database/schema.h"

#include <cstring>

namespace vantrel::schema {

namespace {

QLatin1StringView sqlType(ColumnKind kind) {
  switch (kind) {
  case ColumnKind::Text:
    return QLatin1StringView("TEXT");
  case ColumnKind::Real:
    return QLatin1StringView("REAL");
  case ColumnKind::Int:
  case ColumnKind::Bool:
  case ColumnKind::DateTime:
    break;
  }
  return QLatin1StringView("INTEGER");
}

QString quoted(const char *name) {
  return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

// The column has to exist in the table's list, because the lookup result is dereferenced directly.
QString addColumn(const TableDef &table, const char *column) {
  return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;")
      .arg(quoted(table.name), table.column(column)->definition());
}

} // namespace

QString ColumnDef::definition() const {
  QString text = quoted(name) + QLatin1Char(' ') + sqlType(kind) +
                 (nullable ? QLatin1StringView(" NULL") : QLatin1StringView(" NOT NULL"));
  if (defaultSql)
    text += QLatin1StringView(" DEFAULT ") + QString::fromLatin1(defaultSql);
  if (kind == ColumnKind::Bool)
    text += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoted(name));
  if (references)
    text += QLatin1StringView(" REFERENCES ") + QString::fromLatin1(references);
  return text;
}

QString TableDef::createStatement() const {
  QStringList parts;
  for (const ColumnDef &c : columns)
    parts << c.definition();
  parts << QStringLiteral("PRIMARY KEY (\"id\")");
  return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2);")
      .arg(quoted(name), parts.join(QLatin1StringView(", ")));
}

const ColumnDef *TableDef::column(const char *sqlName) const {
  for (const ColumnDef &c : columns) {
    if (std::strcmp(c.name, sqlName) == 0)
      return &c;
  }
  return nullptr;
}

QStringList migrationStatements(int fromVersion) {
  QStringList steps;
  if (fromVersion == 0) {
    for (const TableDef *table : allTables)
      steps << table->createStatement();
    return steps;
  }
  // Steps add up: version 1 gets three new columns and nine tables, version 2 just the last five
  // tables.
  if (fromVersion < 2) {
    steps << addColumn(clients, "invite_code") << addColumn(clients, "invite_status")
          << addColumn(clients, "supabase_id");
    // createStatement() uses the current column list, so files upgraded here also get columns that
    // were added to these tables later; an ADD COLUMN step for one of them has to skip such files.
    for (const TableDef *table :
         {&questionnaireTemplates, &questionnaireFields, &clientQuestionnaires, &nutritionPlans})
      steps << table->createStatement();
  }
  if (fromVersion < 3) {
    for (const TableDef *table : {&gyms, &workSchedules, &slotTypes, &bookings, &blockedSlots})
      steps << table->createStatement();
  }
  return steps;
}

} // namespace vantrel::schema
