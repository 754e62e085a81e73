/*
 * Starts the automatic copy of the day and reports how it went. startAfterFirstFrame waits for the
 * window's first swapped frame and then calls run, which first asks for the notices left from
 * opening the database and then has BackupStore write the copy. Messages go through
 * showWhenHosted.
 */
#include "features/data_safety/daily_backup.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/theme/colors.h"
#include "database/backup_store.h"
#include "database/coach_database.h"
#include "features/data_safety/backup_texts.h"
#include "features/data_safety/hosted_message.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcDaily, "vantrel.backup")

} // namespace

void DailyBackup::startAfterFirstFrame(CoachDatabase &database, QObject *window) {
  // The database may be gone by the time the frame arrives; the handler then does nothing.
  QPointer<CoachDatabase> db(&database);
  auto *quickWindow = qobject_cast<QQuickWindow *>(window);
  if (!quickWindow) {
    run(database, QDate::currentDate());
    return;
  }
  // frameSwapped comes with every frame, so the handler must disconnect itself. Its handle exists
  // only once connect has returned, hence the shared holder that is filled afterwards.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(
      // The window as context: a window gone before its first frame was
      // handled takes the pending call with it.
      quickWindow, &QQuickWindow::frameSwapped, quickWindow,
      [db, connection] {
        QObject::disconnect(*connection);
        if (db)
          run(*db, QDate::currentDate());
      },
      Qt::QueuedConnection);
}

QFuture<void> DailyBackup::run(CoachDatabase &database, const QDate &day) {
  // What the opening settled of an interrupted restore or copy (logged there).
  whenDone(database.takeStartNotices(), &database, [](QFuture<QStringList> notices) {
    for (const QString &notice : notices.result())
      showWhenHosted(MessageKind::Note, notice, 10000);
  });
  return BackupStore(database).writeDailyBackup(day).then(&database, [](QFuture<QString> finished) {
    try {
      // Rethrows the exception of a failed copy. The catch below ends it there, so the returned
      // future completes normally.
      finished.waitForFinished();
    } catch (...) {
      const QString failure = errorText(std::current_exception());
      qCWarning(lcDaily).noquote() << "the daily copy failed:" << failure;
      showWhenHosted(MessageKind::Error, backupTexts::backupFailed(shownFailureText(failure)), 8000,
                     QColor(colors::errorRed));
    }
  });
}

} // namespace vantrel
