/*
 * Tests the version comparison on its own and the whole update check against a loopback server
 * that plays the manifest host. The settings are pointed at that server before each test; a test
 * then sets the running version and the server's answer, lets check() wait for the request, and
 * judges the optional result, the log lines or the request the server saw. Settings and service
 * environment are static and shared, so both must be in place before the check starts, and a
 * test's changes to the environment are reset after it.
 */
#include "core/error.h"
#include "core/settings/app_settings.h"
#include "services/update_service.h"
#include "services/update_version.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Ends in ": ", so compareLog() takes it as a prefix and the wording of the reason stays free.
const QString kError = QStringLiteral("[UpdateService] Error checking for update: ");

// Exact lines, except one ending in ": " which stands for that prefix plus a reason.
void compareLog(const QStringList &actual, const QStringList &expected) {
  // The sizes are compared first, because the loop indexes both lists by the expected one. A
  // failed check returns from this helper only, so the calling test runs on, though marked as
  // failed.
  QCOMPARE(actual.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    // A prefix line must also be longer than its prefix, so an error logged without a reason
    // fails.
    if (expected.at(i).endsWith(QStringLiteral(": ")))
      QVERIFY2(actual.at(i).startsWith(expected.at(i)) &&
                   actual.at(i).size() > expected.at(i).size(),
               qPrintable(actual.at(i)));
    else
      QCOMPARE(actual.at(i), expected.at(i));
  }
}

// A category outside the service, used to check that its prefix is still printed.
Q_LOGGING_CATEGORY(lcOther, "vantrel.other")

// Every message as the default output would print it.
QStringList printed;
// Formats with the message pattern in force, so `printed` holds whole output lines with any
// category prefix, not the bare messages.
void printInto(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  printed.append(qFormatLogMessage(type, context, message));
}

// `extra` goes in right after the changelog, so it must bring its own leading comma, as in
// ,"mandatory":true. Both values are filled in by a single arg() call, so a percent sign in the
// first is not taken for a placeholder.
QByteArray manifest(const QString &version, const QString &extra = {}) {
  return QStringLiteral(R"({"version":"%1","build":42,"releaseDate":"2026-01-10",)"
                        R"("downloadUrl":"https://example.invalid/coach.zip",)"
                        R"("changelog":["Faster calendar","Fixes"]%2})")
      .arg(version, extra)
      .toUtf8();
}

} // namespace

class UpdateCheckTest : public QObject {
  Q_OBJECT

  LoopbackServer *m_server = nullptr;

  // QVERIFY returns without a value, which this function cannot do, so it sits in a lambda called
  // on the spot. If the wait fails, the test is marked failed and none is returned, as result()
  // would block on an unfinished future.
  std::optional<UpdateInfo> check() {
    auto future = UpdateService::checkForUpdate();
    [&] { QVERIFY(waitFor(future)); }();
    return future.isFinished() ? future.result() : std::nullopt;
  }

  void useManifest(const QByteArray &body, int status = 200) {
    m_server->route("/version-coach.json", CannedResponse::raw(status, body));
  }

private slots:
  void init() {
    // A new server for each test and data row, so its list of requests starts empty and no route
    // is carried over.
    m_server = new LoopbackServer;
    AppSettings settings;
    settings.updateManifestUrl = m_server->url(QStringLiteral("/version-coach.json"));
    AppSettings::setCurrent(settings);
    // Comes before the test body, which then sets only the version or time limit it needs.
    UpdateService::resetEnvironment();
  }

  void cleanup() {
    delete m_server;
    // Keeps a test's version or shortened time limit from reaching the next one.
    UpdateService::resetEnvironment();
  }

