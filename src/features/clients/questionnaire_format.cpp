/*
 * Turns a stored questionnaire into the texts its view shows. expandedSections() builds titled
 * sections of label and value rows in display order, and compact() the short form; both use the
 * same unit, gender and code-table helpers. Fractional measures go through formatNumber(), so they
 * share one rounding rule. Depending on the field, a missing value leaves its row out or reads as
 * a dash.
 */
#include "features/clients/questionnaire_format.h"

#include <QHash>
#include <charconv>
#include <cmath>
#include <string>

namespace vantrel::questionnaire {

namespace {

QString lookUp(const QHash<QString, QString> &table, const QString &code) {
  return table.value(code, code);
}

// The unit stays when the value is missing, so an unknown weight reads "- kg".
QString withUnit(const std::optional<double> &value, int decimals, const QString &unit) {
  return (value ? formatNumber(*value, decimals) : QStringLiteral("-")) + unit;
}

// A stored empty text counts as present here but not in nonEmpty(). So an empty work type still
// opens its section, while empty medications do not.
bool present(const std::optional<QString> &text) {
  return text.has_value();
}

bool nonEmpty(const std::optional<QString> &text) {
  return text && !text->isEmpty();
}

} // namespace

QString formatNumber(double value, int decimals) {
  // Infinity and NaN have no decimal digits; to_chars would write them as words, without the point
  // searched for below.
  if (!std::isfinite(value))
    return QStringLiteral("-");
  // The exact decimal expansion of the double (at most 1074 fractional
  // digits), rounded here by hand: printf-style rounding sends exact ties
  // to the even digit, which would turn 172.5 into 172.
  std::string exact(1500, '\0');
  // The largest double has 309 digits before the point; with the point and 1074 places that makes
  // 1384 characters, which fit in 1500. As 1074 places hold any double exactly, to_chars rounds
  // nothing. The sign is left off and added again at the end.
  const auto [end, ec] = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                       std::chars_format::fixed, 1074);
  if (ec != std::errc())
    return QString::number(value, 'f', decimals);
  exact.resize(end - exact.data());
  const size_t point = exact.find('.');
  // Joins the kept digits without the point, so that a carry can run through them as one number:
  // 70.25 with one decimal gives "702".
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
  // The first dropped digit decides alone, since the expansion is exact: 5 or more means half or
  // above. 70.25 drops a 5 and becomes "703". 0.15 is stored slightly below that value, as
  // 0.1499..., so it drops a 4 and gives 0.1. `decimals` has to lie between 0 and 1073 for this
  // index to fall on a digit.
  const bool roundUp = exact[point + 1 + decimals] >= '5';
  if (roundUp) {
    // Trailing nines turn to zeros until a digit can take the carry. If all are nines, the number
    // grows by one digit: 9.96 with one decimal starts as "99", becomes "00" and then "100", which
    // reads 10.0.
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9')
      digits[i--] = '0';
    if (i >= 0)
      ++digits[i];
    else
      digits.insert(digits.begin(), '1');
  }
  QString text = QString::fromStdString(digits);
  // Counted from the right, so an extra leading digit from the carry does not shift the point.
  if (decimals > 0)
    text.insert(text.size() - decimals, QLatin1Char('.'));
  return (value < 0 ? QStringLiteral("-") : QString()) + text;
}

// The day can differ from the stored one: 23:30 UTC on 5 March shows as 6.03 in a zone one hour
// ahead. An invalid time gives an empty text.
QString formatDate(const QDateTime &dateTime) {
  return dateTime.toLocalTime().toString(QStringLiteral("d.MM.yyyy"));
}

// The table is built on the first call and reused afterwards, as in the functions below. Codes
// must match exactly, case included: "Muscle" is not found and comes back unchanged.
QString goalName(const QString &code) {
  static const QHash<QString, QString> table{
      {QStringLiteral("reduction"), QStringLiteral("Redukcja masy ciała")},
      {QStringLiteral("muscle"), QStringLiteral("Budowa masy mięśniowej")},
      {QStringLiteral("endurance"), QStringLiteral("Poprawa kondycji")},
      {QStringLiteral("maintain"), QStringLiteral("Utrzymanie formy")},
      {QStringLiteral("recovery"), QStringLiteral("Regeneracja")},
  };
  return lookUp(table, code);
}

