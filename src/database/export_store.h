#pragma once

#include <QFuture>
#include <QString>

namespace vantrel {

class CoachDatabase;
struct CsvExportResult;

// The CSV export (csv_export.h), on the store's one worker
// (coach_database.h). A handle: make one where it is used.
class ExportStore {
public:
  explicit ExportStore(CoachDatabase &database)
      : m_database(database) {}

  // Clients and bookings as CSV files in folder; reports progress (rows
  // written of all rows) through the future.
  QFuture<CsvExportResult> exportCsv(const QString &folder);

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
