/*
 * Creates the default questionnaire: a template row and the fields that belong to it. The field
 * rows are built in memory on the calling thread, numbered by their place in the list, and then
 * handed to one database task. That task inserts them only if no template is marked as default
 * yet, so calling it again adds nothing.
 */
#include "database/questionnaire_seed.h"

#include "database/database_tasks.h"
#include "database/questionnaire_field_record.h"

#include <QUuid>

namespace vantrel {

QuestionnaireFieldsCompanion
QuestionnaireSeed::_field(const QString &templateId, const QString &fieldKey, const QString &label,
                          const QString &fieldType, const QString &section, bool isRequired,
                          const std::optional<QString> &options) {
  // Each field gets a fresh random id. The 0 is a placeholder for the order index, which
  // seedDefaultTemplate() overwrites once the whole list exists.
  return newQuestionnaireField(QUuid::createUuid().toString(QUuid::WithoutBraces), templateId,
                               fieldKey, label, fieldType, options, section, 0, isRequired);
}

QList<QuestionnaireFieldsCompanion> QuestionnaireSeed::_getDefaultFields(const QString &t) {
  // Keeps the table below to plain literals, converted from UTF-8 here. The reference to t is good
  // only while this function runs, which is enough because the lambda never leaves it.
  const auto f = [&t](const char *key, const char *label, const char *type, const char *section,
                      bool required, const char *options = nullptr) {
    // Leaving out the last argument stores no options at all (nullopt), which differs from an
    // empty string.
    return _field(t, QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(type),
                  QString::fromUtf8(section), required,
                  options ? std::optional<QString>(QString::fromUtf8(options)) : std::nullopt);
  };
  // The options are JSON text whose shape varies with the field: an array lists choices, while an
  // object holds settings such as a hint, a step or a range. Nothing here parses them, so a typing
  // error in a literal would be stored as it stands.
  const char *yesNo = R"(["Tak","Nie"])";
  // Shared by the three slider fields, whose labels also say "(1-10)"; change the range and the
  // labels together.
  const char *scale = R"({"min":1,"max":10})";
  // The order of the entries becomes the stored order: "age" gets 0, "gender" 1, "height" 2.
  // Inserting an entry shifts every later one by one. Entries of the same section stand next to
  // each other. The consent entry is the one select whose options are an object, because it
  // carries a long label beside its values.
  return {
      f("age", "Wiek", "number", "personal", true),
      f("gender", "Plec", "select", "personal", true, R"(["Kobieta","Mezczyzna"])"),
      f("height", "Wzrost (cm)", "number", "body", true),
      f("weight", "Masa ciala (kg)", "number", "body", true),
      f("waist", "Talia (cm)", "number", "body", false,
        R"({"hint":"W najwezszym miejscu brzucha"})"),
      f("hips", "Biodra (cm)", "number", "body", false,
        R"({"hint":"W najszerszym miejscu posladkow"})"),
      f("chest", "Klatka piersiowa (cm)", "number", "body", false,
        R"({"hint":"Pod pachami, w pelnym wdechu"})"),
      f("bicep", "Biceps (cm)", "number", "body", false,
        R"({"hint":"Reka dominujaca, w napieciu"})"),
      f("thigh", "Udo (cm)", "number", "body", false, R"({"hint":"Srodek uda, noga dominujaca"})"),
      f("calf", "Lydka (cm)", "number", "body", false, R"({"hint":"Najgrubszy punkt"})"),
      f("medications", "Leki lub suplementy", "text", "health", false,
        R"({"hint":"Jesli tak, wymien jakie"})"),
      f("diseases", "Zdiagnozowane choroby lub urazy", "text", "health", false),
      f("allergies", "Alergie lub nietolerancje pokarmowe", "text", "health", false),
      f("digestiveIssues", "Problemy z trawieniem, hormonami lub snem", "text", "health", false),
      f("energyLevel", "Poziom energii (1-10)", "slider", "health", false, scale),
      f("stressLevel", "Poziom stresu (1-10)", "slider", "health", false, scale),
      f("sleepQuality", "Jakosc snu/regeneracji (1-10)", "slider", "health", false, scale),
      f("workType", "Typ pracy", "select", "lifestyle", false,
        R"(["Biurowa","Fizyczna","Hybrydowa","Inna"])"),
      f("workHours", "Godziny pracy", "text", "lifestyle", false, R"({"hint":"np. 8:00-16:00"})"),
      f("dailySteps", "Srednia liczba krokow dziennie", "number", "lifestyle", false),
      f("canMoveAtWork", "Mozliwosc ruchu w pracy", "select", "lifestyle", false, yesNo),
      f("canHeatMeals", "Mozliwosc podgrzania posilku", "select", "lifestyle", false, yesNo),
      f("eatingLocation", "Gdzie jesz najczesciej", "select", "lifestyle", false,
        R"(["Dom","Praca","Na miescie","Inne"])"),
      f("fastFoodFrequency", "Jak czesto jesz gotowe posilki / fast food", "select", "lifestyle",
        false, R"(["Codziennie","Kilka razy w tygodniu","Sporadycznie","Nigdy"])"),
      f("coffeesPerDay", "Ile kaw dziennie", "number", "hydration", false),
      f("teasPerDay", "Ile herbat dziennie", "number", "hydration", false),
      f("waterLiters", "Ile litrow wody dziennie", "number", "hydration", false, R"({"step":0.5})"),
      f("otherDrinks", "Inne napoje", "multiselect", "hydration", false,
        R"(["Soki","Gazowane","Energy drink","Zero/light","Woda smakowa"])"),
      f("currentActivities", "Jakie aktywnosci wykonujesz obecnie", "text", "activity", false,
        R"({"hint":"Treningi, spacery, praca fizyczna..."})"),
      f("activeDaysPerWeek", "Ile dni w tygodniu jestes aktywny", "select", "activity", false,
        R"(["0","1-2","3-4","5+"])"),
      f("usesTracker", "Uzywasz zegarka/opaski/aplikacji", "select", "activity", false, yesNo),
      f("mainGoal", "Glowny cel", "select", "goals", true,
        R"(["Redukcja masy ciala","Budowa masy miesniowej","Poprawa kondycji","Utrzymanie formy","Regeneracja"])"),
      f("targetAreas", "Partie do poprawy", "multiselect", "goals", false,
        R"(["Klatka","Ramiona","Brzuch","Plecy","Nogi","Posladki"])"),
      f("equipment", "Dostepny sprzet", "select", "goals", true,
        R"(["Pelna silownia","Silownia domowa","Hantle","Gumy oporowe","Tylko waga ciala"])"),
      f("workoutDuration", "Czas treningu", "select", "goals", false,
        R"(["<30 min","30-60 min","60-90 min",">90 min"])"),
      f("preferredStyle", "Preferowany styl", "select", "goals", false,
        R"(["Silowy","Split","FBW","Mobilnosc","Hybrydowy"])"),
      f("gdprConsent", "Zgoda RODO", "select", "consent", true,
        R"({"label":"Wyrazam zgode na przetwarzanie moich danych przez system Vantrel w celu przygotowania planu treningowego. Dane przetwarzane sa lokalnie i nie sa przekazywane podmiotom zewnetrznym.","values":["Tak","Nie"]})"),
  };
}

// Returns at once; the inserts happen later on the database worker, and a failure there arrives
// through the future.
QFuture<void> QuestionnaireSeed::seedDefaultTemplate(CoachDatabase &database) {
  // Made before it is known whether a template is needed, because every field must carry it. If a
  // default exists already, the id and the fields are simply dropped.
  const QString templateId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QList<QuestionnaireFieldsCompanion> fields = _getDefaultFields(templateId);
  // Must happen before the lambda below copies the list, or the rows would all be stored with
  // order 0.
  for (qsizetype i = 0; i < fields.size(); ++i)
    fields[i].orderIndex = qint64(i);
  // One task, statement after statement and no transaction: a failure keeps
  // the rows written before it.
  return database.run<void>([templateId, fields](Session &s) {
    // The check sits in the same task as the inserts, so it sees what earlier tasks wrote. It
    // looks at the template row alone: a database that already has a default template does not
    // receive fields added to the list later.
    if (s.selectSingle<QuestionnaireTemplate>(
            selectFrom(schema::questionnaireTemplates, QStringLiteral("\"is_default\" = 1"))))
      return;
    // The template goes in before its fields because each of them refers to its id; with foreign
    // keys enforced, the opposite order would be rejected.
    s.insert(QuestionnaireTemplatesCompanion{
        .id = templateId,
        .coachId = QStringLiteral("default"),
        .name = QStringLiteral("Ankieta Startowa"),
        .isDefault = true,
    });
    for (const QuestionnaireFieldsCompanion &field : fields)
      s.insert(field);
  });
}

} // namespace vantrel
