#pragma once

// Everything the questionnaire view shows, derived from one filled
// questionnaire; QML only binds to it.

#include "core/ui/display_text.h"
#include "database/rows.h"
#include "features/clients/questionnaire_sections_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

class QuestionnaireViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // A ClientQuestionnaire, or null/undefined for none.
  Q_PROPERTY(QVariant questionnaire READ questionnaire WRITE setQuestionnaire NOTIFY changed)
  Q_PROPERTY(bool hasQuestionnaire READ hasQuestionnaire NOTIFY changed)
  // Compact form.
  Q_PROPERTY(QString ageText READ ageText NOTIFY changed)
  Q_PROPERTY(QString genderText READ genderText NOTIFY changed)
  Q_PROPERTY(bool male READ male NOTIFY changed)
  Q_PROPERTY(QString heightText READ heightText NOTIFY changed)
  Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
  Q_PROPERTY(bool hasGoal READ hasGoal NOTIFY changed)
  Q_PROPERTY(QString goalText READ goalText NOTIFY changed)
  // Expanded form: "Wypełniono: d.MM.yyyy", or "" without a completion time.
  Q_PROPERTY(QString completedText READ completedText NOTIFY changed)
  Q_PROPERTY(vantrel::QuestionnaireSectionsModel *sections READ sections CONSTANT)

public:
  explicit QuestionnaireViewModel(QObject *parent = nullptr);

  QVariant questionnaire() const { return m_source; }
  void setQuestionnaire(const QVariant &questionnaire);

  bool hasQuestionnaire() const { return m_row.has_value(); }
  QString ageText() const { return m_compact.age; }
  QString genderText() const { return m_compact.gender; }
  bool male() const { return m_compact.male; }
  QString heightText() const { return m_compact.height; }
  QString weightText() const { return m_compact.weight; }
  bool hasGoal() const { return m_compact.goal.has_value(); }
  // An unknown goal is shown as stored: as outside text.
  QString goalText() const { return DisplayText::line(m_compact.goal.value_or(QString())); }
  QString completedText() const;
  QuestionnaireSectionsModel *sections() { return &m_sections; }

signals:
  void changed();

private:
  // Kept exactly as it was set, even when it holds no ClientQuestionnaire, so the property reads
  // back what QML wrote.
  QVariant m_source;
  std::optional<ClientQuestionnaire> m_row;
  questionnaire::Compact m_compact;
  QuestionnaireSectionsModel m_sections;
};

} // namespace vantrel