  void versionsCompareNumericallyOnThreeParts_data() {
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("expected"); // newer, not, error

    QTest::newRow("major step") << "2.0.0"
                                << "1.9.9"
                                << "newer";
    // As text "1.10.0" would sort before "1.9.0"; as numbers 10 is more than 9.
    QTest::newRow("numeric, not text order") << "1.10.0"
                                             << "1.9.0"
                                             << "newer";
    QTest::newRow("equal") << "1.2.3"
                           << "1.2.3"
                           << "not";
    QTest::newRow("older") << "1.9.9"
                           << "2.0.0"
                           << "not";
    QTest::newRow("older patch") << "1.2.3"
                                 << "1.2.4"
                                 << "not";
    // 1 and 2 match on both sides, then the candidate has no third part to compare, which is an
    // error and not a zero.
    QTest::newRow("runs out before a difference") << "1.2"
                                                  << "1.2.0"
                                                  << "error";
    QTest::newRow("running runs out") << "1.2.0"
                                      << "1.2"
                                      << "error";
    // 3 against 2 settles it at the second part, so the missing third is not needed.
    QTest::newRow("difference before running out") << "1.3"
                                                   << "1.2.0"
                                                   << "newer";
    QTest::newRow("fourth part never looked at") << "1.2.3.9"
                                                 << "1.2.3"
                                                 << "not";
    // 2 against 1 would settle this at the first part, yet it is an error: a part that is not a
    // number spoils the version before any comparing.
    QTest::newRow("suffix does not parse") << "2.0.0-beta"
                                           << "1.0.0"
                                           << "error";
    QTest::newRow("letters") << "1.x.0"
                             << "1.0.0"
                             << "error";
    QTest::newRow("empty part") << "1..3"
                                << "1.0.0"
                                << "error";
    QTest::newRow("empty running version") << "1.0.0"
                                           << ""
                                           << "error";
  }

  void versionsCompareNumericallyOnThreeParts() {
    QFETCH(QString, candidate);
    QFETCH(QString, running);
    QFETCH(QString, expected);
    // An error is a third outcome beside newer and not newer; it comes as a thrown Error, so it
    // has to be checked apart from the returned bool.
    if (expected == u"error") {
      QVERIFY_THROWS_EXCEPTION(Error, isNewerVersion(candidate, running));
      return;
    }
    QCOMPARE(isNewerVersion(candidate, running), expected == u"newer");
  }

