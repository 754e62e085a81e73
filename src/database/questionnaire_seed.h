#pragma once

#include "database/rows.h"

#include <QFuture>
#include <QList>
#include <optional>

namespace vantrel {

class CoachDatabase;

// The default questionnaire template "Ankieta Startowa" with its 37 fields.
class QuestionnaireSeed {
public:
  // Writes the template and its fields unless a default template exists
  // (whatever fields it has). Completes when they exist.
  static QFuture<void> seedDefaultTemplate(CoachDatabase &database);

  // The 37 field change sets in order, each with order index 0.
  static QList<QuestionnaireFieldsCompanion> _getDefaultFields(const QString &templateId);

  // One visible field with a new UUID v4 id and order index 0.
  static QuestionnaireFieldsCompanion _field(const QString &templateId, const QString &fieldKey,
                                             const QString &label, const QString &fieldType,
                                             const QString &section, bool isRequired,
                                             const std::optional<QString> &options = {});
};

} // namespace vantrel
