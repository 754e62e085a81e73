// SyncService against the local backend: rows made with the service key, a
// coach signed in through the program, every request passing a recording
// proxy that can also answer in the backend's place (values of types the real
// schema refuses, failures).

#include "../database/store_fixture.h"
#include "core/failure_text.h"
#include "core/settings/app_settings.h"
#include "database/client_store.h"
#include "database/database_tasks.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "features/providers/coach_providers.h"
#include "features/providers/sync_service_provider.h"
#include "services/supabase_service.h"
#include "services/sync_service.h"
#include "support/loopback_server.h"
#include "sync_fixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Drives SyncService from end to end: rows are made on the backend with the service key, pulled or
// deleted through the service, then compared in the local database. For each test init() builds a
// new proxy, coach, database and service, and cleanup() takes them down in the order their
// references need. The program's traffic runs through the proxy, whose log shows what was asked
// and whose handler can replace an answer. The arranging calls go past it, so they are neither
// logged nor altered.
const QString kPassword = QStringLiteral("Secret-pass-1");
// The start of a list of rows that never ends.
const QByteArray kDripStart = "[{\"id\":\"b1\",\"name\":\"";

// Given the proxy's address here and not the backend's own, which is how the program's requests
// come to be recorded. Must run before SupabaseService::initialize().
void useBackend(const QString &url) {
  AppSettings settings;
  settings.backendUrl = url;
  settings.backendAnonKey = backendEnv().anonKey;
  settings.webDomain = QStringLiteral("vantrel.app");
  AppSettings::setCurrent(settings);
}

// A client without a backend id never matches. Callers read the result without checking it, so
// they look up only clients they expect to be there.
std::optional<Client> bySupabaseId(const QList<Client> &clients, const QString &id) {
  for (const Client &c : clients)
    if (c.supabaseId() == id)
      return c;
  return std::nullopt;
}

// The failure of a finished future; none when it succeeded.
template <class T> std::exception_ptr errorOf(const QFuture<T> &future) {
  // The future must already be finished, because this wait does not spin the event loop that a
  // running pull needs. The copy shares the same result, and waiting on it throws the stored
  // failure again.
  try {
    QFuture<T>(future).waitForFinished();
  } catch (...) {
    // Keeps the exception alive past the handler, so a caller can ask later whether it was a
    // cancellation.
    return std::current_exception();
  }
  return nullptr;
}

} // namespace

class SyncServiceTest : public QObject {
  Q_OBJECT

public:
  // Runs before the application object exists, so settings are never looked up in the real home
  // folder.
  static void initMain() { home(); }
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private:
  QTemporaryDir m_dir;
  // Part of the database's file name, so a test starts without the rows of the one before.
  int m_round = 0;
  // Stands between the program and the backend, so it has to outlive the service and is reset
  // last.
  std::unique_ptr<LoopbackServer> m_proxy;
  std::unique_ptr<CoachDatabase> m_db;
  std::unique_ptr<SyncService> m_sync;
  // The id of the signed-in user, by which the service finds the coach row. Clients and deletes
  // are filtered by m_coachId, that row's own id.
  QString m_authId;
  QString m_coachId;

  QString dbPath() const { return m_dir.filePath(QStringLiteral("coach%1.db").arg(m_round)); }

  // A client of the signed-in coach, as the backend stored it.
  QJsonObject addClient(QJsonObject values, const QString &coachId = {}) {
    // Set here so that a test cannot forget it. Another coach's id is passed only to make rows
    // that must not arrive.
    values.insert("coach_id", coachId.isEmpty() ? m_coachId : coachId);
    return serviceInsert(QStringLiteral("clients"), values).at(0).toObject();
  }
  // Takes the client's backend id, not the local one.
  QJsonObject addQuestionnaire(const QString &clientId, QJsonObject values) {
    values.insert("client_id", clientId);
    return serviceInsert(QStringLiteral("client_questionnaires"), values).at(0).toObject();
  }
  QList<Client> localClients() { return take(ClientStore(*m_db).getAllClients()); }
  // Covers what the proxy has seen since its log was last cleared. The path is compared without
  // the query, which is read through param().
  QList<SeenRequest> requests(const QByteArray &method, const QString &path) const {
    QList<SeenRequest> out;
    for (const SeenRequest &r : m_proxy->requests)
      if (r.method == method && r.path == path)
        out << r;
    return out;
  }
  // The handler stays until the next one is set, so a test that replaced it calls this to get the
  // real backend back.
  void forwardAll() {
    m_proxy->setHandler([](const SeenRequest &) { return CannedResponse::forward(); });
  }
  // The service again, with other limits.
  void limitTo(const SyncService::Options &options) {
    // Replaces the service made by init(), so a test calls it before it starts a pull. Limits not
    // set in options keep their defaults.
    m_sync = std::make_unique<SyncService>(*m_db, SupabaseService::client(), options);
  }
  // Every GET of `path` answered by `reply`; the rest forwarded.
  void answerGets(const QString &path, const CannedResponse &reply) {
    // The handler runs long after this function has returned, so it holds copies of both
    // arguments.
    m_proxy->setHandler([path, reply](const SeenRequest &r) {
      if (r.method == "GET" && r.path == path)
        return reply;
      return CannedResponse::forward();
    });
  }
  // (offset, limit, select) of each GET of `path`, as asked.
  QList<QStringList> pagesAsked(const QString &path) const {
    // Kept in the order of the requests, so a test can compare a whole sequence of pages and
    // notice one too many.
    QList<QStringList> out;
    for (const SeenRequest &r : requests("GET", path))
      out << QStringList{r.param("offset"), r.param("limit"), r.param("select")};
    return out;
  }
  // The backend ids of the local clients, in the store's row order.
  QStringList localBackendIds() {
    QStringList ids;
    for (const Client &c : localClients())
      ids << c.supabaseId().value_or(QString());
    // A client that was never synchronised shows up as an empty string and still counts in the
    // list.
    return ids;
  }

private slots:
  void initTestCase() { VANTREL_REQUIRE_BACKEND(true); }

