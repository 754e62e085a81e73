#pragma once

#include "core/models/record_list_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The questionnaire's fixed vocabulary: the eight sections in display order and
// the six field types, with the names, colours and icons the editor shows.
namespace field_catalog {

struct Section {
  QString key;
  QString title;
  QString icon; // Material Icons ligature
};

struct FieldType {
  Q_GADGET
  Q_PROPERTY(QString type MEMBER type)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString icon MEMBER icon)

public:
  QString type;
  QString name; // as the dialogs name it
  QString icon;
  bool operator==(const FieldType &) const = default;
};

// How a list row's badge shows a type; unknown types show their own text.
struct TypeInfo {
  QString text;
  QString color;
  QString icon;
  bool operator==(const TypeInfo &) const = default;
};

const QList<Section> &sections();
const QList<FieldType> &fieldTypes();
bool isSection(const QString &key);
// The section's title, or the key itself for a key that has none.
QString sectionTitle(const QString &key);
// The section's icon, a help icon for a key that has none.
QString sectionIcon(const QString &key);
bool isChoiceType(const QString &type);
TypeInfo typeInfo(const QString &type);
// The dialogs' name for a type; any other stored type reads as stored.
QString fieldTypeName(const QString &type);
// What a screen reader says of a field's row after its label: the type's
// name, then whether the field is required and whether it is hidden.
QString rowDescription(const QString &type, bool required, bool visible);

} // namespace field_catalog

class FieldCatalog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Roles type, name, icon (and fieldType, the whole entry), in the order
  // the add dialog offers them.
  Q_PROPERTY(QAbstractItemModel *fieldTypes READ fieldTypesModel CONSTANT)

public:
  explicit FieldCatalog(QObject *parent = nullptr);

  QAbstractItemModel *fieldTypesModel() { return &m_fieldTypes; }

  Q_INVOKABLE bool isChoiceType(const QString &type) const;
  // {text, color, icon} of a list row's type badge.
  Q_INVOKABLE QVariantMap _getTypeInfo(const QString &type) const;
  Q_INVOKABLE QString _getFieldTypeName(const QString &type) const;
  Q_INVOKABLE QString rowDescription(const QString &type, bool required, bool visible) const;

private:
  RecordListModel<field_catalog::FieldType> m_fieldTypes;
};

} // namespace vantrel
