#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// What the add and edit dialogs do with their input: validation, the options
// text, the result maps and the key of a new field.
namespace field_forms {

inline constexpr char16_t kCustomKeyPrefix[] = u"custom_";

// The options of a new field: for a choice type with a non-empty text, its
// lines trimmed, blanks dropped, as a compact JSON array of strings; none otherwise.
std::optional<QString> newFieldOptions(const QString &type, const QString &text);
// The lines of `text` as a compact JSON array (["Tak","Nie"]).
QString optionsJson(const QString &text);

// Validation messages of the add dialog; empty when the input passes.
QString labelError(const QString &label);
QString optionsError(const QString &type, const QString &options);

QString fieldKeyAt(qint64 msecsSinceEpoch);
bool isCustomKey(const QString &fieldKey);

QVariantMap newFieldResult(const QString &fieldKey, const QString &section, const QString &label,
                           const QString &type, const QString &options, bool isRequired);
QVariantMap editFieldResult(const QString &type, const QString &label, bool isRequired,
                            const QString &options);

} // namespace field_forms

class FieldForms : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  using QObject::QObject;

  Q_INVOKABLE QString labelError(const QString &label) const;
  Q_INVOKABLE QString optionsError(const QString &type, const QString &options) const;
  // The add dialog's result map with a fresh key, or an empty map when the
  // input does not validate (the dialog then stays open).
  Q_INVOKABLE QVariantMap _submit(const QString &section, const QString &label, const QString &type,
                                  const QString &options, bool isRequired) const;
  Q_INVOKABLE QVariantMap editResult(const QString &type, const QString &label, bool isRequired,
                                     const QString &options) const;
  Q_INVOKABLE QString _generateFieldKey() const;
  Q_INVOKABLE bool isCustomKey(const QString &fieldKey) const;
};

} // namespace vantrel
