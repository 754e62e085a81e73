#pragma once

// The expanded questionnaire's sections for QML: each section a row of this
// model with its title, icon and its own model of label/value rows.

#include "core/models/record_list_model.h"
#include "features/clients/questionnaire_format.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One section's rows: roles label, value and `row`, by label.
class QuestionnaireRowsModel : public RecordListModel<questionnaire::Row> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by QuestionnaireSectionsModel")

public:
  explicit QuestionnaireRowsModel(QObject *parent = nullptr);
};

struct QuestionnaireSectionEntry {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(vantrel::QuestionnaireRowsModel *rows MEMBER rows)

public:
  QString title;
  QString icon;
  QuestionnaireRowsModel *rows = nullptr;
  bool operator==(const QuestionnaireSectionEntry &) const = default;
};

// Roles title, icon, rows and `section`, by title. A section that stays
// keeps its rows model, so another questionnaire changes only the rows that
// differ.
class QuestionnaireSectionsModel : public RecordListModel<QuestionnaireSectionEntry> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by QuestionnaireViewModel")

public:
  explicit QuestionnaireSectionsModel(QObject *parent = nullptr);

  void setSections(const QList<questionnaire::Section> &sections);

private:
  QHash<QString, QuestionnaireRowsModel *> m_rowModels; // by title; children of this
};

} // namespace vantrel
