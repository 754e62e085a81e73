// What the questionnaire view shows: number formatting, the body-mass index,
// value tables, gender rules, and which sections and rows appear.

#include "features/clients/questionnaire_format.h"
#include "features/clients/questionnaire_view_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace vantrel;
using namespace vantrel::questionnaire;

namespace {

using Fields = ClientQuestionnaire::Fields;

// The fixed ids are written over whatever the caller passed, so tests name only the fields they
// care about and two questionnaires built here differ only in those. Taking Fields by value lets
// callers hand over a braced initializer and lets the result be moved out.
ClientQuestionnaire make(Fields fields) {
  fields.id = QStringLiteral("q1");
  fields.clientId = QStringLiteral("c1");
  return ClientQuestionnaire(std::move(fields));
}

// Gives the first section with this title, or nullptr. The pointer leads into the caller's list,
// so that list must outlive it. Passing a temporary list works only where labelsOf or valueOf
// copies the text out within the same expression.
const Section *sectionNamed(const QList<Section> &sections, const QString &title) {
  for (const Section &s : sections)
    if (s.title == title)
      return &s;
  return nullptr;
}

// A missing section and a section without rows both give an empty list. A test that must tell them
// apart has to check the pointer from sectionNamed as well.
QStringList labelsOf(const Section *section) {
  QStringList out;
  if (section)
    for (const Row &r : section->rows)
      out << r.label;
  return out;
}

// The marker differs from an empty string, so a row that is shown with an empty value is not
// mistaken for an absent row. A null section gives the same marker as a missing label.
QString valueOf(const Section *section, const QString &label) {
  if (section)
    for (const Row &r : section->rows)
      if (r.label == label)
        return r.value;
  return QStringLiteral("<none>");
}

} // namespace

