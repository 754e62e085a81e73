// The store's batched writes of a pull: matching by backend id, what an
// overwrite keeps, failing rows left out while every other row is written,
// watches.

#include "../database/store_fixture.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/database_tasks.h"
#include "database/pull_store.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Writes pulled clients and questionnaires through PullStore into a fresh database per test, then
// reads them back through the other stores or raw SQL. The helpers below build the incoming rows,
// and the backend id is what ties a questionnaire to its client. The summary of a write is checked
// against the tables, so its counts and row indexes have to agree with what was stored. This
// subclass adds a live query on the clients, which shows that a batched write also reaches
// listeners.
class WatchingDatabase : public CoachDatabase {
public:
  using CoachDatabase::CoachDatabase;
  // The lambda reads the whole table again, so a listener's latest value is the full client list
  // and not a change to it.
  QueryStream<QList<Client>> watchClients() {
    return watch<QList<Client>>(
        QStringLiteral("test:pulled clients"), {schema::clients.sqlName()},
        [](Session &s) { return s.select<Client>(selectFrom(schema::clients)); });
  }
};

// The local id follows from the backend id, so b-2 gives client_1_b-2. Tests can look up an
// inserted row by that id, or show that an overwritten row did not take it. Phone, notes and
// invite code stay absent here, which an overwrite treats differently from null.
ClientsCompanion pulled(const QString &backendId, const QString &name = QStringLiteral("Anna")) {
  ClientsCompanion c;
  c.id = QStringLiteral("client_1_") + backendId;
  c.name = name;
  c.email = backendId + QStringLiteral("@x.pl");
  c.joinedAt = QDateTime::fromSecsSinceEpoch(1700000000);
  c.isActive = true;
  c.inviteStatus = QStringLiteral("accepted");
  // The field can be absent, present as null or present with a value. Wrapping the id in an
  // optional gives the last of these.
  c.supabaseId = std::optional<QString>(backendId);
  return c;
}

// Names the client by its backend id, so the store has to find the local client itself. Answers
// not set here count as empty, which the overwrite test relies on for belly.
PulledQuestionnaire questionnaireOf(const QString &backendClientId, double height) {
  PulledQuestionnaire q;
  q.clientSupabaseId = backendClientId;
  q.answers.height = height;
  q.answers.gender = QStringLiteral("female");
  q.answers.gdprConsent = true;
  return q;
}

} // namespace

class TestPullStore : public QObject {
  Q_OBJECT

  StoreFile m_file;
  // Declared after m_file, so it is destroyed before the folder that holds its file.
  std::unique_ptr<WatchingDatabase> m_db;
  int m_round = 0;

  // Depends on m_round, so it names the running test's file only after init() has counted up.
  QString path() const { return m_file.dir.filePath(QStringLiteral("pull%1.db").arg(m_round)); }

private slots:
  // Runs before each test function. The count goes up before path() is read, so the first test
  // opens pull1.db and no test sees another's rows.
  void init() {
    ++m_round;
    m_db = std::make_unique<WatchingDatabase>(CoachDatabase::openerForPath(path()));
  }
  void cleanup() { m_db.reset(); }