QString styleName(const QString &code) {
  static const QHash<QString, QString> table{
      {QStringLiteral("strength"), QStringLiteral("Siłowy")},
      {QStringLiteral("split"), QStringLiteral("Split")},
      {QStringLiteral("fbw"), QStringLiteral("Full Body Workout")},
      {QStringLiteral("mobility"), QStringLiteral("Mobilność")},
      {QStringLiteral("hybrid"), QStringLiteral("Mieszany")},
  };
  return lookUp(table, code);
}

QString equipmentName(const QString &code) {
  static const QHash<QString, QString> table{
      {QStringLiteral("full_gym"), QStringLiteral("Pełna siłownia")},
      {QStringLiteral("home"), QStringLiteral("Siłownia domowa")},
      {QStringLiteral("dumbbells"), QStringLiteral("Hantle")},
      {QStringLiteral("bands"), QStringLiteral("Gumy oporowe")},
      {QStringLiteral("none"), QStringLiteral("Tylko ciało")},
  };
  return lookUp(table, code);
}

// Some codes occur in several tables with different labels: "hybrid" is "Mieszana" for work but
// "Mieszany" for a training style, as the Polish ending follows the noun. That is why each field
// has its own table.
QString workTypeName(const QString &code) {
  static const QHash<QString, QString> table{
      {QStringLiteral("office"), QStringLiteral("Biurowa")},
      {QStringLiteral("physical"), QStringLiteral("Fizyczna")},
      {QStringLiteral("hybrid"), QStringLiteral("Mieszana")},
      {QStringLiteral("remote"), QStringLiteral("Zdalna")},
  };
  return lookUp(table, code);
}

QString eatingLocationName(const QString &code) {
  static const QHash<QString, QString> table{
      {QStringLiteral("home"), QStringLiteral("W domu")},
      {QStringLiteral("work"), QStringLiteral("W pracy")},
      {QStringLiteral("restaurant"), QStringLiteral("Na mieście")},
      {QStringLiteral("mixed"), QStringLiteral("Różnie")},
  };
  return lookUp(table, code);
}

QString workoutDurationName(const QString &code) {
  static const QHash<QString, QString> table{
      {QStringLiteral("<30"), QStringLiteral("Do 30 min")},
      {QStringLiteral("30-60"), QStringLiteral("30-60 min")},
      {QStringLiteral("60-90"), QStringLiteral("60-90 min")},
      {QStringLiteral(">90"), QStringLiteral("Ponad 90 min")},
  };
  return lookUp(table, code);
}

bool isMale(const std::optional<QString> &gender) {
  return gender && *gender == QStringLiteral("male");
}

QString genderLetter(const std::optional<QString> &gender) {
  return isMale(gender) ? QStringLiteral("M") : QStringLiteral("K");
}

QString genderName(const std::optional<QString> &gender) {
  return isMale(gender) ? QStringLiteral("Mężczyzna") : QStringLiteral("Kobieta");
}

