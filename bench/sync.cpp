// A full pull of 1,000 clients and 1,000 questionnaires from the local
// backend into an on-disk SQLite file, through SyncService, against a
// reference made in the same run: the same two GETs with a plain HTTP client
// and the same rows written to SQLite in one transaction.
//
// The rows belong to a throwaway coach made for the run (with the service
// key) and are deleted at the end. Needs the local backend's environment:
//   eval "$(scripts/backend env)"; export VANTREL_BACKEND_URL VANTREL_ANON_KEY VANTREL_SERVICE_KEY

#include "bench_verdict.h"
#include "core/error.h"
#include "database/coach_database.h"
#include "database/stats_store.h"
#include "services/supabase_client.h"
#include "services/supabase_session_store.h"
#include "services/sync_service.h"
#include "store_bench_support.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QUuid>
#include <cstdio>

using namespace vantrel;

namespace {

// Builds its test data over the backend's REST interface, signs in as the new coach, and then
// alternates pulls through SyncService with hand-written reference pulls, giving each a new
// database file. The network and store calls are asynchronous; request and await make them
// blocking by running a nested event loop. The reference uses the access token from the same
// sign-in, so both sides read as the same coach. Setup failures end the process through die, while
// an exception from a round is held until removeCoach has run.
constexpr int kClients = 1000;
constexpr int kRounds = 3;
constexpr double kTarget = 2.0;

// The service key is used to create and delete the test rows; the anon key accompanies the
// requests as the apikey header.
struct Env {
  QString url, anonKey, serviceKey;
};

// Waits in a real event loop: a spinning loop would take the CPU that the
// database worker needs.
template <class T> void await(const QFuture<T> &future) {
  // The signal is connected before the watcher gets its future, so a completion cannot slip by
  // unnoticed. The watcher reports through the event loop: a future that finishes between the
  // check below and exec still ends the loop.
  QFutureWatcher<T> watcher;
  QEventLoop loop;
  QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished())
    loop.exec();
}

// Status stays 0 when no HTTP answer arrived, for example on a refused connection, and so matches
// none of the expected codes.
struct Reply {
  int status = 0;
  QByteArray body;
};

// Sends one request and blocks until it is finished, with events still being handled meanwhile.
// The Prefer header makes the backend return the rows it inserted, which is how makeCoach learns
// the generated ids. Network errors are not thrown; callers have to look at the status or the
// body.
Reply request(QNetworkAccessManager &network, const QByteArray &method, const QUrl &url,
              const QString &anonKey, const QString &bearer, const QByteArray &body = {}) {
  QNetworkRequest r(url);
  r.setRawHeader("apikey", anonKey.toUtf8());
  r.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
  r.setRawHeader("Prefer", "return=representation");
  r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply *reply = network.sendCustomRequest(r, method, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished())
    loop.exec();
  // The body is read before the reply is handed to deleteLater, since the bytes belong to the
  // reply object.
  Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
  reply->deleteLater();
  return out;
}

