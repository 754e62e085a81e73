/*
 * Feeds the questionnaire's sections to nested list models: each section is a row that points to a
 * model of its own label and value rows. setSections() looks up those inner models by title in
 * m_rowModels, so a section that stays keeps its model and only gets new rows. Titles therefore
 * have to differ within one list.
 */
#include "features/clients/questionnaire_sections_model.h"

namespace vantrel {

QuestionnaireRowEntry QuestionnaireRowEntry::shown(const questionnaire::Row &row) {
  // The entry carries the excerpt for display and the whole value beside it.
  const DisplayText::Excerpt excerpt = DisplayText::block(row.value);
  return {row.label, excerpt.text, excerpt.cut, row.value};
}

QuestionnaireRowsModel::QuestionnaireRowsModel(QObject *parent)
    : RecordListModel<QuestionnaireRowEntry>(QByteArrayLiteral("row"),
                                             &QuestionnaireRowEntry::label, parent) {}

void QuestionnaireRowsModel::setQuestionnaireRows(const QList<questionnaire::Row> &rows) {
  QList<QuestionnaireRowEntry> entries;
  entries.reserve(rows.size());
  for (const questionnaire::Row &row : rows)
    entries.append(QuestionnaireRowEntry::shown(row));
  setRows(entries);
}

QuestionnaireSectionsModel::QuestionnaireSectionsModel(QObject *parent)
    : RecordListModel<QuestionnaireSectionEntry>(QByteArrayLiteral("section"),
                                                 &QuestionnaireSectionEntry::title, parent) {}

void QuestionnaireSectionsModel::setSections(const QList<questionnaire::Section> &sections) {
  QHash<QString, QuestionnaireRowsModel *> kept;
  QList<QuestionnaireSectionEntry> entries;
  for (const questionnaire::Section &section : sections) {
    // Taking a model out of m_rowModels marks it as still in use; what remains there after the
    // loop belongs to sections that are gone.
    QuestionnaireRowsModel *rows = m_rowModels.take(section.title);
    if (!rows)
      rows = new QuestionnaireRowsModel(this);
    rows->setQuestionnaireRows(section.rows);
    kept.insert(section.title, rows);
    entries.append({section.title, section.icon, rows});
  }
  setRows(entries);
  for (QuestionnaireRowsModel *gone : std::as_const(m_rowModels))
    gone->deleteLater(); // a delegate may still hold it until its removal lands
  m_rowModels = kept;
}

} // namespace vantrel

#include "moc_questionnaire_sections_model.cpp"
