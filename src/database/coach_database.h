#pragma once

// The local store: one SQLite file, one connection, one worker thread.
//
// Every operation posts a task to the worker and returns a QFuture; tasks run
// one at a time in the order issued. Continuations given a context object
// (`future.then(this, …)`) run on that object's thread, so screens receive
// results on the UI thread. A failure fails the future with vantrel::Error:
// SQLite's own message for SQL errors, "<column>: Must at least be 1
// characters long." / "<column>: Must at most be 100 characters long." /
// "<column>: Required column is missing." for a change set refused before it
// reaches SQLite. Nothing is caught or retried inside the store.
//
// Nothing touches the disk until the first operation: it resolves the file
// (by default `coach.db` in the folder `vantrel_coach` of the documents
// folder), creates or upgrades the schema and stamps user_version 3. A failed
// opening is kept and fails every later operation with the same error.

#include "database/backup_folder.h"
#include "database/csv_export.h"
#include "database/database_file_rebuild.h"
#include "database/monthly_stats.h"
#include "database/query_stream.h"
#include "database/rows.h"
#include "database/schema.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class DatabaseWorker;
class QuestionnaireSeed;

// Inputs of upsertQuestionnaire: the 28 answers the synchronisation brings,
// each a value or null, with the completion time and the consent.
struct QuestionnaireAnswers {
  QString clientId;
  std::optional<QDateTime> completedAt;
  bool gdprConsent = false;
  std::optional<qint64> age;
  std::optional<QString> gender;
  std::optional<double> height;
  std::optional<double> weight;
  std::optional<double> waist;
  std::optional<double> hips;
  std::optional<double> chest;
  std::optional<double> bicep;
  std::optional<double> thigh;
  std::optional<double> calf;
  std::optional<QString> medications;
  std::optional<QString> diseases;
  std::optional<QString> allergies;
  std::optional<qint64> energyLevel;
  std::optional<qint64> stressLevel;
  std::optional<qint64> sleepQuality;
  std::optional<QString> workType;
  std::optional<qint64> dailySteps;
  std::optional<qint64> coffeesPerDay;
  std::optional<qint64> teasPerDay;
  std::optional<double> waterLiters;
  std::optional<QString> currentActivities;
  std::optional<qint64> activeDaysPerWeek;
  std::optional<QString> mainGoal;
  std::optional<QString> targetAreas;
  std::optional<QString> equipment;
  std::optional<QString> workoutDuration;
  std::optional<QString> preferredStyle;
};

// A copy in the backups folder and what it holds.
struct BackupInfo {
  BackupEntry entry;
  bool readable = false; // opened as a database and counted
  int clients = 0;
  int bookings = 0;
  bool operator==(const BackupInfo &) const = default;
};

// A restore done.
struct RestoredBackup {
  QString savedCurrent; // the copy of the file it replaced
  LeftOut leftOut;      // what the copy held beyond this program's schema
};

// A questionnaire as the pull brings it: its client named by backend id.
struct PulledQuestionnaire {
  QString clientSupabaseId;
  QuestionnaireAnswers answers; // clientId is filled in by the store
};

// A row of a pull that the store refused, and why.
struct PullRowFailure {
  qsizetype row = 0; // its index in the rows given
  QString error;     // the error's text form
};

// What a batched pull wrote.
struct PullWriteSummary {
  int inserted = 0;
  int updated = 0;
  int skipped = 0;              // questionnaires whose client is not stored locally
  QList<PullRowFailure> failed; // in row order; nothing of these rows was written
};

class CoachDatabase : public QObject {
  Q_OBJECT

public:
  // What the opener prepared: the database file's path and what the coach
  // should be told of leftovers it settled (prepareStoreFile).
  struct PreparedFile {
    QString path;
    QStringList notices;
  };
  // Runs on the worker at the first operation; returns the prepared file or
  // throws vantrel::Error.
  using Opener = std::function<PreparedFile()>;
  // Current time in milliseconds since the Unix epoch.
  using Clock = std::function<qint64()>;

  static constexpr int schemaVersion = schema::schemaVersion;

