/*
 * Holds the fixed tables of questionnaire sections and field types and turns stored keys into
 * titles, icons and badges. Lookups scan static lists built on first use, and a key with no match
 * falls back to its own text or a help icon instead of failing. FieldCatalog gives QML the type
 * table as a model and forwards its other calls to the free functions.
 */
#include "features/settings/field_catalog.h"

#include "core/theme/colors.h"

#include <QStringList>

namespace vantrel {
namespace field_catalog {

// The order is more than display order: QuestionnaireEditorController pairs its field models with
// these entries by index. The keys are compared with the section stored in each field, so changing
// one leaves fields stored under the old key without a section.
const QList<Section> &sections() {
  static const QList<Section> all = {
      {QStringLiteral("personal"), QStringLiteral("Dane osobowe"), QStringLiteral("person")},
      {QStringLiteral("body"), QStringLiteral("Pomiary ciała"), QStringLiteral("straighten")},
      {QStringLiteral("health"), QStringLiteral("Zdrowie"), QStringLiteral("favorite")},
      {QStringLiteral("lifestyle"), QStringLiteral("Styl życia"), QStringLiteral("work")},
      {QStringLiteral("hydration"), QStringLiteral("Nawodnienie"), QStringLiteral("water_drop")},
      {QStringLiteral("activity"), QStringLiteral("Aktywność"), QStringLiteral("sports")},
      {QStringLiteral("goals"), QStringLiteral("Cele treningowe"), QStringLiteral("track_changes")},
      {QStringLiteral("consent"), QStringLiteral("Zgoda"), QStringLiteral("verified_user")},
  };
  return all;
}

// The type strings are repeated in typeInfo() and isChoiceType(). A type added only here would be
// offered in the dialog but get the grey fallback badge and count as having no options.
const QList<FieldType> &fieldTypes() {
  static const QList<FieldType> all = {
      {QStringLiteral("text"), QStringLiteral("Tekst"), QStringLiteral("text_fields")},
      {QStringLiteral("number"), QStringLiteral("Liczba"), QStringLiteral("pin")},
      {QStringLiteral("select"), QStringLiteral("Wybór"), QStringLiteral("list")},
      {QStringLiteral("multiselect"), QStringLiteral("Wielokrotny wybór"),
       QStringLiteral("checklist")},
      {QStringLiteral("slider"), QStringLiteral("Suwak"), QStringLiteral("linear_scale")},
      {QStringLiteral("boolean"), QStringLiteral("Tak/Nie"), QStringLiteral("toggle_on")},
  };
  return all;
}

namespace {
// The match is exact and case-sensitive. The pointer leads into the static list, so callers may
// keep it without owning it; it is null for an unknown key.
const Section *findSection(const QString &key) {
  for (const Section &section : sections())
    if (section.key == key)
      return &section;
  return nullptr;
}
} // namespace

bool isSection(const QString &key) {
  return findSection(key) != nullptr;
}

QString sectionTitle(const QString &key) {
  const Section *section = findSection(key);
  return section ? section->title : key;
}

QString sectionIcon(const QString &key) {
  const Section *section = findSection(key);
  return section ? section->icon : QStringLiteral("help");
}

// Decides which types carry options: field_forms asks this both when validating and when building
// the result maps.
bool isChoiceType(const QString &type) {
  return type == QLatin1String("select") || type == QLatin1String("multiselect");
}

// An unknown type still gets a usable badge: "date" would give the text "date", the grey colour
// and the help icon.
TypeInfo typeInfo(const QString &type) {
  // The badge is shorter than the dialogs' name: "Multi", not "Wielokrotny wybór".
  static const QList<std::pair<QString, TypeInfo>> known = {
      {QStringLiteral("text"),
       {QStringLiteral("Tekst"), colors::hexName(colors::infoBlue), QStringLiteral("text_fields")}},
      {QStringLiteral("number"),
       {QStringLiteral("Liczba"), colors::hexName(colors::green800), QStringLiteral("pin")}},
      {QStringLiteral("select"),
       {QStringLiteral("Wybór"), colors::hexName(colors::primaryBlue), QStringLiteral("list")}},
      {QStringLiteral("multiselect"),
       {QStringLiteral("Multi"), colors::hexName(colors::cyan500), QStringLiteral("checklist")}},
      {QStringLiteral("slider"),
       {QStringLiteral("Suwak"), colors::hexName(colors::orange400),
        QStringLiteral("linear_scale")}},
      {QStringLiteral("boolean"),
       {QStringLiteral("Tak/Nie"), colors::hexName(colors::successGreen),
        QStringLiteral("toggle_on")}},
  };
  for (const auto &[key, info] : known)
    if (key == type)
      return info;
  return {type, colors::hexName(colors::grey600), QStringLiteral("help")};
}

// Gives the long name from fieldTypes(), so "multiselect" reads "Wielokrotny wybór" here while its
// badge reads "Multi".
QString fieldTypeName(const QString &type) {
  for (const FieldType &fieldType : fieldTypes())
    if (fieldType.type == type)
      return fieldType.name;
  return type;
}

// A required, hidden number field gives "Liczba, wymagane, ukryte"; an optional, visible one gives
// just "Liczba", since only departures from the default are named.
QString rowDescription(const QString &type, bool required, bool visible) {
  QStringList parts{fieldTypeName(type)};
  if (required)
    parts << QStringLiteral("wymagane");
  if (!visible)
    parts << QStringLiteral("ukryte");
  return parts.join(QStringLiteral(", "));
}

} // namespace field_catalog

FieldCatalog::FieldCatalog(QObject *parent)
    : QObject(parent)
    , m_fieldTypes(QByteArrayLiteral("fieldType"), &field_catalog::FieldType::type) {
  // The rows are set once and not changed afterwards, which is what lets the fieldTypes property
  // be CONSTANT.
  m_fieldTypes.setRows(field_catalog::fieldTypes());
}

bool FieldCatalog::isChoiceType(const QString &type) const {
  return field_catalog::isChoiceType(type);
}

// QML reads the badge by these key strings, so they must stay the same even if the members of
// TypeInfo are renamed.
QVariantMap FieldCatalog::_getTypeInfo(const QString &type) const {
  const auto info = field_catalog::typeInfo(type);
  return {{QStringLiteral("text"), info.text},
          {QStringLiteral("color"), info.color},
          {QStringLiteral("icon"), info.icon}};
}

QString FieldCatalog::_getFieldTypeName(const QString &type) const {
  return field_catalog::fieldTypeName(type);
}

QString FieldCatalog::rowDescription(const QString &type, bool required, bool visible) const {
  return field_catalog::rowDescription(type, required, visible);
}

} // namespace vantrel

#include "moc_field_catalog.cpp"
