#pragma once

// The expanded questionnaire's sections for QML: each section a row of this
// model with its title, icon and its own model of label/value rows.

#include "core/models/record_list_model.h"
#include "core/ui/display_text.h"
#include "features/clients/questionnaire_format.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A row as shown: `value` is the answer's first DisplayText::blockLimit
// characters, `cut` whether that leaves something out, `wholeValue` the
// answer as stored.
struct QuestionnaireRowEntry {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(bool cut MEMBER cut)
  Q_PROPERTY(QString wholeValue MEMBER wholeValue)

public:
  QString label;
  QString value;
  bool cut = false;
  QString wholeValue;
  bool operator==(const QuestionnaireRowEntry &) const = default;

  static QuestionnaireRowEntry shown(const questionnaire::Row &row);
};

// One section's rows: roles label, value, cut, wholeValue and `row`, by label.
class QuestionnaireRowsModel : public RecordListModel<QuestionnaireRowEntry> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by QuestionnaireSectionsModel")

public:
  explicit QuestionnaireRowsModel(QObject *parent = nullptr);

  void setQuestionnaireRows(const QList<questionnaire::Row> &rows);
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