  // The deferred opener for <documents>/vantrel_coach/coach.db: resolves the
  // documents folder and, when run, creates the folder and the file private
  // to the user (prepareStoreFile).
  static Opener _openConnection();
  // An opener for a fixed file path (tests, tools), prepared the same way.
  static Opener openerForPath(const QString &path);

  explicit CoachDatabase(Opener opener = _openConnection(), QObject *parent = nullptr);
  // Lets queued tasks finish, then closes the connection and stops the worker.
  ~CoachDatabase() override;

  // Replaces the system clock (invitation codes, field ids, booking decisions).
  void setClock(Clock clock);
  // How long a watch outlives its last listener (default 100 ms).
  void setWatchLinger(std::chrono::milliseconds linger);
  // The watched queries kept now, and how many runs of them the worker has
  // made so far, first runs and re-runs (tests).
  int watchCount() const;
  quint64 watchRuns() const;

  // The fifteen table definitions.
  static const schema::TableDef &clients() { return schema::clients; }
  static const schema::TableDef &questionnaireTemplates() { return schema::questionnaireTemplates; }
  static const schema::TableDef &questionnaireFields() { return schema::questionnaireFields; }
  static const schema::TableDef &clientQuestionnaires() { return schema::clientQuestionnaires; }
  static const schema::TableDef &nutritionPlans() { return schema::nutritionPlans; }
  static const schema::TableDef &trainingPlans() { return schema::trainingPlans; }
  static const schema::TableDef &planWorkouts() { return schema::planWorkouts; }
  static const schema::TableDef &workoutExercises() { return schema::workoutExercises; }
  static const schema::TableDef &clientProgress() { return schema::clientProgress; }
  static const schema::TableDef &chatMessages() { return schema::chatMessages; }
  static const schema::TableDef &gyms() { return schema::gyms; }
  static const schema::TableDef &workSchedules() { return schema::workSchedules; }
  static const schema::TableDef &slotTypes() { return schema::slotTypes; }
  static const schema::TableDef &bookings() { return schema::bookings; }
  static const schema::TableDef &blockedSlots() { return schema::blockedSlots; }

  // ---- Gyms --------------------------------------------------------------
  QueryStream<QList<Gym>> watchAllGyms();
  QueryStream<QList<Gym>> watchActiveGyms();
  QFuture<std::optional<Gym>> getGym(const QString &id);
  QFuture<void> insertGym(const GymsCompanion &gym);
  // Full-row replacement; false when no gym has that id (nothing inserted).
  QFuture<bool> updateGym(const GymsCompanion &gym);

  // ---- Work schedules ----------------------------------------------------
  QFuture<QList<WorkSchedule>> getAllWorkSchedules();
  QueryStream<QList<WorkSchedule>> watchAllWorkSchedules();
  QFuture<void> insertWorkSchedule(const WorkSchedulesCompanion &schedule);
  // Insert, or write the present slots into the row with the same id.
  QFuture<void> upsertWorkSchedule(const WorkSchedulesCompanion &schedule);
  // schedule_1 … schedule_7 (08:00–20:00, Mon–Fri working) when the table is empty.
  QFuture<void> initializeDefaultWorkSchedule();

  // ---- Slot types --------------------------------------------------------
  QFuture<QList<SlotType>> getAllSlotTypes();
  QueryStream<QList<SlotType>> watchAllSlotTypes();
  QFuture<std::optional<SlotType>> getSlotType(const QString &id);
  QFuture<void> insertSlotType(const SlotTypesCompanion &slotType);
  QFuture<bool> updateSlotType(const SlotTypesCompanion &slotType);
  // "slot_default_60" when the table is empty.
  QFuture<void> initializeDefaultSlotTypes();

