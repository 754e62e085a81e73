// What the questionnaire view shows: number formatting, the body-mass index,
// value tables, gender rules, and which sections and rows appear.

#include "features/clients/questionnaire_format.h"
#include "features/clients/questionnaire_view_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace vantrel;
using namespace vantrel::questionnaire;

namespace {

using Fields = ClientQuestionnaire::Fields;

// Sets the two ids itself, over any value given, so that tests name only the fields they are
// about. The argument is a copy, and it can be moved from without touching the caller's fields.
ClientQuestionnaire make(Fields fields) {
  fields.id = QStringLiteral("q1");
  fields.clientId = QStringLiteral("c1");
  return ClientQuestionnaire(std::move(fields));
}

// The pointer leads into the caller's list and is valid only as long as that list. Null means
// there is no section with this title.
const Section *sectionNamed(const QList<Section> &sections, const QString &title) {
  for (const Section &s : sections)
    if (s.title == title)
      return &s;
  return nullptr;
}

// Labels come in display order, so comparisons check the order too. A null section gives an empty
// list, the same as a section without rows; where the difference matters, the pointer has to be
// tested as well.
QStringList labelsOf(const Section *section) {
  QStringList out;
  if (section)
    for (const Row &r : section->rows)
      out << r.label;
  return out;
}

QString valueOf(const Section *section, const QString &label) {
  if (section)
    for (const Row &r : section->rows)
      if (r.label == label)
        return r.value;
  return QStringLiteral("<none>");
}

} // namespace

