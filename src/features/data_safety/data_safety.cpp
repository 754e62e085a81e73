/*
 * Runs the backup, restore and CSV export actions against the database and turns each finished one
 * into a reported() text. An action takes the busy state with begin(), starts its store task, and
 * hands the same future to whenDone() and PendingCommand::follow(); the completion handler calls
 * end() before it reports, so a listener already sees the action as over. Listing backups stands
 * outside the busy state and uses a generation number instead, so that a newer request overtakes
 * an older one.
 */
#include "features/data_safety/data_safety.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/report_outcome.h"
#include "database/backup_store.h"
#include "database/coach_database.h"
#include "database/csv_export.h"
#include "database/export_store.h"
#include "features/data_safety/backup_texts.h"
#include "features/providers/coach_providers.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcDataSafety, "vantrel.backup")

DataSafety::Restarter &restarter() {
  static DataSafety::Restarter r;
  return r;
}

} // namespace

void DataSafety::resetForTesting() {
  AppSingleton::resetForTesting();
  // The restarter is a function-level static, not a member, so dropping the instance alone would
  // leave it set.
  restarter() = nullptr;
}

void DataSafety::setRestarter(Restarter r) {
  restarter() = std::move(r);
}

void DataSafety::setDatabase(CoachDatabase *database) {
  m_database = database;
}

CoachDatabase &DataSafety::database() {
  // A QPointer: a database deleted after setDatabase() reads as null here, and the application's
  // own is used again.
  if (m_database)
    return *m_database;
  return CoachProviders::instance()->databaseProvider();
}

// The text doubles as the flag, since busy() tests it for emptiness; an empty text would not take
// the busy state.
bool DataSafety::begin(const QString &text) {
  if (busy())
    return false;
  m_busyText = text;
  emit busyChanged();
  return true;
}

void DataSafety::end() {
  m_busyText.clear();
  setProgress(-1);
  emit busyChanged();
}

void DataSafety::setProgress(double progress) {
  // qFuzzyCompare is relative to its operands and of no use near zero. Adding 2 moves the range
  // -1..1 to 1..3, so going from -1 to 0 compares 1 with 2 and counts as a change.
  if (qFuzzyCompare(progress + 2, m_progress + 2))
    return;
  m_progress = progress;
  emit progressChanged();
}

