#include "services/sync_service_mapping.h"

#include "core/error.h"
#include "database/rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace vantrel::sync {

namespace {

// A QJsonDocument holds only an array or an object at its top level, so the value is wrapped in an
// array and the two brackets are cut off again: 42 becomes [42] and then 42. Texts keep their
// quotes, which lets an error message tell "42" from 42.
QString jsonText(const QJsonValue &value) {
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

[[noreturn]] void wrongType(const QString &key, const QJsonValue &value, const char *expected) {
  throw Error(
      QStringLiteral("%1: expected %2, got %3").arg(key, QLatin1String(expected), jsonText(value)));
}

// QJsonObject::value gives Undefined for a missing key and Null for an explicit null; the readers
// treat both alike.
bool isAbsent(const QJsonValue &value) {
  return value.isNull() || value.isUndefined();
}

// An empty text counts as present and is returned as such; callers that want a default for it must
// test for it themselves.
std::optional<QString> textOf(const QJsonObject &row, const QString &key) {
  const QJsonValue value = row.value(key);
  if (isAbsent(value))
    return std::nullopt;
  if (!value.isString())
    wrongType(key, value, "text");
  return value.toString();
}

std::optional<bool> flagOf(const QJsonObject &row, const QString &key) {
  const QJsonValue value = row.value(key);
  if (isAbsent(value))
    return std::nullopt;
  if (!value.isBool())
    wrongType(key, value, "a boolean");
  return value.toBool();
}

// Only a number written without fraction or exponent is an integer: 30.0
// and 30.5 are refused alike.
std::optional<qint64> integerOf(const QJsonObject &row, const QString &key) {
  const QJsonValue value = row.value(key);
  if (isAbsent(value))
    return std::nullopt;
  // isDouble holds for every JSON number, so the variant's type is what separates integers from
  // the rest. Without this test toInteger would quietly turn 30.5 into 0.
  if (!value.isDouble() || value.toVariant().typeId() != QMetaType::LongLong)
    wrongType(key, value, "an integer");
  return value.toInteger();
}

// Whole numbers are accepted here too: a height of 180 is read as 180.0.
std::optional<double> realOf(const QJsonObject &row, const QString &key) {
  const QJsonValue value = row.value(key);
  if (isAbsent(value))
    return std::nullopt;
  if (!value.isDouble())
    wrongType(key, value, "a number");
  return value.toDouble();
}

// Qt's ISO reader wants "T", at most milliseconds and a zone of the form
// "+hh:mm"; the backend writes "2026-01-15T10:30:00.123456+00:00" and other
// valid spellings ("2026-01-15 10:30:00+00").
std::optional<QDateTime> parseIso(QString text) {
  // The groups are date, time, fraction and zone; all but the date may be missing. The pattern
  // checks only the layout of digits, so an impossible date such as "2026-13-45" passes it and is
  // turned away by isValid below.
  static const QRegularExpression shape(QStringLiteral(
      R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d+))?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const QRegularExpressionMatch m = shape.match(text.trimmed());
  if (!m.hasMatch())
    return std::nullopt;
  QString normal = m.captured(1);
  if (!m.captured(2).isEmpty()) {
    normal += QLatin1Char('T') + m.captured(2);
    // Five characters mean "10:30" without seconds; they are added now because the fraction has to
    // follow them.
    if (m.captured(2).size() == 5)
      normal += QStringLiteral(":00");
    const QString fraction = m.captured(3);
    // Pads or cuts the fraction to three digits, without rounding: "5" becomes "500" and "123456"
    // becomes "123". A comma before it is replaced by a dot.
    if (!fraction.isEmpty())
      normal += QLatin1Char('.') + (fraction + QStringLiteral("00")).left(3);
  }
  QString zone = m.captured(4);
  if (zone == QStringLiteral("z"))
    zone = QStringLiteral("Z");
  // The length tells the spelling: "+00" becomes "+00:00" and "+0530" becomes "+05:30", while "Z"
  // and "+05:30" stay as they are. With the other steps, "2026-01-15 10:30:00+00" ends as
  // "2026-01-15T10:30:00+00:00".
  if (zone.size() == 3)
    zone += QStringLiteral(":00");
  else if (zone.size() == 5)
    zone.insert(3, QLatin1Char(':'));
  // A zone needs a time in front of it, so "2026-01-15Z" is read as midnight in that zone.
  if (!zone.isEmpty() && m.captured(2).isEmpty())
    normal += QStringLiteral("T00:00:00");
  normal += zone;
  const QDateTime parsed = QDateTime::fromString(normal, Qt::ISODateWithMs);
  if (!parsed.isValid())
    return std::nullopt;
  // Kept with its offset: the store writes the instant, and turning many
  // values into local time costs a zone look-up each.
  return parsed;
}

void requireTextsWithin(const QJsonValue &value, const QString &key, qsizetype maxChars) {
  if (value.isString()) {
    if (value.toString().size() > maxChars)
      throw Error(QStringLiteral("%1: longer than %2 characters").arg(key).arg(maxChars));
  } else if (value.isArray()) {
    for (const QJsonValue &item : value.toArray())
      requireTextsWithin(item, key, maxChars);
  } else if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
      requireTextsWithin(it.value(), key.isEmpty() ? it.key() : key + QLatin1Char('.') + it.key(),
                         maxChars);
  }
}

} // namespace