// An array is written as an array; everything else goes through toObject, so a plain number or
// string would come out as an empty object.
QByteArray json(const QJsonValue &value) {
  return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                         : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Does not return, so the code after each status check can rely on the expected answer without an
// else branch.
[[noreturn]] void die(const char *what, const Reply &reply) {
  std::fprintf(stderr, "%s failed: %d %s\n", what, reply.status, reply.body.constData());
  std::exit(1);
}

// The throwaway coach: a user, its coaches row, its clients with questionnaires.
struct Coach {
  // coachId is the id of the coaches row, which clients refer to, not the id of the login user.
  QString email, password, coachId;
};

// Four POSTs in a fixed order, because each needs an id from the one before: the user's id goes
// into the coaches row, that row's id into the clients, and their ids into the questionnaires.
Coach makeCoach(QNetworkAccessManager &net, const Env &env) {
  // Twelve hex digits of a random UUID keep the address distinct between runs, so a user from an
  // earlier run does not block this one.
  Coach coach{QStringLiteral("bench.sync.%1@example.test")
                  .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)),
              QUuid::createUuid().toString(QUuid::Id128),
              {}};
  const Reply user =
      request(net, "POST", QUrl(env.url + "/auth/v1/admin/users"), env.anonKey, env.serviceKey,
              json(QJsonObject{
                  {"email", coach.email}, {"password", coach.password}, {"email_confirm", true}}));
  if (user.status != 200)
    die("creating the user", user);
  const QString authId = QJsonDocument::fromJson(user.body).object().value("id").toString();
  const Reply row =
      request(net, "POST", QUrl(env.url + "/rest/v1/coaches"), env.anonKey, env.serviceKey,
              json(QJsonObject{{"auth_id", authId}, {"name", "Bench"}}));
  if (row.status != 201)
    die("creating the coach", row);
  // Inserted rows come back as an array even when there is just one, hence the first element.
  coach.coachId = QJsonDocument::fromJson(row.body).array().at(0).toObject().value("id").toString();

  // The pairing times lie one minute apart, from now for client 0 back to 999 minutes ago for the
  // last. Being distinct, they give the descending sort in the reference query a definite order.
  QJsonArray clients;
  for (int i = 0; i < kClients; ++i)
    clients.append(QJsonObject{
        {"coach_id", coach.coachId},
        {"name", QStringLiteral("Klient %1").arg(i)},
        {"email", QStringLiteral("k%1@example.test").arg(i)},
        {"phone", "600100200"},
        {"paired_at", QDateTime::currentDateTimeUtc().addSecs(-i * 60).toString(Qt::ISODate)},
        {"invite_status", "accepted"}});
  // The 1,000 clients go in one request, and the answer carries their new ids.
  const Reply made = request(net, "POST", QUrl(env.url + "/rest/v1/clients"), env.anonKey,
                             env.serviceKey, json(clients));
  if (made.status != 201)
    die("creating the clients", made);
  // One questionnaire for each client returned, which is why the reference later expects kClients
  // of both kinds.
  QJsonArray questionnaires;
  for (const QJsonValue &c : QJsonDocument::fromJson(made.body).array())
    questionnaires.append(QJsonObject{{"client_id", c.toObject().value("id")},
                                      {"age", 30},
                                      {"gender", "female"},
                                      {"height", 170.5},
                                      {"weight", 65},
                                      {"energy_level", 7},
                                      {"work_type", "office"},
                                      {"water_liters", 2.5},
                                      {"current_activities", "joga,rower"},
                                      {"main_goal", "reduction"},
                                      {"gdpr_consent", true},
                                      {"completed_at", "2026-01-10T09:00:00+00:00"}});
  const Reply answered = request(net, "POST", QUrl(env.url + "/rest/v1/client_questionnaires"),
                                 env.anonKey, env.serviceKey, json(questionnaires));
  if (answered.status != 201)
    die("creating the questionnaires", answered);
  return coach;
}

// The eq filter on the id confines the deletion to this run's coach. The reply is ignored, so a
// failed deletion does not change the exit code.
void removeCoach(QNetworkAccessManager &net, const Env &env, const Coach &coach) {
  QUrl url(env.url + "/rest/v1/coaches");
  url.setQuery(QStringLiteral("id=eq.") + coach.coachId);
  request(net, "DELETE", url, env.anonKey, env.serviceKey); // clients and answers go with it
}

// Opens (creates the schema of) a fresh file; not part of any measurement.
std::unique_ptr<CoachDatabase> freshStore(const QString &path) {
  // The count is awaited, so the tables exist by the time the caller gets the store, which it then
  // owns.
  auto db = std::make_unique<CoachDatabase>(CoachDatabase::openerForPath(path));
  StatsStore(*db).getActiveClientsCount().waitForFinished();
  return db;
}

