/*
 * Tests the step that replaces an installed program with a staged update, from the text of the
 * updater script to a full swap on disk. The Windows script and command line are checked as data,
 * with a fake launcher recording the command instead of starting it. Two further tests let the
 * real launcher run, against a loopback server, a package signed on the spot and a "sleep" process
 * posing as the running program. They wait for the detached script by polling the files it creates
 * and removes.
 */
#include "core/settings/app_settings.h"
#include "services/update_service.h"
#include "services/update_updater.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The Part's lines the script keeps, in their order.
const QStringList kKeptLines = {
    "@echo off",
    "title Vantrel Coach Updater",
    "echo Vantrel Coach Updater",
    "echo ======================",
    "echo.",
    "echo Waiting for application to close...",
    ":: Wait for the process to close (max 30 seconds)",
    "set /a count=0",
    ":waitloop",
    "if \"%ERRORLEVEL%\"==\"0\" (",
    "    set /a count+=1",
    "    if %count% gtr 30 (",
    "        echo Timeout waiting for app to close",
    "    )",
    "    timeout /t 1 /nobreak >NUL",
    "    goto waitloop",
    ")",
    "echo Application closed.",
    "echo.",
    "echo Installing update...",
    "timeout /t 1 /nobreak >NUL",
    "echo.",
    "echo.",
    "echo Starting Vantrel Coach...",
    "timeout /t 1 /nobreak >NUL",
    ":: Launch the updated app in its own folder, as its shortcut does",
    ":end",
    ":: Clean up staging directory",
};

} // namespace

// Qt Test runs init, one test slot and cleanup in turn, and does so again for each data row. What
// the tests share is the service's environment, which init points at a new temporary folder, so
// scripts, logs and marks from one test can't be seen by the next.
class UpdateUpdaterTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_temp;
  // The last command handed to the fake launcher. init leaves it alone, so it says something about
  // the current test only once m_launches is above zero.
  UpdaterCommand m_command;
  int m_launches = 0;

  // Replaces the real launch with one that counts the call, keeps the command and gives back the
  // chosen result. The lambda holds this test object by pointer and its own copy of the error
  // text.
  void useFakeLauncher(bool succeeds, const QString &error = {}) {
    UpdateService::environment().launchDetached =
        [this, succeeds, error](const UpdaterCommand &command, QString *why) {
          ++m_launches;
          m_command = command;
          *why = error;
          return succeeds;
        };
  }