void requireTextsWithin(const QJsonObject &row, qsizetype maxChars) {
  requireTextsWithin(QJsonValue(row), QString(), maxChars);
}

std::optional<QDateTime> dateTimeOf(const QJsonObject &row, const QString &key) {
  const QJsonValue value = row.value(key);
  if (isAbsent(value))
    return std::nullopt;
  if (!value.isString())
    wrongType(key, value, "a date-time text");
  // An empty text is not treated as absent: it fails the pattern and throws.
  const std::optional<QDateTime> parsed = parseIso(value.toString());
  if (!parsed)
    throw Error(QStringLiteral("%1: invalid date-time %2").arg(key, jsonText(value)));
  return parsed;
}

ClientsCompanion clientFromBackend(const QJsonObject &row, qint64 pulledAtMs) {
  const std::optional<QString> backendId = textOf(row, QStringLiteral("id"));
  const std::optional<QString> name = textOf(row, QStringLiteral("name"));
  ClientsCompanion c;
  c.id = QStringLiteral("client_%1_%2").arg(pulledAtMs).arg(backendId.value_or(QString()));
  // An empty name falls back like a missing one, whereas an empty phone or note is kept as sent.
  // Email, active flag and invitation status also have defaults, so these fields are set on every
  // pull.
  c.name = name && !name->isEmpty() ? *name : QStringLiteral("Klient");
  c.email = textOf(row, QStringLiteral("email")).value_or(QStringLiteral(""));
  if (const auto phone = textOf(row, QStringLiteral("phone")))
    c.phone = phone;
  c.joinedAt = dateTimeOf(row, QStringLiteral("paired_at"))
                   .value_or(QDateTime::fromMSecsSinceEpoch(pulledAtMs, Qt::UTC));
  if (const auto avatar = textOf(row, QStringLiteral("avatar_url")))
    c.avatarUrl = avatar;
  c.isActive = flagOf(row, QStringLiteral("is_active")).value_or(true);
  if (const auto notes = textOf(row, QStringLiteral("notes")))
    c.notes = notes;
  if (const auto code = textOf(row, QStringLiteral("invite_code")))
    c.inviteCode = code;
  c.inviteStatus = textOf(row, QStringLiteral("invite_status")).value_or(QStringLiteral("pending"));
  c.supabaseId = backendId;
  return c;
}

PulledQuestionnaire questionnaireFromBackend(const QJsonObject &row) {
  // These shorthands hold row by reference and are used only within this function. Which one a
  // column goes through decides what it accepts: an age of 30.5 throws, while a weight of 80 is
  // fine.
  const auto text = [&](const char *key) { return textOf(row, QLatin1String(key)); };
  const auto integer = [&](const char *key) { return integerOf(row, QLatin1String(key)); };
  const auto real = [&](const char *key) { return realOf(row, QLatin1String(key)); };

  PulledQuestionnaire q;
  q.clientSupabaseId = text("client_id").value_or(QString());
  // A reference into q, so the assignments below fill the object that is returned.
  QuestionnaireAnswers &a = q.answers;
  a.age = integer("age");
  a.energyLevel = integer("energy_level");
  a.stressLevel = integer("stress_level");
  a.sleepQuality = integer("sleep_quality");
  a.dailySteps = integer("daily_steps");
  a.coffeesPerDay = integer("coffees_per_day");
  a.teasPerDay = integer("teas_per_day");
  a.activeDaysPerWeek = integer("active_days_per_week");
  a.height = real("height");
  a.weight = real("weight");
  a.waist = real("waist");
  a.hips = real("hips");
  a.chest = real("chest");
  a.bicep = real("bicep");
  a.thigh = real("thigh");
  a.calf = real("calf");
  a.waterLiters = real("water_liters");
  a.gender = text("gender");
  a.medications = text("medications");
  a.diseases = text("diseases");
  a.allergies = text("allergies");
  a.workType = text("work_type");
  a.currentActivities = text("current_activities");
  a.mainGoal = text("main_goal");
  a.targetAreas = text("target_areas");
  a.equipment = text("equipment");
  a.workoutDuration = text("workout_duration");
  a.preferredStyle = text("preferred_style");
  // The one answer with a default: missing consent is stored as not given. The other answers stay
  // empty when the backend has none.
  a.gdprConsent = flagOf(row, QStringLiteral("gdpr_consent")).value_or(false);
  a.completedAt = dateTimeOf(row, QStringLiteral("completed_at"));
  return q;
}

} // namespace vantrel::sync