QString yesNo(bool value) {
  return value ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

// Works on a copy because replace() changes the string in place; "a,b" gives "a, b".
QString commaList(const QString &text) {
  return QString(text).replace(QLatin1Char(','), QStringLiteral(", "));
}

// For 180 cm and 75 kg this is 75 / (1.8 * 1.8) = 23.148, shown as 23.1. The category is chosen
// from the unrounded index: 200 cm and 99.84 kg give 24.96, which reads "25.0" but is still below
// the limit of 25. Each limit belongs to the category above it.
QString bmiText(double heightCm, double weightKg) {
  const double metres = heightCm / 100;
  const double bmi = weightKg / (metres * metres);
  QString category;
  if (bmi < 18.5)
    category = QStringLiteral("Niedowaga");
  else if (bmi < 25)
    category = QStringLiteral("Prawidłowa");
  else if (bmi < 30)
    category = QStringLiteral("Nadwaga");
  else
    category = QStringLiteral("Otyłość"); // also a result that is not a number
  return formatNumber(bmi, 1) + QStringLiteral(" (") + category + QLatin1Char(')');
}

// Makes the same six checks as the rows of the health section, so that section opens exactly when
// it has a row. A check added to one place belongs in the other too. A level of 0 counts as data,
// because the test is for a stored value and not for its size.
bool hasHealthData(const ClientQuestionnaire &q) {
  return nonEmpty(q.medications()) || nonEmpty(q.diseases()) || nonEmpty(q.allergies()) ||
         q.energyLevel() || q.stressLevel() || q.sleepQuality();
}

// Even an empty questionnaire yields two sections, personal data and body measurements, because
// age, gender, height and weight have rows without a value. The others appear only when something
// in them was answered.
QList<Section> expandedSections(const ClientQuestionnaire &q) {
  QList<Section> sections;
  const auto add = [&sections](Section section) {
    if (!section.rows.isEmpty())
      sections.append(std::move(section));
  };
  const auto perDay = [](qint64 n) { return QString::number(n) + QStringLiteral(" dziennie"); };
  const auto outOfTen = [](qint64 n) { return QString::number(n) + QStringLiteral("/10"); };
  const auto centimetres = [](double v) { return formatNumber(v, 0) + QStringLiteral(" cm"); };

  Section personal{QStringLiteral("Dane osobowe"), QStringLiteral("person"), {}};
  personal.rows << Row{QStringLiteral("Wiek"),
                       (q.age() ? QString::number(*q.age()) : QStringLiteral("-")) +
                           QStringLiteral(" lat")}
                << Row{QStringLiteral("Płeć"), genderName(q.gender())};
  add(personal);

  Section body{QStringLiteral("Pomiary ciała"), QStringLiteral("straighten"), {}};
  body.rows << Row{QStringLiteral("Wzrost"), withUnit(q.height(), 0, QStringLiteral(" cm"))}
            << Row{QStringLiteral("Waga"), withUnit(q.weight(), 1, QStringLiteral(" kg"))};
  // The index needs both measures, so with one missing the row is left out instead of showing a
  // dash.
  if (q.height() && q.weight())
    body.rows << Row{QStringLiteral("BMI"), bmiText(*q.height(), *q.weight())};
  // Unlike height and weight, a circumference that was not given has no row.
  const auto circumference = [&](const QString &label, const std::optional<double> &value) {
    if (value)
      body.rows << Row{label, centimetres(*value)};
  };
  // Both codes are compared by name because isMale() cannot tell "female" from a missing gender.
  // With a missing or unlisted gender neither pair of rows is added.
  if (q.gender() == QStringLiteral("male")) {
    circumference(QStringLiteral("Brzuch (pępek)"), q.belly());
    circumference(QStringLiteral("Pas (miednica)"), q.pelvis());
  } else if (q.gender() == QStringLiteral("female")) {
    circumference(QStringLiteral("Talia"), q.waist());
    circumference(QStringLiteral("Biodra"), q.hips());
  }
  circumference(QStringLiteral("Klatka"), q.chest());
  circumference(QStringLiteral("Biceps"), q.bicep());
  circumference(QStringLiteral("Udo"), q.thigh());
  circumference(QStringLiteral("Łydka"), q.calf());
  add(body);

  if (hasHealthData(q)) {
    Section health{QStringLiteral("Zdrowie"), QStringLiteral("favorite"), {}};
    if (nonEmpty(q.medications()))
      health.rows << Row{QStringLiteral("Leki"), *q.medications()};
    if (nonEmpty(q.diseases()))
      health.rows << Row{QStringLiteral("Choroby"), *q.diseases()};
    if (nonEmpty(q.allergies()))
      health.rows << Row{QStringLiteral("Alergie"), *q.allergies()};
    if (q.energyLevel())
      health.rows << Row{QStringLiteral("Energia"), outOfTen(*q.energyLevel())};
    if (q.stressLevel())
      health.rows << Row{QStringLiteral("Stres"), outOfTen(*q.stressLevel())};
    if (q.sleepQuality())
      health.rows << Row{QStringLiteral("Sen"), outOfTen(*q.sleepQuality())};
    add(health);
  }

  // Only work type, hours and steps open this section. Movement at work and eating place join it
  // when it is open, but do not bring it up alone.
  if (present(q.workType()) || present(q.workHours()) || q.dailySteps()) {
    Section lifestyle{QStringLiteral("Styl życia"), QStringLiteral("work"), {}};
    if (q.workType())
      lifestyle.rows << Row{QStringLiteral("Praca"), workTypeName(*q.workType())};
    if (q.workHours())
      lifestyle.rows << Row{QStringLiteral("Godziny"), *q.workHours()};
    if (q.dailySteps())
      lifestyle.rows << Row{QStringLiteral("Kroki"), perDay(*q.dailySteps())};
    if (q.canMoveAtWork())
      lifestyle.rows << Row{QStringLiteral("Ruch w pracy"), yesNo(*q.canMoveAtWork())};
    if (q.eatingLocation())
      lifestyle.rows << Row{QStringLiteral("Jedzenie"), eatingLocationName(*q.eatingLocation())};
    add(lifestyle);
  }

  // Zero cups is an answer and opens the section, with a row reading "0 dziennie". Other drinks
  // alone do not open it.
  if (q.waterLiters() || q.coffeesPerDay() || q.teasPerDay()) {
    Section hydration{QStringLiteral("Nawodnienie"), QStringLiteral("local_drink"), {}};
    if (q.waterLiters())
      hydration.rows << Row{QStringLiteral("Woda"),
                            formatNumber(*q.waterLiters(), 1) + QStringLiteral(" L dziennie")};
    if (q.coffeesPerDay())
      hydration.rows << Row{QStringLiteral("Kawa"), perDay(*q.coffeesPerDay())};
    if (q.teasPerDay())
      hydration.rows << Row{QStringLiteral("Herbata"), perDay(*q.teasPerDay())};
    if (nonEmpty(q.otherDrinks()))
      hydration.rows << Row{QStringLiteral("Inne"), *q.otherDrinks()};
    add(hydration);
  }

  // The tracker answer is likewise shown only beside activities or active days.
  if (present(q.currentActivities()) || q.activeDaysPerWeek()) {
    Section activity{QStringLiteral("Aktywność"), QStringLiteral("directions_run"), {}};
    if (q.currentActivities())
      activity.rows << Row{QStringLiteral("Aktywności"), commaList(*q.currentActivities())};
    if (q.activeDaysPerWeek())
      activity.rows << Row{QStringLiteral("Dni/tydzień"), QString::number(*q.activeDaysPerWeek())};
    if (q.usesTracker())
      activity.rows << Row{QStringLiteral("Tracker"), yesNo(*q.usesTracker())};
    add(activity);
  }

  // Needs no condition of its own: with no goal field stored, add() drops the empty section.
  Section goals{QStringLiteral("Cele treningowe"), QStringLiteral("track_changes"), {}};
  if (q.mainGoal())
    goals.rows << Row{QStringLiteral("Główny cel"), goalName(*q.mainGoal())};
  if (q.targetAreas())
    goals.rows << Row{QStringLiteral("Partie"), commaList(*q.targetAreas())};
  if (q.equipment())
    goals.rows << Row{QStringLiteral("Sprzęt"), equipmentName(*q.equipment())};
  if (q.workoutDuration())
    goals.rows << Row{QStringLiteral("Czas treningu"), workoutDurationName(*q.workoutDuration())};
  if (q.preferredStyle())
    goals.rows << Row{QStringLiteral("Styl"), styleName(*q.preferredStyle())};
  add(goals);

  return sections;
}

// Age has no unit here, unlike in the expanded form. The goal stays unset when none is stored,
// which keeps that case apart from a stored empty code.
Compact compact(const ClientQuestionnaire &q) {
  Compact c;
  c.age = q.age() ? QString::number(*q.age()) : QStringLiteral("-");
  c.gender = genderLetter(q.gender());
  c.male = isMale(q.gender());
  c.height = withUnit(q.height(), 0, QStringLiteral(" cm"));
  c.weight = withUnit(q.weight(), 1, QStringLiteral(" kg"));
  if (q.mainGoal())
    c.goal = goalName(*q.mainGoal());
  return c;
}

} // namespace vantrel::questionnaire

#include "moc_questionnaire_format.cpp"
