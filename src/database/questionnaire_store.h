#pragma once

#include "database/rows_fwd.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

namespace vantrel {

class CoachDatabase;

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

// The filled questionnaires, the questionnaire template and its fields, on
// the store's one worker (coach_database.h). A handle: make one where it is
// used.
class QuestionnaireStore {
public:
  explicit QuestionnaireStore(CoachDatabase &database)
      : m_database(database) {}

  // ---- Filled questionnaires ---------------------------------------------
  QFuture<std::optional<ClientQuestionnaire>> getQuestionnaireForClient(const QString &clientId);
  // Insert or full-row replacement of the client's one questionnaire; keeps
  // its id and custom_fields, writes NULL into the ten non-input columns.
  QFuture<void> upsertQuestionnaire(const QuestionnaireAnswers &answers);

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

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
