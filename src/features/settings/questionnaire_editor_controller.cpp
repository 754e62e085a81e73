/*
 * Drives the questionnaire editor: it splits the loaded fields into one list model per catalogue
 * section, lets QML reorder them in memory and writes changes to the store asynchronously. Adding,
 * editing, hiding or deleting a field goes to the store at once, and success invalidates the
 * fields provider so that a fresh list comes back through onFieldsChanged. A new order stays in
 * the models until _saveChanges writes it. m_fields and m_sections run parallel to
 * field_catalog::sections(), and write callbacks hold QPointers because a write may outlast the
 * screen.
 */
#include "features/settings/questionnaire_editor_controller.h"

#include "core/async/when_done.h"
#include "core/providers/async_value.h"
#include "database/questionnaire_store.h"
#include "features/settings/field_catalog.h"
#include "features/settings/questionnaire_editor_providers.h"

#include <algorithm>
#include <functional>

namespace vantrel {

namespace {

// A missing key and a null value both mean no value, while an empty string that is present counts
// as one. updateField and addField need that difference for the options.
std::optional<QString> optionalText(const QVariantMap &map, const QString &key) {
  const QVariant value = map.value(key);
  if (!value.isValid() || value.isNull())
    return std::nullopt;
  return value.toString();
}

// Keeps an explicit false apart from a missing entry, which a plain toBool() would merge.
std::optional<bool> optionalBool(const QVariantMap &map, const QString &key) {
  const QVariant value = map.value(key);
  if (!value.isValid() || value.isNull())
    return std::nullopt;
  return value.toBool();
}

// Runs a store operation; a failure (or a missing store) ends the action
// silently: no message and no invalidation.
template <class T, class Op, class Done>
void write(
    QuestionnaireEditorProviders *providers, Op op, Done done,
    std::function<void()> failed = [] {}) {
  QFuture<T> future;
  try {
    // The operation may throw before there is a future, for instance when the database cannot be
    // had; then failed() runs inside this very call, not later.
    future = op(*providers->database());
  } catch (...) {
    failed();
    return;
  }
  // The callback is tied to the providers and not to the controller, so it still runs after the
  // screen has closed.
  whenDone(future, providers, [done, failed](QFuture<T> finished) {
    try {
      // The future has finished, so this does not block; it is here to rethrow a stored exception
      // and lead it to failed().
      finished.waitForFinished();
    } catch (...) {
      failed();
      return;
    }
    done();
  });
}

} // namespace

QuestionnaireEditorController::QuestionnaireEditorController(QObject *parent)
    : QuestionnaireEditorController(QuestionnaireEditorProviders::instance(), parent) {}

QuestionnaireEditorController::QuestionnaireEditorController(
    QuestionnaireEditorProviders *providers, QObject *parent)
    : QObject(parent)
    , m_providers(providers)
    , m_sections(QByteArrayLiteral("section"), &EditorSection::key) {
  // Each row carries a plain pointer to a model that m_fields owns. The models are created once
  // and afterwards only refilled, so these pointers stay valid as long as the controller. The two
  // zeros are counts that updateCounts() fills in.
  QList<EditorSection> sections;
  for (const auto &section : field_catalog::sections()) {
    auto fields =
        std::make_unique<FieldListModel>(QByteArrayLiteral("field"), &QuestionnaireField::id);
    // fields.get() has to be read before the next line moves the pointer away.
    sections.append({section.key, section.title, section.icon, 0, 0, fields.get()});
    m_fields.push_back(std::move(fields));
  }
  m_sections.setRows(sections);
  if (m_providers) {
    connect(fieldsProvider(), &AsyncValue::changed, this,
            &QuestionnaireEditorController::onFieldsChanged);
    onFieldsChanged(); // the list may be loaded already, from an earlier visit
  }
}

AsyncValue *QuestionnaireEditorController::fieldsProvider() const {
  return m_providers ? m_providers->templateFieldsProvider() : nullptr;
}

void QuestionnaireEditorController::onFieldsChanged() {
  AsyncValue *provider = fieldsProvider();
  // While a load is running the models keep their present rows, so the lists do not empty and
  // refill.
  if (provider->loading() || !provider->hasValue())
    return;
  const auto fields = provider->value().value<QList<QuestionnaireField>>();
  // Every load yields a list of its own; copies of one load share its data.
  if (m_hasOrganized && fields.constData() == m_organized.constData() &&
      fields.size() == m_organized.size())
    return;
  _organizeFields(fields);
}

void QuestionnaireEditorController::_organizeFields(const QList<QuestionnaireField> &fields) {
  // Holding the list also keeps its data alive, so a later load cannot be given the same address
  // and pass for the old one in the comparison of onFieldsChanged().
  m_organized = fields;
  // Needed for a first load with no fields, which would otherwise look the same as the initial
  // empty m_organized.
  m_hasOrganized = true;
  const auto &catalog = field_catalog::sections();
  for (qsizetype i = 0; i < catalog.size(); ++i) {
    QList<QuestionnaireField> group;
    // A field whose section is not in the catalogue lands in no model, so it is neither shown nor
    // written by _saveChanges().
    for (const QuestionnaireField &field : fields)
      if (field.section() == catalog[i].key)
        group.append(field);
    // A stable sort keeps fields with equal order indices in the order they were loaded.
    std::stable_sort(group.begin(), group.end(),
                     [](const auto &a, const auto &b) { return a.orderIndex() < b.orderIndex(); });
    m_fields[i]->setRows(group);
  }
  updateCounts();
}

// Finds the model by the section's position in the catalogue; null for an unknown key, which the
// reordering calls check for.
FieldListModel *QuestionnaireEditorController::fieldModel(const QString &section) const {
  const auto &catalog = field_catalog::sections();
  for (qsizetype i = 0; i < catalog.size(); ++i)
    if (catalog[i].key == section)
      return m_fields[i].get();
  return nullptr;
}

// Works on a copy of the rows and sets it back as a whole. Moving fields changes neither count, so
// only a new load calls this.
void QuestionnaireEditorController::updateCounts() {
  QList<EditorSection> sections = m_sections.rows();
  for (EditorSection &section : sections) {
    // The cast holds because the constructor puts nothing but FieldListModel pointers into the
    // rows.
    const auto &fields = static_cast<FieldListModel *>(section.fields)->rows();
    section.visibleCount = int(
        std::count_if(fields.begin(), fields.end(), [](const auto &f) { return f.isVisible(); }));
    // With five fields, three of them visible, the hidden count is 2.
    section.hiddenCount = int(fields.size()) - section.visibleCount;
  }
  m_sections.setRows(sections);
}

void QuestionnaireEditorController::_reorderField(const QString &section, int oldIndex,
                                                  int newIndex) {
  FieldListModel *fields = fieldModel(section);
  if (!fields || oldIndex < 0 || oldIndex >= fields->count())
    return;
  // newIndex is the gap to drop into, counted while the field is still in its old place; taking
  // the field out shifts later gaps down by one. Dragging from 1 to 3 therefore ends at 2, and in
  // a list of four, dragging 0 to 4 ends at 3.
  if (oldIndex < newIndex)
    --newIndex;
  newIndex = std::clamp<int>(newIndex, 0, fields->count() - 1);
  fields->move(oldIndex, newIndex);
  setUnsavedOrder(true);
}

// Unlike _reorderField, the target is the final index and needs no correction, and a step past
// either end is refused, not clamped. In a list of three, index 2 with offset 1 gives 3 and
// returns false.
bool QuestionnaireEditorController::_moveField(const QString &section, int index, int offset) {
  FieldListModel *fields = fieldModel(section);
  if (!fields || offset == 0 || index < 0 || index >= fields->count())
    return false;
  const int target = index + offset;
  if (target < 0 || target >= fields->count())
    return false;
  fields->move(index, target);
  setUnsavedOrder(true);
  return true;
}

void QuestionnaireEditorController::setUnsavedOrder(bool unsaved) {
  if (m_unsavedOrder == unsaved)
    return;
  m_unsavedOrder = unsaved;
  emit unsavedOrderChanged();
}

// Takes a snapshot of every field's position before the first write, so moves made during the save
// are not part of it. Positions restart in each section: sections of two and three fields give 0,
// 1, 0, 1, 2.
PendingCommand *QuestionnaireEditorController::_saveChanges() {
  QList<std::pair<QString, int>> writes;
  for (const auto &fields : m_fields)
    for (int j = 0; j < fields->count(); ++j)
      writes.append({fields->at(j).id(), j});
  auto *command = PendingCommand::started();
  saveFrom(m_providers, this, std::move(writes), 0, command);
  return command;
}

// One write at a time: each is awaited before the next is issued. The writes
// go on when the screen closes meanwhile; only the flag and message need it.
void QuestionnaireEditorController::saveFrom(QPointer<QuestionnaireEditorProviders> providers,
                                             QPointer<QuestionnaireEditorController> self,
                                             QList<std::pair<QString, int>> writes, qsizetype next,
                                             PendingCommand *command) {
  // Without the providers there is no database to write to, so the command ends as failed and does
  // not stay pending.
  if (!providers) {
    command->settle(false);
    return;
  }
  // Reached after the last write, or at once when there are no fields. The list is invalidated
  // only here, so no reload is asked for between two writes.
  if (next == writes.size()) {
    if (self)
      self->setUnsavedOrder(false);
    providers->templateFieldsProvider()->invalidate();
    if (self)
      emit self->message(QStringLiteral("Zmiany zapisane"));
    command->settle(true);
    return;
  }
  const auto [id, index] = writes[next];
  // Success moves on to the next entry; a failure ends the chain. Writes already made then stay in
  // the store, while the unsaved flag remains set and the list is not invalidated.
  write<int>(
      providers,
      [id, index](CoachDatabase &db) { return QuestionnaireStore(db).updateFieldOrder(id, index); },
      [providers, self, writes, next, command] {
        saveFrom(providers, self, writes, next + 1, command);
      },
      [command] { command->settle(false); });
}

// The new state is the opposite of the copy passed in, not of what the store holds at that moment.
PendingCommand *QuestionnaireEditorController::_toggleVisibility(const QuestionnaireField &field) {
  // The callbacks run later, when either object may be gone, so each is checked on its own: the
  // list is still invalidated after the screen has closed.
  QPointer self(this);
  QPointer providers(m_providers);
  auto *command = PendingCommand::started();
  write<int>(
      m_providers,
      [field](CoachDatabase &db) {
        return QuestionnaireStore(db).setFieldVisibility(field.id(), !field.isVisible());
      },
      [self, providers, command] {
        if (providers)
          providers->templateFieldsProvider()->invalidate();
        if (self)
          self->setUnsavedOrder(true);
        command->settle(true);
      },
      [command] { command->settle(false); });
  return command;
}

// Gives no command back: the caller learns of success only through the message and the reloaded
// list, and of failure not at all.
void QuestionnaireEditorController::deleteField(const QuestionnaireField &field) {
  QPointer self(this);
  QPointer providers(m_providers);
  write<int>(
      m_providers,
      [field](CoachDatabase &db) { return QuestionnaireStore(db).deleteField(field.id()); },
      [self, providers] {
        if (providers)
          providers->templateFieldsProvider()->invalidate();
        if (self)
          emit self->message(QStringLiteral("Pole usunięte"));
      });
}

// Expects the map of editFieldResult(). An entry that is missing or null reaches the store as
// nullopt, as the options of a field without choices do.
void QuestionnaireEditorController::updateField(const QuestionnaireField &field,
                                                const QVariantMap &result) {
  const auto label = optionalText(result, QStringLiteral("label"));
  const auto isRequired = optionalBool(result, QStringLiteral("isRequired"));
  const auto options = optionalText(result, QStringLiteral("options"));
  QPointer self(this);
  QPointer providers(m_providers);
  write<int>(
      m_providers,
      [=](CoachDatabase &db) {
        return QuestionnaireStore(db).updateQuestionnaireField(field.id(), label, isRequired,
                                                               options);
      },
      [self, providers] {
        if (providers)
          providers->templateFieldsProvider()->invalidate();
        if (self)
          emit self->message(QStringLiteral("Pole zaktualizowane"));
      });
}

// Expects the map of newFieldResult(). Missing entries read as empty text or false; only the
// options keep the difference between none and empty.
void QuestionnaireEditorController::addField(const QString &templateId, const QVariantMap &result) {
  const QString fieldKey = result.value(QStringLiteral("fieldKey")).toString();
  const QString label = result.value(QStringLiteral("label")).toString();
  const QString fieldType = result.value(QStringLiteral("fieldType")).toString();
  const QString section = result.value(QStringLiteral("section")).toString();
  const auto options = optionalText(result, QStringLiteral("options"));
  const bool isRequired = result.value(QStringLiteral("isRequired")).toBool();
  QPointer self(this);
  QPointer providers(m_providers);
  write<void>(
      m_providers,
      [=](CoachDatabase &db) {
        return QuestionnaireStore(db).addQuestionnaireField(templateId, fieldKey, label, fieldType,
                                                            options, section, isRequired);
      },
      [self, providers] {
        if (providers)
          providers->templateFieldsProvider()->invalidate();
        if (self)
          emit self->message(QStringLiteral("Pole dodane"));
      });
}

// Waits for the template to load, so the dialog opens only when there is an id to add the field
// to.
void QuestionnaireEditorController::requestAddField() {
  if (!m_providers)
    return;
  // Tied to this object, unlike the writes: once the screen is gone there is no dialog to open.
  whenDone(m_providers->templateProvider()->future(), this, [this](QFuture<QVariant> loaded) {
    QVariant found;
    try {
      found = loaded.result();
    } catch (...) {
      return; // no template to add a field to
    }
    // The future may finish without a template. Converting such a value would give a
    // default-constructed one, so the type is checked before its id is used.
    if (found.metaType() == QMetaType::fromType<QuestionnaireTemplate>())
      emit addFieldDialogRequested(found.value<QuestionnaireTemplate>().id());
  });
}

} // namespace vantrel

#include "moc_questionnaire_editor_controller.cpp"