// Starts both pulls without waiting in between and stops the clock when the questionnaire pull has
// finished. Reading the results comes after that, outside the figure. The database is declared
// before the service that refers to it and is therefore destroyed after it.
double pullThroughTheService(SupabaseClient &client, const QString &path) {
  std::unique_ptr<CoachDatabase> db = freshStore(path);
  SyncService sync(*db, client);
  QElapsedTimer timer;
  timer.start();
  QFuture<PullReport> clients = sync.pullClients();
  QFuture<PullReport> answers = sync.pullClientQuestionnaires();
  await(answers);
  const double ms = bench::msSince(timer);
  // Rethrows a failure; a row left out would make the figure meaningless.
  if (!clients.result().skipped.isEmpty() || !answers.result().skipped.isEmpty())
    throw Error(QStringLiteral("the pull left rows out"));
  return ms;
}

// The same two GETs and the same rows, one transaction, no store.
double reference(const Env &env, const QString &accessToken, const QString &coachId,
                 const QString &path) {
  { freshStore(path); }
  // The store opened in the braces above is already destroyed here, having left its schema in the
  // file.
  bench::Bare bare(path, QStringLiteral("reference"));
  // A new manager has no open connections, so connecting to the backend falls inside the measured
  // time of every round.
  QNetworkAccessManager net;
  QElapsedTimer timer;
  timer.start();
  QUrl clientsUrl(env.url + "/rest/v1/clients");
  QUrlQuery q1;
  q1.addQueryItem("select", "*");
  q1.addQueryItem("coach_id", "eq." + coachId);
  q1.addQueryItem("order", "paired_at.desc.nullslast");
  clientsUrl.setQuery(q1);
  const QJsonArray clients =
      QJsonDocument::fromJson(request(net, "GET", clientsUrl, env.anonKey, accessToken).body)
          .array();
  QUrl answersUrl(env.url + "/rest/v1/client_questionnaires");
  QUrlQuery q2;
  // Questionnaires carry a client id but no coach id, so the filter has to go through the clients
  // table. The inner join drops questionnaires whose client belongs to another coach; a plain
  // embed would keep them and merely leave the client part empty.
  q2.addQueryItem("select", "*,clients!inner(coach_id)");
  q2.addQueryItem("clients.coach_id", "eq." + coachId);
  answersUrl.setQuery(q2);
  const QJsonArray answers =
      QJsonDocument::fromJson(request(net, "GET", answersUrl, env.anonKey, accessToken).body)
          .array();

  // One timestamp serves the whole run of inserts; the ids still differ because the backend id is
  // appended, as in client_1700000000000_ followed by that id.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Maps backend client ids to the local ids made here. Questionnaires arrive with the backend id
  // but are stored under the local one, so the clients loop has to come first.
  QHash<QString, QString> localIds;
  // A single commit covers the 2,000 inserts, so the reference does not pay for a commit per row.
  bare.db().transaction();
  for (const QJsonValue &v : clients) {
    const QJsonObject c = v.toObject();
    const QString id = QStringLiteral("client_%1_%2").arg(now).arg(c["id"].toString());
    localIds.insert(c["id"].toString(), id);
    bare.run(QStringLiteral("INSERT INTO clients (id, name, email, phone, joined_at, is_active, "
                            "invite_status, supabase_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, c["name"].toString(), c["email"].toString(), c["phone"].toString(),
              QDateTime::fromString(c["paired_at"].toString(), Qt::ISODate).toSecsSinceEpoch(), 1,
              c["invite_status"].toString(), c["id"].toString()});
  }
  for (const QJsonValue &v : answers) {
    const QJsonObject a = v.toObject();
    // Times are stored as whole seconds since the epoch: 2026-01-10T09:00:00+00:00 becomes
    // 1768035600. The consent flag becomes 1 or 0.
    bare.run(QStringLiteral("INSERT INTO client_questionnaires (id, client_id, completed_at, age, "
                            "gender, height, weight, energy_level, work_type, water_liters, "
                            "current_activities, main_goal, gdpr_consent) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces),
              localIds.value(a["client_id"].toString()),
              QDateTime::fromString(a["completed_at"].toString(), Qt::ISODate).toSecsSinceEpoch(),
              a["age"].toInteger(), a["gender"].toString(), a["height"].toDouble(),
              a["weight"].toDouble(), a["energy_level"].toInteger(), a["work_type"].toString(),
              a["water_liters"].toDouble(), a["current_activities"].toString(),
              a["main_goal"].toString(), a["gdpr_consent"].toBool() ? 1 : 0});
  }
  bare.db().commit();
  const double ms = bench::msSince(timer);
  // A failed GET parses to an empty array rather than raising an error, so the counts are what
  // shows that the reference did the full work.
  if (clients.size() != kClients || answers.size() != kClients) {
    std::fprintf(stderr, "reference read %lld clients, %lld questionnaires\n",
                 qlonglong(clients.size()), qlonglong(answers.size()));
    std::exit(1);
  }
  return ms;
}

} // namespace

