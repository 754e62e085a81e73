#pragma once

// The expanded questionnaire's sections for QML: each section a row of this
// model with its title, icon and its own model of label/value rows.

#include "core/ui/display_text.h"
#include "features/clients/questionnaire_format.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace vantrel {

class QuestionnaireRowsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by QuestionnaireSectionsModel")

public:
  // `value` is the answer as shown (its first DisplayText::blockLimit
  // characters), `cut` whether that leaves something out, `wholeValue` the
  // answer as stored.
  enum Role { LabelRole = Qt::UserRole + 1, ValueRole, CutRole, WholeValueRole };

  explicit QuestionnaireRowsModel(QList<questionnaire::Row> rows, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

private:
  QList<questionnaire::Row> m_rows;
  QList<DisplayText::Excerpt> m_shown;
};

class QuestionnaireSectionsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by QuestionnaireViewModel")

public:
  enum Role { TitleRole = Qt::UserRole + 1, IconRole, RowsRole };

  explicit QuestionnaireSectionsModel(QObject *parent = nullptr);

  void setSections(const QList<questionnaire::Section> &sections);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

private:
  struct Entry {
    QString title;
    QString icon;
    QuestionnaireRowsModel *rows;
  };
  std::vector<Entry> m_entries;
};

} // namespace vantrel
