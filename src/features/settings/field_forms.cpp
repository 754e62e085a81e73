/*
 * Checks the input of the add and edit dialogs and builds the result maps that
 * QuestionnaireEditorController::addField and updateField read. A new choice field takes its
 * options as lines of text and stores them as JSON, while an edited one passes its JSON text
 * through unchanged. The free functions depend only on their arguments; FieldForms wraps them for
 * QML and adds the clock for new keys.
 */
#include "features/settings/field_forms.h"

#include "features/settings/field_catalog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace vantrel {
namespace field_forms {

namespace {
// The key stays in the map with a null value, which optionalText() in the editor controller reads
// as no options.
QVariant textOrNull(const std::optional<QString> &text) {
  return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}
} // namespace

// "Tak", a blank line and " Nie " become ["Tak","Nie"]. Order and duplicates are kept, and
// trimming also removes the carriage return of a Windows line end. Text with nothing but blank
// lines gives [].
QString optionsJson(const QString &text) {
  QJsonArray lines;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty())
      lines.append(trimmed);
  }
  // Compact form escapes only the quote, the backslash and control
  // characters; everything else, Polish letters included, stays as typed.
  return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}

std::optional<QString> newFieldOptions(const QString &type, const QString &text) {
  if (!field_catalog::isChoiceType(type) || text.isEmpty())
    return std::nullopt;
  return optionsJson(text);
}

// Neither text is trimmed: a label of spaces passes on purpose.
QString labelError(const QString &label) {
  return label.isEmpty() ? QStringLiteral("Wprowadź etykietę") : QString();
}

QString optionsError(const QString &type, const QString &options) {
  return field_catalog::isChoiceType(type) && options.isEmpty() ? QStringLiteral("Wprowadź opcje")
                                                                : QString();
}

// For 1700000000000 the key is "custom_1700000000000"; the prefix is what isCustomKey() later
// recognises.
QString fieldKeyAt(qint64 msecsSinceEpoch) {
  return QString::fromUtf16(kCustomKeyPrefix) + QString::number(msecsSinceEpoch);
}

// Tests the prefix alone, not whether digits follow it.
bool isCustomKey(const QString &fieldKey) {
  return fieldKey.startsWith(QString::fromUtf16(kCustomKeyPrefix));
}

// The key strings must match those addField() looks up; a misspelt one would read there as empty
// text or false.
QVariantMap newFieldResult(const QString &fieldKey, const QString &section, const QString &label,
                           const QString &type, const QString &options, bool isRequired) {
  return {{QStringLiteral("fieldKey"), fieldKey},
          {QStringLiteral("label"), label},
          {QStringLiteral("fieldType"), type},
          {QStringLiteral("section"), section},
          {QStringLiteral("options"), textOrNull(newFieldOptions(type, options))},
          {QStringLiteral("isRequired"), isRequired}};
}

QVariantMap editFieldResult(const QString &type, const QString &label, bool isRequired,
                            const QString &options) {
  // Choice fields return their JSON text as typed, even empty or invalid.
  return {{QStringLiteral("label"), label},
          {QStringLiteral("isRequired"), isRequired},
          {QStringLiteral("options"),
           textOrNull(field_catalog::isChoiceType(type) ? std::optional(options) : std::nullopt)}};
}

} // namespace field_forms

QString FieldForms::labelError(const QString &label) const {
  return field_forms::labelError(label);
}

QString FieldForms::optionsError(const QString &type, const QString &options) const {
  return field_forms::optionsError(type, options);
}

// Repeats the dialog's own checks through the same functions, so messages and acceptance cannot
// disagree. The key is made only once the input has passed.
QVariantMap FieldForms::_submit(const QString &section, const QString &label, const QString &type,
                                const QString &options, bool isRequired) const {
  if (!field_forms::labelError(label).isEmpty() ||
      !field_forms::optionsError(type, options).isEmpty())
    return {};
  return field_forms::newFieldResult(_generateFieldKey(), section, label, type, options,
                                     isRequired);
}

QVariantMap FieldForms::editResult(const QString &type, const QString &label, bool isRequired,
                                   const QString &options) const {
  return field_forms::editFieldResult(type, label, isRequired, options);
}

QString FieldForms::_generateFieldKey() const {
  return field_forms::fieldKeyAt(QDateTime::currentMSecsSinceEpoch());
}

bool FieldForms::isCustomKey(const QString &fieldKey) const {
  return field_forms::isCustomKey(fieldKey);
}

} // namespace vantrel

#include "moc_field_forms.cpp"