// The tests build a questionnaire with make(), run it through the formatting functions, and look
// up the resulting sections by title and label. The first ones cover single functions, the later
// ones whole sections, and the last one the view model on top of them.
class TestQuestionnaireFormat : public QObject {
  Q_OBJECT

private slots:
  // Rounding is half away from zero, decided on the exact binary value of the number. Ties such as
  // 172.5 and 70.25 are exact in binary, so they test the rule itself.
  void numbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("tie up, no decimals") << 172.5 << 0 << "173";
    QTest::newRow("tie up, one decimal") << 70.25 << 1 << "70.3";
    // Rounding half to even would give 0 here, so this row tells the two rules apart.
    QTest::newRow("exact tie on an even digit") << 0.5 << 0 << "1";
    QTest::newRow("below a tie in binary") << 1.005 << 2 << "1.00"; // 1.00499999…
    QTest::newRow("integer value, one decimal") << 180.0 << 1 << "180.0";
    // 99.96 rounds up in its last kept digit, and the carry runs through both nines and adds a
    // digit in front.
    QTest::newRow("carry through nines") << 99.96 << 1 << "100.0";
    QTest::newRow("negative tie goes away from zero") << -2.5 << 0 << "-3";
    // Neither a decimal comma nor a thousands separator may appear, even though the surrounding
    // texts are Polish.
    QTest::newRow("no comma ever") << 1234.56 << 1 << "1234.6";
    // The result for an infinite value is a dash; the body-mass index relies on it when the height
    // is 0.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1 << "-";
  }
  void numbers() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, decimals), text);
  }

  // The index is the weight in kilograms divided by the square of the height in metres: 75 / 1.8²
  // = 23.148, shown as 23.1. The height is given in centimetres.
  void bodyMassIndex_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("text");
    QTest::newRow("normal") << 180.0 << 75.0 << "23.1 (Prawidłowa)";
    // 47 / 1.6² = 18.36, which shows as 18.4 and still counts as underweight.
    QTest::newRow("underweight") << 160.0 << 47.0 << "18.4 (Niedowaga)";
    // 72.25 / 1.7² comes to 25 and 86.7 / 1.7² to 30: a value at a limit belongs to the higher
    // category.
    QTest::newRow("25 is overweight") << 170.0 << 72.25 << "25.0 (Nadwaga)";
    QTest::newRow("30 is obesity") << 170.0 << 86.7 << "30.0 (Otyłość)";
    // 70 / 0 is infinite, so the number becomes a dash while the category is the highest one.
    QTest::newRow("height 0") << 0.0 << 70.0 << "- (Otyłość)";
    // 0 / 0 is not a number. It isn't less than any limit, and the expected category is again the
    // last one.
    QTest::newRow("height and weight 0") << 0.0 << 0.0 << "- (Otyłość)";
  }
  void bodyMassIndex() {
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(QString, text);
    QCOMPARE(bmiText(height, weight), text);
  }

  // Each row names a table, a stored code and the text to show. A code the table doesn't know
  // comes back unchanged, so an unexpected value stays visible; matching is exact in case and in
  // spaces.
  void valueTables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("goal") << "goal"
                          << "muscle"
                          << "Budowa masy mięśniowej";
    QTest::newRow("goal unknown") << "goal"
                                  << "gain"
                                  << "gain";
    QTest::newRow("goal is case-sensitive") << "goal"
                                            << "Reduction"
                                            << "Reduction";
    QTest::newRow("style") << "style"
                           << "fbw"
                           << "Full Body Workout";
    QTest::newRow("style untrimmed") << "style"
                                     << " split"
                                     << " split";
    QTest::newRow("equipment") << "equipment"
                               << "none"
                               << "Tylko ciało";
    QTest::newRow("work type") << "work"
                               << "hybrid"
                               << "Mieszana";
    QTest::newRow("eating") << "eating"
                            << "restaurant"
                            << "Na mieście";
    QTest::newRow("duration") << "duration"
                              << ">90"
                              << "Ponad 90 min";
    QTest::newRow("duration unknown") << "duration"
                                      << "45"
                                      << "45";
  }
  void valueTables() {
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    // Maps the name in the first column to a function, so one test body serves all the tables. A
    // new row must use a name listed here: value() gives a null pointer for an unknown key, and it
    // is called straight away.
    const QHash<QString, QString (*)(const QString &)> tables{
        {"goal", goalName},     {"style", styleName},           {"equipment", equipmentName},
        {"work", workTypeName}, {"eating", eatingLocationName}, {"duration", workoutDurationName}};
    QCOMPARE(tables.value(table)(code), shown);
  }

  // Each comma gains a space after it, with no look at what follows. A list stored as "nogi,
  // plecy" thus ends up with two spaces.
  void commaLists_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "bieganie,rower,joga"
                           << "bieganie, rower, joga";
    QTest::newRow("already spaced doubles") << "nogi, plecy"
                                            << "nogi,  plecy";
    QTest::newRow("none") << "pływanie"
                          << "pływanie";
    QTest::newRow("empty") << ""
                           << "";
  }
  void commaLists() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(commaList(stored), shown);
  }

  // Only the exact text "male" selects the male rules. Any other value, "Male" and a missing one
  // included, gives the letter K and the name "Kobieta".
  void genderRules_data() {
    QTest::addColumn<QVariant>("gender");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("circumferences");
    const QStringList shared{"Klatka", "Biceps", "Udo", "Łydka"};
    // A man gets belly and pelvis, a woman waist and hips; both pairs come before the four shared
    // rows.
    QTest::newRow("male") << QVariant("male") << "M"
                          << "Mężczyzna"
                          << (QStringList{"Brzuch (pępek)", "Pas (miednica)"} + shared);
    QTest::newRow("female") << QVariant("female") << "K"
                            << "Kobieta" << (QStringList{"Talia", "Biodra"} + shared);
    // Without a gender the texts are those for a woman, but the waist and hips rows stay out:
    // these need the exact value "female".
    QTest::newRow("none") << QVariant() << "K"
                          << "Kobieta" << shared;
    QTest::newRow("other text") << QVariant("Male") << "K"
                                << "Kobieta" << shared;
  }
  void genderRules() {
    QFETCH(QVariant, gender);
    QFETCH(QString, letter);
    QFETCH(QString, name);
    QFETCH(QStringList, circumferences);
    // An invalid QVariant in the data row stands for a gender that was never given and becomes an
    // empty optional.
    const std::optional<QString> g =
        gender.isValid() ? std::optional<QString>(gender.toString()) : std::nullopt;
    // All eight circumferences are filled in, so a label missing from the result is missing
    // because of the gender and not for want of a value.
    const ClientQuestionnaire q = make({.gender = g,
                                        .waist = 70.0,
                                        .hips = 95.0,
                                        .belly = 88.0,
                                        .pelvis = 99.0,
                                        .chest = 90.0,
                                        .bicep = 30.0,
                                        .thigh = 55.0,
                                        .calf = 36.0});
    QCOMPARE(compact(q).gender, letter);
    QCOMPARE(compact(q).male, letter == QStringLiteral("M"));
    const QList<Section> sections = expandedSections(q);
    QCOMPARE(valueOf(sectionNamed(sections, "Dane osobowe"), "Płeć"), name);
    QStringList labels = labelsOf(sectionNamed(sections, "Pomiary ciała"));
    // Height and weight are listed whatever the gender, so they are taken out before the
    // circumferences are compared.
    labels.removeAll("Wzrost");
    labels.removeAll("Waga");
    QCOMPARE(labels, circumferences);
  }

  // The waist value is not used in place of the missing belly value: the male rows read only their
  // own fields, and an unset one gives no row.
  void maleWithWaistButNoBellyShowsNeither() {
    const ClientQuestionnaire q = make({.gender = QStringLiteral("male"), .waist = 80.0});
    // The temporary list lives until the end of the full statement, so the pointer from
    // sectionNamed() is still valid while labelsOf() reads it.
    const QStringList labels = labelsOf(sectionNamed(expandedSections(q), "Pomiary ciała"));
    QCOMPARE(labels, QStringList({"Wzrost", "Waga"}));
  }

  void measurementsAndSuffixes() {
    const ClientQuestionnaire q = make({.age = qint64(30),
                                        .height = 172.5,
                                        .weight = 70.25,
                                        .chest = 99.5,
                                        .energyLevel = qint64(0),
                                        .dailySteps = qint64(8000),
                                        .coffeesPerDay = qint64(2),
                                        .waterLiters = 2.25,
                                        .activeDaysPerWeek = qint64(3)});
    const QList<Section> s = expandedSections(q);
    QCOMPARE(valueOf(sectionNamed(s, "Dane osobowe"), "Wiek"), "30 lat");
    QCOMPARE(valueOf(sectionNamed(s, "Pomiary ciała"), "Wzrost"), "173 cm");
    QCOMPARE(valueOf(sectionNamed(s, "Pomiary ciała"), "Waga"), "70.3 kg");
    // The index uses the unrounded values: 70.25 / 1.725² = 23.61. The rounded ones shown above,
    // 70.3 and 173, would give 23.5.
    QCOMPARE(valueOf(sectionNamed(s, "Pomiary ciała"), "BMI"), "23.6 (Prawidłowa)");
    QCOMPARE(valueOf(sectionNamed(s, "Pomiary ciała"), "Klatka"), "100 cm");
    // Zero is a real answer and is shown; only an unset field counts as missing.
    QCOMPARE(valueOf(sectionNamed(s, "Zdrowie"), "Energia"), "0/10");
    QCOMPARE(valueOf(sectionNamed(s, "Styl życia"), "Kroki"), "8000 dziennie");
    QCOMPARE(valueOf(sectionNamed(s, "Nawodnienie"), "Woda"), "2.3 L dziennie");
    QCOMPARE(valueOf(sectionNamed(s, "Nawodnienie"), "Kawa"), "2 dziennie");
    QCOMPARE(valueOf(sectionNamed(s, "Aktywność"), "Dni/tydzień"), "3");

    const Compact c = compact(q);
    // The compact view gives the age without "lat", but keeps the units for height and weight.
    QCOMPARE(c.age, "30");
    QCOMPARE(c.height, "173 cm");
    QCOMPARE(c.weight, "70.3 kg");
  }

  // A missing number becomes a dash and its unit stays. With the height alone there is no index
  // row, since it needs both values.
  void missingValuesShowDashes() {
    const ClientQuestionnaire q = make({.height = 180.0});
    const Compact c = compact(q);
    QCOMPARE(c.age, "-");
    QCOMPARE(c.weight, "- kg");
    QCOMPARE(compact(make({})).height, "- cm");
    // The goal differs from the other compact fields: when unset it is an empty optional, not a
    // dash.
    QVERIFY(!c.goal);
    const QList<Section> s = expandedSections(q);
    QCOMPARE(labelsOf(sectionNamed(s, "Pomiary ciała")), QStringList({"Wzrost", "Waga"}));
    QCOMPARE(valueOf(sectionNamed(s, "Dane osobowe"), "Wiek"), "- lat");
  }

  // "if present" takes an empty text; "if non-empty" does not.
  void presentVersusNonEmpty_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("empty medications: no row, no section") << "medications"
                                                           << "Zdrowie" << QStringList();
    QTest::newRow("empty activities: row shown") << "currentActivities"
                                                 << "Aktywność" << QStringList{"Aktywności"};
    QTest::newRow("empty target areas: row shown") << "targetAreas"
                                                   << "Cele treningowe" << QStringList{"Partie"};
    QTest::newRow("empty work hours: row shown") << "workHours"
                                                 << "Styl życia" << QStringList{"Godziny"};
    // This field and the eating location hold real text, yet they don't bring up their section
    // when nothing else in it is set.
    QTest::newRow("other drinks alone: no section") << "otherDrinks"
                                                    << "Nawodnienie" << QStringList();
    QTest::newRow("eating location alone: no section") << "eatingLocation"
                                                       << "Styl życia" << QStringList();
  }
  void presentVersusNonEmpty() {
    QFETCH(QString, field);
    QFETCH(QString, section);
    QFETCH(QStringList, labels);
    Fields f;
    // The optional holds a value although the text is empty, which sets it apart from a field that
    // was never filled in.
    const std::optional<QString> empty = QString("");
    const std::optional<QString> some = QStringLiteral("home");
    // Only the named field is set and all the others stay unset, so any row in the section must
    // come from it. A new data row needs a branch here too.
    if (field == "medications")
      f.medications = empty;
    else if (field == "currentActivities")
      f.currentActivities = empty;
    else if (field == "targetAreas")
      f.targetAreas = empty;
    else if (field == "workHours")
      f.workHours = empty;
    else if (field == "otherDrinks")
      f.otherDrinks = some;
    else if (field == "eatingLocation")
      f.eatingLocation = some;
    const QList<Section> s = expandedSections(make(f));
    QCOMPARE(labelsOf(sectionNamed(s, section)), labels);
    // labelsOf() can't tell a missing section from an empty one, so this checks the pointer: a
    // section may exist only if rows are expected.
    QCOMPARE(sectionNamed(s, section) != nullptr, !labels.isEmpty());
  }

  void sectionsInOrderAndGoalsOnlyWithRows() {
    // One field is set for each optional section: medications, work type, teas, activities and
    // goal bring up the last five titles. The first two need nothing.
    const ClientQuestionnaire full = make({.gender = QStringLiteral("female"),
                                           .medications = QStringLiteral("brak"),
                                           .workType = QStringLiteral("office"),
                                           .teasPerDay = qint64(1),
                                           .currentActivities = QStringLiteral("joga"),
                                           .mainGoal = QStringLiteral("gain")});
    QStringList titles;
    for (const Section &s : expandedSections(full))
      titles << s.title;
    QCOMPARE(titles, QStringList({"Dane osobowe", "Pomiary ciała", "Zdrowie", "Styl życia",
                                  "Nawodnienie", "Aktywność", "Cele treningowe"}));
    // "gain" is not a known goal code, so the expanded and the compact view both show it as
    // stored.
    QCOMPARE(valueOf(sectionNamed(expandedSections(full), "Cele treningowe"), "Główny cel"),
             "gain");
    QCOMPARE(*compact(full).goal, "gain");

    QStringList bare;
    for (const Section &s : expandedSections(make({})))
      bare << s.title;
    // With no field set, the personal data and the measurements remain, their missing values shown
    // as dashes.
    QCOMPARE(bare, QStringList({"Dane osobowe", "Pomiary ciała"}));
  }

  void theViewModelExposesSectionsAsModels() {
    QuestionnaireViewModel view;
    // The tester watches the model's signals and contents from now on, so it has to exist before
    // setQuestionnaire() fills and later clears the model.
    QAbstractItemModelTester tester(view.sections(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!view.hasQuestionnaire());
    QCOMPARE(view.sections()->rowCount(), 0);
    QCOMPARE(view.heightText(), "- cm");

    const ClientQuestionnaire q = make({.completedAt = QDateTime(QDate(2026, 3, 5), QTime(12, 0)),
                                        .gender = QStringLiteral("male"),
                                        .height = 180.0,
                                        .weight = 75.0,
                                        .mainGoal = QStringLiteral("muscle")});
    view.setQuestionnaire(QVariant::fromValue(q));
    QVERIFY(view.hasQuestionnaire());
    // The day has no leading zero, but the month is written with two digits.
    QCOMPARE(view.completedText(), "Wypełniono: 5.03.2026");
    QVERIFY(view.male());
    QCOMPARE(view.goalText(), "Budowa masy mięśniowej");
    // Three sections: the two that are always there and the training goals, brought up by
    // mainGoal.
    QCOMPARE(view.sections()->rowCount(), 3);
    const QModelIndex body = view.sections()->index(1);
    QCOMPARE(body.data(QuestionnaireSectionsModel::TitleRole).toString(), "Pomiary ciała");
    // The rows of a section come through a role as a QObject pointer, a model nested in the model.
    // The cast gives null if the role holds anything else, hence the check that follows.
    auto *rows = qobject_cast<QAbstractItemModel *>(
        body.data(QuestionnaireSectionsModel::RowsRole).value<QObject *>());
    QVERIFY(rows);
    QAbstractItemModelTester rowTester(rows,
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Height, weight and the index. The gender is male, but no circumference is set, so none adds
    // a row.
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(rows->index(2, 0).data(QuestionnaireRowsModel::LabelRole).toString(), "BMI");
    QCOMPARE(rows->index(2, 0).data(QuestionnaireRowsModel::ValueRole).toString(),
             "23.1 (Prawidłowa)");
    // QML delegates reach the nested model by this role name, so renaming it would break them
    // without a compile error.
    QCOMPARE(view.sections()->roleNames().value(QuestionnaireSectionsModel::RowsRole), "rows");

    // An invalid QVariant clears the view model: the flag, the date text and the sections return
    // to the empty state.
    view.setQuestionnaire(QVariant());
    QVERIFY(!view.hasQuestionnaire());
    QCOMPARE(view.completedText(), QString());
    QCOMPARE(view.sections()->rowCount(), 0);
  }
};

// Text functions and item models need no windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestQuestionnaireFormat)
#include "tst_questionnaire_format.moc"