  // ---- Bookings ----------------------------------------------------------
  // start_time >= start and start_time < end, every status, no order.
  QueryStream<QList<Booking>> watchBookingsInRange(const QDateTime &start, const QDateTime &end);
  QFuture<std::optional<Booking>> getBooking(const QString &id);
  QFuture<int> getPendingBookingsCount();
  // Decisions: status, updated_at = now, and (accept/reject) the note when one
  // is given. Complete with the number of rows changed (0 for an unknown id).
  QFuture<int> acceptBooking(const QString &id, const std::optional<QString> &coachNote = {});
  QFuture<int> rejectBooking(const QString &id, const std::optional<QString> &coachNote = {});
  QFuture<int> completeBooking(const QString &id);
  QFuture<int> cancelBooking(const QString &id);

  // ---- Blocked slots -----------------------------------------------------
  QueryStream<QList<BlockedSlot>> watchAllBlockedSlots();
  QFuture<void> insertBlockedSlot(const BlockedSlotsCompanion &slot);
  // Inserts every row in one transaction: all of them or, when one fails, none.
  // Completes with the number of rows written (blocked_slot_days.cpp).
  QFuture<int> insertBlockedSlots(const QList<BlockedSlotsCompanion> &rows);

  // ---- Clients -----------------------------------------------------------
  QFuture<QList<Client>> getAllClients();
  QFuture<std::optional<Client>> getClient(const QString &id);
  QFuture<std::optional<Client>> getClientBySupabaseId(const QString &supabaseId);
  QFuture<void> insertClient(const ClientsCompanion &client);
  QFuture<bool> updateClient(const ClientsCompanion &client);
  // Writes is_active = 0 and nothing else; completes with the rows changed.
  QFuture<int> archiveClient(const QString &id);
  QFuture<int> deleteClient(const QString &id);
  // Six digits from the clock: (ms mod 900000) + 100000; stores it with
  // invite_status "sent". Returns the code even when no client has the id.
  QFuture<QString> generateInviteCode(const QString &clientId);

  // ---- Filled questionnaires ---------------------------------------------
  QFuture<std::optional<ClientQuestionnaire>> getQuestionnaireForClient(const QString &clientId);
  // Insert or full-row replacement of the client's one questionnaire; keeps
  // its id and custom_fields, writes NULL into the ten non-input columns.
  QFuture<void> upsertQuestionnaire(const QuestionnaireAnswers &answers);

  // ---- Batched writes of a pull (client_pull.cpp) ------------------------
  // Rows are written in order, a batch per transaction (each batch its own
  // task, so watches run between batches). A row that fails is undone alone
  // and listed in `failed`; every other row is still written. Only a failure
  // of the transaction itself (opening, BEGIN, COMMIT) fails the future, with
  // the batches before it committed.
  //
  // Each client is matched by its supabase_id: found, the present slots are
  // written over that row (the found row's id is kept); not found, or no
  // backend id, it is inserted with the id it carries.
  QFuture<PullWriteSummary> writePulledClients(const QList<ClientsCompanion> &clients);
  // Each questionnaire goes to the local client carrying its backend id
  // (skipped when none does), as upsertQuestionnaire writes it.
  QFuture<PullWriteSummary>
  writePulledQuestionnaires(const QList<PulledQuestionnaire> &questionnaires);
  static constexpr int pullBatchSize = 500;

  // ---- Questionnaire template and fields ---------------------------------
  QFuture<std::optional<QuestionnaireTemplate>> getDefaultTemplate();
  QFuture<void> insertTemplate(const QuestionnaireTemplatesCompanion &questionnaireTemplate);
  // Ordered by order_index; hidden fields included.
  QFuture<QList<QuestionnaireField>> getFieldsForTemplate(const QString &templateId);
  QFuture<void> insertField(const QuestionnaireFieldsCompanion &field);
  // id "field_<ms>", order index = largest in the section + 1 (0 when empty).
  QFuture<void> addQuestionnaireField(const QString &templateId, const QString &fieldKey,
                                      const QString &label, const QString &fieldType,
                                      const std::optional<QString> &options, const QString &section,
                                      bool isRequired);
  // Writes only the given values; with none given no statement runs.
  QFuture<int> updateQuestionnaireField(const QString &fieldId, const std::optional<QString> &label,
                                        const std::optional<bool> &isRequired,
                                        const std::optional<QString> &options);
  QFuture<int> setFieldVisibility(const QString &fieldId, bool isVisible);
  QFuture<int> updateFieldOrder(const QString &fieldId, int orderIndex);
  QFuture<int> deleteField(const QString &fieldId);

