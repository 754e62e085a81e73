#include "features/settings/questionnaire_editor_providers.h"

#include "core/error.h"
#include "core/providers/coach_providers.h"
#include "database/coach_database.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace vantrel {
namespace {
QuestionnaireEditorProviders *&current() {
  static QuestionnaireEditorProviders *providers = nullptr;
  return providers;
}
} // namespace

QuestionnaireEditorProviders::QuestionnaireEditorProviders(DatabaseSource database, QObject *parent)
    : QObject(parent)
    , m_database(std::move(database)) {
  m_template = new AsyncValue(
      [this]() -> QFuture<QVariant> {
        return this->database()->getDefaultTemplate().then(
            [](const std::optional<QuestionnaireTemplate> &found) {
              return found ? QVariant::fromValue(*found) : QVariant();
            });
      },
      this);
  m_fields = new AsyncValue(
      [this]() -> QFuture<QVariant> {
        CoachDatabase *db = this->database();
        return db->getDefaultTemplate()
            .then(this,
                  [db](const std::optional<QuestionnaireTemplate> &found) {
                    if (!found)
                      return QtFuture::makeReadyFuture(QList<QuestionnaireField>());
                    return db->getFieldsForTemplate(found->id());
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

QuestionnaireEditorProviders *QuestionnaireEditorProviders::instance() {
  if (!current())
    current() = new QuestionnaireEditorProviders(
        [] { return &CoachProviders::instance()->databaseProvider(); });
  return current();
}

void QuestionnaireEditorProviders::resetForTesting() {
  delete current();
  current() = nullptr;
}

QuestionnaireEditorProviders *QuestionnaireEditorProviders::create(QQmlEngine *, QJSEngine *) {
  QuestionnaireEditorProviders *providers = instance();
  // Owned by C++: the values live as long as the application, not the engine.
  QJSEngine::setObjectOwnership(providers, QJSEngine::CppOwnership);
  return providers;
}

} // namespace vantrel
