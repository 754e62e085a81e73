#pragma once

#include "database/table_columns.h"

#include <QString>
#include <QStringList>
#include <span>

namespace vantrel::schema {

// The schema version this build writes into PRAGMA user_version.
inline constexpr int schemaVersion = 3;

enum class ColumnKind { Text, Int, Real, Bool, DateTime };

struct ColumnDef {
  const char *field; // lower camel case, as in the row record
  const char *name;  // SQL name
  ColumnKind kind;
  bool nullable;
  const char *defaultSql; // nullptr when the column has no default
  const char *references; // "table (column)" or nullptr
  bool lengthChecked;     // text of 1 to 100 characters, checked before a write

  // A value must be supplied on every insert and full-row replacement.
  constexpr bool required() const { return !nullable && defaultSql == nullptr; }
  QString sqlName() const { return QString::fromLatin1(name); }
  // `"name" TYPE NULL|NOT NULL[ DEFAULT d][ CHECK …| REFERENCES …]`
  QString definition() const;
};

struct TableDef {
  const char *name;
  const char *recordName;
  std::span<const ColumnDef> columns;

  QString sqlName() const { return QString::fromLatin1(name); }
  QString createStatement() const;
  const ColumnDef *column(const char *sqlName) const;
};

#define VANTREL_SCHEMA_COLUMN(field, sql, kind, null, def, ref, len)                               \
  ColumnDef{#field, sql, ColumnKind::kind, VANTREL_SCHEMA_NULLABLE_##null, def, ref, len},
#define VANTREL_SCHEMA_NULLABLE_Req false
#define VANTREL_SCHEMA_NULLABLE_Opt true

#define VANTREL_SCHEMA_TABLE(var, sql, record, COLUMNS)                                            \
  inline constexpr ColumnDef var##Columns[] = {COLUMNS(VANTREL_SCHEMA_COLUMN)};                    \
  inline constexpr TableDef var{sql, record, var##Columns};

// The fifteen tables, named like the database's table accessors.
VANTREL_SCHEMA_TABLE(clients, "clients", "Client", VANTREL_COLUMNS_CLIENTS)
VANTREL_SCHEMA_TABLE(questionnaireTemplates, "questionnaire_templates", "QuestionnaireTemplate",
                     VANTREL_COLUMNS_QUESTIONNAIRE_TEMPLATES)
VANTREL_SCHEMA_TABLE(questionnaireFields, "questionnaire_fields", "QuestionnaireField",
                     VANTREL_COLUMNS_QUESTIONNAIRE_FIELDS)
VANTREL_SCHEMA_TABLE(clientQuestionnaires, "client_questionnaires", "ClientQuestionnaire",
                     VANTREL_COLUMNS_CLIENT_QUESTIONNAIRES)
VANTREL_SCHEMA_TABLE(nutritionPlans, "nutrition_plans", "NutritionPlan",
                     VANTREL_COLUMNS_NUTRITION_PLANS)
VANTREL_SCHEMA_TABLE(trainingPlans, "training_plans", "TrainingPlan",
                     VANTREL_COLUMNS_TRAINING_PLANS)
VANTREL_SCHEMA_TABLE(planWorkouts, "plan_workouts", "PlanWorkout", VANTREL_COLUMNS_PLAN_WORKOUTS)
VANTREL_SCHEMA_TABLE(workoutExercises, "workout_exercises", "WorkoutExercise",
                     VANTREL_COLUMNS_WORKOUT_EXERCISES)
VANTREL_SCHEMA_TABLE(clientProgress, "client_progress", "ClientProgressData",
                     VANTREL_COLUMNS_CLIENT_PROGRESS)
VANTREL_SCHEMA_TABLE(chatMessages, "chat_messages", "ChatMessage", VANTREL_COLUMNS_CHAT_MESSAGES)
VANTREL_SCHEMA_TABLE(gyms, "gyms", "Gym", VANTREL_COLUMNS_GYMS)
VANTREL_SCHEMA_TABLE(workSchedules, "work_schedules", "WorkSchedule",
                     VANTREL_COLUMNS_WORK_SCHEDULES)
VANTREL_SCHEMA_TABLE(slotTypes, "slot_types", "SlotType", VANTREL_COLUMNS_SLOT_TYPES)
VANTREL_SCHEMA_TABLE(bookings, "bookings", "Booking", VANTREL_COLUMNS_BOOKINGS)
VANTREL_SCHEMA_TABLE(blockedSlots, "blocked_slots", "BlockedSlot", VANTREL_COLUMNS_BLOCKED_SLOTS)

// In the order a new file creates them.
inline constexpr const TableDef *allTables[] = {&clients,
                                                &questionnaireTemplates,
                                                &questionnaireFields,
                                                &clientQuestionnaires,
                                                &nutritionPlans,
                                                &trainingPlans,
                                                &planWorkouts,
                                                &workoutExercises,
                                                &clientProgress,
                                                &chatMessages,
                                                &gyms,
                                                &workSchedules,
                                                &slotTypes,
                                                &bookings,
                                                &blockedSlots};

// The statements that bring a file stamped `fromVersion` to schemaVersion,
// in the order they run (without the final version stamp). Version 0 is a new
// file; a version above schemaVersion needs no statement.
QStringList migrationStatements(int fromVersion);

} // namespace vantrel::schema
