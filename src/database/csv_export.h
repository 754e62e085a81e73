#pragma once

// The clients (with their questionnaire answers) and the bookings as two CSV
// files for a spreadsheet.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace vantrel {

class Session;
namespace schema {
enum class ColumnKind;
}

struct CsvExportResult {
  QString clientsPath;
  QString bookingsPath;
  int clients = 0;
  int bookings = 0;
};

// Rows written so far and in all.
using CsvProgress = std::function<void(int done, int total)>;

// "klienci-YYYY-MM-DD.csv" and "rezerwacje-YYYY-MM-DD.csv" in `folder`. Both
// are written under temporary names, every write checked and both flushed to
// the disk before either replaces an earlier file of the name; a failure
// leaves earlier files as they were and no temporary file behind (one that
// an export cut short left is removed by the next export to the folder).
// Runs on the database worker; throws vantrel::Error.
CsvExportResult writeCsvExport(Session &session, const QString &folder, const QDate &day,
                               const CsvProgress &progress);

// A stored value as a Polish spreadsheet reads it: numbers with a decimal
// comma, "tak"/"nie", date-times in local time "yyyy-MM-dd HH:mm", NULL empty,
// text never as a formula (CsvWriter::textCell).
QString csvValue(const QVariant &stored, schema::ColumnKind kind);

} // namespace vantrel