  void checkFollowsTheManifest_data() {
    // The log shows how far a check got: the current version, then the latest one read from the
    // manifest, then the outcome. An error line stands where the check stopped.
    QTest::addColumn<QString>("running");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expectedVersion"); // empty: none
    QTest::addColumn<QStringList>("expectedLog");

    const QString current = QStringLiteral("[UpdateService] Current version: ");
    const QString latest = QStringLiteral("[UpdateService] Latest version: ");
    const QString available = QStringLiteral("[UpdateService] Update available: ");
    const QString upToDate = QStringLiteral("[UpdateService] Already up to date: ");

    QTest::newRow("newer") << "1.9.9" << manifest("2.0.0") << "2.0.0"
                           << QStringList{current + "1.9.9", latest + "2.0.0",
                                          available + "1.9.9 → 2.0.0"};
    QTest::newRow("numeric order")
        << "1.9.0" << manifest("1.10.0") << "1.10.0"
        << QStringList{current + "1.9.0", latest + "1.10.0", available + "1.9.0 → 1.10.0"};
    QTest::newRow("same version") << "1.2.3" << manifest("1.2.3") << ""
                                  << QStringList{current + "1.2.3", latest + "1.2.3",
                                                 upToDate + "1.2.3"};
    // Both versions are logged before they are compared, so the failed comparison comes as the
    // third line.
    QTest::newRow("cannot compare 1.2 with 1.2.0")
        << "1.2.0" << manifest("1.2") << ""
        << QStringList{current + "1.2.0", latest + "1.2", kError};
    QTest::newRow("1.3 against 1.2.0")
        << "1.2.0" << manifest("1.3") << "1.3"
        << QStringList{current + "1.2.0", latest + "1.3", available + "1.2.0 → 1.3"};
    QTest::newRow("pre-release suffix")
        << "1.0.0" << manifest("2.0.0-beta") << ""
        << QStringList{current + "1.0.0", latest + "2.0.0-beta", kError};

    // Valid apart from the missing build number. It serves two rows: the fault matters when the
    // manifest is newer and goes unnoticed when it is older.
    const QByteArray noBuild =
        R"({"version":"2.0.0","releaseDate":"x","downloadUrl":"u","changelog":[]})";
    // The update is announced before the remaining keys are read, so the log has both the
    // "available" line and the error, and the result is none.
    QTest::newRow("newer without build")
        << "1.0.0" << noBuild << ""
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0", kError};
    QByteArray buildText = manifest("2.0.0");
    buildText.replace("\"build\":42", "\"build\":\"42\"");
    QTest::newRow("newer with build as text")
        << "1.0.0" << buildText << ""
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0", kError};
    // 4.5 is a JSON number but not a whole one, so being a number is not enough.
    QByteArray fractionalBuild = manifest("2.0.0");
    fractionalBuild.replace("\"build\":42", "\"build\":4.5");
    QTest::newRow("newer with fractional build")
        << "1.0.0" << fractionalBuild << ""
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0", kError};
    // Once the version is found not to be newer the other keys are not looked at, so the missing
    // build gives no error.
    QTest::newRow("older without build is simply up to date")
        << "3.0.0" << noBuild << ""
        << QStringList{current + "3.0.0", latest + "2.0.0", upToDate + "3.0.0"};
    QTest::newRow("changelog holding a number")
        << "1.0.0" << manifest("2.0.0").replace("\"Fixes\"", "7") << ""
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0", kError};
    // A null optional key counts as absent; the rows below show that a value of the wrong type is
    // an error instead.
    QTest::newRow("optional keys null")
        << "1.0.0" << manifest("2.0.0", ",\"mandatory\":null,\"minVersion\":null") << "2.0.0"
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0"};
    QTest::newRow("optional keys typed")
        << "1.0.0" << manifest("2.0.0", ",\"mandatory\":true,\"minVersion\":\"1.0.0\"") << "2.0.0"
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0"};
    QTest::newRow("mandatory as text")
        << "1.0.0" << manifest("2.0.0", ",\"mandatory\":\"yes\"") << ""
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0", kError};
    QTest::newRow("minVersion as number")
        << "1.0.0" << manifest("2.0.0", ",\"minVersion\":1") << ""
        << QStringList{current + "1.0.0", latest + "2.0.0", available + "1.0.0 → 2.0.0", kError};
    // The version is read before anything is logged about it, so there is no "Latest version" line
    // here.
    QTest::newRow("version as number") << "1.0.0" << QByteArray(R"({"version":2})") << ""
                                       << QStringList{current + "1.0.0", kError};
    // This is valid JSON, but its root is an array where an object is needed.
    QTest::newRow("not an object")
        << "1.0.0" << QByteArray("[\"2.0.0\"]") << "" << QStringList{current + "1.0.0", kError};
    QTest::newRow("not JSON") << "1.0.0" << QByteArray("<html>") << ""
                              << QStringList{current + "1.0.0", kError};
  }

  void checkFollowsTheManifest() {
    QFETCH(QString, running);
    QFETCH(QByteArray, body);
    QFETCH(QString, expectedVersion);
    QFETCH(QStringList, expectedLog);
    UpdateService::environment().currentVersion = running;
    useManifest(body);

    // Made before the check so that it catches the lines from the first one on.
    UpdateLog log;
    const std::optional<UpdateInfo> info = check();
    compareLog(log.lines(), expectedLog);
    // An empty expected version stands for none, so a result must be present exactly when the row
    // names one.
    QCOMPARE(info.has_value(), !expectedVersion.isEmpty());
    if (info)
      QCOMPARE(info->version, expectedVersion);
  }

  void newerManifestBecomesUpdateInfo() {
    UpdateService::environment().currentVersion = QStringLiteral("1.0.0");
    useManifest(manifest("1.1.0"));
    const std::optional<UpdateInfo> info = check();
    QVERIFY(info);
    // The inner parentheses are needed: without them the macro would split the braced value at its
    // commas.
    QCOMPARE(*info, (UpdateInfo{QStringLiteral("1.1.0"),
                                QStringLiteral("https://example.invalid/coach.zip"),
                                {QStringLiteral("Faster calendar"), QStringLiteral("Fixes")}}));
  }

  void runningVersionDefaultsToTheApplicationVersion() {
    // The environment's version is left unset here, so the service has to fall back on the
    // application's.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6"));
    useManifest(manifest("4.5.6"));
    UpdateLog log;
    QVERIFY(!check());
    QVERIFY(log.contains(QStringLiteral("[UpdateService] Current version: 4.5.6")));
    QVERIFY(log.contains(QStringLiteral("[UpdateService] Already up to date: 4.5.6")));
  }