  // local-1 already carries b-1, so the first pulled row is an overwrite and the second, b-2, an
  // insert: one of each in the summary.
  void newClientsAreInsertedAndKnownOnesOverwrittenKeepingTheirId() {
    take(ClientStore(*m_db).insertClient(
        ClientsCompanion{.id = QStringLiteral("local-1"),
                         .name = QStringLiteral("Stara"),
                         .email = QStringLiteral("s@x.pl"),
                         .phone = std::optional<QString>("600100200"),
                         .notes = std::optional<QString>("notatka"),
                         .inviteCode = std::optional<QString>("123456"),
                         .supabaseId = std::optional<QString>("b-1")}));
    ClientsCompanion known = pulled(QStringLiteral("b-1"), QStringLiteral("Nowa"));
    known.notes = std::optional<QString>(); // present as null: the backend cleared them
    const PullWriteSummary summary =
        take(PullStore(*m_db).writePulledClients({known, pulled(QStringLiteral("b-2"))}));
    QCOMPARE(summary.inserted, 1);
    QCOMPARE(summary.updated, 1);

    const Client kept = *take(ClientStore(*m_db).getClient(QStringLiteral("local-1")));
    QCOMPARE(kept.name(), QStringLiteral("Nowa"));
    QCOMPARE(kept.inviteStatus(), QStringLiteral("accepted"));
    QCOMPARE(kept.phone(), std::optional<QString>("600100200")); // absent: kept
    QCOMPARE(kept.inviteCode(), std::optional<QString>("123456"));
    QCOMPARE(kept.notes(), std::optional<QString>()); // present as null: written
    // The id in the pulled row must be dropped when the backend id matches. Taking it over would
    // break whatever refers to the client as local-1.
    QVERIFY(!take(ClientStore(*m_db).getClient(QStringLiteral("client_1_b-1"))));
    QCOMPARE(take(ClientStore(*m_db).getClient(QStringLiteral("client_1_b-2")))->supabaseId(),
             std::optional<QString>("b-2"));
  }

  void failingRowsAreLeftOutAndEveryOtherRowWrittenAcrossBatches() {
    Recorder<QList<Client>> watcher;
    watcher.listen(m_db->watchClients());
    // The listener has its starting list before the write, so the last check covers an update sent
    // to a running watch and not a first read.
    QVERIFY(watcher.waitForValues(1));

    // One failing row in each batch, the second inside the second batch.
    const int second = PullStore::batchSize + 17;
    // Leaves 29 good rows after the second failing one, which show that its batch carried on.
    const int total = second + 30;
    QList<ClientsCompanion> rows;
    for (int i = 0; i < total; ++i)
      rows << pulled(QStringLiteral("b-%1").arg(i));
    // A null string has length 0, below the minimum of 1; the other name, at 101, is one above the
    // maximum.
    rows[3].name = QString();
    rows[second].name = QString(101, QLatin1Char('x'));

    const PullWriteSummary summary = take(PullStore(*m_db).writePulledClients(rows));
    QCOMPARE(summary.inserted, total - 2);
    QCOMPARE(summary.failed.size(), 2);
    QCOMPARE(summary.failed[0].row, qsizetype(3));
    QCOMPARE(summary.failed[0].error, QStringLiteral("name: Must at least be 1 characters long."));
    // The index counts from the start of the list passed in. A failure inside the second batch is
    // therefore reported as batchSize + 17, not 17.
    QCOMPARE(summary.failed[1].row, qsizetype(second));
    QCOMPARE(summary.failed[1].error, QStringLiteral("name: Must at most be 100 characters long."));
    QCOMPARE(take(ClientStore(*m_db).getAllClients()).size(), total - 2);
    QVERIFY(!take(ClientStore(*m_db).getClientBySupabaseId(QStringLiteral("b-%1").arg(second))));
    // The row right behind the failing one and the last row of all are both stored, so the failure
    // neither ended its batch nor undid it.
    QVERIFY(take(ClientStore(*m_db).getClientBySupabaseId(QStringLiteral("b-%1").arg(second + 1))));
    QVERIFY(take(ClientStore(*m_db).getClientBySupabaseId(QStringLiteral("b-%1").arg(total - 1))));
    // The list reaches the listener through the event loop, so it is waited for. Only the latest
    // value counts, as a list from between the batches may come first.
    QVERIFY(QTest::qWaitFor([&] { return watcher.values.last().size() == total - 2; }, 5000));
  }

