/*
 * Runs the ways out of a damaged database file for the page that offers them. restoreNewest,
 * restoreFrom and startEmpty each hand a work function to recover, which runs it on a worker
 * thread and takes the outcome back on this object. Success emits recovered with a message; a
 * failure fills errorText and frees the page for another try. The page re-reads its properties on
 * the one changed signal.
 */
#include "features/data_safety/damaged_database_controller.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "database/backup_folder.h"
#include "database/damaged_file_recovery.h"
#include "features/data_safety/backup_texts.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcDamagedPage, "vantrel.backup")

} // namespace

DamagedDatabaseController::DamagedDatabaseController(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_hasCopies(!BackupFolder(m_databasePath).entries().isEmpty()) {}

QString DamagedDatabaseController::path() const {
  return QDir::toNativeSeparators(m_databasePath);
}

QString DamagedDatabaseController::adviceText() const {
  return backupTexts::damagedAdvice(m_hasCopies, m_noSoundCopy);
}

QUrl DamagedDatabaseController::documentsFolder() {
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void DamagedDatabaseController::restoreNewest() {
  recover(&restoreNewestSoundBackup);
}

void DamagedDatabaseController::restoreFrom(const QUrl &file) {
  // A URL that is not a local file is passed on as its text, so the attempt ends in an error
  // message instead of silence.
  const QString copy = file.isLocalFile() ? file.toLocalFile() : file.toString();
  if (copy.isEmpty())
    return;
  // The result is always set here, as in startEmpty: a bad copy has to throw, because an empty
  // result would be reported as no sound copy in the folder.
  recover([copy](const QString &databasePath, const QDateTime &now) {
    return std::optional(restoreChosenCopy(databasePath, copy, now));
  });
}

void DamagedDatabaseController::startEmpty() {
  recover([](const QString &databasePath, const QDateTime &now) {
    return std::optional(setDamagedFileAside(databasePath, now));
  });
}

void DamagedDatabaseController::reportDialogFailed() {
  qCWarning(lcDamagedPage) << "the file dialog could not be made";
  m_errorText = backupTexts::dialogFailed();
  emit changed();
}

void DamagedDatabaseController::recover(
    std::function<std::optional<RecoveryResult>(const QString &, const QDateTime &)> work) {
  // A second click while work runs is dropped, so two recoveries never touch the same file at
  // once.
  if (m_busy)
    return;
  m_busy = true;
  m_errorText.clear();
  emit changed();
  // The path and the time are copied before the thread starts, so the worker uses nothing of this
  // object.
  auto done = QtConcurrent::run([work = std::move(work), databasePath = m_databasePath,
                                 now = m_clock()] { return work(databasePath, now); });
  whenDone(done, this, [this](QFuture<std::optional<RecoveryResult>> finished) {
    try {
      const std::optional<RecoveryResult> result = finished.result();
      if (!result) {
        m_busy = false;
        // Nothing resets this: offersNewest turns false and adviceText drops the newest copy from
        // the choices.
        m_noSoundCopy = true;
        m_errorText = backupTexts::noSoundCopy();
        emit changed();
        return;
      }
      emit changed();
      emit recovered(backupTexts::recovered(result->restoredFrom, result->takenAt, result->keptAt,
                                            result->leftOut));
    } catch (...) {
      // result() rethrows what the work threw. m_noSoundCopy stays as it was, so the newest copy
      // can be tried again if it was on offer.
      m_busy = false;
      // Qualified because the member errorText() would hide the free function.
      m_errorText = vantrel::errorText(std::current_exception());
      emit changed();
    }
  });
}

} // namespace vantrel

#include "moc_damaged_database_controller.cpp"
