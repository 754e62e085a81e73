// Clients, filled questionnaires, template fields and the dashboard counts.

#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "database/stats_store.h"
#include "store_fixture.h"

#include <QUuid>

using namespace vantrel;
using namespace vantrel::test;

namespace {

ClientsCompanion client(const QString &id, bool active = true) {
  return ClientsCompanion{.id = id,
                          .name = QStringLiteral("Klient ") + id,
                          .email = id + QStringLiteral("@x.pl"),
                          .isActive = active};
}

// Sets a fixed handful of answers and leaves the rest unset.
// upsertKeepsOneRowItsIdAndCustomFields() depends on fields such as belly and workHours being
// missing here.
QuestionnaireAnswers answers(const QString &clientId, double weight) {
  return QuestionnaireAnswers{.clientId = clientId,
                              .completedAt = QDateTime::fromSecsSinceEpoch(1700000000),
                              .gdprConsent = true,
                              .age = qint64(31),
                              .gender = QStringLiteral("female"),
                              .weight = weight,
                              .energyLevel = qint64(7),
                              .mainGoal = QStringLiteral("reduction")};
}

} // namespace

// The tests share one temporary directory, but init() moves on to a new file name, so no rows
// carry over and no tables need emptying. Raw connections find the current file through path().
class TestClients : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Declared after m_dir, so the database is gone before the directory is removed.
  std::unique_ptr<CoachDatabase> m_db;
  // Milliseconds, read by the database through the lambda set in init(). The value is not reset
  // between tests, so a test that depends on the time has to set it itself.
  qint64 m_clock = 0;
  int m_round = 0;

  // The name depends on m_round, so the path stays the same within one test and changes with the
  // next init().
  QString path() const { return m_dir.filePath(QStringLiteral("coach%1.db").arg(m_round)); }

