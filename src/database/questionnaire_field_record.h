/*
 * Gathers the values of one questionnaire field into a row, the single place that makes new fields
 * visible.
 */
#pragma once

#include "database/rows.h"

#include <optional>

namespace vantrel {

// The row of a new questionnaire field: every column set, visible.
inline QuestionnaireFieldsCompanion
newQuestionnaireField(const QString &id, const QString &templateId, const QString &fieldKey,
                      const QString &label, const QString &fieldType,
                      const std::optional<QString> &options, const QString &section,
                      qint64 orderIndex, bool isRequired) {
  // Designated initialisers must follow the order in which the struct declares its members; a
  // member left out here would silently take its default.
  return QuestionnaireFieldsCompanion{
      .id = id,
      .templateId = templateId,
      .fieldKey = fieldKey,
      .label = label,
      .fieldType = fieldType,
      .options = options,
      .section = section,
      .orderIndex = orderIndex,
      .isRequired = isRequired,
      .isVisible = true,
  };
}

} // namespace vantrel
