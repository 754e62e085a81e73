#pragma once

#include "core/providers/app_singleton.h"
#include "core/providers/async_value.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

class CoachDatabase;

// The questionnaire editor's one-shot values. They outlive the screen, so
// reopening the editor shows the list as last loaded; the editor invalidates
// them after every change it writes.
class QuestionnaireEditorProviders : public QObject,
                                     public AppSingleton<QuestionnaireEditorProviders> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The default template (QuestionnaireTemplate) or null.
  Q_PROPERTY(vantrel::AsyncValue *templateProvider READ templateProvider CONSTANT)
  // The default template's fields (QList<QuestionnaireField>) by order index;
  // empty without a default template.
  Q_PROPERTY(vantrel::AsyncValue *templateFieldsProvider READ templateFieldsProvider CONSTANT)

public:
  using DatabaseSource = std::function<CoachDatabase *()>;

  explicit QuestionnaireEditorProviders(DatabaseSource database, QObject *parent = nullptr);

  AsyncValue *templateProvider() const { return m_template; }
  AsyncValue *templateFieldsProvider() const { return m_fields; }
  CoachDatabase *database() const;

private:
  friend AppSingleton;
  // The application-wide instance, over the app's database.
  QuestionnaireEditorProviders();

  DatabaseSource m_database;
  AsyncValue *m_template;
  AsyncValue *m_fields;
};

} // namespace vantrel
