/*
 * Runs the recovery of a damaged database on a worker thread and reports back through signals. The
 * busy flag spans the whole run, which ends either in restored or in an error text that leaves the
 * user free to try again.
 */
#include "features/data_safety/damaged_database_controller.h"

#include "core/error.h"
#include "database/damaged_file_recovery.h"
#include "services/supabase_async.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

namespace vantrel {

DamagedDatabaseController::DamagedDatabaseController(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath)) {}

QString DamagedDatabaseController::path() const {
  return QDir::toNativeSeparators(m_databasePath);
}

void DamagedDatabaseController::restoreNewest() {
  // A second call during a run is ignored.
  if (m_busy)
    return;
  m_busy = true;
  m_errorText.clear();
  emit changed();
  // Checking copies reads whole files: off the UI thread.
  const QString databasePath = m_databasePath;
  // The worker gets its own copy of the path and never touches the controller.
  auto recovered = QtConcurrent::run([databasePath] {
    return restoreNewestSoundBackup(databasePath, QDateTime::currentDateTime());
  });
  whenDone(recovered, this, [this](QFuture<RecoveryResult> finished) {
    m_busy = false;
    try {
      // result rethrows what the worker threw, so a failure skips restored and lands in the catch
      // below.
      const RecoveryResult result = finished.result();
      emit changed();
      emit restored(result.restoredFrom, result.keptAt);
    } catch (...) {
      m_errorText = vantrel::errorText(std::current_exception());
      emit changed();
    }
  });
}

} // namespace vantrel
