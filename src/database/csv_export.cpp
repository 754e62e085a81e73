/*
 * Exports the store as two CSV files, one of clients with their questionnaire answers and one of
 * bookings. Each query's columns are read by position, so the select list, the header and the list
 * of column kinds must keep the same order. Values become text according to their column kind, and
 * texts from the database go through the writer's cell function. Leftovers of earlier runs are
 * removed first; the new files take their final names at the very end.
 */
#include "database/csv_export.h"

#include "core/error.h"
#include "core/private_folder.h"
#include "database/csv_writer.h"
#include "database/schema.h"
#include "database/session.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cstring>

namespace vantrel {
namespace {

// Keys and custom_fields stay out of the export. completed_at is left out of the answers because
// it is selected separately, ahead of them.
bool skippedAnswer(const schema::ColumnDef &column) {
  for (const char *name : {"id", "client_id", "completed_at", "custom_fields"}) {
    if (std::strcmp(column.name, name) == 0)
      return true;
  }
  return false;
}

// The questionnaire template's question for each answer key, so the columns
// read like the questionnaire; the key itself where the template has none.
QHash<QString, QString> answerLabels(Session &session) {
  QHash<QString, QString> labels;
  QSqlQuery query = session.exec(QStringLiteral(
      "SELECT f.field_key, f.label FROM questionnaire_fields f JOIN questionnaire_templates t "
      "ON t.id = f.template_id WHERE t.is_default = 1 ORDER BY f.section, f.order_index"));
  while (query.next()) {
    const QString key = query.value(0).toString();
    // The first label in section and index order wins when a key occurs more than once.
    if (!labels.contains(key))
      labels.insert(key, query.value(1).toString());
  }
  return labels;
}

// What an export cut short left in the folder: its own temporary files.
void removeLeftovers(const QDir &dir) {
  // Anchored at both ends and requiring eight hex digits after .part-, so finished .csv exports do
  // not match.
  static const QRegularExpression pattern(
      QStringLiteral("^(klienci|rezerwacje)-\\d{4}-\\d{2}-\\d{2}\\.csv\\.part-[0-9a-f]{8}$"));
  for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    // A matching name is not enough: the file is removed only when examineName reports it as an
    // own file.
    if (pattern.match(file.fileName()).hasMatch() &&
        examineName(file.filePath()) == NameHolds::OwnFile)
      QFile::remove(file.filePath());
  }
}

int count(Session &session, const schema::TableDef &table) {
  return session.count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table.sqlName()));
}

} // namespace

QString csvValue(const QVariant &stored, schema::ColumnKind kind) {
  // Comes before the conversions, which would turn a missing number into 0, a missing flag into
  // "nie" and a missing time into the start of 1970.
  if (stored.isNull())
    return {};
  switch (kind) {
  case schema::ColumnKind::Text:
    return CsvWriter::textCell(stored.toString());
  case schema::ColumnKind::Int:
    return QString::number(stored.toLongLong());
  case schema::ColumnKind::Real: {
    QLocale polish(QLocale::Polish, QLocale::Poland);
    // Decimals use the Polish comma, so 72.5 becomes 72,5; without group separators 12345.5
    // becomes 12345,5.
    polish.setNumberOptions(QLocale::OmitGroupSeparator);
    return polish.toString(stored.toDouble(), 'g', QLocale::FloatingPointShortest);
  }
  case schema::ColumnKind::Bool:
    return stored.toLongLong() != 0 ? QStringLiteral("tak") : QStringLiteral("nie");
  case schema::ColumnKind::DateTime:
    // Stored as whole seconds since the epoch, shown in the computer's local time and cut to the
    // minute.
    return QDateTime::fromSecsSinceEpoch(stored.toLongLong())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  }
  // The switch has no default, so a compiler can warn when a new kind lacks a case; such a value
  // would leave here as plain text.
  return stored.toString();
}

