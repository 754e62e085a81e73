/*
 * Builds the text, JSON, equality and hash of the row records, and the text of the change sets,
 * from one walk over their fields. The record templates visit each field and hand its value to a
 * small overload set (text, json, same, hashOf) that picks the treatment by type. The two macros
 * at the end turn these templates into member functions, so a field the visitor reports takes part
 * in them without code of its own here. Nothing is kept between calls.
 */
#include "database/rows.h"

#include <QHashFunctions>
#include <QJsonValue>
#include <QLocale>

namespace vantrel {

namespace {

QString text(const QString &v) {
  return v;
}
QString text(qint64 v) {
  return QString::number(v);
}
// Shortest digits that read back as the same double: 72.5 gives "72.5", while 70.0 gives "70" and
// looks like an integer.
QString text(double v) {
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
QString text(bool v) {
  return v ? QStringLiteral("true") : QStringLiteral("false");
}
// No zone is written, so a UTC and a local time with equal clock readings print alike.
QString text(const QDateTime &v) {
  return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
// Stays below the plain overloads: for built-in types such as qint64 and double, a template finds
// only functions declared before it.
template <class T> QString text(const std::optional<T> &v) {
  return v ? text(*v) : QStringLiteral("null");
}

QJsonValue json(const QString &v) {
  return v;
}
QJsonValue json(qint64 v) {
  return v;
}
QJsonValue json(double v) {
  return v;
}
QJsonValue json(bool v) {
  return v;
}
// Milliseconds since the epoch, which drops the time spec: records that differ only in that are
// unequal but give the same JSON.
QJsonValue json(const QDateTime &v) {
  return v.toMSecsSinceEpoch();
}
// Null rather than Undefined, because inserting Undefined into a QJsonObject removes the key, and
// an empty field has to stay visible.
template <class T> QJsonValue json(const std::optional<T> &v) {
  return v ? json(*v) : QJsonValue(QJsonValue::Null);
}

template <class T> bool same(const T &a, const T &b) {
  return a == b;
}
// QDateTime's own == compares instants only, so 12:00 UTC equals 14:00 at UTC+2; the spec check
// tells these apart. It must precede the optional overload, which would otherwise use the generic
// one for dates.
bool same(const QDateTime &a, const QDateTime &b) {
  return a == b && a.timeSpec() == b.timeSpec();
}
// Two empty values are equal; an empty one never equals a filled one, not even 0 or "".
template <class T> bool same(const std::optional<T> &a, const std::optional<T> &b) {
  if (a.has_value() != b.has_value())
    return false;
  return !a || same(*a, *b);
}

template <class T> size_t hashOf(const T &v, size_t seed) {
  return qHash(v, seed);
}
template <class T> size_t hashOf(const std::optional<T> &v, size_t seed) {
  return v ? qHash(*v, seed) : qHash(0x5eed, seed);
}

// Values go in unescaped, so a text holding ", " or the word null cannot be told from the layout;
// the result is for reading, not parsing.
template <class R> QString recordText(const R &record) {
  QStringList parts;
  R::visitFields(record.fields(), [&](const char *field, const char *, const auto &value) {
    parts << QString::fromLatin1(field) + QStringLiteral(": ") + text(value);
  });
  return QString::fromLatin1(R::table().recordName) + QLatin1Char('(') +
         parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template <class R> QJsonObject recordJson(const R &record) {
  QJsonObject object;
  R::visitFields(record.fields(), [&](const char *field, const char *, const auto &value) {
    object.insert(QLatin1StringView(field), json(value));
  });
  return object;
}

// After the first difference the visit goes on, but && skips the remaining comparisons.
template <class R> bool recordsEqual(const R &a, const R &b) {
  bool equal = true;
  R::visitFieldPairs(a.fields(), b.fields(),
                     [&](const auto &x, const auto &y) { equal = equal && same(x, y); });
  return equal;
}

// Each field's hash is seeded with the result so far, so field order counts. Equal records hash
// equally; dates differing only in time spec may share a hash, which equality then separates.
template <class R> size_t recordHash(const R &record, size_t seed) {
  R::visitFields(record.fields(), [&](const char *, const char *, const auto &value) {
    seed = hashOf(value, seed) ^ (seed << 1);
  });
  return seed;
}

// Keeps three states apart: "absent" for a column left out, "Value(null)" for one set to NULL, and
// "Value(5)" for a number.
template <class T> QString slotText(const Value<T> &slot) {
  return slot.present() ? QStringLiteral("Value(") + text(slot.value()) + QLatin1Char(')')
                        : QStringLiteral("absent");
}

template <class C> QString companionText(const C &companion, const char *name) {
  QStringList parts;
  companion.visitSlots([&](const char *field, const char *, const auto &slot) {
    parts << QString::fromLatin1(field) + QStringLiteral(": ") + slotText(slot);
  });
  // The slot visitor does not cover rowid, so it is added by hand, last, even when absent.
  parts << QStringLiteral("rowid: ") + slotText(companion.rowid);
  return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) +
         QLatin1Char(')');
}

} // namespace

// A record used here must offer fields(), visitFields, visitFieldPairs and table(), whose
// recordName heads the text.
#define VANTREL_DEFINE_RECORD(Name)                                                                \
  QString Name::toString() const {                                                                 \
    return recordText(*this);                                                                      \
  }                                                                                                \
  QJsonObject Name::toJson() const {                                                               \
    return recordJson(*this);                                                                      \
  }                                                                                                \
  bool Name::operator==(const Name &other) const {                                                 \
    return recordsEqual(*this, other);                                                             \
  }                                                                                                \
  size_t Name::hash(size_t seed) const {                                                           \
    return recordHash(*this, seed);                                                                \
  }

VANTREL_DEFINE_RECORD(Client)
VANTREL_DEFINE_RECORD(QuestionnaireTemplate)
VANTREL_DEFINE_RECORD(QuestionnaireField)
VANTREL_DEFINE_RECORD(ClientQuestionnaire)
VANTREL_DEFINE_RECORD(NutritionPlan)
VANTREL_DEFINE_RECORD(TrainingPlan)
VANTREL_DEFINE_RECORD(PlanWorkout)
VANTREL_DEFINE_RECORD(WorkoutExercise)
VANTREL_DEFINE_RECORD(ClientProgressData)
VANTREL_DEFINE_RECORD(ChatMessage)
VANTREL_DEFINE_RECORD(Gym)
VANTREL_DEFINE_RECORD(WorkSchedule)
VANTREL_DEFINE_RECORD(SlotType)
VANTREL_DEFINE_RECORD(Booking)
VANTREL_DEFINE_RECORD(BlockedSlot)

#define VANTREL_DEFINE_COMPANION(Name)                                                             \
  QString Name::toString() const {                                                                 \
    return companionText(*this, #Name);                                                            \
  }

VANTREL_DEFINE_COMPANION(ClientsCompanion)
VANTREL_DEFINE_COMPANION(QuestionnaireTemplatesCompanion)
VANTREL_DEFINE_COMPANION(QuestionnaireFieldsCompanion)
VANTREL_DEFINE_COMPANION(ClientQuestionnairesCompanion)
VANTREL_DEFINE_COMPANION(GymsCompanion)
VANTREL_DEFINE_COMPANION(WorkSchedulesCompanion)
VANTREL_DEFINE_COMPANION(SlotTypesCompanion)
VANTREL_DEFINE_COMPANION(BookingsCompanion)
VANTREL_DEFINE_COMPANION(BlockedSlotsCompanion)

} // namespace vantrel

#include "moc_rows.cpp"
