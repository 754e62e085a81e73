// Operations on filled questionnaires, the questionnaire template and its
// fields.

#include "database/client_row_operations.h"
#include "database/database_tasks.h"
#include "database/questionnaire_field_record.h"
#include "database/questionnaire_store.h"

#include <QUuid>
#include <algorithm>

namespace vantrel {

namespace {
// The condition shared by the three field updates and the delete below; it has one placeholder, so
// each call binds exactly one value, the field id.
const QString byId = QStringLiteral("\"id\" = ?");
}

// ---- Filled questionnaires --------------------------------------------------

QFuture<std::optional<ClientQuestionnaire>>
QuestionnaireStore::getQuestionnaireForClient(const QString &clientId) {
  // clientId is captured by value because the task is queued and may run after the caller's string
  // is gone; the other tasks here copy their arguments for the same reason.
  return m_database.run<std::optional<ClientQuestionnaire>>([clientId](Session &s) {
    return s.selectSingle<ClientQuestionnaire>(
        selectFrom(schema::clientQuestionnaires, QStringLiteral("\"client_id\" = ?")), {clientId});
  });
}

// Returns true when the client had no questionnaire and one was inserted, false when the stored
// one was replaced. A stored row keeps its id: with a row "q1" and newId "q2", the answers are
// written under "q1" and "q2" is dropped.
bool upsertQuestionnaireRow(Session &s, const QuestionnaireAnswers &a, const QString &newId) {
  const std::optional<ClientQuestionnaire> existing = s.selectSingle<ClientQuestionnaire>(
      selectFrom(schema::clientQuestionnaires, QStringLiteral("\"client_id\" = ?")), {a.clientId});
  writeQuestionnaireRow(s, a, existing ? existing->id() : newId, existing.has_value());
  return !existing;
}

// Does no lookup of its own: the caller must already know whether a row for this client exists,
// and pass that row's id together with replace = true, or a fresh id with false.
void writeQuestionnaireRow(Session &s, const QuestionnaireAnswers &a, const QString &id,
                           bool replace) {
  // Typed empty values for the designated initializers below. Assigning one sets the slot to NULL,
  // which differs from leaving the slot out, as is done for custom_fields.
  const std::optional<QString> noText;
  const std::optional<double> noReal;
  const std::optional<bool> noFlag;
  // Every column but custom_fields is written; the ten that are not
  // answers here are written as NULL.
  const ClientQuestionnairesCompanion row{
      .id = id,
      .clientId = a.clientId,
      .completedAt = a.completedAt,
      .age = a.age,
      .gender = a.gender,
      .height = a.height,
      .weight = a.weight,
      .waist = a.waist,
      .hips = a.hips,
      .belly = noReal,
      .pelvis = noReal,
      .chest = a.chest,
      .bicep = a.bicep,
      .thigh = a.thigh,
      .calf = a.calf,
      .medications = a.medications,
      .diseases = a.diseases,
      .allergies = a.allergies,
      .digestiveIssues = noText,
      .energyLevel = a.energyLevel,
      .stressLevel = a.stressLevel,
      .sleepQuality = a.sleepQuality,
      .workType = a.workType,
      .workHours = noText,
      .dailySteps = a.dailySteps,
      .canMoveAtWork = noFlag,
      .canHeatMeals = noFlag,
      .eatingLocation = noText,
      .fastFoodFrequency = noText,
      .coffeesPerDay = a.coffeesPerDay,
      .teasPerDay = a.teasPerDay,
      .waterLiters = a.waterLiters,
      .otherDrinks = noText,
      .currentActivities = a.currentActivities,
      .activeDaysPerWeek = a.activeDaysPerWeek,
      .usesTracker = noFlag,
      .mainGoal = a.mainGoal,
      .targetAreas = a.targetAreas,
      .equipment = a.equipment,
      .workoutDuration = a.workoutDuration,
      .preferredStyle = a.preferredStyle,
      .gdprConsent = a.gdprConsent,
  };
  if (replace)
    s.replace(row);
  else
    s.insert(row);
}

// The new id is made before the task is queued and used only if the client has no questionnaire
// yet. Whether a row was inserted or replaced is not passed on to the caller.
QFuture<void> QuestionnaireStore::upsertQuestionnaire(const QuestionnaireAnswers &a) {
  const QString newId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return m_database.run<void>([a, newId](Session &s) { upsertQuestionnaireRow(s, a, newId); });
}

// ---- Questionnaire template and fields --------------------------------------

QFuture<std::optional<QuestionnaireTemplate>> QuestionnaireStore::getDefaultTemplate() {
  return m_database.run<std::optional<QuestionnaireTemplate>>([](Session &s) {
    return s.selectSingle<QuestionnaireTemplate>(
        selectFrom(schema::questionnaireTemplates, QStringLiteral("\"is_default\" = 1")));
  });
}

QFuture<void>
QuestionnaireStore::insertTemplate(const QuestionnaireTemplatesCompanion &questionnaireTemplate) {
  return m_database.run<void>(
      [questionnaireTemplate](Session &s) { s.insert(questionnaireTemplate); });
}

namespace {
// Takes the session of a running task, so a caller can read the fields and write in that same
// task. The order spans the whole template: fields of different sections may share an order_index,
// and nothing here settles such ties.
QList<QuestionnaireField> fieldsOf(Session &s, const QString &templateId) {
  return s.select<QuestionnaireField>(
      selectFrom(schema::questionnaireFields, QStringLiteral("\"template_id\" = ?")) +
          QStringLiteral(" ORDER BY \"order_index\" ASC"),
      {templateId});
}
} // namespace

QFuture<QList<QuestionnaireField>>
QuestionnaireStore::getFieldsForTemplate(const QString &templateId) {
  return m_database.run<QList<QuestionnaireField>>(
      [templateId](Session &s) { return fieldsOf(s, templateId); });
}

// Writes the change set as given; unlike addQuestionnaireField, it works out no order index.
QFuture<void> QuestionnaireStore::insertField(const QuestionnaireFieldsCompanion &field) {
  return m_database.run<void>([field](Session &s) { s.insert(field); });
}

// Appends the field to the end of its section. Finding the position and inserting happen in one
// task on the database worker, so no other queued task can add a field between the two.
QFuture<void> QuestionnaireStore::addQuestionnaireField(const QString &templateId,
                                                        const QString &fieldKey,
                                                        const QString &label,
                                                        const QString &fieldType,
                                                        const std::optional<QString> &options,
                                                        const QString &section, bool isRequired) {
  const QString id = QStringLiteral("field_%1").arg(m_database.clockMs());
  return m_database.run<void>([=](Session &s) {
    // Becomes the section's highest index plus one: 0, 2 and 5 give 6, and an empty section gives
    // 0. The flag any lets the first field set the value without being compared with the initial
    // 0, so a section holding only -3 gives -2.
    qint64 orderIndex = 0;
    bool any = false;
    for (const QuestionnaireField &field : fieldsOf(s, templateId)) {
      if (field.section() != section)
        continue;
      orderIndex = any ? std::max(orderIndex, field.orderIndex() + 1) : field.orderIndex() + 1;
      any = true;
    }
    s.insert(newQuestionnaireField(id, templateId, fieldKey, label, fieldType, options, section,
                                   orderIndex, isRequired));
  });
}

// An empty argument means "leave the column as it is", so options cannot be set back to NULL
// through this method.
QFuture<int> QuestionnaireStore::updateQuestionnaireField(const QString &fieldId,
                                                          const std::optional<QString> &label,
                                                          const std::optional<bool> &isRequired,
                                                          const std::optional<QString> &options) {
  QuestionnaireFieldsCompanion change;
  if (label)
    change.label = *label;
  if (isRequired)
    change.isRequired = *isRequired;
  if (options)
    change.options = options;
  return m_database.run<int>(
      [fieldId, change](Session &s) { return s.update(change, byId, {fieldId}); });
}

// Changes only the flag. A hidden field is still returned by fieldsOf, so it still counts when
// addQuestionnaireField picks the next index.
QFuture<int> QuestionnaireStore::setFieldVisibility(const QString &fieldId, bool isVisible) {
  return m_database.run<int>([fieldId, isVisible](Session &s) {
    return s.update(QuestionnaireFieldsCompanion{.isVisible = isVisible}, byId, {fieldId});
  });
}

// Moves no other field: a caller that reorders a section must set the index of each field that
// shifts, or two fields end up with the same one.
QFuture<int> QuestionnaireStore::updateFieldOrder(const QString &fieldId, int orderIndex) {
  return m_database.run<int>([fieldId, orderIndex](Session &s) {
    return s.update(QuestionnaireFieldsCompanion{.orderIndex = qint64(orderIndex)}, byId,
                    {fieldId});
  });
}

// The remaining fields keep their indexes: deleting 1 from 0, 1, 2 leaves 0 and 2, and the next
// field added to that section gets 3.
QFuture<int> QuestionnaireStore::deleteField(const QString &fieldId) {
  return m_database.run<int>(
      [fieldId](Session &s) { return s.remove(schema::questionnaireFields, byId, {fieldId}); });
}

} // namespace vantrel
