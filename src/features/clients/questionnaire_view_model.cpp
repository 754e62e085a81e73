#include "features/clients/questionnaire_view_model.h"

namespace vantrel {

QuestionnaireViewModel::QuestionnaireViewModel(QObject *parent)
    : QObject(parent) {
  m_compact = questionnaire::compact(ClientQuestionnaire());
}

void QuestionnaireViewModel::setQuestionnaire(const QVariant &questionnaire) {
  m_source = questionnaire;
  // The type must match exactly. Null, undefined or another type clears the row, leaving no
  // sections and the compact form of a default ClientQuestionnaire.
  if (questionnaire.metaType() == QMetaType::fromType<ClientQuestionnaire>())
    m_row = questionnaire.value<ClientQuestionnaire>();
  else
    m_row.reset();
  const ClientQuestionnaire row = m_row.value_or(ClientQuestionnaire());
  m_compact = questionnaire::compact(row);
  m_sections.setSections(m_row ? questionnaire::expandedSections(row)
                               : QList<questionnaire::Section>());
  emit changed();
}

QString QuestionnaireViewModel::completedText() const {
  if (!m_row || !m_row->completedAt())
    return {};
  return QStringLiteral("Wypełniono: ") + questionnaire::formatDate(*m_row->completedAt());
}

} // namespace vantrel

#include "moc_questionnaire_view_model.cpp"
