#include "features/clients/questionnaire_sections_model.h"

namespace vantrel {

QuestionnaireRowsModel::QuestionnaireRowsModel(QList<questionnaire::Row> rows, QObject *parent)
    : QAbstractListModel(parent)
    , m_rows(std::move(rows)) {
  m_shown.reserve(m_rows.size());
  for (const questionnaire::Row &row : m_rows)
    m_shown << DisplayText::block(row.value);
}

int QuestionnaireRowsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant QuestionnaireRowsModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const questionnaire::Row &row = m_rows.at(index.row());
  switch (role) {
  case LabelRole:
    return row.label;
  case ValueRole:
  case Qt::DisplayRole:
    return m_shown.at(index.row()).text;
  case CutRole:
    return m_shown.at(index.row()).cut;
  case WholeValueRole:
    return row.value;
  default:
    return {};
  }
}

QHash<int, QByteArray> QuestionnaireRowsModel::roleNames() const {
  return {
      {LabelRole, "label"}, {ValueRole, "value"}, {CutRole, "cut"}, {WholeValueRole, "wholeValue"}};
}

QuestionnaireSectionsModel::QuestionnaireSectionsModel(QObject *parent)
    : QAbstractListModel(parent) {}

void QuestionnaireSectionsModel::setSections(const QList<questionnaire::Section> &sections) {
  beginResetModel();
  for (Entry &entry : m_entries)
    entry.rows->deleteLater(); // a delegate may still hold it until the reset lands
  m_entries.clear();
  for (const questionnaire::Section &section : sections)
    m_entries.push_back(
        Entry{section.title, section.icon, new QuestionnaireRowsModel(section.rows, this)});
  endResetModel();
}

int QuestionnaireSectionsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant QuestionnaireSectionsModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const Entry &entry = m_entries.at(size_t(index.row()));
  switch (role) {
  case TitleRole:
  case Qt::DisplayRole:
    return entry.title;
  case IconRole:
    return entry.icon;
  case RowsRole:
    return QVariant::fromValue<QObject *>(entry.rows);
  default:
    return {};
  }
}

QHash<int, QByteArray> QuestionnaireSectionsModel::roleNames() const {
  return {{TitleRole, "title"}, {IconRole, "icon"}, {RowsRole, "rows"}};
}

} // namespace vantrel
