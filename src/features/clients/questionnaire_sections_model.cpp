#include "features/clients/questionnaire_sections_model.h"

namespace vantrel {

QuestionnaireRowsModel::QuestionnaireRowsModel(QObject *parent)
    : RecordListModel<questionnaire::Row>(QByteArrayLiteral("row"), &questionnaire::Row::label,
                                          parent) {}

QuestionnaireSectionsModel::QuestionnaireSectionsModel(QObject *parent)
    : RecordListModel<QuestionnaireSectionEntry>(QByteArrayLiteral("section"),
                                                 &QuestionnaireSectionEntry::title, parent) {}

void QuestionnaireSectionsModel::setSections(const QList<questionnaire::Section> &sections) {
  QHash<QString, QuestionnaireRowsModel *> kept;
  QList<QuestionnaireSectionEntry> entries;
  for (const questionnaire::Section &section : sections) {
    QuestionnaireRowsModel *rows = m_rowModels.take(section.title);
    if (!rows)
      rows = new QuestionnaireRowsModel(this);
    rows->setRows(section.rows);
    kept.insert(section.title, rows);
    entries.append({section.title, section.icon, rows});
  }
  setRows(entries);
  for (QuestionnaireRowsModel *gone : std::as_const(m_rowModels))
    gone->deleteLater(); // a delegate may still hold it until its removal lands
  m_rowModels = kept;
}

} // namespace vantrel
