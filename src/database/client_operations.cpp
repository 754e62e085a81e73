// Operations on clients, filled questionnaires, the questionnaire template and
// its fields, training plans and the dashboard counts.

#include "database/client_row_operations.h"
#include "database/database_tasks.h"
#include "database/questionnaire_field_record.h"

#include <QUuid>
#include <algorithm>

namespace vantrel {

namespace {
// Condition for reads, updates and deletes of one row; the id is bound to the placeholder.
const QString byId = QStringLiteral("\"id\" = ?");
}

// ---- Clients ----------------------------------------------------------------

QFuture<QList<Client>> CoachDatabase::getAllClients() {
  // Includes archived clients, as nothing filters on is_active.
  return run<QList<Client>>(
      [](Session &s) { return s.select<Client>(selectFrom(schema::clients)); });
}

QFuture<std::optional<Client>> CoachDatabase::getClient(const QString &id) {
  return run<std::optional<Client>>(
      [id](Session &s) { return s.selectSingle<Client>(selectFrom(schema::clients, byId), {id}); });
}

Error duplicatedBackendId(const QString &supabaseId, qsizetype clients) {
  // Built here and thrown by the caller, so that the single look-up and the batched pull report
  // duplicates with the same text. The id is substituted last, so a percent sign inside it is not
  // taken for a placeholder.
  return Error::state(QStringLiteral("Too many elements: %1 local clients carry the backend id %2")
                          .arg(clients)
                          .arg(supabaseId));
}

std::optional<Client> clientBySupabaseId(Session &s, const QString &supabaseId) {
  // Reads every match instead of stopping at the first, because that is how duplicates are
  // noticed: no row gives an empty result, one row gives the client, two or more throw.
  const QList<Client> found = s.select<Client>(
      selectFrom(schema::clients, QStringLiteral("\"supabase_id\" = ?")), {supabaseId});
  if (found.size() > 1)
    throw duplicatedBackendId(supabaseId, found.size());
  if (found.isEmpty())
    return std::nullopt;
  return found.front();
}

QFuture<std::optional<Client>> CoachDatabase::getClientBySupabaseId(const QString &supabaseId) {
  // Wraps the function above for callers outside a task; code that already holds a Session calls
  // that one directly.
  return run<std::optional<Client>>(
      [supabaseId](Session &s) { return clientBySupabaseId(s, supabaseId); });
}

QFuture<void> CoachDatabase::insertClient(const ClientsCompanion &client) {
  return run<void>([client](Session &s) { s.insert(client); });
}

QFuture<bool> CoachDatabase::updateClient(const ClientsCompanion &client) {
  return run<bool>([client](Session &s) { return s.replace(client); });
}

QFuture<int> CoachDatabase::archiveClient(const QString &id) {
  // Only is_active changes. The client drops out of getActiveClientsCount() but is still returned
  // by getAllClients() and getClient().
  return run<int>(
      [id](Session &s) { return s.update(ClientsCompanion{.isActive = false}, byId, {id}); });
}

QFuture<int> CoachDatabase::deleteClient(const QString &id) {
  // Removes the row itself, unlike archiveClient(), which can be undone by setting the flag again.
  return run<int>([id](Session &s) { return s.remove(schema::clients, byId, {id}); });
}

QFuture<QString> CoachDatabase::generateInviteCode(const QString &clientId) {
  // Follows the clock: six digits, recurring every 900 s.
  const QString code = QString::number(m_clock() % 900000 + 100000);
  return run<QString>([clientId, code](Session &s) {
    // Code and status go into one update, so a client is not left with a new code and an old
    // status.
    s.update(ClientsCompanion{.inviteCode = std::optional<QString>(code),
                              .inviteStatus = QStringLiteral("sent")},
             byId, {clientId});
    return code;
  });
}

// ---- Filled questionnaires --------------------------------------------------

QFuture<std::optional<ClientQuestionnaire>>
CoachDatabase::getQuestionnaireForClient(const QString &clientId) {
  return run<std::optional<ClientQuestionnaire>>([clientId](Session &s) {
    // Looked up by client, not by questionnaire id; empty when the client has not filled one in.
    return s.selectSingle<ClientQuestionnaire>(
        selectFrom(schema::clientQuestionnaires, QStringLiteral("\"client_id\" = ?")), {clientId});
  });
}

bool upsertQuestionnaireRow(Session &s, const QuestionnaireAnswers &a, const QString &newId) {
  // Read and write share the caller's Session, so both belong to the same task.
  const std::optional<ClientQuestionnaire> existing = s.selectSingle<ClientQuestionnaire>(
      selectFrom(schema::clientQuestionnaires, QStringLiteral("\"client_id\" = ?")), {a.clientId});
  // An existing row keeps its id and newId goes unused; newId matters only for a client without a
  // questionnaire. The result is true for an insert and false for a replacement.
  writeQuestionnaireRow(s, a, existing ? existing->id() : newId, existing.has_value());
  return !existing;
}

// The caller decides between insert and replace and must pass the matching id: the existing row's
// id when replace is true, a fresh one otherwise. The pull relies on this, having already looked
// the row up in its own map.
void writeQuestionnaireRow(Session &s, const QuestionnaireAnswers &a, const QString &id,
                           bool replace) {
  // Typed empty values mark a column as present but NULL. Leaving the column out would be
  // different: on a replace, an absent nullable column keeps its old value, which is what happens
  // to custom_fields.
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

QFuture<void> CoachDatabase::upsertQuestionnaire(const QuestionnaireAnswers &a) {
  // Made before it is known whether a row exists, and dropped if one does.
  const QString newId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return run<void>([a, newId](Session &s) { upsertQuestionnaireRow(s, a, newId); });
}

// ---- Questionnaire template and fields --------------------------------------

QFuture<std::optional<QuestionnaireTemplate>> CoachDatabase::getDefaultTemplate() {
  return run<std::optional<QuestionnaireTemplate>>([](Session &s) {
    // Empty when no template is marked as default.
    return s.selectSingle<QuestionnaireTemplate>(
        selectFrom(schema::questionnaireTemplates, QStringLiteral("\"is_default\" = 1")));
  });
}

QFuture<void>
CoachDatabase::insertTemplate(const QuestionnaireTemplatesCompanion &questionnaireTemplate) {
  return run<void>([questionnaireTemplate](Session &s) { s.insert(questionnaireTemplate); });
}

namespace {
QList<QuestionnaireField> fieldsOf(Session &s, const QString &templateId) {
  // Shared by getFieldsForTemplate() and addQuestionnaireField(). Returns the fields of every
  // section, hidden ones included; fields with equal order_index come in no fixed order.
  return s.select<QuestionnaireField>(
      selectFrom(schema::questionnaireFields, QStringLiteral("\"template_id\" = ?")) +
          QStringLiteral(" ORDER BY \"order_index\" ASC"),
      {templateId});
}
} // namespace

QFuture<QList<QuestionnaireField>> CoachDatabase::getFieldsForTemplate(const QString &templateId) {
  return run<QList<QuestionnaireField>>(
      [templateId](Session &s) { return fieldsOf(s, templateId); });
}

QFuture<void> CoachDatabase::insertField(const QuestionnaireFieldsCompanion &field) {
  return run<void>([field](Session &s) { s.insert(field); });
}

QFuture<void> CoachDatabase::addQuestionnaireField(const QString &templateId,
                                                   const QString &fieldKey, const QString &label,
                                                   const QString &fieldType,
                                                   const std::optional<QString> &options,
                                                   const QString &section, bool isRequired) {
  const QString id = QStringLiteral("field_%1").arg(m_clock());
  // Reading the existing fields and inserting the new one happen in a single task, so the position
  // is worked out from the rows as that task sees them.
  return run<void>([=](Session &s) {
    qint64 orderIndex = 0;
    bool any = false;
    for (const QuestionnaireField &field : fieldsOf(s, templateId)) {
      if (field.section() != section)
        continue;
      // Ends as the highest index in the section plus one: 0, 1 and 4 give 5, and gaps are not
      // filled. The first field sets the value without max, so a section holding only -3 gives -2
      // and not 0. An empty section starts at 0.
      orderIndex = any ? std::max(orderIndex, field.orderIndex() + 1) : field.orderIndex() + 1;
      any = true;
    }
    s.insert(newQuestionnaireField(id, templateId, fieldKey, label, fieldType, options, section,
                                   orderIndex, isRequired));
  });
}

QFuture<int> CoachDatabase::updateQuestionnaireField(const QString &fieldId,
                                                     const std::optional<QString> &label,
                                                     const std::optional<bool> &isRequired,
                                                     const std::optional<QString> &options) {
  // An argument without a value means "leave this column alone", so options can be replaced here
  // but not set back to NULL.
  QuestionnaireFieldsCompanion change;
  if (label)
    change.label = *label;
  if (isRequired)
    change.isRequired = *isRequired;
  if (options)
    change.options = options;
  return run<int>([fieldId, change](Session &s) { return s.update(change, byId, {fieldId}); });
}

QFuture<int> CoachDatabase::setFieldVisibility(const QString &fieldId, bool isVisible) {
  return run<int>([fieldId, isVisible](Session &s) {
    // Hiding keeps the row and its position; getFieldsForTemplate() still returns it, so the
    // reader has to check the flag.
    return s.update(QuestionnaireFieldsCompanion{.isVisible = isVisible}, byId, {fieldId});
  });
}

QFuture<int> CoachDatabase::updateFieldOrder(const QString &fieldId, int orderIndex) {
  return run<int>([fieldId, orderIndex](Session &s) {
    // Moves this one field only. Neighbours are not renumbered, so a reorder needs a call for each
    // field whose position changes.
    return s.update(QuestionnaireFieldsCompanion{.orderIndex = qint64(orderIndex)}, byId,
                    {fieldId});
  });
}

QFuture<int> CoachDatabase::deleteField(const QString &fieldId) {
  // Leaves a gap in the section's order, which is harmless: sorting ignores it and new fields go
  // after the highest index.
  return run<int>(
      [fieldId](Session &s) { return s.remove(schema::questionnaireFields, byId, {fieldId}); });
}

// ---- Training plans and counts ----------------------------------------------

QFuture<QList<TrainingPlan>> CoachDatabase::getPlansForClient(const QString &clientId) {
  return run<QList<TrainingPlan>>([clientId](Session &s) {
    // Returns active and inactive plans alike.
    return s.select<TrainingPlan>(
        selectFrom(schema::trainingPlans, QStringLiteral("\"client_id\" = ?")), {clientId});
  });
}

namespace {
// Takes a Session so that it can serve as a task by itself and also be called inside
// getMonthlyStats().
int activePlans(Session &s) {
  return s.count(
      QStringLiteral("SELECT COUNT(\"id\") FROM \"training_plans\" WHERE \"is_active\" = 1"));
}
int unreadMessages(Session &s) {
  // Counts only messages written by the client; the coach's own never count as unread.
  return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"chat_messages\" "
                                "WHERE \"is_from_coach\" = 0 AND \"is_read\" = 0"));
}
} // namespace