CsvExportResult writeCsvExport(Session &session, const QString &folder, const QDate &day,
                               const CsvProgress &progress) {
  const QDir dir(folder);
  if (!dir.exists())
    throw Error(QStringLiteral("Folder %1 nie istnieje").arg(QDir::toNativeSeparators(folder)));
  const QString stamp = day.toString(QStringLiteral("yyyy-MM-dd"));
  CsvExportResult result;
  result.clientsPath = dir.filePath(QStringLiteral("klienci-%1.csv").arg(stamp));
  result.bookingsPath = dir.filePath(QStringLiteral("rezerwacje-%1.csv").arg(stamp));
  // Must run before the writers open, as their temporary files would match the same pattern.
  removeLeftovers(dir);

  // Both queries below give one row per client or booking, so done ends exactly at total.
  const int total = count(session, schema::clients) + count(session, schema::bookings);
  int done = 0;
  const auto advance = [&] {
    ++done;
    // With 600 rows the calls report 0, 250, 500 and 600. An empty store gets only the opening
    // call with 0 of 0. The last call comes before the files are finished.
    if (progress && (done % 250 == 0 || done == total))
      progress(done, total);
  };
  if (progress)
    progress(0, total);

  // Clients, each with the answers of its questionnaire (empty without one).
  CsvWriter clients(result.clientsPath);
  // Same order as the first seven headings below; a column added here needs its heading at the
  // same place.
  const QList<const schema::ColumnDef *> clientColumns{
      schema::clients.column("name"),      schema::clients.column("email"),
      schema::clients.column("phone"),     schema::clients.column("joined_at"),
      schema::clients.column("is_active"), schema::clients.column("invite_status"),
      schema::clients.column("notes")};
  QStringList header{QStringLiteral("Imię i nazwisko"), QStringLiteral("E-mail"),
                     QStringLiteral("Telefon"),         QStringLiteral("Dołączył(a)"),
                     QStringLiteral("Aktywny"),         QStringLiteral("Status zaproszenia"),
                     QStringLiteral("Notatki"),         QStringLiteral("Ankieta wypełniona")};
  const QHash<QString, QString> labels = answerLabels(session);
  QList<const schema::ColumnDef *> answerColumns;
  QStringList select;
  for (const schema::ColumnDef *column : clientColumns)
    select << QStringLiteral("c.\"%1\"").arg(column->sqlName());
  // Eighth in the list, matching the last fixed heading; the answers follow it.
  select << QStringLiteral("q.\"completed_at\"");
  for (const schema::ColumnDef &column : schema::clientQuestionnaires.columns) {
    if (skippedAnswer(column))
      continue;
    answerColumns << &column;
    select << QStringLiteral("q.\"%1\"").arg(column.sqlName());
    const QString key = QString::fromLatin1(column.field);
    // Looked up by the field name, while the query uses the SQL name. Labels are stored data, so
    // they pass through textCell, unlike the fixed headings.
    header << CsvWriter::textCell(labels.value(key, key));
  }
  clients.write(header);
  // One questionnaire per client is kept by the upsert, not by a constraint:
  // the newest-completed one stands for the client if there are more.
  QSqlQuery clientRows = session.exec(
      QStringLiteral("SELECT %1 FROM clients c LEFT JOIN client_questionnaires q ON q.rowid = "
                     "(SELECT rowid FROM client_questionnaires WHERE client_id = c.id ORDER BY "
                     "completed_at DESC LIMIT 1) ORDER BY c.name COLLATE NOCASE, c.id")
          .arg(select.join(QStringLiteral(", "))));
  while (clientRows.next()) {
    QStringList fields;
    // Runs on through all three groups: 0 to 6 are the client's columns, 7 is the completion time
    // and the answers start at 8.
    int i = 0;
    for (const schema::ColumnDef *column : clientColumns)
      fields << csvValue(clientRows.value(i++), column->kind);
    fields << csvValue(clientRows.value(i++), schema::ColumnKind::DateTime);
    for (const schema::ColumnDef *column : answerColumns)
      fields << csvValue(clientRows.value(i++), column->kind);
    clients.write(fields);
    ++result.clients;
    advance();
  }

  CsvWriter bookings(result.bookingsPath);
  bookings.write({QStringLiteral("Klient"), QStringLiteral("Siłownia"),
                  QStringLiteral("Rodzaj wizyty"), QStringLiteral("Status"),
                  QStringLiteral("Początek"), QStringLiteral("Koniec"),
                  QStringLiteral("Notatka klienta"), QStringLiteral("Notatka trenera")});
  // Left joins keep a booking whose client, gym or slot type no longer exists; its name cell is
  // then empty.
  QSqlQuery bookingRows = session.exec(QStringLiteral(
      "SELECT c.name, g.name, s.name, b.status, b.start_time, b.end_time, b.client_note, "
      "b.coach_note FROM bookings b LEFT JOIN clients c ON c.id = b.client_id LEFT JOIN gyms g "
      "ON g.id = b.gym_id LEFT JOIN slot_types s ON s.id = b.slot_type_id ORDER BY "
      "b.start_time, b.id"));
  using K = schema::ColumnKind;
  // One kind for each selected column, in order; the status is written as stored, without
  // translation.
  const K kinds[] = {K::Text,     K::Text,     K::Text, K::Text,
                     K::DateTime, K::DateTime, K::Text, K::Text};
  while (bookingRows.next()) {
    QStringList fields;
    for (int i = 0; i < 8; ++i)
      fields << csvValue(bookingRows.value(i), kinds[i]);
    bookings.write(fields);
    ++result.bookings;
    advance();
  }

  // Both complete on the disk before either replaces an earlier export.
  clients.finish();
  bookings.finish();
  clients.commit();
  bookings.commit();
  return result;
}

} // namespace vantrel