QUrl DataSafety::documentsFolder() {
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void DataSafety::reportDialogFailed() {
  qCWarning(lcDataSafety) << "a file dialog could not be made";
  emit reported(backupTexts::dialogFailed(), true);
}

PendingCommand *DataSafety::backupNow() {
  if (!begin(QStringLiteral("Zapisywanie kopii zapasowej…")))
    return nullptr;
  const QFuture<QString> written = BackupStore(database()).writeBackupNow();
  whenDone(written, this, [this](QFuture<QString> finished) {
    end();
    const QString failure = shownFailureOf(finished);
    if (!failure.isEmpty()) {
      qCWarning(lcDataSafety) << "copy on request failed:" << failure;
      emit reported(backupTexts::backupFailed(failure), true);
      return;
    }
    m_lastBackupPath = finished.result();
    emit lastBackupPathChanged();
    emit reported(backupTexts::backupWritten(m_lastBackupPath), false);
  });
  return PendingCommand::follow(written);
}

void DataSafety::loadBackups() {
  // With two first calls in a row, the earlier handler holds 1 while m_listGeneration is 2, so it
  // returns without touching anything and the loading flag stays up until the later one lands.
  const quint64 generation = ++m_listGeneration;
  m_backupsLoading = true;
  m_backupsError.clear();
  emit backupsLoadingChanged();
  CoachDatabase &db = database();
  auto counts = BackupStore(db).countClientsAndBookings();
  whenDone(BackupStore(db).listBackups(), this,
           [this, generation, counts](QFuture<QList<BackupInfo>> finished) mutable {
             if (generation != m_listGeneration)
               return;
             const QString failure = shownFailureOf(finished);
             if (failure.isEmpty()) {
               m_backups.setBackups(finished.result());
               // If only the counts fail, the list is still shown and the earlier numbers stay in
               // use for restoreQuestion().
               if (shownFailureOf(counts).isEmpty()) {
                 m_currentClients = counts.result().first;
                 m_currentBookings = counts.result().second;
               }
             } else {
               m_backups.setBackups({});
               m_backupsError = failureLine(FailureForm::Error, failure);
             }
             m_backupsLoading = false;
             emit backupsLoadingChanged();
           });
}

// Empty when the path is not in the loaded list. The current counts are those last read by
// loadBackups(), or 0 before that.
QString DataSafety::restoreQuestion(const QString &path) const {
  const BackupInfo *info = m_backups.find(path);
  if (!info)
    return {};
  return backupTexts::restoreQuestion(info->entry.takenAt, info->clients, info->bookings,
                                      m_currentClients, m_currentBookings);
}

PendingCommand *DataSafety::restore(const QString &path) {
  const BackupInfo *info = m_backups.find(path);
  // Copied out now because info points into m_backups, which may be refilled while the restore
  // runs. A path not in the list gives an invalid date, but its restore is still tried.
  const QDateTime taken = info ? info->entry.takenAt : QDateTime();
  if (!begin(QStringLiteral("Przywracanie kopii zapasowej…")))
    return nullptr;
  const QFuture<RestoredBackup> restored = BackupStore(database()).restoreBackup(path);
  whenDone(restored, this, [this, taken](QFuture<RestoredBackup> finished) {
    end();
    const QString failure = shownFailureOf(finished);
    if (!failure.isEmpty()) {
      qCWarning(lcDataSafety) << "restore refused or failed:" << failure;
      emit reported(backupTexts::restoreFailed(failure), true);
      emit restoreFinished(false);
      return;
    }
    emit reported(backupTexts::restored(taken) +
                      backupTexts::leftOutText(finished.result().leftOut) +
                      (restarter() ? QStringLiteral(" Program uruchomi się ponownie.") : QString()),
                  false);
    emit restoreFinished(true);
    loadBackups();
    if (restarter()) {
      // Busy until the program ends: nothing else may start in between.
      begin(QStringLiteral("Ponowne uruchamianie…"));
      // The restarter is looked up again when the timer fires, so one cleared during the delay is
      // not called.
      QTimer::singleShot(restartDelayMs, this, [] {
        if (restarter())
          restarter()();
      });
    }
  });
  return PendingCommand::follow(restored);
}

PendingCommand *DataSafety::exportCsv(const QUrl &folder) {
  const QString path = folder.isLocalFile() ? folder.toLocalFile() : folder.toString();
  if (path.isEmpty() || !begin(QStringLiteral("Eksport CSV…")))
    return nullptr;
  auto exported = ExportStore(database()).exportCsv(path);
  auto *watcher = new QFutureWatcher<CsvExportResult>(this);
  connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this, watcher](int value) {
    const int maximum = watcher->progressMaximum();
    // A value of 50 with a maximum of 200 gives 0.25; a maximum of 0 means the size is not known
    // and gives -1.
    setProgress(maximum > 0 ? double(value) / maximum : -1);
  });
  // Set after the connection is made, so that early progress is not missed.
  watcher->setFuture(exported);
  whenDone(exported, this, [this, watcher](QFuture<CsvExportResult> finished) {
    watcher->deleteLater();
    end();
    const QString failure = shownFailureOf(finished);
    if (!failure.isEmpty()) {
      qCWarning(lcDataSafety) << "export failed:" << failure;
      emit reported(backupTexts::exportFailed(failure), true);
      return;
    }
    const CsvExportResult result = finished.result();
    emit reported(backupTexts::exportFinished(result.clientsPath, result.bookingsPath), false);
  });
  return PendingCommand::follow(exported);
}

} // namespace vantrel

#include "moc_data_safety.cpp"