// Qt Test runs each private slot as a test. A slot named like another plus _data runs first and
// fills a table, and the test is then repeated for each row of it. The rows share no state: every
// test builds its own questionnaires, and its own view model where it needs one.
class TestQuestionnaireFormat : public QObject {
  Q_OBJECT

private slots:
  void numbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // 172.5 and 70.25 have exact binary forms, so these are true ties. Rounding half to even would
    // give 172 and 70.2, and the expected texts rule that out.
    QTest::newRow("tie up, no decimals") << 172.5 << 0 << "173";
    QTest::newRow("tie up, one decimal") << 70.25 << 1 << "70.3";
    QTest::newRow("exact tie on an even digit") << 0.5 << 0 << "1";
    // The stored double lies just under the tie, so the digits really held decide, not the decimal
    // literal as written.
    QTest::newRow("below a tie in binary") << 1.005 << 2 << "1.00"; // 1.00499999…
    QTest::newRow("integer value, one decimal") << 180.0 << 1 << "180.0";
    // Rounding the last digit carries through both nines and adds a digit in front: 99.96 becomes
    // 100.0, with the requested decimal kept.
    QTest::newRow("carry through nines") << 99.96 << 1 << "100.0";
    // Adding one half and taking the floor would give -2 here, so the rule has to be symmetric
    // about zero.
    QTest::newRow("negative tie goes away from zero") << -2.5 << 0 << "-3";
    QTest::newRow("no comma ever") << 1234.56 << 1 << "1234.6";
    // A value that is not finite becomes a dash whatever the number of decimals. The zero-height
    // rows of the body-mass index depend on this.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1 << "-";
  }
  void numbers() {
    // QFETCH looks a column up by name and type, so both must match the addColumn calls in the
    // _data slot exactly. A mismatch shows up when the test runs, not when it is compiled.
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, decimals), text);
  }

  void bodyMassIndex_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("text");
    // Height is in centimetres and weight in kilograms: 75 / 1.8² = 23.148, shown with one decimal
    // as 23.1. The class name follows in brackets.
    QTest::newRow("normal") << 180.0 << 75.0 << "23.1 (Prawidłowa)";
    QTest::newRow("underweight") << 160.0 << 47.0 << "18.4 (Niedowaga)";
    // 1.7² is 2.89, and 72.25 / 2.89 is 25, while 86.7 / 2.89 in the next row is 30. Both limits
    // belong to the higher class.
    QTest::newRow("25 is overweight") << 170.0 << 72.25 << "25.0 (Nadwaga)";
    QTest::newRow("30 is obesity") << 170.0 << 86.7 << "30.0 (Otyłość)";
    // At 100 cm the index is the weight itself, so each boundary is hit exactly.
    QTest::newRow("just below 18.5 is underweight")
        << 100.0 << std::nextafter(18.5, 0.0) << "18.5 (Niedowaga)";
    // The row above prints the same 18.5 with the other class. The class must therefore come from
    // the unrounded index; choosing it from the printed number would make the two rows identical.
    // The pairs at 25 and 30 check the same thing.
    QTest::newRow("18.5 exactly is normal") << 100.0 << 18.5 << "18.5 (Prawidłowa)";
    QTest::newRow("just below 25 is normal")
        << 100.0 << std::nextafter(25.0, 0.0) << "25.0 (Prawidłowa)";
    QTest::newRow("25 exactly is overweight") << 100.0 << 25.0 << "25.0 (Nadwaga)";
    QTest::newRow("just below 30 is overweight")
        << 100.0 << std::nextafter(30.0, 0.0) << "30.0 (Nadwaga)";
    QTest::newRow("30 exactly is obesity") << 100.0 << 30.0 << "30.0 (Otyłość)";
    // Dividing by a height of zero gives infinity, and 0 / 0 in the next row gives NaN. Neither is
    // below any class limit, so both end in the last class, while the number itself is printed as
    // a dash.
    QTest::newRow("height 0") << 0.0 << 70.0 << "- (Otyłość)";
    QTest::newRow("height and weight 0") << 0.0 << 0.0 << "- (Otyłość)";
  }
  void bodyMassIndex() {
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(QString, text);
    QCOMPARE(bmiText(height, weight), text);
  }

  void valueTables_data() {
    // The first column picks the function under test, by the keys of the hash in valueTables. The
    // code is what is stored, and the last column is what the user reads.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    // Every entry of every table.
    QTest::newRow("goal: reduction") << "goal"
                                     << "reduction"
                                     << "Redukcja masy ciała";
    QTest::newRow("goal: muscle") << "goal"
                                  << "muscle"
                                  << "Budowa masy mięśniowej";
    QTest::newRow("goal: endurance") << "goal"
                                     << "endurance"
                                     << "Poprawa kondycji";
    QTest::newRow("goal: maintain") << "goal"
                                    << "maintain"
                                    << "Utrzymanie formy";
    QTest::newRow("goal: recovery") << "goal"
                                    << "recovery"
                                    << "Regeneracja";
    QTest::newRow("style: strength") << "style"
                                     << "strength"
                                     << "Siłowy";
    QTest::newRow("style: split") << "style"
                                  << "split"
                                  << "Split";
    QTest::newRow("style: fbw") << "style"
                                << "fbw"
                                << "Full Body Workout";
    QTest::newRow("style: mobility") << "style"
                                     << "mobility"
                                     << "Mobilność";
    QTest::newRow("style: hybrid") << "style"
                                   << "hybrid"
                                   << "Mieszany";
    QTest::newRow("equipment: full_gym") << "equipment"
                                         << "full_gym"
                                         << "Pełna siłownia";
    QTest::newRow("equipment: home") << "equipment"
                                     << "home"
                                     << "Siłownia domowa";
    QTest::newRow("equipment: dumbbells") << "equipment"
                                          << "dumbbells"
                                          << "Hantle";
    QTest::newRow("equipment: bands") << "equipment"
                                      << "bands"
                                      << "Gumy oporowe";
    QTest::newRow("equipment: none") << "equipment"
                                     << "none"
                                     << "Tylko ciało";
    QTest::newRow("work: office") << "work"
                                  << "office"
                                  << "Biurowa";
    QTest::newRow("work: physical") << "work"
                                    << "physical"
                                    << "Fizyczna";
    // The code hybrid also exists in the style table, where it reads Mieszany. The two tables need
    // their own entries because the adjective agrees with a different noun in each.
    QTest::newRow("work: hybrid") << "work"
                                  << "hybrid"
                                  << "Mieszana";
    QTest::newRow("work: remote") << "work"
                                  << "remote"
                                  << "Zdalna";
    // The same code means a home gym in the equipment table and eating at home here, so a code can
    // be translated only together with its table.
    QTest::newRow("eating: home") << "eating"
                                  << "home"
                                  << "W domu";
    QTest::newRow("eating: work") << "eating"
                                  << "work"
                                  << "W pracy";
    QTest::newRow("eating: restaurant") << "eating"
                                        << "restaurant"
                                        << "Na mieście";
    QTest::newRow("eating: mixed") << "eating"
                                   << "mixed"
                                   << "Różnie";
    // Duration codes are plain text, with the comparison sign as part of the code. They are looked
    // up whole and not read as numbers, which is why 45 in the last row is not sorted into the
    // 30-60 range.
    QTest::newRow("duration: <30") << "duration"
                                   << "<30"
                                   << "Do 30 min";
    QTest::newRow("duration: 30-60") << "duration"
                                     << "30-60"
                                     << "30-60 min";
    QTest::newRow("duration: 60-90") << "duration"
                                     << "60-90"
                                     << "60-90 min";
    QTest::newRow("duration: >90") << "duration"
                                   << ">90"
                                   << "Ponad 90 min";
    // Codes not listed are shown as stored, compared exactly.
    QTest::newRow("goal unknown") << "goal"
                                  << "gain"
                                  << "gain";
    // A capital letter is enough to miss the entry, and so is the leading space in the next row.
    // Such codes come back unchanged, with neither case nor spaces tidied.
    QTest::newRow("goal is case-sensitive") << "goal"
                                            << "Reduction"
                                            << "Reduction";
    QTest::newRow("style untrimmed") << "style"
                                     << " split"
                                     << " split";
    QTest::newRow("duration unknown") << "duration"
                                      << "45"
                                      << "45";
  }
  void valueTables() {
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    // QHash::value returns a null function pointer for an unknown key, and the call below would
    // then crash. A new table therefore needs its key here as well as its rows in
    // valueTables_data.
    const QHash<QString, QString (*)(const QString &)> tables{
        {"goal", goalName},     {"style", styleName},           {"equipment", equipmentName},
        {"work", workTypeName}, {"eating", eatingLocationName}, {"duration", workoutDurationName}};
    QCOMPARE(tables.value(table)(code), shown);
  }

  // Both yes/no rows, each in the section that shows it.
  void yesNoFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("moves at work") << "canMoveAtWork" << true << "Styl życia"
                                   << "Ruch w pracy"
                                   << "Tak";
    QTest::newRow("cannot move at work") << "canMoveAtWork" << false << "Styl życia"
                                         << "Ruch w pracy"
                                         << "Nie";
    QTest::newRow("uses a tracker") << "usesTracker" << true << "Aktywność"
                                    << "Tracker"
                                    << "Tak";
    QTest::newRow("no tracker") << "usesTracker" << false << "Aktywność"
                                << "Tracker"
                                << "Nie";
  }
  void yesNoFields() {
    QFETCH(QString, field);
    QFETCH(bool, value);
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    // Each section needs one of its own fields to show at all.
    Fields f{.dailySteps = qint64(5000), .activeDaysPerWeek = qint64(2)};
    // Any field name other than canMoveAtWork sets the tracker, so a third yes/no field needs a
    // branch of its own here.
    if (field == "canMoveAtWork")
      f.canMoveAtWork = value;
    else
      f.usesTracker = value;
    // The temporary section list lives until the end of the full expression, long enough for
    // valueOf to copy the text out.
    QCOMPARE(valueOf(sectionNamed(expandedSections(make(f)), section), label), shown);
  }

  void commaLists_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "bieganie,rower,joga"
                           << "bieganie, rower, joga";
    // A space is added after each comma without looking at what follows, so text that already has
    // one ends up with two. Nothing is trimmed or split into items.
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

  void genderRules_data() {
    // A QVariant column lets an invalid variant stand for a questionnaire with no gender at all,
    // which a plain string column could not tell from an empty text.
    QTest::addColumn<QVariant>("gender");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("circumferences");
    // These four follow the gender-specific rows in this order for everyone. Since the test
    // compares whole lists, order counts as much as presence.
    const QStringList shared{"Klatka", "Biceps", "Udo", "Łydka"};
    QTest::newRow("male") << QVariant("male") << "M"
                          << "Mężczyzna"
                          << (QStringList{"Brzuch (pępek)", "Pas (miednica)"} + shared);
    QTest::newRow("female") << QVariant("female") << "K"
                            << "Kobieta" << (QStringList{"Talia", "Biodra"} + shared);
    // Two rules meet here. The letter and name treat everything except exactly "male" as female,
    // but the waist and hip rows need exactly "female". A questionnaire without gender therefore
    // reads Kobieta and still shows only the shared measurements, and so does "Male" with a
    // capital letter below.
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
    const std::optional<QString> g =
        gender.isValid() ? std::optional<QString>(gender.toString()) : std::nullopt;
    // Every circumference has a value, so a label missing from the result can only be due to
    // gender. Designated initializers must follow the order in which Fields declares its members,
    // here and in the other tests.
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
    // The flag and the letter are separate members of the compact form, and this keeps them in
    // agreement.
    QCOMPARE(compact(q).male, letter == QStringLiteral("M"));
    const QList<Section> sections = expandedSections(q);
    QCOMPARE(valueOf(sectionNamed(sections, "Dane osobowe"), "Płeć"), name);
    QStringList labels = labelsOf(sectionNamed(sections, "Pomiary ciała"));
    // Height and weight rows appear even without values, so they are taken out to leave the
    // circumferences alone. No BMI row needs removing because neither height nor weight is set.
    labels.removeAll("Wzrost");
    labels.removeAll("Waga");
    QCOMPARE(labels, circumferences);
  }

  void maleWithWaistButNoBellyShowsNeither() {
    // A man's waist is not used in place of the missing belly measurement. The stored 80 is not
    // shown under either label, and only the two permanent rows remain.
    const ClientQuestionnaire q = make({.gender = QStringLiteral("male"), .waist = 80.0});
    const QStringList labels = labelsOf(sectionNamed(expandedSections(q), "Pomiary ciała"));
    QCOMPARE(labels, QStringList({"Wzrost", "Waga"}));
  }

  void measurementsAndSuffixes() {
    // The values are chosen so that several of them fall on rounding ties. Energy is 0 and is the
    // only health field set, so the Zdrowie section appears only if zero counts as a present
    // value.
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
    // The index comes from the stored values: 70.25 / 1.725² = 23.61. The rounded values shown in
    // the rows above, 70.3 kg and 173 cm, would give 23.5 instead.
    QCOMPARE(valueOf(sectionNamed(s, "Pomiary ciała"), "BMI"), "23.6 (Prawidłowa)");
    QCOMPARE(valueOf(sectionNamed(s, "Pomiary ciała"), "Klatka"), "100 cm");
    QCOMPARE(valueOf(sectionNamed(s, "Zdrowie"), "Energia"), "0/10");
    QCOMPARE(valueOf(sectionNamed(s, "Styl życia"), "Kroki"), "8000 dziennie");
    // Water keeps one decimal and rounds its tie up, 2.25 to 2.3, whereas circumferences such as
    // the chest are rounded to whole centimetres, 99.5 to 100.
    QCOMPARE(valueOf(sectionNamed(s, "Nawodnienie"), "Woda"), "2.3 L dziennie");
    QCOMPARE(valueOf(sectionNamed(s, "Nawodnienie"), "Kawa"), "2 dziennie");
    QCOMPARE(valueOf(sectionNamed(s, "Aktywność"), "Dni/tydzień"), "3");

    const Compact c = compact(q);
    // The compact form gives the age without the "lat" that the expanded row adds, but height and
    // weight carry their units in both.
    QCOMPARE(c.age, "30");
    QCOMPARE(c.height, "173 cm");
    QCOMPARE(c.weight, "70.3 kg");
  }

  void missingValuesShowDashes() {
    const ClientQuestionnaire q = make({.height = 180.0});
    const Compact c = compact(q);
    QCOMPARE(c.age, "-");
    // Only the number is replaced by a dash; the unit stays. The compact age has no unit, so it is
    // a bare dash, while the expanded row below reads "- lat".
    QCOMPARE(c.weight, "- kg");
    QCOMPARE(compact(make({})).height, "- cm");
    QVERIFY(!c.goal);
    const QList<Section> s = expandedSections(q);
    // With height but no weight there is no index to compute, so the BMI row is left out
    // altogether and not shown with a dash. The weight row stays.
    QCOMPARE(labelsOf(sectionNamed(s, "Pomiary ciała")), QStringList({"Wzrost", "Waga"}));
    QCOMPARE(valueOf(sectionNamed(s, "Dane osobowe"), "Wiek"), "- lat");
  }

  // "if present" takes an empty text; "if non-empty" does not.
  void presentVersusNonEmpty_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("labels");
    // An empty label list stands for no section at all, and the last check of the test reads it
    // that way.
    QTest::newRow("empty medications: no row, no section") << "medications"
                                                           << "Zdrowie" << QStringList();
    QTest::newRow("empty activities: row shown") << "currentActivities"
                                                 << "Aktywność" << QStringList{"Aktywności"};
    QTest::newRow("empty target areas: row shown") << "targetAreas"
                                                   << "Cele treningowe" << QStringList{"Partie"};
    QTest::newRow("empty work hours: row shown") << "workHours"
                                                 << "Styl życia" << QStringList{"Godziny"};
    // This field gets real text, not an empty one, and still does not bring up its section. The
    // same goes for the eating location below: neither is enough on its own.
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
    // This optional holds a value, and that value is an empty text. It differs from the default
    // state of the fields, which is no value at all, and the whole test rests on that difference.
    const std::optional<QString> empty = QString("");
    const std::optional<QString> some = QStringLiteral("home");
    // The names must match the first column of the rows. A name that fits no branch leaves the
    // questionnaire bare, and a row expecting no section would then pass without testing anything.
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
    // labelsOf cannot tell an absent section from an empty one, so the pointer is checked too: a
    // section exists exactly when rows are expected in it.
    QCOMPARE(sectionNamed(s, section) != nullptr, !labels.isEmpty());
  }

  void sectionsInOrderAndGoalsOnlyWithRows() {
    // One field is set for each optional section: medications, work type, teas, activities and
    // goal, in the order of the titles expected below. A single field of the right kind is enough
    // to bring up its section.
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
    QCOMPARE(valueOf(sectionNamed(expandedSections(full), "Cele treningowe"), "Główny cel"),
             "gain");
    // An unknown goal code passes through the compact form too, just as it does in the expanded
    // row.
    QCOMPARE(*compact(full).goal, "gain");

    QStringList bare;
    for (const Section &s : expandedSections(make({})))
      bare << s.title;
    // Personal data and body measurements appear even when nothing was filled in. The other five
    // sections need content.
    QCOMPARE(bare, QStringList({"Dane osobowe", "Pomiary ciała"}));
  }

  // Each case: another questionnaire after one of a man of 180 cm and 75 kg
  // who aims at muscle (three sections), and what it costs the models.
  void anotherQuestionnaireChangesOnlyWhatDiffers_data() {
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("allergies");
    // These columns count signals, not rows. Each changed row of the body section is expected to
    // send its own dataChanged.
    QTest::addColumn<int>("sectionsInserted");
    QTest::addColumn<int>("sectionsRemoved");
    QTest::addColumn<int>("bodyRowsChanged");
    QTest::newRow("the same") << 75.0 << "muscle"
                              << "" << 0 << 0 << 0;
    // Going from 75 to 80 kg moves the index from 23.1 to 24.7, so two rows change and the height
    // row stays silent.
    QTest::newRow("another weight: weight and index") << 80.0 << "muscle"
                                                      << "" << 0 << 0 << 2;
    // An empty goal here means the field is left unset, which takes away the whole training goals
    // section, the last of the three.
    QTest::newRow("no goal") << 75.0 << ""
                             << "" << 0 << 1 << 0;
    // The health section goes in between the body measurements and the goals. The body section
    // therefore stays at index 1, which the checks after the update rely on.
    QTest::newRow("an allergy brings health") << 75.0 << "muscle"
                                              << "orzechy" << 1 << 0 << 0;
  }
  void anotherQuestionnaireChangesOnlyWhatDiffers() {
    QFETCH(double, weight);
    QFETCH(QString, goal);
    QFETCH(QString, allergies);
    QFETCH(int, sectionsInserted);
    QFETCH(int, sectionsRemoved);
    QFETCH(int, bodyRowsChanged);
    auto questionnaire = [](double weight, const QString &goal, const QString &allergies) {
      Fields f{.gender = QStringLiteral("male"), .height = 180.0, .weight = weight};
      // Empty arguments leave the optional without a value. Assigning the empty text would make
      // the field present, which is a different case for some fields.
      if (!goal.isEmpty())
        f.mainGoal = goal;
      if (!allergies.isEmpty())
        f.allergies = allergies;
      return QVariant::fromValue(make(f));
    };
    QuestionnaireViewModel view;
    QuestionnaireSectionsModel *sections = view.sections();
    // The tester listens to the model's signals and checks that each change is announced
    // consistently, failing the test if not. It is attached before the first fill so that this is
    // covered too.
    QAbstractItemModelTester tester(sections,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setQuestionnaire(questionnaire(75.0, QStringLiteral("muscle"), QString()));
    QCOMPARE(sections->rowCount(), 3);
    // Held across the second update on purpose: the spies below watch this very object, and its
    // address is compared at the end.
    QuestionnaireRowsModel *body = sections->at(1).rows;
    QAbstractItemModelTester bodyTester(body,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spies are created after the first fill, so they count only what the second questionnaire
    // causes.
    QSignalSpy inserts(sections, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(sections, &QAbstractItemModel::rowsRemoved);
    QSignalSpy sectionChanges(sections, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(sections, &QAbstractItemModel::modelReset);
    QSignalSpy rowChanges(body, &QAbstractItemModel::dataChanged);
    QSignalSpy rowInserts(body, &QAbstractItemModel::rowsInserted);
    QSignalSpy rowRemovals(body, &QAbstractItemModel::rowsRemoved);

    view.setQuestionnaire(questionnaire(weight, goal, allergies));
    QCOMPARE(inserts.size(), sectionsInserted);
    QCOMPARE(removals.size(), sectionsRemoved);
    // A section's own data is its title and its rows model. Neither changes when only values
    // inside the rows do, so the outer model has to stay silent.
    QCOMPARE(sectionChanges.size(), 0);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(rowChanges.size(), bodyRowsChanged);
    QCOMPARE(rowInserts.size(), 0);
    QCOMPARE(rowRemovals.size(), 0);
    // The body section kept its rows model, now showing the new values.
    QCOMPARE(sections->at(1).title, QStringLiteral("Pomiary ciała"));
    // Without this check, a section rebuilt with a fresh rows model would leave the spies on the
    // old object, and their zero counts would prove nothing.
    QCOMPARE(sections->at(1).rows, body);
    // Row 1 is the weight, after the height, so the second case expects "80.0 kg".
    QCOMPARE(body->at(1).value, formatNumber(weight, 1) + QStringLiteral(" kg"));
  }

  void theViewModelExposesSectionsAsModels() {
    QuestionnaireViewModel view;
    QAbstractItemModelTester tester(view.sections(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!view.hasQuestionnaire());
    QCOMPARE(view.sections()->rowCount(), 0);
    // Before any questionnaire is set, the texts already have the form used for missing values,
    // though there are no sections.
    QCOMPARE(view.heightText(), "- cm");

    const ClientQuestionnaire q = make({.completedAt = QDateTime(QDate(2026, 3, 5), QTime(12, 0)),
                                        .gender = QStringLiteral("male"),
                                        .height = 180.0,
                                        .weight = 75.0,
                                        .mainGoal = QStringLiteral("muscle")});
    view.setQuestionnaire(QVariant::fromValue(q));
    QVERIFY(view.hasQuestionnaire());
    // The day has no leading zero but the month has two digits, and the time of day is left out.
    QCOMPARE(view.completedText(), "Wypełniono: 5.03.2026");
    QVERIFY(view.male());
    QCOMPARE(view.goalText(), "Budowa masy mięśniowej");
    QCOMPARE(view.sections()->rowCount(), 3);
    const QModelIndex body = view.sections()->index(1);
    // roleNames maps numbers to names, so key() searches it backwards, as a view binding by name
    // would need. For an unknown name key() returns 0, which is itself a valid role number, so a
    // misspelled name gives no error here.
    const auto sectionRoles = view.sections()->roleNames();
    QCOMPARE(body.data(sectionRoles.key("title")).toString(), "Pomiary ciała");
    // The nested model travels through the role as a QObject pointer. The cast gives nullptr if it
    // is anything else, which is checked before the pointer is used.
    auto *rows =
        qobject_cast<QAbstractItemModel *>(body.data(sectionRoles.key("rows")).value<QObject *>());
    QVERIFY(rows);
    QAbstractItemModelTester rowTester(rows,
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rows->rowCount(), 3);
    const auto rowRoles = rows->roleNames();
    // With both height and weight present, the index is the third and last row, after those two.
    QCOMPARE(rows->index(2, 0).data(rowRoles.key("label")).toString(), "BMI");
    QCOMPARE(rows->index(2, 0).data(rowRoles.key("value")).toString(), "23.1 (Prawidłowa)");
    QVERIFY(sectionRoles.values().contains("rows"));

    // An invalid variant clears the view. The section that supplied the rows pointer above is gone
    // after this, so that pointer must not be used any more.
    view.setQuestionnaire(QVariant());
    QVERIFY(!view.hasQuestionnaire());
    QCOMPARE(view.completedText(), QString());
    QCOMPARE(view.sections()->rowCount(), 0);
  }
};

// Runs the slots under a QCoreApplication, without a GUI or a display. The moc output has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQuestionnaireFormat)
#include "tst_questionnaire_format.moc"