private slots:
  void init() {
    // Must come before path() is used below, or the new database would open the previous test's
    // file.
    ++m_round;
    m_db = std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(path()));
    // The lambda captures this and reads m_clock when called, so a test can move the time on
    // without setting the clock again.
    m_db->setClock([this] { return m_clock; });
  }
  void cleanup() { m_db.reset(); }

  // The code is 100000 plus the clock modulo 900000, which keeps it at six digits. For
  // 1750000000987 the remainder is 400987, giving 500987. At 899999 the top code 999999 is
  // reached, and one millisecond later it starts over at 100000.
  void inviteCodeFollowsTheClock_data() {
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QString>("code");
    QTest::newRow("epoch") << qint64(0) << QStringLiteral("100000");
    QTest::newRow("top of the range") << qint64(899999) << QStringLiteral("999999");
    QTest::newRow("wraps around") << qint64(900000) << QStringLiteral("100000");
    QTest::newRow("today") << qint64(1750000000987) << QStringLiteral("500987");
  }

  // Codes follow from the time alone, so they are repeatable and not unique: two calls at the same
  // clock value agree.
  void inviteCodeFollowsTheClock() {
    QFETCH(qint64, clock);
    QFETCH(QString, code);
    take(ClientStore(*m_db).insertClient(client(QStringLiteral("c1"))));
    m_clock = clock;
    QCOMPARE(take(ClientStore(*m_db).generateInviteCode(QStringLiteral("c1"))), code);
    // Same millisecond, and 900 s later: the same code.
    QCOMPARE(take(ClientStore(*m_db).generateInviteCode(QStringLiteral("c1"))), code);
    // A full period of 900000 leaves the remainder unchanged, whatever the starting value.
    m_clock = clock + 900000;
    QCOMPARE(take(ClientStore(*m_db).generateInviteCode(QStringLiteral("c1"))), code);
    const Client c = *take(ClientStore(*m_db).getClient(QStringLiteral("c1")));
    QCOMPARE(c.inviteCode(), std::optional<QString>(code));
    // Generating a code also marks the invitation as sent, in the same client row.
    QCOMPARE(c.inviteStatus(), QStringLiteral("sent"));
  }

  // The code is worked out from the clock whether or not the client exists: 100000 + 1234 =
  // 101234. For an unknown id it is returned but stored nowhere, so a returned code does not prove
  // that a client has it.
  void inviteCodeForAnUnknownClient() {
    take(ClientStore(*m_db).insertClient(client(QStringLiteral("c1"))));
    // The full list is kept so that the comparison would also show a code written to the wrong
    // client.
    const QList<Client> before = take(ClientStore(*m_db).getAllClients());
    m_clock = 1234;
    QCOMPARE(take(ClientStore(*m_db).generateInviteCode(QStringLiteral("nobody"))),
             QStringLiteral("101234"));
    QCOMPARE(take(ClientStore(*m_db).getAllClients()), before);
  }

  void archivingWritesOnlyTheFlag() {
    // The join date and invite status are given explicitly, so an archive call that reset them
    // would be caught.
    take(ClientStore(*m_db).insertClient(
        ClientsCompanion{.id = QStringLiteral("c1"),
                         .name = QStringLiteral("Ala"),
                         .email = QStringLiteral("a@x.pl"),
                         .joinedAt = QDateTime::fromSecsSinceEpoch(1000),
                         .inviteStatus = QStringLiteral("accepted")}));
    const Client before = *take(ClientStore(*m_db).getClient(QStringLiteral("c1")));
    QCOMPARE(take(ClientStore(*m_db).archiveClient(QStringLiteral("c1"))), 1);
    // The expected client is built from the row as read, with one field changed. Comparing whole
    // clients then covers the other columns without naming them.
    Client::Fields expected = before.fields();
    expected.isActive = false;
    QCOMPARE(*take(ClientStore(*m_db).getClient(QStringLiteral("c1"))), Client(expected));
  }

  // An edit writes the columns it names into its one client; it cannot
  // move the client to another id.
  void editingWritesOnlyTheNamedColumns() {
    // Email, join date, invite status and supabase id are filled here but not named in the edit
    // below, so they must come through unchanged.
    take(ClientStore(*m_db).insertClient(
        ClientsCompanion{.id = QStringLiteral("c1"),
                         .name = QStringLiteral("Ala"),
                         .email = QStringLiteral("a@x.pl"),
                         .phone = std::optional<QString>(QStringLiteral("600")),
                         .joinedAt = QDateTime::fromSecsSinceEpoch(1000),
                         .inviteStatus = QStringLiteral("accepted"),
                         .supabaseId = std::optional<QString>(QStringLiteral("sb-1"))}));
    take(ClientStore(*m_db).insertClient(client(QStringLiteral("c2"))));
    // A second client guards against an update that reaches beyond the given id.
    const Client other = *take(ClientStore(*m_db).getClient(QStringLiteral("c2")));
    const Client before = *take(ClientStore(*m_db).getClient(QStringLiteral("c1")));
    // An empty optional for the phone is a named null and clears 600. Omitting the field would
    // have kept the number.
    QCOMPARE(take(ClientStore(*m_db).updateClientFields(
                 QStringLiteral("c1"),
                 ClientsCompanion{.name = QStringLiteral("Alicja"),
                                  .phone = std::optional<QString>(),
                                  .notes = std::optional<QString>(QStringLiteral("kolano"))})),
             1);
    Client::Fields expected = before.fields();
    expected.name = QStringLiteral("Alicja");
    expected.phone = std::nullopt;
    expected.notes = QStringLiteral("kolano");
    QCOMPARE(*take(ClientStore(*m_db).getClient(QStringLiteral("c1"))), Client(expected));
    QCOMPARE(*take(ClientStore(*m_db).getClient(QStringLiteral("c2"))), other);

    // The target id is a separate argument. A companion that carries an id of its own is refused,
    // not ignored.
    QVERIFY(!failureOf(ClientStore(*m_db).updateClientFields(
                           QStringLiteral("c1"), ClientsCompanion{.id = QStringLiteral("c3")}))
                 .isEmpty());
    // A name of 101 characters is too long and makes the call fail instead of being cut.
    QVERIFY(!failureOf(ClientStore(*m_db).updateClientFields(
                           QStringLiteral("c1"), ClientsCompanion{.name = QString(101, u'a')}))
                 .isEmpty());
    // Neither refused call may leave a trace, so the client still equals the result of the one
    // good edit.
    QCOMPARE(*take(ClientStore(*m_db).getClient(QStringLiteral("c1"))), Client(expected));
  }

  // Three active and two archived clients: the dashboard count gives 3, while the full list still
  // holds 5.
  void countsIgnoreArchivedClients() {
    for (const char *id : {"a1", "a2", "a3"})
      take(ClientStore(*m_db).insertClient(client(QString::fromLatin1(id))));
    for (const char *id : {"x1", "x2"})
      take(ClientStore(*m_db).insertClient(client(QString::fromLatin1(id), false)));
    QCOMPARE(take(StatsStore(*m_db).getActiveClientsCount()), 3);
    QCOMPARE(take(ClientStore(*m_db).getAllClients()).size(), 5);
  }

  // Deleting does not cascade to the questionnaire, which can still be found by the id of a client
  // that no longer exists.
  void deletingAClientKeepsItsQuestionnaire() {
    take(ClientStore(*m_db).insertClient(client(QStringLiteral("c1"))));
    take(QuestionnaireStore(*m_db).upsertQuestionnaire(answers(QStringLiteral("c1"), 60)));
    QCOMPARE(take(ClientStore(*m_db).deleteClient(QStringLiteral("c1"))), 1);
    QCOMPARE(take(ClientStore(*m_db).getClient(QStringLiteral("c1"))), std::nullopt);
    QVERIFY(take(QuestionnaireStore(*m_db).getQuestionnaireForClient(QStringLiteral("c1"))));
  }

  // The questionnaire is found by its client, not by its own id: answers() supplies none. A second
  // upsert for c1 must therefore update the first row and keep the id that was generated for it.
  void upsertKeepsOneRowItsIdAndCustomFields() {
    take(ClientStore(*m_db).insertClient(client(QStringLiteral("c1"))));
    take(QuestionnaireStore(*m_db).upsertQuestionnaire(answers(QStringLiteral("c1"), 60)));
    const ClientQuestionnaire first =
        *take(QuestionnaireStore(*m_db).getQuestionnaireForClient(QStringLiteral("c1")));
    // QUuid::Random means a version 4 UUID.
    QCOMPARE(QUuid::fromString(first.id()).version(), QUuid::Random);
    QCOMPARE(first.weight(), std::optional<double>(60));
    {
      // The block closes the raw connection before the store writes again.
      RawDb raw(path());
      // Fills columns that answers() leaves unset. What the second upsert does to them shows which
      // ones it overwrites with null and which it leaves alone.
      raw.exec(QStringLiteral("UPDATE client_questionnaires SET custom_fields = '{\"x\":1}', "
                              "belly = 90, work_hours = '9-17', uses_tracker = 1, "
                              "digestive_issues = 'tak'"));
    }
    QuestionnaireAnswers second = answers(QStringLiteral("c1"), 58.5);
    // Age was 31 in the first upsert; clearing it checks that a missing answer replaces an earlier
    // one.
    second.age = std::nullopt;
    take(QuestionnaireStore(*m_db).upsertQuestionnaire(second));

    RawDb raw(path());
    // A count of 2 would mean that the second upsert had inserted instead of updating.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(), 1);
    const ClientQuestionnaire q =
        *take(QuestionnaireStore(*m_db).getQuestionnaireForClient(QStringLiteral("c1")));
    QCOMPARE(q.id(), first.id());
    QCOMPARE(q.weight(), std::optional<double>(58.5));
    QCOMPARE(q.age(), std::nullopt);
    // The exception among the unset columns: custom_fields is left as it was, while belly, work
    // hours, tracker use and digestive issues go back to null.
    QCOMPARE(q.customFields(), std::optional<QString>(QStringLiteral("{\"x\":1}")));
    // The value 90 written by hand is gone. Unset answers are written as null, so a caller has to
    // pass the complete set and not just the changes.
    QCOMPARE(q.belly(), std::nullopt);
    QCOMPARE(q.pelvis(), std::nullopt);
    QCOMPARE(q.digestiveIssues(), std::nullopt);
    QCOMPARE(q.workHours(), std::nullopt);
    QCOMPARE(q.canMoveAtWork(), std::nullopt);
    QCOMPARE(q.canHeatMeals(), std::nullopt);
    QCOMPARE(q.eatingLocation(), std::nullopt);
    QCOMPARE(q.fastFoodFrequency(), std::nullopt);
    QCOMPARE(q.otherDrinks(), std::nullopt);
    QCOMPARE(q.usesTracker(), std::nullopt);
    QVERIFY(q.gdprConsent());
  }

  // The new index is the section's highest plus one, not the number of fields: 0, 3, 7 gives 8,
  // although there are three fields and 1 is free. An empty section starts at 0.
  void addedFieldGoesToTheEndOfItsSection_data() {
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty section") << QList<int>{} << 0;
    QTest::newRow("gaps are not filled") << QList<int>{0, 3, 7} << 8;
  }

  void addedFieldGoesToTheEndOfItsSection() {
    QFETCH(QList<int>, existing);
    QFETCH(int, expected);
    const QString t = QStringLiteral("t1");
    take(QuestionnaireStore(*m_db).insertTemplate(QuestionnaireTemplatesCompanion{
        .id = t, .coachId = QStringLiteral("default"), .name = QStringLiteral("Ankieta")}));
    int n = 0;
    for (int index : existing) {
      // Braced initialisers are evaluated from left to right, so ++n in the id takes effect before
      // n is used in the key: f1 goes with k1, f2 with k2.
      take(QuestionnaireStore(*m_db).insertField(
          QuestionnaireFieldsCompanion{.id = QStringLiteral("f%1").arg(++n),
                                       .templateId = t,
                                       .fieldKey = QStringLiteral("k%1").arg(n),
                                       .label = QStringLiteral("L"),
                                       .fieldType = QStringLiteral("text"),
                                       .section = QStringLiteral("health"),
                                       .orderIndex = qint64(index)}));
    }
    // Another section's higher index does not count.
    take(QuestionnaireStore(*m_db).insertField(
        QuestionnaireFieldsCompanion{.id = QStringLiteral("other"),
                                     .templateId = t,
                                     .fieldKey = QStringLiteral("o"),
                                     .label = QStringLiteral("L"),
                                     .fieldType = QStringLiteral("text"),
                                     .section = QStringLiteral("goals"),
                                     .orderIndex = qint64(20)}));

    // The new field's id is built from this time in milliseconds, so it has to be set before the
    // call.
    m_clock = 1750000000123;
    // The final false is the required flag. The index is not passed; the store finds it from the
    // fields already in "health". Counting the "goals" field at 20 as well would give 21.
    take(QuestionnaireStore(*m_db).addQuestionnaireField(
        t, QStringLiteral("sport"), QStringLiteral("Sport"), QStringLiteral("select"),
        QStringLiteral(R"(["Tak","Nie"])"), QStringLiteral("health"), false));
    const QList<QuestionnaireField> fields =
        take(QuestionnaireStore(*m_db).getFieldsForTemplate(t));
    // Searched by key because the position in the list depends on the order index, which is what
    // is being tested.
    const auto added = std::find_if(fields.begin(), fields.end(),
                                    [](const auto &f) { return f.fieldKey() == "sport"; });
    // Has to pass before the iterator is dereferenced below.
    QVERIFY(added != fields.end());
    QCOMPARE(added->id(), QStringLiteral("field_1750000000123"));
    QCOMPARE(added->orderIndex(), expected);
    QCOMPARE(added->options(), std::optional<QString>(QStringLiteral(R"(["Tak","Nie"])")));
    // Visibility was not passed, so a new field starts out visible.
    QVERIFY(added->isVisible());
    QVERIFY(!added->isRequired());
    // Listed by order index.
    for (qsizetype i = 1; i < fields.size(); ++i)
      QVERIFY(fields[i - 1].orderIndex() <= fields[i].orderIndex());
  }

  void fieldChangesWriteOnlyWhatIsGiven() {
    const QString t = QStringLiteral("t1");
    take(QuestionnaireStore(*m_db).insertField(
        QuestionnaireFieldsCompanion{.id = QStringLiteral("f1"),
                                     .templateId = t,
                                     .fieldKey = QStringLiteral("k"),
                                     .label = QStringLiteral("Stara"),
                                     .fieldType = QStringLiteral("select"),
                                     .options = std::optional<QString>(QStringLiteral(R"(["A"])")),
                                     .section = QStringLiteral("goals")}));
    const QuestionnaireField before =
        take(QuestionnaireStore(*m_db).getFieldsForTemplate(t)).first();

    // An empty argument means "leave alone", but false is a value like any other: the required
    // flag is written and one row is reported.
    QCOMPARE(take(QuestionnaireStore(*m_db).updateQuestionnaireField(QStringLiteral("f1"), {},
                                                                     false, {})),
             1);
    // The expected field starts from the stored one and gathers the changes made by the calls that
    // follow, so each comparison covers the whole row.
    QuestionnaireField::Fields expected = before.fields();
    expected.isRequired = false;
    QCOMPARE(take(QuestionnaireStore(*m_db).getFieldsForTemplate(t)).first(),
             QuestionnaireField(expected));

    // With nothing given there is nothing to write. The result is 0 even though f1 exists, so 0
    // does not prove that the field is missing.
    QCOMPARE(
        take(QuestionnaireStore(*m_db).updateQuestionnaireField(QStringLiteral("f1"), {}, {}, {})),
        0);
    // The middle argument is empty, so the required flag keeps its earlier value while label and
    // options change.
    take(QuestionnaireStore(*m_db).updateQuestionnaireField(
        QStringLiteral("f1"), QStringLiteral("Nowa"), {}, QStringLiteral(R"(["B"])")));
    take(QuestionnaireStore(*m_db).setFieldVisibility(QStringLiteral("f1"), false));
    take(QuestionnaireStore(*m_db).updateFieldOrder(QStringLiteral("f1"), 4));
    expected.label = QStringLiteral("Nowa");
    expected.options = QStringLiteral(R"(["B"])");
    expected.isVisible = false;
    expected.orderIndex = 4;
    // One comparison settles the last three calls together; a column touched by mistake would make
    // it fail.
    QCOMPARE(take(QuestionnaireStore(*m_db).getFieldsForTemplate(t)).first(),
             QuestionnaireField(expected));
  }

  // Two templates share the coach id "default", and the lookup fails instead of picking one. Only
  // the start of the message is checked, so the rest of its wording is free to change.
  void severalDefaultTemplatesFailTheLookup() {
    for (const char *id : {"t1", "t2"})
      take(QuestionnaireStore(*m_db).insertTemplate(
          QuestionnaireTemplatesCompanion{.id = QString::fromLatin1(id),
                                          .coachId = QStringLiteral("default"),
                                          .name = QStringLiteral("Ankieta")}));
    QVERIFY(failureOf(QuestionnaireStore(*m_db).getDefaultTemplate())
                .startsWith(QStringLiteral("Bad state: ")));
  }

  void monthlyStats() {
    // On an empty database the three keys are present with 0, not left out.
    QCOMPARE(take(StatsStore(*m_db).getMonthlyStats()),
             (MonthlyStats{{"workouts_week", 0}, {"unread_messages", 0}, {"active_plans", 0}}));
    {
      take(ClientStore(*m_db).getAllClients());
      RawDb raw(path());
      // Plans p1 and p2 are active and p3 is not, so active_plans becomes 2. No client c1 is
      // inserted, so the count does not depend on a matching client row.
      raw.exec(QStringLiteral("INSERT INTO training_plans (id, client_id, name, start_date, "
                              "is_active) VALUES ('p1', 'c1', 'A', 0, 1), ('p2', 'c1', 'B', 0, 1), "
                              "('p3', 'c1', 'C', 0, 0)"));
      // Just m1 counts as unread: m2 is unread but comes from the coach, and m3 comes from the
      // client but has been read.
      raw.exec(QStringLiteral(
          "INSERT INTO chat_messages (id, client_id, content, is_from_coach, is_read) VALUES "
          "('m1', 'c1', 'a', 0, 0), ('m2', 'c1', 'b', 1, 0), ('m3', 'c1', 'c', 0, 1)"));
    }
    QCOMPARE(take(StatsStore(*m_db).getMonthlyStats()),
             (MonthlyStats{{"workouts_week", 0}, {"unread_messages", 1}, {"active_plans", 2}}));
    // The plan list for a client includes the inactive plan, unlike the count above: 3 against 2.
    QCOMPARE(take(ClientStore(*m_db).getPlansForClient(QStringLiteral("c1"))).size(), 3);
  }
};

QTEST_MAIN(TestClients)
#include "tst_clients.moc"
