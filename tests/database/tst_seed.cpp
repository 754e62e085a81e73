// Default rows: the questionnaire template, the slot type, the work week.

#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "database/questionnaire_seed.h"
#include "database/questionnaire_store.h"
#include "store_fixture.h"

#include <QUuid>

using namespace vantrel;
using namespace vantrel::test;

// Seeding is judged by what the stores return afterwards, first on an empty database, then on one
// that already has rows. Each test function and each data row gets a database file of its own in
// m_dir, so nothing has to be cleared and the seeds start from a file that does not exist yet.
class TestSeed : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<CoachDatabase> m_db;
  // Raised by init() before path() is first used, so the files are coach1.db, coach2.db and so on.
  int m_round = 0;

  // Gives the same name until the next init(), which lets a RawDb in a test open the very file
  // that m_db uses.
  QString path() const { return m_dir.filePath(QStringLiteral("coach%1.db").arg(m_round)); }

  // Follows the default template to its fields. Without a template it returns an empty list, so a
  // test that expects no fields has to check for the template separately.
  QList<QuestionnaireField> defaultFields() {
    const auto tmpl = take(QuestionnaireStore(*m_db).getDefaultTemplate());
    return tmpl ? take(QuestionnaireStore(*m_db).getFieldsForTemplate(tmpl->id()))
                : QList<QuestionnaireField>{};
  }