  // With two local clients under one backend id there is no telling which one to overwrite, so the
  // row fails instead of going to either.
  void aDuplicatedBackendIdIsNamedAndOnlyItsRowLeftOut() {
    for (const char *id : {"local-a", "local-b"})
      take(ClientStore(*m_db).insertClient(
          ClientsCompanion{.id = QString::fromLatin1(id),
                           .name = QStringLiteral("Dup"),
                           .email = QString(),
                           .supabaseId = std::optional<QString>("b-dup")}));
    const QString expected =
        QStringLiteral("Bad state: Too many elements: 2 local clients carry the backend id b-dup");
    // The single lookup and both batched writes report this in the same words, so one expected
    // text serves all three.
    QCOMPARE(failureOf(ClientStore(*m_db).getClientBySupabaseId(QStringLiteral("b-dup"))),
             expected);

    PullWriteSummary summary =
        take(PullStore(*m_db).writePulledClients({pulled(QStringLiteral("b-dup")), pulled("b-1")}));
    QCOMPARE(summary.failed.size(), 1);
    QCOMPARE(summary.failed[0].row, qsizetype(0));
    QCOMPARE(summary.failed[0].error, expected);
    QCOMPARE(summary.inserted, 1);

    // Questionnaires find their client by the same id. The one for b-1 succeeds because the write
    // above has just inserted that client.
    summary = take(PullStore(*m_db).writePulledQuestionnaires(
        {questionnaireOf(QStringLiteral("b-dup"), 170), questionnaireOf("b-1", 180)}));
    QCOMPARE(summary.failed.size(), 1);
    QCOMPARE(summary.failed[0].error, expected);
    QCOMPARE(summary.inserted, 1);
    QVERIFY(
        take(QuestionnaireStore(*m_db).getQuestionnaireForClient(QStringLiteral("client_1_b-1"))));
  }

  // A questionnaire whose client is not stored locally, here b-9, counts as skipped and not as
  // failed.
  void questionnairesGoToTheirClientOrAreSkipped() {
    take(PullStore(*m_db).writePulledClients({pulled(QStringLiteral("b-1"))}));
    const QString clientId = QStringLiteral("client_1_b-1");
    // A second connection to the same file, for planting values and counting rows without going
    // through the stores.
    RawDb raw(path());

    PullWriteSummary summary = take(
        PullStore(*m_db).writePulledQuestionnaires({questionnaireOf(QStringLiteral("b-1"), 180),
                                                    questionnaireOf(QStringLiteral("b-9"), 160)}));
    QCOMPARE(summary.inserted, 1);
    QCOMPARE(summary.skipped, 1);
    const ClientQuestionnaire first =
        *take(QuestionnaireStore(*m_db).getQuestionnaireForClient(clientId));
    QCOMPARE(first.height(), std::optional<double>(180.0));
    // Plants one value that a pull keeps and one that it replaces, so the second write has to
    // treat the two columns differently.
    raw.exec(QStringLiteral("UPDATE client_questionnaires SET custom_fields = '{\"a\":1}', "
                            "belly = 90"));

    summary = take(
        PullStore(*m_db).writePulledQuestionnaires({questionnaireOf(QStringLiteral("b-1"), 181)}));
    QCOMPARE(summary.updated, 1);
    const ClientQuestionnaire second =
        *take(QuestionnaireStore(*m_db).getQuestionnaireForClient(clientId));
    QCOMPARE(second.id(), first.id());
    QCOMPARE(second.height(), std::optional<double>(181.0));
    QCOMPARE(second.customFields(), std::optional<QString>("{\"a\":1}"));
    // The pulled answers carry no belly, so the planted 90 becomes null. An overwrite replaces the
    // answers as a set and does not merge them.
    QCOMPARE(second.belly(), std::optional<double>());
    // Still one row after two writes: the second found the client's questionnaire and did not add
    // another.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(), 1);
  }

  // An empty list is a valid pull: the write succeeds with zero counts and no client appears.
  void anEmptyPullWritesNothing() {
    const PullWriteSummary summary = take(PullStore(*m_db).writePulledClients({}));
    QCOMPARE(summary.inserted + summary.updated + summary.skipped, 0);
    QVERIFY(take(ClientStore(*m_db).getAllClients()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestPullStore)
#include "tst_pull_store.moc"
