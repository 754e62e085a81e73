/*
 * Supplies the questionnaire editor with two asynchronous reads, the default template and that
 * template's fields. The fields loader looks the template up itself instead of depending on the
 * other value. Both loaders ask database() when they run, not at construction, so the source may
 * start returning a database later; a null one throws a state error.
 */
#include "features/settings/questionnaire_editor_providers.h"

#include "core/error.h"
#include "database/questionnaire_store.h"
#include "features/providers/coach_providers.h"

namespace vantrel {

QuestionnaireEditorProviders::QuestionnaireEditorProviders(DatabaseSource database, QObject *parent)
    : QObject(parent)
    , m_database(std::move(database)) {
  m_template = new AsyncValue(
      [this]() -> QFuture<QVariant> {
        return QuestionnaireStore(*this->database())
            .getDefaultTemplate()
            .then([](const std::optional<QuestionnaireTemplate> &found) {
              return found ? QVariant::fromValue(*found) : QVariant();
            });
      },
      this);
  m_fields = new AsyncValue(
      [this]() -> QFuture<QVariant> {
        CoachDatabase *db = this->database();
        return QuestionnaireStore(*db)
            .getDefaultTemplate()
            .then(this,
                  [db](const std::optional<QuestionnaireTemplate> &found) {
                    // Without a default template a ready future with an empty list stands in, so
                    // both branches return the same future type and unwrap() can flatten the
                    // nested one.
                    if (!found)
                      return QtFuture::makeReadyFuture(QList<QuestionnaireField>());
                    return QuestionnaireStore(*db).getFieldsForTemplate(found->id());
                  })
            .unwrap()
            .then([](const QList<QuestionnaireField> &fields) {
              return QVariant::fromValue(fields);
            });
      },
      this);
}

CoachDatabase *QuestionnaireEditorProviders::database() const {
  CoachDatabase *db = m_database ? m_database() : nullptr;
  if (!db)
    throw Error::state(QStringLiteral("No database"));
  return db;
}

QuestionnaireEditorProviders::QuestionnaireEditorProviders()
    : QuestionnaireEditorProviders([] { return &CoachProviders::instance()->databaseProvider(); }) {
}

} // namespace vantrel

#include "moc_questionnaire_editor_providers.cpp"