  // ---- Training plans and counts -----------------------------------------
  QFuture<QList<TrainingPlan>> getPlansForClient(const QString &clientId);
  QFuture<int> getActiveClientsCount();
  QFuture<int> getActivePlansCount();
  QFuture<int> getUnreadMessagesCount();
  // "workouts_week" → 0, "unread_messages", "active_plans".
  QFuture<MonthlyStats> getMonthlyStats();

  // ---- Copies of the file (data_safety_operations.cpp) -------------------
  // Copies are SQLite's consistent copies (VACUUM INTO), taken on the worker
  // between tasks, written under a temporary name and renamed when complete.
  // The database file itself is written only by restoreBackup.

  // The database file's path.
  QFuture<QString> databasePath();
  // What preparing the file at the opening settled and the coach should be
  // told (an interrupted restore undone, a file kept); each is given once.
  // Never fails: an opening that failed has its own report.
  QFuture<QStringList> takeStartNotices();
  // The day's automatic copy backups/coach-YYYY-MM-DD.db unless it exists;
  // then only the newest 14 copies are kept. Completes with the new copy's
  // path, or empty when the day had its copy already.
  QFuture<QString> writeDailyBackup(const QDate &day);
  // A copy now, named with the time; the newest 14 are kept. Completes with its path.
  QFuture<QString> writeBackupNow();
  // The copies newest first, each opened read-only and counted.
  QFuture<QList<BackupInfo>> listBackups();
  // The clients and bookings the database holds now.
  QFuture<std::pair<int, int>> countClientsAndBookings();
  // Replaces the database with the copy at backupPath: the copy must pass
  // SQLite's integrity check and carry a schema version of 1 to this
  // program's; a new file is built from this program's own schema and the
  // copy's rows (rebuildCopy: none of the copy's triggers, views or other
  // objects comes along); the current file is copied to the backups folder;
  // the new file takes the database's name, is opened again and every
  // watched query re-runs. A refused copy or any failure leaves the current
  // file in use, unchanged. Completes with the path of the copy of the
  // replaced file and what was left out; emits fileReplaced first.
  QFuture<RestoredBackup> restoreBackup(const QString &backupPath);
  // Clients and bookings as CSV files in folder; reports progress (rows
  // written of all rows) through the future.
  QFuture<CsvExportResult> exportCsv(const QString &folder);

signals:
  // The file under the connection was replaced and opened again (UI thread):
  // values read before are stale.
  void fileReplaced();

protected:
  friend class QuestionnaireSeed;
  friend class DatabaseWorker;

  // Posts work to the worker; the future fails with whatever it throws.
  template <class T> QFuture<T> run(std::function<T(Session &)> work);
  // The task gets the open session, or null and the opening's error.
  void enqueue(std::function<void(Session *, std::exception_ptr)> task);
  template <class T>
  QueryStream<T> watch(QString key, QSet<QString> tables, std::function<T(Session &)> query);

  // Replacing the file under the connection. `prepare` runs on the worker
  // with the open session (checks, copies) and returns the swap; the
  // connection closes and the swap runs; the file is opened again. When the
  // swap fails, or the new file does not open, the swap is undone and the
  // previous file opened again, and the future fails.
  struct SwappedFile {
    std::function<void()> undo;     // the previous file back in place
    std::function<void()> finished; // after the new file opened
  };
  using FileSwap = std::function<SwappedFile()>;
  QFuture<void> replaceFile(std::function<FileSwap(Session &, const QString &path)> prepare);

private:
  QFuture<int> decideBooking(const QString &id, const QString &status,
                             const std::optional<QString> &coachNote);
  QDateTime now() const;

  Clock m_clock;
  std::shared_ptr<WatchRegistry> m_registry;
  std::unique_ptr<QThread> m_thread;
  DatabaseWorker *m_worker = nullptr;
};

} // namespace vantrel