private slots:
  // The private folder is set after the reset, so that the reset can't undo it. A test that needs
  // another platform, program path or launcher changes the environment after this.
  void init() {
    m_temp = std::make_unique<QTemporaryDir>();
    m_launches = 0;
    UpdateService::resetEnvironment();
    UpdateService::environment().privateDir = m_temp->path();
  }

  // Qt Test calls this after a failed check too, so the temporary folder and any fake launcher go
  // away either way.
  void cleanup() {
    m_temp.reset();
    UpdateService::resetEnvironment();
  }

  // ASCII with CR LF line ends, since cmd reads a script in the console's
  // code page and can miss a label after a bare LF; the Part's lines kept in
  // order; and every variable it reads is one its command sets.
  void windowsScriptKeepsThePartsLinesAndReadsOnlyWhatItsCommandSets() {
    const QString script = windowsUpdaterScript();
    QVERIFY(std::all_of(script.begin(), script.end(), [](QChar c) { return c.unicode() < 128; }));
    QVERIFY(script.endsWith(QStringLiteral("\r\n")));
    // Equal counts mean that no LF stands without a CR before it.
    QCOMPARE(script.count(u'\n'), script.count(QStringLiteral("\r\n")));

    const QStringList lines = script.split(QStringLiteral("\r\n"));
    // The search resumes just past the previous hit, so order counts and a repeated line needs its
    // own match: the four "echo." entries must be found at four different places.
    qsizetype at = 0;
    for (const QString &kept : kKeptLines) {
      at = lines.indexOf(kept, at);
      QVERIFY2(at >= 0, qPrintable(kept));
      ++at;
    }

    QSet<QString> read;
    // Matches both %NAME% and !NAME!, the second being cmd's delayed expansion. The capture leaves
    // the signs out, so both forms give the same name.
    static const QRegularExpression variable(QStringLiteral("[!%](VANTREL_UPDATE_[A-Z_]+)[!%]"));
    for (const QRegularExpressionMatch &match : variable.globalMatch(script))
      read.insert(match.captured(1));
    QSet<QString> set;
    for (const auto &[name, value] :
         windowsUpdaterCommand(QStringLiteral("C:\\s.bat"), {}).environment)
      set.insert(name);
    // Equality works in both directions: a variable the script reads but the command doesn't set
    // fails, and so does one that is set but never read.
    QCOMPARE(read, set);
  }

  void windowsCommandLineQuotesTheScript_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("plain") << QStringLiteral("C:\\Temp\\vantrel_coach_updater.bat");
    QTest::newRow("spaces") << QStringLiteral("C:\\Users\\Jan Kowalski\\AppData\\Local\\Temp\\"
                                              "vantrel_coach_updater.bat");
    // With no space in the path, ordinary argument quoting would leave it bare and cmd would end
    // the command at "&".
    QTest::newRow("ampersand, no space")
        << QStringLiteral("C:\\Users\\Ola&Jan\\AppData\\Local\\Temp\\vantrel_coach_updater.bat");
    QTest::newRow("brackets and Polish letters")
        << QStringLiteral("C:\\Users\\Michał (trener)\\AppData\\Local\\Temp\\"
                          "vantrel_coach_updater.bat");
  }

  // The script always quoted and behind "call", so neither cmd's own
  // quoting rules nor the usual quoting (none for a path without spaces)
  // can split it at "&" or "(".
  void windowsCommandLineQuotesTheScript() {
    QFETCH(QString, script);
    const UpdaterCommand command = windowsUpdaterCommand(script, {});
    QCOMPARE(command.program, QStringLiteral("cmd.exe"));
    // The argument list carries the bare path, while the native string below carries the quotes.
    // QProcess passes native arguments on Windows as they are, so the quotes must already be in
    // them.
    QCOMPARE(command.arguments, (QStringList{"/c", "start", "/min", "cmd", "/c", "call", script}));
    QCOMPARE(command.nativeArguments,
             QStringLiteral("/c start /min cmd /c call \"") + script + u'"');
  }

  void windowsUpdaterStartsThroughCmdDetached() {
    auto &env = UpdateService::environment();
    env.platform = UpdateService::Platform::Windows;
    // Given with forward slashes, as Qt writes paths; the expected values further down use
    // backslashes, because cmd and its tools get them. The space, "&" and brackets must come
    // through unchanged.
    env.executablePath = QStringLiteral("C:/Program Files/Trener & Co (test)/vantrel_coach.exe");
    useFakeLauncher(true);
    const QString staging = UpdateService::stagingDir();

    UpdateLog log;
    QVERIFY(UpdateService::launchUpdater(staging));

    const QString scriptFile = m_temp->path() + QStringLiteral("/vantrel_coach_updater.bat");
    QCOMPARE(UpdateService::scriptPath(), scriptFile);
    // Takes its argument by value because replace() changes the string in place.
    const auto native = [](QString path) { return path.replace(u'/', u'\\'); };

    QCOMPARE(m_launches, 1);
    QCOMPARE(m_command.program, QStringLiteral("cmd.exe"));
    QCOMPARE(m_command.nativeArguments,
             QStringLiteral("/c start /min cmd /c call \"") + native(scriptFile) + u'"');
    QCOMPARE(m_command.workingDirectory, m_temp->path());
    // A list, not a map, so the order of the variables is compared as well.
    const QList<std::pair<QString, QString>> expected = {
        {"VANTREL_UPDATE_EXE_NAME", "vantrel_coach.exe"},
        {"VANTREL_UPDATE_STAGING", native(staging)},
        {"VANTREL_UPDATE_APP_DIR", "C:\\Program Files\\Trener & Co (test)"},
        {"VANTREL_UPDATE_APP_EXE", "C:\\Program Files\\Trener & Co (test)\\vantrel_coach.exe"},
        {"VANTREL_UPDATE_LOG", native(UpdateService::logPath())},
        {"VANTREL_UPDATE_FAILED", native(UpdateService::failedMarkPath())},
    };
    QCOMPARE(m_command.environment, expected);

    // No byte-order mark, and the script names no path.
    const QByteArray written = readAll(scriptFile);
    // Comparing with the generated text byte for byte shows that nothing about this installation
    // is written into the script; the paths travel in the environment above.
    QCOMPARE(written, windowsUpdaterScript().toUtf8());
    QVERIFY(written.startsWith("@echo off\r\n"));

    QCOMPARE(log.lines(),
             (QStringList{
                 QStringLiteral("[UpdateService] App exe: C:\\Program Files\\Trener & Co "
                                "(test)\\vantrel_coach.exe"),
                 QStringLiteral("[UpdateService] App dir: C:\\Program Files\\Trener & Co (test)"),
                 "[UpdateService] Staging: " + native(staging),
                 "[UpdateService] Created updater script: " + scriptFile,
                 QStringLiteral("[UpdateService] Launched updater script"),
             }));
  }

  void launchFailureIsReported() {
    // The text the launcher puts in its error argument has to reach the last log line word for
    // word.
    useFakeLauncher(false, QStringLiteral("no shell here"));
    UpdateLog log;
    QVERIFY(!UpdateService::launchUpdater(UpdateService::stagingDir()));
    QCOMPARE(log.lines().last(),
             QStringLiteral("[UpdateService] Error launching updater: no shell here"));
    QVERIFY(!log.contains(QStringLiteral("[UpdateService] Launched updater script")));
  }

  void unwritableScriptIsReported() {
    // A file where a folder of the path should be: nothing can be created.
    writeAll(m_temp->filePath(QStringLiteral("plain-file")), "x");
    UpdateService::environment().privateDir = m_temp->filePath(QStringLiteral("plain-file/dir"));
    useFakeLauncher(true);
    UpdateLog log;
    QVERIFY(!UpdateService::launchUpdater(UpdateService::stagingDir()));
    // Just the prefix is fixed here; the reason after it is left open.
    QVERIFY(
        log.lines().last().startsWith(QStringLiteral("[UpdateService] Error launching updater: ")));
    // The fake would have reported success, so a count of zero shows that the launch isn't tried
    // once writing the script has failed.
    QCOMPARE(m_launches, 0);
  }

  // A small installed program replaces itself from a signed package: the
  // updater waits for the stand-in process, copies the new files over the
  // installation, starts the new version and cleans up after itself.
  void programUpdatesItselfEndToEnd() {
    QTemporaryDir keys;
    const MinisignKey key = generateMinisignKey(keys.path(), QStringLiteral("publisher"));
    AppSettings settings;
    settings.updatePublicKey = key.publicKey;
    AppSettings::setCurrent(settings);

    // Quotes and spaces in the path exercise the script's quoting.
    const QString installDir = m_temp->filePath(QStringLiteral("Vantrel Coach's app"));
    const QString exe = installDir + QStringLiteral("/vantrel-coach");
    const QString ranMarker = m_temp->filePath(QStringLiteral("new version ran"));
    // The old program appends "old" to the marker and the new one overwrites it with "new" and its
    // working folder, so the marker tells which of them ran.
    writeAll(exe, "#!/bin/sh\necho old >> '" + ranMarker.toUtf8() + "'\n");
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner | QFile::ExeUser);
    // Not part of the package, so it shows that the update leaves the user's other files in place.
    writeAll(installDir + QStringLiteral("/settings.ini"), "kept");

    const QByteArray newExe = "#!/bin/sh\necho \"new $(pwd)\" > '" + ranMarker.toUtf8() + "'\n";
    // The Unix modes travel in the archive; the new program needs its execute bits to be started
    // after the swap.
    const QByteArray package = makeZip({{"vantrel-coach", newExe, S_IFREG | 0755},
                                        {"assets/", {}, S_IFDIR | 0755},
                                        {"assets/logo.txt", "logo", S_IFREG | 0644}});
    const QString packageFile = m_temp->filePath(QStringLiteral("coach.zip"));
    writeAll(packageFile, package);
    const QByteArray signature = minisignSign(key, packageFile);
    LoopbackServer server;
    server.route("/coach.zip", CannedResponse::raw(200, package));
    server.route("/coach.zip.minisig", CannedResponse::raw(200, signature));

    // The stand-in for the running program.
    QProcess standIn;
    standIn.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(standIn.waitForStarted());
    auto &env = UpdateService::environment();
    env.executablePath = exe;
    // The updater waits for this process, so the test decides when the installation may begin.
    env.processId = standIn.processId();

    env.currentVersion = QStringLiteral("1.0.0");
    auto future = UpdateService::downloadAndInstall(server.url(QStringLiteral("/coach.zip")),
                                                    QStringLiteral("2.0.0"));
    QVERIFY(waitFor(future));
    // True here means the package was accepted and the updater started; the swap itself is still
    // to come.
    QVERIFY(future.result());
    QVERIFY(QFile::exists(UpdateService::scriptPath()));

    // While the program runs, the installation stays as it was.
    QTest::qWait(1500);
    QCOMPARE(readAll(exe), QByteArray("#!/bin/sh\necho old >> '" + ranMarker.toUtf8() + "'\n"));
    QVERIFY(!QFile::exists(ranMarker));

    standIn.kill();
    // Also reaps the child. A killed process that nobody has waited for keeps its process id, and
    // could still look alive to the updater.
    QVERIFY(standIn.waitForFinished());

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ranMarker), 15000);
    // The shell creates the marker before echo writes to it, so the file can exist while still
    // empty; hence a second poll for its content.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(ranMarker).startsWith("new "), 5000);
    QCOMPARE(readAll(exe), newExe);
    QCOMPARE(readAll(installDir + QStringLiteral("/assets/logo.txt")), QByteArray("logo"));
    QCOMPARE(readAll(installDir + QStringLiteral("/settings.ini")), QByteArray("kept"));
    // Cleaning up can still be going on when the new version starts, so these removals are polled,
    // not checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(UpdateService::stagingDir()), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(UpdateService::scriptPath()), 5000);
    QVERIFY(QFile::exists(UpdateService::packagePath())); // kept for the next download to replace
    QVERIFY(readAll(UpdateService::logPath()).contains("Update installed successfully"));
    QVERIFY(!QFileInfo::exists(installDir + QStringLiteral(".update-new")));
    QVERIFY(!QFileInfo::exists(installDir + QStringLiteral(".update-old")));
    QCOMPARE(UpdateService::takeLastUpdateFailure(), std::nullopt);
  }

  // A staged file that cannot take its place (the installation has a plain
  // file where the package has a folder) fails the update as a whole: the
  // old installation stays whole, nothing is left beside it, and the next
  // start learns of it once, with the log's path.
  void failedSwapKeepsTheOldInstallationAndIsReportedOnce() {
    QTemporaryDir keys;
    const MinisignKey key = generateMinisignKey(keys.path(), QStringLiteral("publisher"));
    AppSettings settings;
    settings.updatePublicKey = key.publicKey;
    AppSettings::setCurrent(settings);

    const QString installDir = m_temp->filePath(QStringLiteral("installed"));
    const QString exe = installDir + QStringLiteral("/vantrel-coach");
    writeAll(exe, "#!/bin/sh\nexit 0\n");
    writeAll(installDir + QStringLiteral("/data"), "a plain file in the way");
    writeAll(installDir + QStringLiteral("/settings.ini"), "kept");
    // Taken before the download, to be compared with the folder after the failed update.
    const auto before = snapshot(installDir);

    // "data/file.txt" needs a folder where the installation has the plain file "data".
    // "aaa-first.txt" sorts ahead of it, so a copy made straight into the installation would leave
    // that file behind and change the snapshot.
    const QByteArray package = makeZip({{"vantrel-coach", "#!/bin/sh\necho new\n", S_IFREG | 0755},
                                        {"aaa-first.txt", "copied before the failure"},
                                        {"data/file.txt", "cannot land"}});
    const QString packageFile = m_temp->filePath(QStringLiteral("coach.zip"));
    writeAll(packageFile, package);
    LoopbackServer server;
    server.route("/coach.zip", CannedResponse::raw(200, package));
    server.route("/coach.zip.minisig", CannedResponse::raw(200, minisignSign(key, packageFile)));

    QProcess standIn;
    standIn.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(standIn.waitForStarted());
    auto &env = UpdateService::environment();
    env.executablePath = exe;
    env.processId = standIn.processId();
    env.currentVersion = QStringLiteral("1.0.0");
    auto future = UpdateService::downloadAndInstall(server.url(QStringLiteral("/coach.zip")),
                                                    QStringLiteral("2.0.0"));
    QVERIFY(waitFor(future));
    // Still true, since the failure comes later, in the detached script.
    QVERIFY(future.result());
    standIn.kill();
    QVERIFY(standIn.waitForFinished());

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(UpdateService::failedMarkPath()), 15000);
    // Waiting for the script to be gone as well keeps the checks below from looking at an update
    // that is still tidying up.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(UpdateService::scriptPath()), 5000);
    QCOMPARE(snapshot(installDir), before);
    QVERIFY(!QFileInfo::exists(installDir + QStringLiteral(".update-new")));
    QVERIFY(!QFileInfo::exists(installDir + QStringLiteral(".update-old")));
    const QByteArray log = readAll(UpdateService::logPath());
    QVERIFY2(log.contains("ERROR: Cannot copy the update files") && log.endsWith("Update failed\n"),
             log.constData());

    // The first call returns the log's path and uses the report up; the second finds nothing.
    QCOMPARE(UpdateService::takeLastUpdateFailure(), std::optional(UpdateService::logPath()));
    QCOMPARE(UpdateService::takeLastUpdateFailure(), std::nullopt);
  }
};

// Supplies main(), with the application object and the run over the test slots. The .moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(UpdateUpdaterTest)
#include "tst_update_updater.moc"
