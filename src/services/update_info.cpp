#include "services/update_info.h"

#include "core/error.h"

#include <QJsonArray>
#include <cmath>

namespace vantrel {

namespace {

QString typeName(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::Null:
    return QStringLiteral("null");
  case QJsonValue::Bool:
    return QStringLiteral("bool");
  case QJsonValue::Double:
    return QStringLiteral("number");
  case QJsonValue::String:
    return QStringLiteral("string");
  case QJsonValue::Array:
    return QStringLiteral("array");
  case QJsonValue::Object:
    return QStringLiteral("object");
  // QJsonObject::value() returns Undefined for an absent key, so such a key is reported as
  // "missing".
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("missing");
}

[[noreturn]] void wrongType(const QString &key, const QString &expected, const QJsonValue &value) {
  throw Error::plain(QStringLiteral("Manifest key \"%1\" must be %2, found %3")
                         .arg(key, expected, typeName(value)));
}

QString requireString(const QJsonObject &manifest, const QString &key) {
  const QJsonValue value = manifest.value(key);
  if (!value.isString())
    wrongType(key, QStringLiteral("a string"), value);
  return value.toString();
}

void requireInteger(const QJsonObject &manifest, const QString &key) {
  // JSON numbers arrive as doubles; an integer is one without a fractional part.
  const QJsonValue value = manifest.value(key);
  const double number = value.toDouble();
  if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number)
    wrongType(key, QStringLiteral("an integer"), value);
}

void requireOptional(const QJsonObject &manifest, const QString &key, QJsonValue::Type type,
                     const QString &expected) {
  const QJsonValue value = manifest.value(key);
  // An absent key and an explicit null both pass; only a present value of another type is refused.
  if (!value.isUndefined() && !value.isNull() && value.type() != type)
    wrongType(key, expected, value);
}

} // namespace

QString manifestVersion(const QJsonObject &manifest) {
  return requireString(manifest, QStringLiteral("version"));
}

UpdateInfo updateInfoFromManifest(const QJsonObject &manifest) {
  UpdateInfo info;
  info.version = manifestVersion(manifest);
  // Checked but not stored: UpdateInfo has no field for it.
  requireInteger(manifest, QStringLiteral("build"));
  requireString(manifest, QStringLiteral("releaseDate"));
  info.downloadUrl = requireString(manifest, QStringLiteral("downloadUrl"));

  const QString changelogKey = QStringLiteral("changelog");
  const QJsonValue changelog = manifest.value(changelogKey);
  if (!changelog.isArray())
    wrongType(changelogKey, QStringLiteral("an array of strings"), changelog);
  // An empty array gives an empty changelog. For ["a", 5] the error says "found number", the type
  // of the bad element.
  for (const QJsonValue &line : changelog.toArray()) {
    if (!line.isString())
      wrongType(changelogKey, QStringLiteral("an array of strings"), line);
    info.changelog.append(line.toString());
  }

  requireOptional(manifest, QStringLiteral("mandatory"), QJsonValue::Bool,
                  QStringLiteral("a boolean or null"));
  requireOptional(manifest, QStringLiteral("minVersion"), QJsonValue::String,
                  QStringLiteral("a string or null"));
  return info;
}

} // namespace vantrel

#include "moc_update_info.cpp"
