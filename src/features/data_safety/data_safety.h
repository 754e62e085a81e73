#pragma once

#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "features/data_safety/backup_list_model.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

class CoachDatabase;

// What the "Dane" settings do: a copy on request, the list of copies and
// restoring one, and the CSV export. Works on the application's database
// (or the one given for tests); reports each outcome as a ready text.
class DataSafety : public QObject, public AppSingleton<DataSafety> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QString busyText READ busyText NOTIFY busyChanged)
  // 0..1 while an export runs with a known size, else -1.
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(vantrel::BackupListModel *backups READ backups CONSTANT)
  Q_PROPERTY(bool backupsLoading READ backupsLoading NOTIFY backupsLoadingChanged)
  Q_PROPERTY(QString backupsError READ backupsError NOTIFY backupsLoadingChanged)
  // Where the last copy made on request went; empty before one.
  Q_PROPERTY(QString lastBackupPath READ lastBackupPath NOTIFY lastBackupPathChanged)
  // Where the folder dialog opens: the user's documents folder.
  Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)

public:
  using Restarter = std::function<void()>;

  // Drops the instance and the restarter.
  static void resetForTesting();

  // How the program starts afresh after a restore, so that every screen reads
  // the restored data; without one the database is only opened again.
  static void setRestarter(Restarter restarter);
  void setDatabase(CoachDatabase *database);

  bool busy() const { return !m_busyText.isEmpty(); }
  QString busyText() const { return m_busyText; }
  double progress() const { return m_progress; }
  BackupListModel *backups() { return &m_backups; }
  bool backupsLoading() const { return m_backupsLoading; }
  QString backupsError() const { return m_backupsError; }
  QString lastBackupPath() const { return m_lastBackupPath; }
  static QUrl documentsFolder();

  // Each returns the work in flight (null while other work runs), for the
  // action's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *backupNow();
  Q_INVOKABLE void loadBackups();
  // The confirmation naming what a restore of that copy replaces.
  Q_INVOKABLE QString restoreQuestion(const QString &path) const;
  Q_INVOKABLE vantrel::PendingCommand *restore(const QString &path);
  Q_INVOKABLE vantrel::PendingCommand *exportCsv(const QUrl &folder);
  // A dialog that could not be made (its implementation failed to load):
  // reported as a failure, so the action does not end in silence.
  Q_INVOKABLE void reportDialogFailed();

  // Time between the restore's message and the restart.
  static constexpr int restartDelayMs = 2500;

signals:
  void busyChanged();
  void progressChanged();
  void backupsLoadingChanged();
  void lastBackupPathChanged();
  // One outcome for the coach; failed for errors.
  void reported(const QString &text, bool failed);
  void restoreFinished(bool ok);

private:
  friend AppSingleton;
  DataSafety() = default;
  CoachDatabase &database();
  // False when another action is running.
  bool begin(const QString &text);
  void end();
  void setProgress(double progress);

  QPointer<CoachDatabase> m_database;
  BackupListModel m_backups;
  bool m_backupsLoading = false;
  QString m_backupsError;
  int m_currentClients = 0;
  int m_currentBookings = 0;
  QString m_busyText;
  double m_progress = -1;
  QString m_lastBackupPath;
  quint64 m_listGeneration = 0;
};

} // namespace vantrel
