// SyncService against the local backend: rows made with the service key, a
// coach signed in through the program, every request passing a recording
// proxy that can also answer in the backend's place (values of types the real
// schema refuses, failures).

#include "../database/store_fixture.h"
#include "app/app_settings.h"
#include "database/database_tasks.h"
#include "features/providers/coach_providers.h"
#include "features/providers/sync_service_provider.h"
#include "services/supabase_service.h"
#include "services/sync_service.h"
#include "support/loopback_server.h"
#include "sync_fixture.h"

#include <QRegularExpression>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QString kPassword = QStringLiteral("Secret-pass-1");

void useBackend(const QString &url) {
  AppSettings settings;
  settings.backendUrl = url;
  settings.backendAnonKey = backendEnv().anonKey;
  settings.webDomain = QStringLiteral("vantrel.app");
  AppSettings::setCurrent(settings);
}

std::optional<Client> bySupabaseId(const QList<Client> &clients, const QString &id) {
  for (const Client &c : clients)
    if (c.supabaseId() == id)
      return c;
  return std::nullopt;
}

} // namespace

class SyncServiceTest : public QObject {
  Q_OBJECT

public:
  static void initMain() { home(); }
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private:
  QTemporaryDir m_dir;
  int m_round = 0;
  std::unique_ptr<LoopbackServer> m_proxy;
  std::unique_ptr<CoachDatabase> m_db;
  std::unique_ptr<SyncService> m_sync;
  QString m_authId;
  QString m_coachId;

  QString dbPath() const { return m_dir.filePath(QStringLiteral("coach%1.db").arg(m_round)); }

  // A client of the signed-in coach, as the backend stored it.
  QJsonObject addClient(QJsonObject values, const QString &coachId = {}) {
    values.insert("coach_id", coachId.isEmpty() ? m_coachId : coachId);
    return serviceInsert(QStringLiteral("clients"), values).at(0).toObject();
  }
  QJsonObject addQuestionnaire(const QString &clientId, QJsonObject values) {
    values.insert("client_id", clientId);
    return serviceInsert(QStringLiteral("client_questionnaires"), values).at(0).toObject();
  }
  QList<Client> localClients() { return take(m_db->getAllClients()); }
  QList<SeenRequest> requests(const QByteArray &method, const QString &path) const {
    QList<SeenRequest> out;
    for (const SeenRequest &r : m_proxy->requests)
      if (r.method == method && r.path == path)
        out << r;
    return out;
  }
  void forwardAll() {
    m_proxy->setHandler([](const SeenRequest &) { return CannedResponse::forward(); });
  }

private slots:
  void initTestCase() { VANTREL_REQUIRE_BACKEND(true); }