  void init() {
    ++m_round;
    m_proxy = std::make_unique<LoopbackServer>();
    m_proxy->setUpstream(QUrl(backendEnv().url));
    forwardAll();
    // The state left by the previous test goes first. The settings must then point at the proxy
    // before initialize() reads them.
    SupabaseService::resetForTesting();
    useBackend(m_proxy->url().toString());
    QVERIFY(waitFor(SupabaseService::initialize()));
    // A session already present is ended, so the requests that follow belong to the coach made
    // below.
    if (SupabaseService::currentUser())
      QVERIFY(waitFor(SupabaseService::signOut()));
    const QString email = uniqueEmail(QStringLiteral("sync"));
    m_authId = createUser(email, kPassword);
    QVERIFY(!m_authId.isEmpty());
    QVERIFY(waitFor(SupabaseService::signIn(email, kPassword)));
    // The service finds its coach by the same link, from the user's id to the coach row.
    m_coachId = coachRows(m_authId).at(0).toObject().value("id").toString();
    QVERIFY(!m_coachId.isEmpty());
    m_db = std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(dbPath()));
    m_sync = std::make_unique<SyncService>(*m_db, SupabaseService::client());
    // Signing in went through the proxy too. Clearing the log here lets the tests count their own
    // requests exactly.
    m_proxy->requests.clear();
  }

  // The service goes before the database it works on, and the proxy last, as the backend client
  // still points at it until it is reset.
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
    // Three cases: a complete client, one with an empty name and no pairing time, and one whose
    // name, state and invitation are null.
    const QJsonObject anna = addClient({{"name", "Anna Kowalska"},
                                        {"email", "anna@x.pl"},
                                        {"phone", "600100200"},
                                        {"paired_at", "2026-03-01T10:00:00+00:00"},
                                        {"invite_status", "accepted"}});
    const QJsonObject nameless = addClient({{"name", ""}, {"paired_at", QJsonValue()}});
    const QJsonObject bare = addClient(
        {{"name", QJsonValue()}, {"is_active", QJsonValue()}, {"invite_status", QJsonValue()}});
    // The local id and a missing pairing time both come from the clock, so the pull is enclosed
    // between two readings.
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
    QCOMPARE(fetches[0].param("limit"), QStringLiteral("1001")); // a page and one row more
    QCOMPARE(fetches[0].param("offset"), QStringLiteral("0"));

    const QList<Client> first = localClients();
    QCOMPARE(first.size(), 3);
    const Client a = *bySupabaseId(first, anna["id"].toString());
    // A new local id is made of client_, the pull's time in milliseconds and the backend id.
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
    // The store refuses a name of length 0, so an empty name, and below a null one, is replaced
    // before the write.
    QCOMPARE(n.name(), QStringLiteral("Klient"));
    QCOMPARE(n.email(), QString(""));
    // joinedAt is stored in whole seconds. A pull begun at 5900 ms may store 5 s, which is below
    // 5900 ms but not below 5900 / 1000 = 5.
    QVERIFY(n.joinedAt().toSecsSinceEpoch() >= before / 1000 &&
            n.joinedAt().toSecsSinceEpoch() <= after / 1000);
    const Client b = *bySupabaseId(first, bare["id"].toString());
    QCOMPARE(b.name(), QStringLiteral("Klient"));
    // A null state counts as active and, below, a null invitation as pending.
    QVERIFY(b.isActive());
    QCOMPARE(b.inviteStatus(), QStringLiteral("pending"));

    // Notes typed locally survive a backend null and give way to a value.
    RawDb(dbPath()).exec(QStringLiteral("UPDATE clients SET notes = 'kolano' WHERE id = ?"),
                         {a.id()});
    // Changes the name only, so the backend's notes are still null when the next pull meets the
    // local ones.
    serviceUpdate(QStringLiteral("clients"), anna["id"].toString(), {{"name", "Anna Nowak"}});
    // More than a whole second, because joinedAt has no finer unit: the first pull's time is then
    // surely below secondPull and the check can tell them apart.
    QTest::qWait(1100); // the null paired_at takes the new pull's time
    const qint64 secondPull = QDateTime::currentSecsSinceEpoch();
    take(m_sync->pullClients());
    QList<Client> second = localClients();
    QCOMPARE(second.size(), 3);
    Client a2 = *bySupabaseId(second, anna["id"].toString());
    // The id carries the first pull's time, so an unchanged id means the row was matched by
    // backend id and not made anew.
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
    // One character over the store's limit of 100, but accepted by the backend, so this row fails
    // only when it is written locally.
    const QString longName(101, QLatin1Char('x'));
    addClient({{"name", "Ola"}, {"paired_at", "2026-03-03T10:00:00+00:00"}});
    addClient(
        {{"name", longName}, {"email", "dlugi@x.pl"}, {"paired_at", "2026-03-02T10:00:00+00:00"}});
    addClient({{"name", "Iga"}, {"paired_at", "2026-03-01T10:00:00+00:00"}});
    // The backend's own rows, with one of a type its schema would refuse.
    QJsonArray rows =
        serviceSelect(QStringLiteral("clients"), whereEq(QStringLiteral("coach_id"), m_coachId));
    // Has no email, so the report has to cope with a missing one. It comes last in the answer and
    // is also last in the report.
    rows.append(QJsonObject{{"id", "b-odd"}, {"name", "Ewa"}, {"is_active", "yes"}});
    m_proxy->setHandler([rows](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::json(200, rows);
      return CannedResponse::forward();
    });

    // The second round overwrites the good rows where the first inserted them. The report must be
    // the same, and still only two clients stored.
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

  // If the two ran at once, neither would see the other's rows, and each could insert the same
  // clients.
  void twoPullsStartedTogetherRunOneAfterTheOther() {
    for (const char *name : {"Jan", "Piotr", "Maria"})
      addClient({{"name", name}});
    // The first fetch is held: the second pull must not start meanwhile.
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::hold();
      return CannedResponse::forward();
    });
    // Both calls return before anything has been fetched; the second pull waits inside the
    // service.
    const QFuture<PullReport> first = m_sync->pullClients();
    const QFuture<PullReport> second = m_sync->pullClients();
    QVERIFY(m_sync->busy());
    QVERIFY(QTest::qWaitFor([&] { return m_proxy->heldCount() == 1; }, 10000));
    // Gives a second pull that wrongly started the time to send its first request.
    QTest::qWait(300);
    // A pull begins by looking up the coach, so one lookup means that the second has not begun.
    QCOMPARE(requests("GET", "/rest/v1/coaches").size(), 1);

    // Read past the proxy, which would otherwise hold this request as well.
    const QJsonArray rows =
        serviceSelect(QStringLiteral("clients"), whereEq(QStringLiteral("coach_id"), m_coachId));
    m_proxy->releaseHeld(CannedResponse::json(200, rows));
    // The handler still holds fetches, so the second pull's request is caught and has to be
    // released in its turn.
    QVERIFY(QTest::qWaitFor([&] { return m_proxy->heldCount() == 1; }, 10000));
    m_proxy->releaseHeld(CannedResponse::json(200, rows));
    take(first);
    take(second);
    QVERIFY(!m_sync->busy());
    QCOMPARE(requests("GET", "/rest/v1/coaches").size(), 2);
    const QList<Client> local = localClients();
    // Three rows and not six: the second pull found by backend id what the first had written.
    QCOMPARE(local.size(), 3);
    QSet<QString> ids;
    for (const Client &c : local)
      ids.insert(*c.supabaseId());
    QCOMPARE(ids.size(), 3);
  }

  void anotherCoachsRowsNeverArrive() {
    const QString otherAuth = createUser(uniqueEmail(QStringLiteral("other")), kPassword);
    // This coach never signs in, so the coach row is made by hand.
    const QString otherCoach = serviceInsert(QStringLiteral("coaches"),
                                             QJsonObject{{"auth_id", otherAuth}, {"name", "Inny"}})
                                   .at(0)
                                   .toObject()
                                   .value("id")
                                   .toString();
    QVERIFY(!otherCoach.isEmpty());
    // The service key may write for any coach, which puts the foreign rows in place without a
    // second session.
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
    // cleanup() knows only m_coachId, so this coach is removed here.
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
    // Puts Anna alone into the local database, as the second client does not exist yet.
    take(m_sync->pullClients());
    // Paired after the client pull: its questionnaire waits for the next one.
    const QJsonObject late = addClient({{"name", "Późna"}});
    addQuestionnaire(late["id"].toString(), {{"age", 25}});

    take(m_sync->pullClientQuestionnaires());
    const QList<SeenRequest> fetches = requests("GET", "/rest/v1/client_questionnaires");
    QCOMPARE(fetches.size(), 1);
    // The inner join makes the filter on the client's coach drop other coaches' questionnaires. It
    // also brings the client's name and email, which the report needs for a row it leaves out.
    QCOMPARE(fetches[0].param("select"), QStringLiteral("*,clients!inner(coach_id,name,email)"));
    QCOMPARE(fetches[0].param("clients.coach_id"), QStringLiteral("eq.") + m_coachId);

    RawDb raw(dbPath());
    // The backend has two questionnaires, but the second one's client is not stored here yet.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(), 1);
    const Client a = *bySupabaseId(localClients(), anna["id"].toString());
    const ClientQuestionnaire q =
        *take(QuestionnaireStore(*m_db).getQuestionnaireForClient(a.id()));
    // 180 comes as a JSON integer, and the column must still hold a real.
    QCOMPARE(
        raw.scalar(QStringLiteral("SELECT typeof(height) FROM client_questionnaires")).toString(),
        QStringLiteral("real"));
    QCOMPARE(q.height(), std::optional<double>(180.0));
    QCOMPARE(q.weight(), std::optional<double>(75.5));
    QCOMPARE(q.age(), std::optional<qint64>(30));
    // 0 is an answer and must not turn into null.
    QCOMPARE(q.energyLevel(), std::optional<qint64>(0));
    QCOMPARE(q.gender(), std::optional<QString>("female"));
    QCOMPARE(q.mainGoal(), std::optional<QString>("reduction"));
    QVERIFY(q.gdprConsent());
    QCOMPARE(q.completedAt(),
             std::optional<QDateTime>(QDateTime(QDate(2026, 2, 10), QTime(8, 30), Qt::UTC)));

    take(m_sync->pullClients());
    take(m_sync->pullClientQuestionnaires());
    const Client l = *bySupabaseId(localClients(), late["id"].toString());
    QCOMPARE(take(QuestionnaireStore(*m_db).getQuestionnaireForClient(l.id()))->age(),
             std::optional<qint64>(25));
    // Two and not three: Anna's questionnaire was overwritten and the late one added.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(), 2);
  }

  // No conversion is attempted: "30" is not taken as 30, nor is 30.5 cut to 30. The expected texts
  // name the column and show the value as it came.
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
    // The odd row goes to the middle client, so there is a good row both before and after it.
    for (const char *name : {"Pierwsza", "Druga", "Trzecia"})
      backendIds << addClient({{"name", name}})["id"].toString();
    // The clients must be stored first, or the good questionnaires would be skipped for want of a
    // client.
    take(m_sync->pullClients());

    // Stands for the joined client in a real answer. The report takes the name and email from it;
    // the good rows need no such object.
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
    QCOMPARE(take(QuestionnaireStore(*m_db).getQuestionnaireForClient(
                      bySupabaseId(local, backendIds[0])->id()))
                 ->height(),
             std::optional<double>(170.0));
    QCOMPARE(take(QuestionnaireStore(*m_db).getQuestionnaireForClient(
                      bySupabaseId(local, backendIds[2])->id()))
                 ->height(),
             std::optional<double>(160.0));
    // The whole row is left out, not just the column that did not fit.
    QVERIFY(!take(QuestionnaireStore(*m_db).getQuestionnaireForClient(
        bySupabaseId(local, backendIds[1])->id())));
  }

  // The backend's numeric columns hold NaN, which JSON cannot carry as a
  // number: the questionnaire is named, the others still arrive, every pull.
  void aNaNWeightIsLeftOutWithItsClientNamed() {
    const QJsonObject anna = addClient({{"name", "Anna"}, {"email", "anna@x.pl"}});
    const QJsonObject ola = addClient({{"name", "Ola"}});
    // Sent as text, which the numeric column accepts, and it comes back as text. The age beside it
    // is sound but is left out with the row.
    addQuestionnaire(anna["id"].toString(), {{"weight", "NaN"}, {"age", 30}});
    addQuestionnaire(ola["id"].toString(), {{"weight", 60}});
    take(m_sync->pullClients());
    // The failing row stays on the backend, so it must be reported again and must not stop the
    // second pull either.
    for (int pull = 0; pull < 2; ++pull) {
      const PullReport report = take(m_sync->pullClientQuestionnaires());
      QCOMPARE(report.skipped.size(), 1);
      QCOMPARE(report.skipped[0].name, QStringLiteral("Anna"));
      QCOMPARE(report.skipped[0].email, QStringLiteral("anna@x.pl"));
      QCOMPARE(report.skipped[0].error, QStringLiteral("weight: expected a number, got \"NaN\""));
      const Client o = *bySupabaseId(localClients(), ola["id"].toString());
      QCOMPARE(take(QuestionnaireStore(*m_db).getQuestionnaireForClient(o.id()))->weight(),
               std::optional<double>(60.0));
    }
  }

  // --- limits ---------------------------------------------------------------

  // More rows than a page: every row arrives once, in the pull's order
  // (newest pairing first, then by id). A page asks for one row more than
  // it takes, so whole pages need no empty one after them.
  void rowsComeInPagesInAStableOrder_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("offsets");
    QTest::newRow("less than a page") << 2 << QStringList{"0"};
    // With 6 rows, the request at offset 3 asks for 4 and gets 3. There is no extra row, so the
    // pull ends without asking at offset 6.
    QTest::newRow("whole pages") << 6 << QStringList{"0", "3"};
    QTest::newRow("a short last page") << 8 << QStringList{"0", "3", "6"};
  }
  void rowsComeInPagesInAStableOrder() {
    QFETCH(int, count);
    QFETCH(QStringList, offsets);
    SyncService::Options options;
    // Three rows a page means a limit of 4 in each request.
    options.pageRows = 3;
    limitTo(options);
    // Two of each pairing time, and some never paired, so only the id keeps
    // the order from page to page.
    QJsonArray values;
    // Rows 0 and 1 are paired on the first day, 3 and 4 on the second, and 2 and 5 never, so pages
    // begin and end among rows that share a pairing time.
    for (int i = 0; i < count; ++i)
      values.append(QJsonObject{
          {"coach_id", m_coachId},
          {"name", QStringLiteral("K%1").arg(i)},
          {"paired_at",
           i % 3 == 2 ? QJsonValue()
                      : QJsonValue(QStringLiteral("2026-03-0%1T10:00:00+00:00").arg(1 + i / 3))}});
    const QJsonArray made = serviceInsert(QStringLiteral("clients"), values);
    QStringList expected;
    for (const QJsonValue &row : made)
      expected << row.toObject().value("id").toString();
    // Repeats the order asked of the backend: later pairing first, unpaired last, equal ones by
    // id. The times share one format, so comparing them as text compares them as dates.
    std::sort(expected.begin(), expected.end(), [&](const QString &a, const QString &b) {
      const auto paired = [&](const QString &id) {
        for (const QJsonValue &row : made)
          if (row.toObject().value("id").toString() == id)
            return row.toObject().value("paired_at").toString();
        return QString();
      };
      // A null pairing time reads as an empty string, and two of those count as equal.
      const QString pa = paired(a), pb = paired(b);
      if (pa != pb)
        return pb.isEmpty() || (!pa.isEmpty() && pa > pb); // newest first, none last
      return a < b;
    });
    // One client has no questionnaire, so the two pulls differ in their number of rows.
    for (int i = 0; i < count; ++i)
      if (i != 1)
        addQuestionnaire(made.at(i).toObject().value("id").toString(), {{"age", 20 + i}});

    QVERIFY(take(m_sync->pullClients()).skipped.isEmpty());
    QList<QStringList> asked;
    for (const QString &offset : offsets)
      asked << QStringList{offset, "4", "*"};
    QCOMPARE(pagesAsked("/rest/v1/clients"), asked);
    QCOMPARE(requests("GET", "/rest/v1/clients").at(0).param("order"),
             QStringLiteral("paired_at.desc.nullslast,id.asc"));
    // The store returns the clients in the order they were fetched, so a row lost, repeated or
    // moved between pages would show.
    QCOMPARE(localBackendIds(), expected);

    QVERIFY(take(m_sync->pullClientQuestionnaires()).skipped.isEmpty());
    const QList<SeenRequest> answers = requests("GET", "/rest/v1/client_questionnaires");
    // count - 1 divided by 3 and rounded up: 2 clients give 1 request, 6 give 2 for five answers,
    // and 8 give 3 for seven.
    QCOMPARE(answers.size(), (count + 1) / 3); // count - 1 answers, 3 a page
    QCOMPARE(answers.at(0).param("order"), QStringLiteral("id.asc"));
    RawDb raw(dbPath());
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires")).toInt(),
             count - 1);
    // Together with the plain count this shows that no client has two questionnaires.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(DISTINCT client_id) FROM "
                                       "client_questionnaires"))
                 .toInt(),
             count - 1);
  }

  // A response too long (for the client's limit, or the backend's own) is
  // asked for again in smaller pages; a row too long on its own is named,
  // through a request for its name only, and left out, and whole pages
  // follow it.
  void aTooLongResponseIsAskedForInSmallerPages() {
    SyncService::Options options;
    options.pageRows = 4;
    // Room for three rows with the usual notes, but not for C, which exceeds it alone.
    options.maxResponseBytes = 8000;
    limitTo(options);
    const QString notes(2000, QLatin1Char('n'));
    QStringList names{"A", "B", "C", "D", "E"};
    // The pairing dates fall from A to E, so the rows arrive in that order and C is the one at
    // offset 2.
    for (int i = 0; i < names.size(); ++i)
      addClient({{"name", names[i]},
                 {"email", names[i].toLower() + "@x.pl"},
                 {"notes", names[i] == "C" ? QString(10000, QLatin1Char('n')) : notes},
                 {"paired_at", QStringLiteral("2026-03-0%1T10:00:00+00:00").arg(9 - i)}});
    bool first = true;
    // The flag is tested last, so only a matching request uses it up: the first fetch is refused
    // and later ones reach the backend.
    m_proxy->setHandler([&first](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients" && std::exchange(first, false))
        return CannedResponse::json(
            500, QJsonObject{{"code", "54000"}, {"message", "The response is too large"}});
      return CannedResponse::forward();
    });

    const PullReport report = take(m_sync->pullClients());
    QCOMPARE(report.skipped.size(), 1);
    QCOMPARE(report.skipped[0].name, QStringLiteral("C"));
    QCOMPARE(report.skipped[0].email, QStringLiteral("c@x.pl"));
    QCOMPARE(report.skipped[0].error, QStringLiteral("row: longer than 8000 bytes"));
    // (offset, rows asked for, columns): the backend's refusal, three rows
    // with the long one, then one row at a time up to it.
    const QList<QStringList> asked{{"0", "5", "*"}, {"0", "3", "*"}, {"0", "1", "*"},
                                   {"1", "1", "*"}, {"2", "1", "*"}, {"2", "1", "name,email"},
                                   {"3", "5", "*"}};
    // The page shrinks from 4 rows to 2 and then to 1, and at 1 no extra row is asked for. A and B
    // arrive singly, C fails alone and is fetched again for its name and email. From offset 3 the
    // page is back to 4 rows, so the limit is 5.
    QCOMPARE(pagesAsked("/rest/v1/clients"), asked);
    QStringList stored;
    for (const Client &c : localClients())
      stored << c.name();
    QCOMPARE(stored, QStringList({"A", "B", "D", "E"}));
  }

  // A text longer than a field may be leaves out its row, named; the rest
  // arrive.
  void aTooLongTextLeavesOutItsRow() {
    // One character over the limit, which makes 65537.
    const QString huge(SyncService::Options::kMaxFieldChars + 1, QLatin1Char('t'));
    addClient({{"name", "Ola"}, {"paired_at", "2026-03-02T10:00:00+00:00"}});
    const QJsonObject anna = addClient({{"name", "Anna"},
                                        {"email", "anna@x.pl"},
                                        {"notes", huge},
                                        {"paired_at", "2026-03-01T10:00:00+00:00"}});
    PullReport report = take(m_sync->pullClients());
    QCOMPARE(report.skipped.size(), 1);
    QCOMPARE(report.skipped[0].name, QStringLiteral("Anna"));
    QCOMPARE(report.skipped[0].error, QStringLiteral("notes: longer than 65536 characters"));
    QCOMPARE(localClients().size(), 1);

    // Anna has to be stored before her questionnaire is pulled, so that it is left out for its
    // long text and not for want of a client.
    serviceUpdate(QStringLiteral("clients"), anna["id"].toString(), {{"notes", "krótko"}});
    take(m_sync->pullClients());
    addQuestionnaire(anna["id"].toString(), {{"medications", huge}});
    report = take(m_sync->pullClientQuestionnaires());
    QCOMPARE(report.skipped.size(), 1);
    QCOMPARE(report.skipped[0].email, QStringLiteral("anna@x.pl"));
    QCOMPARE(report.skipped[0].error, QStringLiteral("medications: longer than 65536 characters"));
    QCOMPARE(RawDb(dbPath())
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM client_questionnaires"))
                 .toInt(),
             0);
  }

  // A 200 MB answer, announced or not, is read only up to the limit: every
  // page size is refused after a few megabytes, the pull fails and the
  // store is as it was.
  void aHugeBodyIsRefusedAtTheLimit_data() {
    QTest::addColumn<bool>("announced");
    QTest::newRow("with its length") << true;
    QTest::newRow("chunked") << false;
  }
  void aHugeBodyIsRefusedAtTheLimit() {
    QFETCH(bool, announced);
    // An existing row shows whether a failed pull leaves the store alone.
    take(ClientStore(*m_db).insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    constexpr qint64 huge = 200LL * 1024 * 1024;
    // Answers every fetch of the clients in this way, so asking for smaller pages does not help
    // and the pull has to give up.
    answerGets(QStringLiteral("/rest/v1/clients"),
               CannedResponse::streamed(huge, kDripStart, announced));
    const QString failure = failureOf(m_sync->pullClients());
    // 5 times 1024 times 1024 bytes, which the text shown to the user gives as 5 MB.
    QCOMPARE(failure, QStringLiteral("The response is larger than 5242880 bytes"));
    QCOMPARE(shownFailureText(failure), QStringLiteral("Odpowiedź serwera przekracza 5 MB"));
    QVERIFY(!m_proxy->streamed.isEmpty());
    // The proxy can send more than the reader takes before the connection closes, so the bound is
    // well above 5 MB and still far below 200.
    for (const qint64 sent : m_proxy->streamed)
      QVERIFY2(sent < 32LL * 1024 * 1024, qPrintable(QString::number(sent)));
    // One client without a backend id: the local one, and nothing from the broken answer.
    QCOMPARE(localBackendIds(), QStringList{QString()});
  }

  // A backend that sends a byte now and then never trips the stall limit;
  // the pull's own time limit ends it.
  void aDripIsEndedByThePullTimeLimit() {
    SyncService::Options options;
    // At one byte every 50 ms this leaves time for about 16 bytes, so the request is busy right up
    // to the limit.
    options.pullTime = std::chrono::milliseconds(800);
    limitTo(options);
    answerGets(QStringLiteral("/rest/v1/clients"),
               CannedResponse::drip(kDripStart, std::chrono::milliseconds(50)));
    QElapsedTimer clock;
    clock.start();
    const QFuture<PullReport> pull = m_sync->pullClients();
    QCOMPARE(failureOf(pull), QStringLiteral("The pull took longer than 0.8 s"));
    QCOMPARE(shownFailureText(failureOf(pull)),
             QStringLiteral("Synchronizacja trwała dłużej niż 0,8 s i została przerwana"));
    // A wide margin over 0.8 s for slow machines, yet short enough to show that the pull's own
    // limit ended it.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // Running out of time is an error to show, and must stay distinct from a pull the user
    // cancelled.
    QVERIFY(!isCancelledPull(errorOf(pull)));
    // Reads as 0 when nothing was streamed, so this also fails if the request never reached the
    // proxy.
    QVERIFY(m_proxy->streamed.value(0) > 3); // it was dripping all along
    QVERIFY(localClients().isEmpty());
    QVERIFY(!m_sync->busy());
  }

  // Cancelling ends the running pull at once and the pulls waiting behind it;
  // a delete waiting behind them still runs.
  void aCancelEndsTheRunningAndWaitingPulls() {
    take(ClientStore(*m_db).insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    answerGets(QStringLiteral("/rest/v1/clients"),
               CannedResponse::drip(kDripStart, std::chrono::milliseconds(200)));
    // Three jobs in one queue: the first runs, and the other two wait for it in the order of the
    // calls.
    const QFuture<PullReport> running = m_sync->pullClients();
    const QFuture<PullReport> waiting = m_sync->pullClientQuestionnaires();
    const QFuture<void> deleted =
        m_sync->deleteClient(*take(ClientStore(*m_db).getClient("local-1")));
    QVERIFY(m_sync->pulling());
    // Cancelling comes after the request has arrived, so it has to cut off an open transfer and
    // not merely a job still waiting.
    QVERIFY(QTest::qWaitFor([&] { return !requests("GET", "/rest/v1/clients").isEmpty(); }));
    QElapsedTimer clock;
    clock.start();
    m_sync->cancelPulls();
    QVERIFY(waitFor(running, std::chrono::milliseconds(1000)));
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    // Callers see a cancelled pull as a failure of its own kind, and the one still waiting ends in
    // the same way.
    QVERIFY(isCancelledPull(errorOf(running)));
    QVERIFY(waitFor(waiting, std::chrono::milliseconds(1000)));
    QVERIFY(isCancelledPull(errorOf(waiting)));
    take(deleted);
    QVERIFY(!m_sync->pulling());
    // The waiting pull ended without sending anything.
    QVERIFY(requests("GET", "/rest/v1/client_questionnaires").isEmpty());
    // The delete ran after the cancelled pulls, so the local client is gone.
    QVERIFY(localClients().isEmpty());
    // The next pull runs as usual.
    forwardAll();
    addClient({{"name", "Anna"}});
    QVERIFY(take(m_sync->pullClients()).skipped.isEmpty());
    QCOMPARE(localClients().size(), 1);
  }

  // --- deleting -------------------------------------------------------------

  void aNeverSynchronisedClientIsDeletedOnlyLocally() {
    take(ClientStore(*m_db).insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    const Client local = *take(ClientStore(*m_db).getClient(QStringLiteral("local-1")));
    take(m_sync->deleteClient(local));
    QVERIFY(!take(ClientStore(*m_db).getClient(QStringLiteral("local-1"))));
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
    // The delete names the coach as well as the client, so it cannot match another coach's row.
    QCOMPARE(deletes[0].param("coach_id"), QStringLiteral("eq.") + m_coachId);
    QVERIFY(localClients().isEmpty());
    // Asked with the service key, so an empty answer means that the row is gone and not merely
    // hidden from this coach.
    QVERIFY(
        serviceSelect(QStringLiteral("clients"), whereEq("id", anna["id"].toString())).isEmpty());
  }

  // The backend goes first and the local row only after it succeeds. In the other order a failure
  // would lose the client here until the next pull brought it back.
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
    take(ClientStore(*m_db).insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    addClient({{"name", "Anna"}});
    QVERIFY(waitFor(SupabaseService::signOut()));
    // Cleared after signing out, so that the sign-out's own request does not count below.
    m_proxy->requests.clear();

    const QString expected = QStringLiteral("Bad state: Not signed in");
    QCOMPARE(failureOf(m_sync->pullClients()), expected);
    QCOMPARE(failureOf(m_sync->pullClientQuestionnaires()), expected);
    QCOMPARE(failureOf(m_sync->deleteClient(*take(ClientStore(*m_db).getClient("local-1")))),
             expected);
    QCOMPARE(localClients().size(), 1);
    // All three calls fail before they send anything.
    QVERIFY(m_proxy->requests.isEmpty());
    // Asking for the coach's id while signed out gives no value and is not a failure.
    QCOMPARE(take(m_sync->coachId()), std::optional<QString>());
  }

  void noCoachProfileFailsAndChangesNothing() {
    take(ClientStore(*m_db).insertClient(ClientsCompanion{
        .id = QStringLiteral("local-1"), .name = QStringLiteral("Lokalna"), .email = QString()}));
    // The session stays valid while its coach row disappears, which is a different failure from
    // not being signed in.
    serviceDelete(QStringLiteral("coaches"), whereEq(QStringLiteral("id"), m_coachId));
    // Keeps cleanup() from deleting a coach that is already gone.
    m_coachId.clear();
    const QString expected = QStringLiteral("Bad state: The signed-in user has no coach profile");
    QCOMPARE(failureOf(m_sync->pullClients()), expected);
    QCOMPARE(failureOf(m_sync->deleteClient(*take(ClientStore(*m_db).getClient("local-1")))),
             expected);
    QCOMPARE(localClients().size(), 1);
    QVERIFY(requests("DELETE", "/rest/v1/clients").isEmpty());
  }

  // --- the provider -----------------------------------------------------------

  void theProviderNeedsTheInitialisedBackend() {
    m_sync.reset();
    // Lends the database to the provider, while m_db goes on owning it.
    CoachProviders::instance()->overrideDatabase(m_db.get());
    SyncService &one = syncServiceProvider();
    // A second call must give the same service, because pulls and deletes wait for each other only
    // within one instance.
    QCOMPARE(&syncServiceProvider(), &one);
    QCOMPARE(one.database(), m_db.get());
    // The provider already has a service by now, and it must still refuse once the backend is
    // reset.
    SupabaseService::resetForTesting();
    try {
      syncServiceProvider();
      QFAIL("expected the not-initialised error");
    } catch (const std::exception &e) {
      QCOMPARE(
          errorText(e),
          QStringLiteral("Bad state: SupabaseService not initialized. Call initialize() first."));
    }
    // Clears the providers while the lent database still exists, since cleanup() destroys it
    // afterwards.
    CoachProviders::resetForTesting();
  }
};

// Proxy, timers and futures all run on the event loop of a core application, so no display is
// needed.
QTEST_GUILESS_MAIN(SyncServiceTest)
#include "tst_sync_service.moc"