QFuture<int> CoachDatabase::getActiveClientsCount() {
  return run<int>([](Session &s) {
    return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"clients\" WHERE \"is_active\" = 1"));
  });
}

QFuture<int> CoachDatabase::getActivePlansCount() {
  return run<int>(activePlans);
}

QFuture<int> CoachDatabase::getUnreadMessagesCount() {
  return run<int>(unreadMessages);
}

std::optional<int> monthlyStat(const MonthlyStats &stats, QStringView key) {
  // Scans the pairs in order and returns the first match. An unknown key gives no value, which
  // keeps it apart from a key whose count is 0.
  for (const auto &[name, count] : stats)
    if (name == key)
      return count;
  return std::nullopt;
}

QFuture<MonthlyStats> CoachDatabase::getMonthlyStats() {
  return run<MonthlyStats>([](Session &s) {
    // Calls the Session helpers directly instead of the public count methods, so both numbers come
    // from one task. The keys below are what monthlyStat() compares against, so renaming one
    // breaks its look-ups.
    const int plans = activePlans(s);
    const int unread = unreadMessages(s);
    return MonthlyStats{{QStringLiteral("workouts_week"), 0},
                        {QStringLiteral("unread_messages"), unread},
                        {QStringLiteral("active_plans"), plans}};
  });
}

} // namespace vantrel