  void init() {
    ++m_round;
    m_proxy = std::make_unique<LoopbackServer>();
    m_proxy->setUpstream(QUrl(backendEnv().url));
    forwardAll();
    SupabaseService::resetForTesting();
    useBackend(m_proxy->url().toString());
    QVERIFY(waitFor(SupabaseService::initialize()));
    if (SupabaseService::currentUser())
      QVERIFY(waitFor(SupabaseService::signOut()));
    const QString email = uniqueEmail(QStringLiteral("sync"));
    m_authId = createUser(email, kPassword);
    QVERIFY(!m_authId.isEmpty());
    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));
    m_coachId = coachRows(m_authId).at(0).toObject().value("id").toString();
    QVERIFY(!m_coachId.isEmpty());
    m_db = std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(dbPath()));
    m_sync = std::make_unique<SyncService>(*m_db, SupabaseService::client());
    m_proxy->requests.clear();
  }

  void cleanup() {
    m_sync.reset();
    // The coach's clients and their questionnaires go with it.
    if (!m_coachId.isEmpty())
      serviceDelete(QStringLiteral("coaches"), whereEq(QStringLiteral("id"), m_coachId));
    m_coachId.clear();
    SupabaseService::resetForTesting();
    m_db.reset();
    m_proxy.reset();
  }

  // --- clients --------------------------------------------------------------

  void firstPullCreatesClientsAndTheNextOneOverwritesThem() {
    const QJsonObject anna = addClient({{"name", "Anna Kowalska"},
                                        {"email", "anna@x.pl"},
                                        {"phone", "600100200"},
                                        {"paired_at", "2026-03-01T10:00:00+00:00"},
                                        {"invite_status", "accepted"}});
    const QJsonObject nameless = addClient({{"name", ""}, {"paired_at", QJsonValue()}});
    const QJsonObject bare = addClient(
        {{"name", QJsonValue()}, {"is_active", QJsonValue()}, {"invite_status", QJsonValue()}});
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    take(m_sync->pullClients());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // What was asked: the coach's id only, then its clients newest first.
    const QList<SeenRequest> lookups = requests("GET", "/rest/v1/coaches");
    QCOMPARE(lookups.size(), 1);
    QCOMPARE(lookups[0].param("select"), QStringLiteral("id"));
    QCOMPARE(lookups[0].param("auth_id"), QStringLiteral("eq.") + m_authId);
    const QList<SeenRequest> fetches = requests("GET", "/rest/v1/clients");
    QCOMPARE(fetches.size(), 1);
    QCOMPARE(fetches[0].param("coach_id"), QStringLiteral("eq.") + m_coachId);
    QCOMPARE(fetches[0].param("order"), QStringLiteral("paired_at.desc.nullslast,id.asc"));
    QCOMPARE(fetches[0].param("limit"), QStringLiteral("1000"));
    QCOMPARE(fetches[0].param("offset"), QStringLiteral("0"));

    const QList<Client> first = localClients();
    QCOMPARE(first.size(), 3);
    const Client a = *bySupabaseId(first, anna["id"].toString());
    const QRegularExpressionMatch idMatch =
        QRegularExpression(QStringLiteral("^client_(\\d+)_") + anna["id"].toString() + "$")
            .match(a.id());
    QVERIFY2(idMatch.hasMatch(), qPrintable(a.id()));
    QVERIFY(idMatch.captured(1).toLongLong() >= before &&
            idMatch.captured(1).toLongLong() <= after);
    QCOMPARE(a.name(), QStringLiteral("Anna Kowalska"));
    QCOMPARE(a.email(), QStringLiteral("anna@x.pl"));
    QCOMPARE(a.phone(), std::optional<QString>("600100200"));
    QCOMPARE(a.joinedAt(), QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    QCOMPARE(a.inviteStatus(), QStringLiteral("accepted"));
    QVERIFY(a.isActive());

    const Client n = *bySupabaseId(first, nameless["id"].toString());
    QCOMPARE(n.name(), QStringLiteral("Klient"));
    QCOMPARE(n.email(), QString(""));
    QVERIFY(n.joinedAt().toSecsSinceEpoch() >= before / 1000 &&
            n.joinedAt().toSecsSinceEpoch() <= after / 1000);
    const Client b = *bySupabaseId(first, bare["id"].toString());
    QCOMPARE(b.name(), QStringLiteral("Klient"));
    QVERIFY(b.isActive());
    QCOMPARE(b.inviteStatus(), QStringLiteral("pending"));

    // Notes typed locally survive a backend null and give way to a value.
    RawDb(dbPath()).exec(QStringLiteral("UPDATE clients SET notes = 'kolano' WHERE id = ?"),
                         {a.id()});
    serviceUpdate(QStringLiteral("clients"), anna["id"].toString(), {{"name", "Anna Nowak"}});
    QTest::qWait(1100); // the null paired_at takes the new pull's time
    const qint64 secondPull = QDateTime::currentSecsSinceEpoch();
    take(m_sync->pullClients());
    QList<Client> second = localClients();
    QCOMPARE(second.size(), 3);
    Client a2 = *bySupabaseId(second, anna["id"].toString());
    QCOMPARE(a2.id(), a.id());
    QCOMPARE(a2.name(), QStringLiteral("Anna Nowak"));
    QCOMPARE(a2.notes(), std::optional<QString>("kolano"));
    QVERIFY(bySupabaseId(second, nameless["id"].toString())->joinedAt().toSecsSinceEpoch() >=
            secondPull);

    serviceUpdate(QStringLiteral("clients"), anna["id"].toString(), {{"notes", "Z aplikacji"}});
    take(m_sync->pullClients());
    a2 = *bySupabaseId(localClients(), anna["id"].toString());
    QCOMPARE(a2.notes(), std::optional<QString>("Z aplikacji"));
    QCOMPARE(a2.phone(), std::optional<QString>("600100200"));
  }

  // A name the store refuses (as the backend holds it) and a value of the
  // wrong type (as only a canned answer can hold it) are left out, named;
  // every other client is written, and the next pull does the same.
  void badClientsAreLeftOutNamedAndTheRestWritten() {
    const QString longName(101, QLatin1Char('x'));
    addClient({{"name", "Ola"}, {"paired_at", "2026-03-03T10:00:00+00:00"}});
    addClient(
        {{"name", longName}, {"email", "dlugi@x.pl"}, {"paired_at", "2026-03-02T10:00:00+00:00"}});
    addClient({{"name", "Iga"}, {"paired_at", "2026-03-01T10:00:00+00:00"}});
    // The backend's own rows, with one of a type its schema would refuse.
    QJsonArray rows =
        serviceSelect(QStringLiteral("clients"), whereEq(QStringLiteral("coach_id"), m_coachId));
    rows.append(QJsonObject{{"id", "b-odd"}, {"name", "Ewa"}, {"is_active", "yes"}});
    m_proxy->setHandler([rows](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::json(200, rows);
      return CannedResponse::forward();
    });

    for (int pull = 0; pull < 2; ++pull) {
      const PullReport report = take(m_sync->pullClients());
      QCOMPARE(report.skipped.size(), 2);
      QCOMPARE(report.skipped[0].name, longName);
      QCOMPARE(report.skipped[0].email, QStringLiteral("dlugi@x.pl"));
      QCOMPARE(report.skipped[0].error,
               QStringLiteral("name: Must at most be 100 characters long."));
      QCOMPARE(report.skipped[1].name, QStringLiteral("Ewa"));
      QCOMPARE(report.skipped[1].email, QString());
      QCOMPARE(report.skipped[1].error,
               QStringLiteral("is_active: expected a boolean, got \"yes\""));
      QStringList names;
      for (const Client &c : localClients())
        names << c.name();
      names.sort();
      QCOMPARE(names, QStringList({"Iga", "Ola"}));
    }
  }

  void twoPullsStartedTogetherRunOneAfterTheOther() {
    for (const char *name : {"Jan", "Piotr", "Maria"})
      addClient({{"name", name}});
    // The first fetch is held: the second pull must not start meanwhile.
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::hold();
      return CannedResponse::forward();
    });
    const QFuture<PullReport> first = m_sync->pullClients();
    const QFuture<PullReport> second = m_sync->pullClients();
    QVERIFY(m_sync->busy());
    QVERIFY(QTest::qWaitFor([&] { return m_proxy->heldCount() == 1; }, 10000));
    QTest::qWait(300);
    QCOMPARE(requests("GET", "/rest/v1/coaches").size(), 1);

    const QJsonArray rows =
        serviceSelect(QStringLiteral("clients"), whereEq(QStringLiteral("coach_id"), m_coachId));
    m_proxy->releaseHeld(CannedResponse::json(200, rows));
    QVERIFY(QTest::qWaitFor([&] { return m_proxy->heldCount() == 1; }, 10000));
    m_proxy->releaseHeld(CannedResponse::json(200, rows));
    take(first);
    take(second);
    QVERIFY(!m_sync->busy());
    QCOMPARE(requests("GET", "/rest/v1/coaches").size(), 2);
    const QList<Client> local = localClients();
    QCOMPARE(local.size(), 3);
    QSet<QString> ids;
    for (const Client &c : local)
      ids.insert(*c.supabaseId());
    QCOMPARE(ids.size(), 3);
  }

  void anotherCoachsRowsNeverArrive() {
    const QString otherAuth = createUser(uniqueEmail(QStringLiteral("other")), kPassword);
    const QString otherCoach = serviceInsert(QStringLiteral("coaches"),
                                             QJsonObject{{"auth_id", otherAuth}, {"name", "Inny"}})
                                   .at(0)
                                   .toObject()
                                   .value("id")
                                   .toString();
    QVERIFY(!otherCoach.isEmpty());
    const QJsonObject theirs = addClient({{"name", "Cudzy"}}, otherCoach);
    addQuestionnaire(theirs["id"].toString(), {{"age", 40}});
    const QJsonObject ours = addClient({{"name", "Nasz"}});
    addQuestionnaire(ours["id"].toString(), {{"age", 30}});

    take(m_sync->pullClients());
    take(m_sync->pullClientQuestionnaires());
    const QList<Client> local = localClients();
    QCOMPARE(local.size(), 1);
    QCOMPARE(local[0].name(), QStringLiteral("Nasz"));
    QCOMPARE(RawDb(dbPath())
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires"))
                 .toInt(),
             1);
    serviceDelete(QStringLiteral("coaches"), whereEq(QStringLiteral("id"), otherCoach));
  }

  // --- questionnaires -------------------------------------------------------

  void questionnairesFollowTheirClients() {
    const QJsonObject anna = addClient({{"name", "Anna"}});
    addQuestionnaire(anna["id"].toString(), {{"height", 180},
                                             {"weight", 75.5},
                                             {"age", 30},
                                             {"gender", "female"},
                                             {"energy_level", 0},
                                             {"gdpr_consent", true},
                                             {"main_goal", "reduction"},
                                             {"completed_at", "2026-02-10T08:30:00+00:00"}});
    take(m_sync->pullClients());
    // Paired after the client pull: its questionnaire waits for the next one.
    const QJsonObject late = addClient({{"name", "Późna"}});
    addQuestionnaire(late["id"].toString(), {{"age", 25}});

    take(m_sync->pullClientQuestionnaires());
    const QList<SeenRequest> fetches = requests("GET", "/rest/v1/client_questionnaires");
    QCOMPARE(fetches.size(), 1);
    QCOMPARE(fetches[0].param("select"), QStringLiteral("*,clients!inner(coach_id,name,email)"));
    QCOMPARE(fetches[0].param("clients.coach_id"), QStringLiteral("eq.") + m_coachId);

    RawDb raw(dbPath());
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(), 1);
    const Client a = *bySupabaseId(localClients(), anna["id"].toString());
    const ClientQuestionnaire q = *take(m_db->getQuestionnaireForClient(a.id()));
    QCOMPARE(
        raw.scalar(QStringLiteral("SELECT typeof(height) FROM client_questionnaires")).toString(),
        QStringLiteral("real"));
    QCOMPARE(q.height(), std::optional<double>(180.0));
    QCOMPARE(q.weight(), std::optional<double>(75.5));
    QCOMPARE(q.age(), std::optional<qint64>(30));
    QCOMPARE(q.energyLevel(), std::optional<qint64>(0));
    QCOMPARE(q.gender(), std::optional<QString>("female"));
    QCOMPARE(q.mainGoal(), std::optional<QString>("reduction"));
    QVERIFY(q.gdprConsent());
    QCOMPARE(q.completedAt(),
             std::optional<QDateTime>(QDateTime(QDate(2026, 2, 10), QTime(8, 30), Qt::UTC)));

    take(m_sync->pullClients());
    take(m_sync->pullClientQuestionnaires());
    const Client l = *bySupabaseId(localClients(), late["id"].toString());
    QCOMPARE(take(m_db->getQuestionnaireForClient(l.id()))->age(), std::optional<qint64>(25));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(), 2);
  }

  void oddTypesLeaveOutOnlyTheirRow_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("age with a fraction")
        << "age" << QJsonValue(30.5) << "age: expected an integer, got 30.5";
    QTest::newRow("age as text") << "age" << QJsonValue("30")
                                 << "age: expected an integer, got \"30\"";
    QTest::newRow("height as text")
        << "height" << QJsonValue("180") << "height: expected a number, got \"180\"";
    QTest::newRow("consent as text")
        << "gdpr_consent" << QJsonValue("true") << "gdpr_consent: expected a boolean, got \"true\"";
    QTest::newRow("date-time that does not parse")
        << "completed_at" << QJsonValue("wczoraj") << "completed_at: invalid date-time \"wczoraj\"";
  }

  void oddTypesLeaveOutOnlyTheirRow() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, error);
    QStringList backendIds;
    for (const char *name : {"Pierwsza", "Druga", "Trzecia"})
      backendIds << addClient({{"name", name}})["id"].toString();
    take(m_sync->pullClients());

    const QJsonObject druga{{"coach_id", m_coachId}, {"name", "Druga"}, {"email", "d@x.pl"}};
    QJsonObject odd{{"client_id", backendIds[1]}, {"clients", druga}};
    odd.insert(key, value);
    const QJsonArray rows{QJsonObject{{"client_id", backendIds[0]}, {"height", 170}}, odd,
                          QJsonObject{{"client_id", backendIds[2]}, {"height", 160}}};
    m_proxy->setHandler([rows](const SeenRequest &r) {
      if (r.path == "/rest/v1/client_questionnaires")
        return CannedResponse::json(200, rows);
      return CannedResponse::forward();
    });

    const PullReport report = take(m_sync->pullClientQuestionnaires());
    QCOMPARE(report.skipped.size(), 1);
    QCOMPARE(report.skipped[0].name, QStringLiteral("Druga"));
    QCOMPARE(report.skipped[0].email, QStringLiteral("d@x.pl"));
    QCOMPARE(report.skipped[0].error, error);
    const QList<Client> local = localClients();
    QCOMPARE(
        take(m_db->getQuestionnaireForClient(bySupabaseId(local, backendIds[0])->id()))->height(),
        std::optional<double>(170.0));
    QCOMPARE(
        take(m_db->getQuestionnaireForClient(bySupabaseId(local, backendIds[2])->id()))->height(),
        std::optional<double>(160.0));
    QVERIFY(!take(m_db->getQuestionnaireForClient(bySupabaseId(local, backendIds[1])->id())));
  }

  // The backend's numeric columns hold NaN, which JSON cannot carry as a
  // number: the questionnaire is named, the others still arrive, every pull.
  void aNaNWeightIsLeftOutWithItsClientNamed() {
    const QJsonObject anna = addClient({{"name", "Anna"}, {"email", "anna@x.pl"}});
    const QJsonObject ola = addClient({{"name", "Ola"}});
    addQuestionnaire(anna["id"].toString(), {{"weight", "NaN"}, {"age", 30}});
    addQuestionnaire(ola["id"].toString(), {{"weight", 60}});
    take(m_sync->pullClients());
    for (int pull = 0; pull < 2; ++pull) {
      const PullReport report = take(m_sync->pullClientQuestionnaires());
      QCOMPARE(report.skipped.size(), 1);
      QCOMPARE(report.skipped[0].name, QStringLiteral("Anna"));
      QCOMPARE(report.skipped[0].email, QStringLiteral("anna@x.pl"));
      QCOMPARE(report.skipped[0].error, QStringLiteral("weight: expected a number, got \"NaN\""));
      const Client o = *bySupabaseId(localClients(), ola["id"].toString());
      QCOMPARE(take(m_db->getQuestionnaireForClient(o.id()))->weight(),
               std::optional<double>(60.0));
    }
  }

  // --- deleting -------------------------------------------------------------

  void aNeverSynchronisedClientIsDeletedOnlyLocally() {
    take(m_db->insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    const Client local = *take(m_db->getClient(QStringLiteral("local-1")));
    take(m_sync->deleteClient(local));
    QVERIFY(!take(m_db->getClient(QStringLiteral("local-1"))));
    QVERIFY(requests("DELETE", "/rest/v1/clients").isEmpty());
  }

  void aSynchronisedClientIsDeletedOnBothSides() {
    const QJsonObject anna = addClient({{"name", "Anna"}});
    take(m_sync->pullClients());
    const Client local = localClients().at(0);
    take(m_sync->deleteClient(local));
    const QList<SeenRequest> deletes = requests("DELETE", "/rest/v1/clients");
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes[0].param("id"), QStringLiteral("eq.") + anna["id"].toString());
    QCOMPARE(deletes[0].param("coach_id"), QStringLiteral("eq.") + m_coachId);
    QVERIFY(localClients().isEmpty());
    QVERIFY(
        serviceSelect(QStringLiteral("clients"), whereEq("id", anna["id"].toString())).isEmpty());
  }

  void aFailingBackendDeleteKeepsTheLocalRow() {
    addClient({{"name", "Anna"}});
    take(m_sync->pullClients());
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.method == "DELETE")
        return CannedResponse::json(503, QJsonObject{{"message", "Service unavailable"}});
      return CannedResponse::forward();
    });
    const Client local = localClients().at(0);
    QCOMPARE(failureOf(m_sync->deleteClient(local)), QStringLiteral("Service unavailable"));
    QCOMPARE(localClients().size(), 1);
  }

  // --- without a coach --------------------------------------------------------

  void notSignedInFailsAndChangesNothing() {
    take(m_db->insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    addClient({{"name", "Anna"}});
    QVERIFY(waitFor(SupabaseService::signOut()));
    m_proxy->requests.clear();

    const QString expected = QStringLiteral("Bad state: Not signed in");
    QCOMPARE(failureOf(m_sync->pullClients()), expected);
    QCOMPARE(failureOf(m_sync->pullClientQuestionnaires()), expected);
    QCOMPARE(failureOf(m_sync->deleteClient(*take(m_db->getClient("local-1")))), expected);
    QCOMPARE(localClients().size(), 1);
    QVERIFY(m_proxy->requests.isEmpty());
    QCOMPARE(take(m_sync->coachId()), std::optional<QString>());
  }

  void noCoachProfileFailsAndChangesNothing() {
    take(m_db->insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    serviceDelete(QStringLiteral("coaches"), whereEq(QStringLiteral("id"), m_coachId));
    m_coachId.clear();
    const QString expected = QStringLiteral("Bad state: The signed-in user has no coach profile");
    QCOMPARE(failureOf(m_sync->pullClients()), expected);
    QCOMPARE(failureOf(m_sync->deleteClient(*take(m_db->getClient("local-1")))), expected);
    QCOMPARE(localClients().size(), 1);
    QVERIFY(requests("DELETE", "/rest/v1/clients").isEmpty());
  }

  // --- the provider -----------------------------------------------------------

  void theProviderNeedsTheInitialisedBackend() {
    m_sync.reset();
    CoachProviders::instance()->overrideDatabase(m_db.get());
    SyncService &one = syncServiceProvider();
    QCOMPARE(&syncServiceProvider(), &one);
    QCOMPARE(one.database(), m_db.get());
    SupabaseService::resetForTesting();
    try {
      syncServiceProvider();
      QFAIL("expected the not-initialised error");
    } catch (const std::exception &e) {
      QCOMPARE(
          errorText(e),
          QStringLiteral("Bad state: SupabaseService not initialized. Call initialize() first."));
    }
    CoachProviders::resetForTesting();
  }
};

QTEST_GUILESS_MAIN(SyncServiceTest)
#include "tst_sync_service.moc"
