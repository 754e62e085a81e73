/*
 * Generates the value types for the tables: a read-only record class that C++ and QML can read,
 * and for nine of the tables a change set that can leave columns out. Each column list is expanded
 * several times with a different per-column macro, giving storage, getters, QML properties and
 * visitors in the same order. rows.cpp walks those visitors to build text, JSON, equality and
 * hashes. Because schema.h expands the same lists, editing one also changes the SQL definition,
 * and existing database files then need a matching step in migrationStatements().
 */
#pragma once

// Row records (one immutable value per table row) and change sets (one slot
// per column, each absent or present) for the fifteen tables. Both are
// generated from the column lists in table_columns.h.
//
// Records are built with every field by name and read through getters:
//   Gym gym({.id = "g1", .name = "Centrum", .isActive = true, .createdAt = now});
//   gym.name();            // C++
//   gym.name, gym.address  // QML (a nullable field reads as null when absent)
//
// Change sets name what a write carries; unnamed slots are absent:
//   GymsCompanion{.id = "g1", .name = "Centrum", .address = std::nullopt /* NULL */}

#include "database/schema.h"
#include "database/value.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

namespace rows {
// An empty optional becomes an invalid QVariant, which stays distinct from an empty string, 0 or
// false.
template <class T> QVariant toVariant(const std::optional<T> &value) {
  return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace rows

// The null argument is the token Req or Opt, and pasting it onto the macro name picks the variant
// during preprocessing. A new token would need its own variant here, in the QML getter pair and in
// the VANTREL_SCHEMA_NULLABLE_ pair in schema.h.
#define VANTREL_RECORD_PROPERTY(field, sql, kind, null, def, ref, len)                             \
  VANTREL_RECORD_PROPERTY_##null(VANTREL_FIELD_TYPE(kind, null), field)
// A Req column is exposed with its own type through the public C++ getter.
#define VANTREL_RECORD_PROPERTY_Req(type, field) Q_PROPERTY(type field READ field)
// An Opt column goes through a _qml_ getter, so its QML property is a QVariant while C++ code
// still sees the std::optional.
#define VANTREL_RECORD_PROPERTY_Opt(type, field) Q_PROPERTY(QVariant field READ _qml_##field)

// These helpers land in the private section of the record; the metacall function that moc
// generates is a member of the class, so it can still call them for Q_PROPERTY.
#define VANTREL_RECORD_QML_GETTER(field, sql, kind, null, def, ref, len)                           \
  VANTREL_RECORD_QML_GETTER_##null(field)
#define VANTREL_RECORD_QML_GETTER_Req(field)
#define VANTREL_RECORD_QML_GETTER_Opt(field)                                                       \
  QVariant _qml_##field() const {                                                                  \
    return rows::toVariant(m_fields.field);                                                        \
  }

// The {} initialiser gives an unnamed field its empty value, so leaving out a bool such as
// isActive compiles and yields false, and an Opt field yields no value. Designated initialisers
// must follow column order, so reordering a column list can break the callers that build Fields.
#define VANTREL_RECORD_MEMBER(field, sql, kind, null, def, ref, len)                               \
  VANTREL_FIELD_TYPE(kind, null) field{};
// Returns a reference into the record, valid only while that record lives: binding the result of a
// getter called on a temporary leaves it dangling. Copy the value when it has to outlast the
// record.
#define VANTREL_RECORD_GETTER(field, sql, kind, null, def, ref, len)                               \
  const VANTREL_FIELD_TYPE(kind, null) & field() const {                                           \
    return m_fields.field;                                                                         \
  }
// Relies on the parameter names f and visit in visitFields(). Through the non-const overload the
// visitor can write the field, so a Fields can be filled column by column before it is moved into
// a record. One callable receives fields of different types, so it has to be generic or
// overloaded.
#define VANTREL_RECORD_VISIT(field, sql, kind, null, def, ref, len) visit(#field, sql, f.field);
// Relies on the parameters a, b and visit of visitFieldPairs(). Both arguments have the same type,
// as they are the same column of two records.
#define VANTREL_RECORD_VISIT_PAIR(field, sql, kind, null, def, ref, len) visit(a.field, b.field);

// The body of a record class; used right after Q_GADGET.
#define VANTREL_RECORD(Name, COLUMNS, schemaTable)                                                 \
  COLUMNS(VANTREL_RECORD_PROPERTY)                                                                 \
public:                                                                                            \
  struct Fields {                                                                                  \
    COLUMNS(VANTREL_RECORD_MEMBER)                                                                 \
  };                                                                                               \
  Name() = default;                                                                                \
  explicit Name(Fields fields)                                                                     \
      : m_fields(std::move(fields)) {}                                                             \
  static const schema::TableDef &table() {                                                         \
    return schema::schemaTable;                                                                    \
  }                                                                                                \
  COLUMNS(VANTREL_RECORD_GETTER)                                                                   \
  const Fields &fields() const {                                                                   \
    return m_fields;                                                                               \
  }                                                                                                \
  /* Name(field: value, …) with null for absent values, local date-times with milliseconds. */   \
  QString toString() const;                                                                        \
  /* Keys are field names; date-times as milliseconds since the epoch. */                          \
  QJsonObject toJson() const;                                                                      \
  /* Every field equal; date-times by instant and by local or UTC. */                              \
  bool operator==(const Name &other) const;                                                        \
  size_t hash(size_t seed = 0) const;                                                              \
  friend size_t qHash(const Name &record, size_t seed = 0) {                                       \
    return record.hash(seed);                                                                      \
  }                                                                                                \
  template <class V> static void visitFields(const Fields &f, V &&visit) {                         \
    COLUMNS(VANTREL_RECORD_VISIT)                                                                  \
  }                                                                                                \
  template <class V> static void visitFields(Fields &f, V &&visit) {                               \
    COLUMNS(VANTREL_RECORD_VISIT)                                                                  \
  }                                                                                                \
  template <class V> static void visitFieldPairs(const Fields &a, const Fields &b, V &&visit) {    \
    COLUMNS(VANTREL_RECORD_VISIT_PAIR)                                                             \
  }                                                                                                \
                                                                                                   \
private:                                                                                           \
  COLUMNS(VANTREL_RECORD_QML_GETTER)                                                               \
  Fields m_fields;

// Records have no QObject base, so they can be copied and, through the qHash friend, used as QSet
// or QHash keys. Q_GADGET leaves the section private, and the record macro declares its properties
// there before it switches to public.
class Client {
  Q_GADGET
  QML_VALUE_TYPE(client)
  VANTREL_RECORD(Client, VANTREL_COLUMNS_CLIENTS, clients)
};

class QuestionnaireTemplate {
  Q_GADGET
  QML_VALUE_TYPE(questionnaireTemplate)
  VANTREL_RECORD(QuestionnaireTemplate, VANTREL_COLUMNS_QUESTIONNAIRE_TEMPLATES,
                 questionnaireTemplates)
};

class QuestionnaireField {
  Q_GADGET
  QML_VALUE_TYPE(questionnaireField)
  VANTREL_RECORD(QuestionnaireField, VANTREL_COLUMNS_QUESTIONNAIRE_FIELDS, questionnaireFields)
};

class ClientQuestionnaire {
  Q_GADGET
  QML_VALUE_TYPE(clientQuestionnaire)
  VANTREL_RECORD(ClientQuestionnaire, VANTREL_COLUMNS_CLIENT_QUESTIONNAIRES, clientQuestionnaires)
};

// Has a record but no change set in this header; the same holds for the five types that follow.
class NutritionPlan {
  Q_GADGET
  QML_VALUE_TYPE(nutritionPlan)
  VANTREL_RECORD(NutritionPlan, VANTREL_COLUMNS_NUTRITION_PLANS, nutritionPlans)
};

// Its table is created for a new file alone: no upgrade step in migrationStatements() adds it, nor
// the tables of the next four types.
class TrainingPlan {
  Q_GADGET
  QML_VALUE_TYPE(trainingPlan)
  VANTREL_RECORD(TrainingPlan, VANTREL_COLUMNS_TRAINING_PLANS, trainingPlans)
};

class PlanWorkout {
  Q_GADGET
  QML_VALUE_TYPE(planWorkout)
  VANTREL_RECORD(PlanWorkout, VANTREL_COLUMNS_PLAN_WORKOUTS, planWorkouts)
};

class WorkoutExercise {
  Q_GADGET
  QML_VALUE_TYPE(workoutExercise)
  VANTREL_RECORD(WorkoutExercise, VANTREL_COLUMNS_WORKOUT_EXERCISES, workoutExercises)
};

// The class name does not follow its table: schema.h names the table client_progress and gives
// ClientProgressData as the record name, which is what toString() prints.
class ClientProgressData {
  Q_GADGET
  QML_VALUE_TYPE(clientProgressData)
  VANTREL_RECORD(ClientProgressData, VANTREL_COLUMNS_CLIENT_PROGRESS, clientProgress)
};

class ChatMessage {
  Q_GADGET
  QML_VALUE_TYPE(chatMessage)
  VANTREL_RECORD(ChatMessage, VANTREL_COLUMNS_CHAT_MESSAGES, chatMessages)
};

// This and the four types after it belong to tables that files older than version 3 gain on
// upgrade.
class Gym {
  Q_GADGET
  QML_VALUE_TYPE(gym)
  VANTREL_RECORD(Gym, VANTREL_COLUMNS_GYMS, gyms)
};

class WorkSchedule {
  Q_GADGET
  QML_VALUE_TYPE(workSchedule)
  VANTREL_RECORD(WorkSchedule, VANTREL_COLUMNS_WORK_SCHEDULES, workSchedules)
};

class SlotType {
  Q_GADGET
  QML_VALUE_TYPE(slotType)
  VANTREL_RECORD(SlotType, VANTREL_COLUMNS_SLOT_TYPES, slotTypes)
};

class Booking {
  Q_GADGET
  QML_VALUE_TYPE(booking)
  VANTREL_RECORD(Booking, VANTREL_COLUMNS_BOOKINGS, bookings)
};

class BlockedSlot {
  Q_GADGET
  QML_VALUE_TYPE(blockedSlot)
  VANTREL_RECORD(BlockedSlot, VANTREL_COLUMNS_BLOCKED_SLOTS, blockedSlots)
};

// ---- Change sets ----------------------------------------------------------

#define VANTREL_COMPANION_SLOT(field, sql, kind, null, def, ref, len)                              \
  Value<VANTREL_FIELD_TYPE(kind, null)> field{};
// Passes the slot itself rather than its value, so the visitor sees absent columns too and has to
// test present() before it reads value(). rowid is not in the column list and is therefore not
// visited.
#define VANTREL_COMPANION_VISIT(field, sql, kind, null, def, ref, len) visit(#field, sql, field);

// The body of a change-set struct: slots in column order, then `rowid`
// (SQLite's implicit row number; absent in every change set this program builds).
#define VANTREL_COMPANION(Name, COLUMNS, schemaTable)                                              \
  COLUMNS(VANTREL_COMPANION_SLOT)                                                                  \
  Value<qint64> rowid{};                                                                           \
  static const schema::TableDef &table() {                                                         \
    return schema::schemaTable;                                                                    \
  }                                                                                                \
  /* Name(field: Value(v) | absent, …, rowid: …) */                                            \
  QString toString() const;                                                                        \
  bool operator==(const Name &other) const = default;                                              \
  /* visit(fieldName, sqlName, const Value<T> &slot) for every column slot, in order. */           \
  template <class V> void visitSlots(V &&visit) const {                                            \
    COLUMNS(VANTREL_COMPANION_VISIT)                                                               \
  }

// Stays an aggregate, with no constructors, so designated initialisers work on it directly. In a
// nullable slot, absent and a present null are different states, which toString() shows as absent
// and Value(null).
struct ClientsCompanion {
  VANTREL_COMPANION(ClientsCompanion, VANTREL_COLUMNS_CLIENTS, clients)
};

struct QuestionnaireTemplatesCompanion {
  VANTREL_COMPANION(QuestionnaireTemplatesCompanion, VANTREL_COLUMNS_QUESTIONNAIRE_TEMPLATES,
                    questionnaireTemplates)
};

struct QuestionnaireFieldsCompanion {
  VANTREL_COMPANION(QuestionnaireFieldsCompanion, VANTREL_COLUMNS_QUESTIONNAIRE_FIELDS,
                    questionnaireFields)
};

// Equality of change sets is the compiler's memberwise one over the slots and rowid, so it does
// not go through the same() helpers that records use.
struct ClientQuestionnairesCompanion {
  VANTREL_COMPANION(ClientQuestionnairesCompanion, VANTREL_COLUMNS_CLIENT_QUESTIONNAIRES,
                    clientQuestionnaires)
};

struct GymsCompanion {
  VANTREL_COMPANION(GymsCompanion, VANTREL_COLUMNS_GYMS, gyms)
};

struct WorkSchedulesCompanion {
  VANTREL_COMPANION(WorkSchedulesCompanion, VANTREL_COLUMNS_WORK_SCHEDULES, workSchedules)
};

struct SlotTypesCompanion {
  VANTREL_COMPANION(SlotTypesCompanion, VANTREL_COLUMNS_SLOT_TYPES, slotTypes)
};

struct BookingsCompanion {
  VANTREL_COMPANION(BookingsCompanion, VANTREL_COLUMNS_BOOKINGS, bookings)
};

struct BlockedSlotsCompanion {
  VANTREL_COMPANION(BlockedSlotsCompanion, VANTREL_COLUMNS_BLOCKED_SLOTS, blockedSlots)

  // The insert form: id, start and end present; reason as given; the rest absent.
  static BlockedSlotsCompanion insert(QString id, QDateTime startTime, QDateTime endTime,
                                      Value<std::optional<QString>> reason = {}) {
    BlockedSlotsCompanion c;
    c.id = std::move(id);
    c.startTime = std::move(startTime);
    c.endTime = std::move(endTime);
    // The default {} leaves reason absent, whereas a Value holding std::nullopt makes it present
    // as NULL.
    c.reason = std::move(reason);
    return c;
  }
};

} // namespace vantrel