  void manifestIsRequestedUncached() {
    UpdateService::environment().currentVersion = QStringLiteral("1.0.0");
    useManifest(manifest("1.0.0"));
    // Taken on both sides of the check, so the stamp can be held to the time the request was made.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    check();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    QCOMPARE(m_server->requests.size(), 1);
    const SeenRequest &request = m_server->requests.first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/version-coach.json"));
    QCOMPARE(request.headers.value("cache-control"), QByteArray("no-cache"));
    // The target still holds the query that `path` lacks. value(1) gives an empty array when there
    // is no "?", so a missing query fails at the count below instead of reading out of range.
    const QUrlQuery query(QString::fromUtf8(request.target.split('?').value(1)));
    QCOMPARE(query.queryItems().size(), 1);
    bool ok = false;
    const qint64 stamp = query.queryItemValue(QStringLiteral("t")).toLongLong(&ok);
    QVERIFY(ok);
    QVERIFY(stamp >= before && stamp <= after);
  }

  void failedStatusesGiveNone_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("server error") << 500;
    QTest::newRow("not found") << 404;
    // 204 is a success in HTTP, but it carries no manifest, so it has to be treated as a failed
    // fetch.
    QTest::newRow("no content") << 204;
  }

  void failedStatusesGiveNone() {
    QFETCH(int, status);
    UpdateService::environment().currentVersion = QStringLiteral("1.0.0");
    // The manifest on offer would be newer, so none can only come from the status.
    useManifest(manifest("9.0.0"), status);
    UpdateLog log;
    QVERIFY(!check());
    compareLog(log.lines(),
               {QStringLiteral("[UpdateService] Current version: 1.0.0"),
                QStringLiteral("[UpdateService] Failed to fetch version info: %1").arg(status)});
  }

  // The service's lines print exactly as written; other categories keep
  // their prefix.
  void logLinesBeginWithTheServiceName() {
    UpdateService::environment().currentVersion = QStringLiteral("1.0.0");
    useManifest(manifest("1.0.0"));
    printed.clear();
    // The handler belongs to the whole process. It is put back before the first comparison, since
    // a failing one leaves the function at once and would leave the handler installed.
    const QtMessageHandler previous = qInstallMessageHandler(printInto);
    check();
    qCInfo(lcOther) << "other";
    qInstallMessageHandler(previous);

    // Three lines from the service (current, latest, up to date) and one from the other category.
    QCOMPARE(printed.size(), 4);
    for (const QString &line : printed.first(3))
      QVERIFY2(line.startsWith(QStringLiteral("[UpdateService] ")), qPrintable(line));
    QCOMPARE(printed.last(), QStringLiteral("vantrel.other: other"));
  }

  void silentServerHitsTheTimeLimit() {
    UpdateService::environment().currentVersion = QStringLiteral("1.0.0");
    // Shortened so that the test does not wait out the usual limit; it must be set before check()
    // starts the request.
    UpdateService::environment().manifestTimeout = std::chrono::milliseconds(300);
    m_server->route("/version-coach.json", CannedResponse::silent());
    UpdateLog log;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!check());
    // The lower bound shows that the check really waited for the limit and did not fail for
    // another reason; the upper one is loose enough for a slow machine.
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(clock.elapsed() < 5000);
    compareLog(log.lines(), {QStringLiteral("[UpdateService] Current version: 1.0.0"), kError});
  }

  void unreachableHostGivesNone() {
    UpdateService::environment().currentVersion = QStringLiteral("1.0.0");
    quint16 port = 0;
    {
      // Listening makes the system hand out a free port; the server is destroyed at the end of the
      // block, so connections to that port are refused.
      QTcpServer closed;
      QVERIFY(closed.listen(QHostAddress::LocalHost));
      port = closed.serverPort();
    }
    AppSettings settings;
    settings.updateManifestUrl = QStringLiteral("http://127.0.0.1:%1/version-coach.json").arg(port);
    // Replaces the address init() set, so the loopback server takes no part in this test.
    AppSettings::setCurrent(settings);
    UpdateLog log;
    QVERIFY(!check());
    compareLog(log.lines(), {QStringLiteral("[UpdateService] Current version: 1.0.0"), kError});
  }
};

QTEST_MAIN(UpdateCheckTest)
#include "tst_update_check.moc"
