#pragma once

// What the questionnaire view shows: stored codes as Polish labels, numbers
// with units, the body-mass index, and which sections and rows appear.

#include "database/rows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace vantrel::questionnaire {

// The decimal with exactly `decimals` digits after a dot nearest to the
// stored value; an exact tie goes away from zero (172.5 → "173",
// 70.25 → "70.3"). Not a finite number: "-".
QString formatNumber(double value, int decimals);
// "d.MM.yyyy" in local time.
QString formatDate(const QDateTime &dateTime);

// Value tables; a code not listed is shown as stored.
QString goalName(const QString &code);
QString styleName(const QString &code);
QString equipmentName(const QString &code);
QString workTypeName(const QString &code);
QString eatingLocationName(const QString &code);
QString workoutDurationName(const QString &code);

bool isMale(const std::optional<QString> &gender);
// "M" for "male", "K" for anything else, none included.
QString genderLetter(const std::optional<QString> &gender);
// "Mężczyzna" for "male", "Kobieta" for anything else.
QString genderName(const std::optional<QString> &gender);
QString yesNo(bool value);
// Every "," becomes ", ".
QString commaList(const QString &text);

// The index with 1 decimal and its category: "23.1 (Prawidłowa)". A result
// that is not a finite number (height 0) reads "- (Otyłość)".
QString bmiText(double heightCm, double weightKg);

bool hasHealthData(const ClientQuestionnaire &q);

struct Row {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)

public:
  QString label;
  QString value;
  bool operator==(const Row &) const = default;
};

struct Section {
  QString title;
  QString icon; // Material Icons ligature
  QList<Row> rows;
};

// The expanded form's sections in order; a section that would have no rows,
// or whose condition does not hold, is left out.
QList<Section> expandedSections(const ClientQuestionnaire &q);

// The compact form: four chips and the goal box.
struct Compact {
  QString age;    // "30" or "-"
  QString gender; // "M" or "K"
  bool male = false;
  QString height;              // "180 cm" or "- cm"
  QString weight;              // "75.0 kg" or "- kg"
  std::optional<QString> goal; // the goal's shown name, when a goal is stored
};
Compact compact(const ClientQuestionnaire &q);

} // namespace vantrel::questionnaire