int main(int argc, char **argv) {
  // No credential store for this run: the session stays in memory.
  QTemporaryDir home;
  // Both variables are changed before the application object and the session store exist, so that
  // neither sees the real values.
  qputenv("HOME", home.path().toUtf8());
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  QCoreApplication app(argc, argv);
  const Env env{qEnvironmentVariable("VANTREL_BACKEND_URL"),
                qEnvironmentVariable("VANTREL_ANON_KEY"),
                qEnvironmentVariable("VANTREL_SERVICE_KEY")};
  // An unset variable reads as an empty string, so unset and empty are treated alike.
  if (env.url.isEmpty() || env.anonKey.isEmpty() || env.serviceKey.isEmpty()) {
    std::fprintf(stderr, "set VANTREL_BACKEND_URL, VANTREL_ANON_KEY and VANTREL_SERVICE_KEY "
                         "(eval \"$(scripts/backend env)\")\n");
    return 1;
  }
  // On disk, never in memory: the disk syncs are what is measured.
  QTemporaryDir files(QDir::tempPath() + QStringLiteral("/vantrel_sync_bench_XXXXXX"));

  QNetworkAccessManager net;
  const Coach coach = makeCoach(net, env);

  SupabaseClient::Options options;
  options.url = QUrl(env.url);
  options.anonKey = env.anonKey;
  auto *store = new SupabaseSessionStore(options.url);
  SupabaseClient client(options, store);
  // Restoring is finished before the sign-in starts, so the two cannot overlap.
  await(client.restoreSession());
  QFuture<QJsonObject> signedIn = client.signInWithPassword(coach.email, coach.password);
  await(signedIn);
  const QString token = signedIn.result().value("access_token").toString();

  std::vector<double> pulls, references;
  int exitCode = 0;
  // A failed round is caught here rather than leaving main, so the coach is still removed below.
  try {
    // Pull and reference take turns, so a gradual change in the machine's load affects both.
    for (int round = 0; round < kRounds; ++round) {
      pulls.push_back(
          pullThroughTheService(client, files.filePath(QStringLiteral("pull%1.db").arg(round))));
      references.push_back(reference(env, token, coach.coachId,
                                     files.filePath(QStringLiteral("reference%1.db").arg(round))));
    }
  } catch (const std::exception &e) {
    std::fprintf(stderr, "pull failed: %s\n", e.what());
    exitCode = 1;
  }
  removeCoach(net, env, coach);
  // After a failure the lists may be short or empty, so no median is taken from them.
  if (exitCode)
    return exitCode;

  const double pull = bench::median(pulls);
  const double ref = bench::median(references);
  std::printf("sync: full pull of %d clients + %d questionnaires into an on-disk file "
              "(median of %d)\n",
              kClients, kClients, kRounds);
  std::printf("  reference: 2 plain GETs + 1 transaction\n");
  bench::printVerdict("sync", pull, ref, "ms", {bench::Target::Ratio, kTarget});
  return 0;
}