private slots:
  void init() {
    ++m_round;
    m_db = std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(path()));
  }
  // Closes the database before the next round moves on to another file.
  void cleanup() { m_db.reset(); }

  void firstStartWritesTheTemplate() {
    take(QuestionnaireSeed::seedDefaultTemplate(*m_db));
    const QuestionnaireTemplate tmpl = *take(QuestionnaireStore(*m_db).getDefaultTemplate());
    QCOMPARE(tmpl.name(), QStringLiteral("Ankieta Startowa"));
    QCOMPARE(tmpl.coachId(), QStringLiteral("default"));
    QVERIFY(tmpl.isDefault());
    QCOMPARE(tmpl.updatedAt(), std::nullopt);
    // The id is generated, so only its kind can be checked. Text that is not a UUID parses to a
    // null one, whose version is unknown, and fails here as well.
    QCOMPARE(QUuid::fromString(tmpl.id()).version(), QUuid::Random);

    const QList<QuestionnaireField> fields = defaultFields();
    QCOMPARE(fields.size(), 37);
    QStringList keys, required;
    for (qsizetype i = 0; i < fields.size(); ++i) {
      const QuestionnaireField &f = fields[i];
      // Position and order index must agree from 0 to 36. This covers both the numbering without
      // gaps and the order in which the store returns the fields.
      QCOMPARE(f.orderIndex(), i);
      QVERIFY(f.isVisible());
      QCOMPARE(f.templateId(), tmpl.id());
      QCOMPARE(QUuid::fromString(f.id()).version(), QUuid::Random);
      keys << f.fieldKey();
      if (f.isRequired())
        required << f.fieldKey();
    }
    // The whole sequence is compared, so moving a question fails the test even if none is lost.
    // The positions used in defaultFieldDetails_data() refer to this list, for example 4 to waist
    // and 26 to waterLiters.
    QCOMPARE(keys, (QStringList{"age",
                                "gender",
                                "height",
                                "weight",
                                "waist",
                                "hips",
                                "chest",
                                "bicep",
                                "thigh",
                                "calf",
                                "medications",
                                "diseases",
                                "allergies",
                                "digestiveIssues",
                                "energyLevel",
                                "stressLevel",
                                "sleepQuality",
                                "workType",
                                "workHours",
                                "dailySteps",
                                "canMoveAtWork",
                                "canHeatMeals",
                                "eatingLocation",
                                "fastFoodFrequency",
                                "coffeesPerDay",
                                "teasPerDay",
                                "waterLiters",
                                "otherDrinks",
                                "currentActivities",
                                "activeDaysPerWeek",
                                "usesTracker",
                                "mainGoal",
                                "targetAreas",
                                "equipment",
                                "workoutDuration",
                                "preferredStyle",
                                "gdprConsent"}));
    // Seven of the 37 fields are required. They are collected in field order, so this list follows
    // the one above.
    QCOMPARE(required, (QStringList{"age", "gender", "height", "weight", "mainGoal", "equipment",
                                    "gdprConsent"}));
  }

  // One sample for each shape that the options can take: none, a plain array of choices, an object
  // with a hint, a range or a step, and an object that pairs a label with its values. The JSON is
  // compared as text, so key order and spacing count.
  void defaultFieldDetails_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("options"); // "null" for none
    // QTest stores plain literals as QString when they are streamed into a row, which matches the
    // column types.
    QTest::newRow("plain number") << 0 << "Wiek"
                                  << "number"
                                  << "personal"
                                  << "null";
    QTest::newRow("choice") << 1 << "Plec"
                            << "select"
                            << "personal"
                            << R"(["Kobieta","Mezczyzna"])";
    QTest::newRow("hint") << 4 << "Talia (cm)"
                          << "number"
                          << "body"
                          << R"({"hint":"W najwezszym miejscu brzucha"})";
    QTest::newRow("slider") << 16 << "Jakosc snu/regeneracji (1-10)"
                            << "slider"
                            << "health"
                            << R"({"min":1,"max":10})";
    QTest::newRow("step") << 26 << "Ile litrow wody dziennie"
                          << "number"
                          << "hydration"
                          << R"({"step":0.5})";
    QTest::newRow("multiselect")
        << 27 << "Inne napoje"
        << "multiselect"
        << "hydration"
        << R"(["Soki","Gazowane","Energy drink","Zero/light","Woda smakowa"])";
    QTest::newRow("symbols") << 34 << "Czas treningu"
                             << "select"
                             << "goals"
                             << R"(["<30 min","30-60 min","60-90 min",">90 min"])";
    // The last field, index 36. Its options need the long consent text as well as the two answers,
    // so an object takes the place of the plain array.
    QTest::newRow("consent")
        << 36 << "Zgoda RODO"
        << "select"
        << "consent"
        << R"({"label":"Wyrazam zgode na przetwarzanie moich danych przez system Vantrel w celu przygotowania planu treningowego. Dane przetwarzane sa lokalnie i nie sa przekazywane podmiotom zewnetrznym.","values":["Tak","Nie"]})";
  }

  void defaultFieldDetails() {
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, type);
    QFETCH(QString, section);
    QFETCH(QString, options);
    take(QuestionnaireSeed::seedDefaultTemplate(*m_db));
    // The position in the sorted field list serves as the key, since the ids are random.
    const QuestionnaireField f = defaultFields().at(index);
    QCOMPARE(f.label(), label);
    QCOMPARE(f.fieldType(), type);
    QCOMPARE(f.section(), section);
    // A field without options holds nullopt, which is mapped to the word used in the data table.
    QCOMPARE(f.options().value_or(QStringLiteral("null")), options);
  }

  void laterStartsAddNothing() {
    take(QuestionnaireSeed::seedDefaultTemplate(*m_db));
    // Ids are random, so a template that was deleted and written again would show a different one.
    const QString id = take(QuestionnaireStore(*m_db).getDefaultTemplate())->id();
    take(QuestionnaireSeed::seedDefaultTemplate(*m_db));
    QCOMPARE(defaultFields().size(), 37);

    // The loop walks over a list that was already fetched, so deleting rows does not disturb it.
    for (const QuestionnaireField &f : defaultFields())
      take(QuestionnaireStore(*m_db).deleteField(f.id()));
    // The template alone decides whether seeding is due. A template whose fields were all removed
    // stays empty and does not get its 37 questions back.
    take(QuestionnaireSeed::seedDefaultTemplate(*m_db));
    QCOMPARE(take(QuestionnaireStore(*m_db).getDefaultTemplate())->id(), id);
    QCOMPARE(defaultFields().size(), 0);
    RawDb raw(path());
    // Counts in the table itself, because getDefaultTemplate() returns one template and would not
    // reveal a second.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM questionnaire_templates")).toInt(), 1);
  }

  void calendarDefaultsOnAnEmptyDatabase() {
    take(CalendarStore(*m_db).initializeDefaultWorkSchedule());
    take(CalendarStore(*m_db).initializeDefaultSlotTypes());

    QList<WorkSchedule> days = take(CalendarStore(*m_db).getAllWorkSchedules());
    // Sorted here so that the checks below do not depend on the order the store returns. Day 1
    // then sits at index 0.
    std::sort(days.begin(), days.end(),
              [](const auto &a, const auto &b) { return a.dayOfWeek() < b.dayOfWeek(); });
    QCOMPARE(days.size(), 7);
    for (int day = 1; day <= 7; ++day) {
      const WorkSchedule &w = days[day - 1];
      QCOMPARE(w.id(), QStringLiteral("schedule_%1").arg(day));
      QCOMPARE(w.dayOfWeek(), day);
      QCOMPARE(w.startTime(), QStringLiteral("08:00"));
      QCOMPARE(w.endTime(), QStringLiteral("20:00"));
      // Days 1 to 5 are work days, 6 and 7 are not. The days off still have a row with the same
      // hours.
      QCOMPARE(w.isWorkDay(), day <= 5);
      QCOMPARE(w.gymId(), std::nullopt);
    }

    const QList<SlotType> types = take(CalendarStore(*m_db).getAllSlotTypes());
    QCOMPARE(types.size(), 1);
    const SlotType &s = types.first();
    // Unlike the template's ids, this one is fixed, as are schedule_1 to schedule_7.
    QCOMPARE(s.id(), QStringLiteral("slot_default_60"));
    QCOMPARE(s.name(), QStringLiteral("Trening personalny"));
    QCOMPARE(s.durationMinutes(), 60);
    QCOMPARE(s.breakAfterMinutes(), 15);
    QCOMPARE(s.color(), std::optional<QString>(QStringLiteral("#4CAF50")));
    QCOMPARE(s.price(), std::nullopt);
    QVERIFY(s.isActive());

    // Opening the calendar again adds nothing.
    take(CalendarStore(*m_db).initializeDefaultWorkSchedule());
    take(CalendarStore(*m_db).initializeDefaultSlotTypes());
    QCOMPARE(take(CalendarStore(*m_db).getAllWorkSchedules()).size(), 7);
    QCOMPARE(take(CalendarStore(*m_db).getAllSlotTypes()).size(), 1);
  }

  void calendarDefaultsLeaveFilledTablesAlone() {
    // Inactive on purpose: a check that looked only at active slot types would take the table for
    // empty and add the default one.
    take(CalendarStore(*m_db).insertSlotType(SlotTypesCompanion{.id = QStringLiteral("s1"),
                                                                .name = QStringLiteral("Masaż"),
                                                                .durationMinutes = qint64(30),
                                                                .isActive = false}));
    // Uses the id that the default for day 3 would have, but with other hours. One row is enough
    // to count as filled, so the six other days must not be added around it.
    take(CalendarStore(*m_db).upsertWorkSchedule(
        WorkSchedulesCompanion{.id = QStringLiteral("schedule_3"),
                               .dayOfWeek = qint64(3),
                               .startTime = QStringLiteral("10:00"),
                               .endTime = QStringLiteral("12:00")}));
    take(CalendarStore(*m_db).initializeDefaultWorkSchedule());
    take(CalendarStore(*m_db).initializeDefaultSlotTypes());
    const QList<SlotType> types = take(CalendarStore(*m_db).getAllSlotTypes());
    QCOMPARE(types.size(), 1);
    QCOMPARE(types.first().id(), QStringLiteral("s1"));
    const QList<WorkSchedule> days = take(CalendarStore(*m_db).getAllWorkSchedules());
    // A seed that filled in the missing days would give 7 here.
    QCOMPARE(days.size(), 1);
    QCOMPARE(days.first().id(), QStringLiteral("schedule_3"));
  }
};

QTEST_MAIN(TestSeed)
#include "tst_seed.moc"
