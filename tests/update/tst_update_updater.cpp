#include "core/settings/app_settings.h"
#include "services/update_service.h"
#include "services/update_updater.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The command script exactly as it must reach cmd.exe.
const char kExpectedWindowsScript[] = R"(@echo off
title Vantrel Coach Updater
echo Vantrel Coach Updater
echo ======================
echo.
echo Waiting for application to close...
echo Vantrel Coach Updater>> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log"

:: Wait for the process to close (max 30 seconds)
set /a count=0
:waitloop
tasklist /FI "IMAGENAME eq vantrel_coach.exe" 2>NUL | find /I /N "vantrel_coach.exe">NUL
if "%ERRORLEVEL%"=="0" (
    set /a count+=1
    if %count% gtr 30 (
        echo Timeout waiting for app to close
        echo Timeout waiting for app to close>> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log"
        goto failed
    )
    timeout /t 1 /nobreak >NUL
    goto waitloop
)

echo Application closed.
echo.
echo Installing update...
echo Installing update...>> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log"
timeout /t 1 /nobreak >NUL

:: Build the new installation beside the old one, then swap the two folders;
:: until the swap the old installation stays as it was
if exist "C:\Program Files\Vantrel Coach.update-new" rmdir /S /Q "C:\Program Files\Vantrel Coach.update-new"
if exist "C:\Program Files\Vantrel Coach.update-old" rmdir /S /Q "C:\Program Files\Vantrel Coach.update-old"
xcopy /E /Y /I /H /K "C:\Program Files\Vantrel Coach\*" "C:\Program Files\Vantrel Coach.update-new\" >> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log" 2>&1
if %ERRORLEVEL% neq 0 goto failed
xcopy /E /Y /I "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update_staging\*" "C:\Program Files\Vantrel Coach.update-new\" >> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log" 2>&1
if %ERRORLEVEL% neq 0 goto failed
move "C:\Program Files\Vantrel Coach" "C:\Program Files\Vantrel Coach.update-old" >> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log" 2>&1
if %ERRORLEVEL% neq 0 goto failed
move "C:\Program Files\Vantrel Coach.update-new" "C:\Program Files\Vantrel Coach" >> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log" 2>&1
if %ERRORLEVEL% neq 0 (
    move "C:\Program Files\Vantrel Coach.update-old" "C:\Program Files\Vantrel Coach" >> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log" 2>&1
    goto failed
)
rmdir /S /Q "C:\Program Files\Vantrel Coach.update-old"

echo.
echo Update installed successfully!
echo Update installed successfully>> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log"
echo.
echo Starting Vantrel Coach...
timeout /t 1 /nobreak >NUL

:: Launch the updated app
start "" "C:\Program Files\Vantrel Coach\vantrel_coach.exe"
goto end

:failed
echo ERROR: Failed to install the update, the old installation was kept
echo Update failed>> "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.log"
type NUL > "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update.failed"
if exist "C:\Program Files\Vantrel Coach.update-new" rmdir /S /Q "C:\Program Files\Vantrel Coach.update-new"

:end
:: Clean up staging directory
rmdir /S /Q "C:\Users\Ola\AppData\Local\Temp\vantrel_coach_update_staging" 2>NUL

:: Self-delete this script (delayed)
(goto) 2>nul & del "%~f0"
)";

} // namespace

class UpdateUpdaterTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_temp;
  QString m_program;
  QStringList m_arguments;
  int m_launches = 0;

  void useFakeLauncher(bool succeeds, const QString &error = {}) {
    UpdateService::environment().launchDetached =
        [this, succeeds, error](const QString &program, const QStringList &arguments,
                                QString *why) {
          ++m_launches;
          m_program = program;
          m_arguments = arguments;
          *why = error;
          return succeeds;
        };
  }

private slots:
  void init() {
    m_temp = std::make_unique<QTemporaryDir>();
    m_launches = 0;
    UpdateService::resetEnvironment();
    UpdateService::environment().privateDir = m_temp->path();
  }

  void cleanup() {
    m_temp.reset();
    UpdateService::resetEnvironment();
  }

  void windowsScriptIsTheGivenText() {
    const QString script = windowsUpdaterScript(
        QStringLiteral("vantrel_coach.exe"),
        QStringLiteral("C:\\Users\\Ola\\AppData\\Local\\Temp\\vantrel_coach_update_staging"),
        QStringLiteral("C:\\Program Files\\Vantrel Coach"),
        QStringLiteral("C:\\Program Files\\Vantrel Coach\\vantrel_coach.exe"),
        QStringLiteral("C:\\Users\\Ola\\AppData\\Local\\Temp\\vantrel_coach_update.log"),
        QStringLiteral("C:\\Users\\Ola\\AppData\\Local\\Temp\\vantrel_coach_update.failed"));
    const QStringList actual = script.split(u'\n');
    const QStringList expected = QString::fromUtf8(kExpectedWindowsScript).split(u'\n');
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
      QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(script.toUtf8(), QByteArray(kExpectedWindowsScript));
  }

  void windowsPlaceholdersAreWrittenUnescaped() {
    // Characters cmd would treat specially go in as they are, once each.
    const QString script = windowsUpdaterScript(
        QStringLiteral("a&b {STAGING}.exe"), QStringLiteral("S%x%"), QStringLiteral("D^"),
        QStringLiteral("E\"!"), QStringLiteral("L&"), QStringLiteral("F%"));
    QVERIFY(script.contains(QStringLiteral("\"IMAGENAME eq a&b {STAGING}.exe\"")));
    QVERIFY(script.contains(QStringLiteral("xcopy /E /Y /I \"S%x%\\*\" \"D^.update-new\\\"")));
    QVERIFY(script.contains(QStringLiteral("echo Update failed>> \"L&\"")));
    QVERIFY(script.contains(QStringLiteral("type NUL > \"F%\"")));
    QVERIFY(script.contains(QStringLiteral("start \"\" \"E\"!\"")));
    QVERIFY(script.contains(QStringLiteral("rmdir /S /Q \"S%x%\" 2>NUL")));
  }

  void windowsUpdaterStartsThroughCmdDetached() {
    auto &env = UpdateService::environment();
    env.platform = UpdateService::Platform::Windows;
    env.executablePath = QStringLiteral("C:/Program Files/Vantrel Coach/vantrel_coach.exe");
    useFakeLauncher(true);
    const QString staging = UpdateService::stagingDir();

    UpdateLog log;
    QVERIFY(UpdateService::launchUpdater(staging));

    const QString scriptFile = m_temp->path() + QStringLiteral("/vantrel_coach_updater.bat");
    QCOMPARE(UpdateService::scriptPath(), scriptFile);
    QString nativeScript = scriptFile;
    nativeScript.replace(u'/', u'\\');
    QString nativeStaging = staging;
    nativeStaging.replace(u'/', u'\\');

    QCOMPARE(m_launches, 1);
    QCOMPARE(m_program, QStringLiteral("cmd.exe"));
    QCOMPARE(m_arguments, (QStringList{"/c", "start", "/min", "cmd", "/c", nativeScript}));

    const QByteArray written = readAll(scriptFile);
    QString nativeLog = UpdateService::logPath();
    nativeLog.replace(u'/', u'\\');
    QString nativeMark = UpdateService::failedMarkPath();
    nativeMark.replace(u'/', u'\\');
    QCOMPARE(written, windowsUpdaterScript(
                          QStringLiteral("vantrel_coach.exe"), nativeStaging,
                          QStringLiteral("C:\\Program Files\\Vantrel Coach"),
                          QStringLiteral("C:\\Program Files\\Vantrel Coach\\vantrel_coach.exe"),
                          nativeLog, nativeMark)
                          .toUtf8());
    QVERIFY(written.startsWith("@echo off\n")); // no byte-order mark, plain line feeds
    QVERIFY(!written.contains('\r'));

    QCOMPARE(
        log.lines(),
        (QStringList{
            QStringLiteral(
                "[UpdateService] App exe: C:\\Program Files\\Vantrel Coach\\vantrel_coach.exe"),
            QStringLiteral("[UpdateService] App dir: C:\\Program Files\\Vantrel Coach"),
            "[UpdateService] Staging: " + nativeStaging,
            "[UpdateService] Created updater script: " + scriptFile,
            QStringLiteral("[UpdateService] Launched updater script"),
        }));
  }

  void launchFailureIsReported() {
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
    QVERIFY(
        log.lines().last().startsWith(QStringLiteral("[UpdateService] Error launching updater: ")));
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
    writeAll(exe, "#!/bin/sh\necho old >> '" + ranMarker.toUtf8() + "'\n");
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner | QFile::ExeUser);
    writeAll(installDir + QStringLiteral("/settings.ini"), "kept");

    const QByteArray newExe = "#!/bin/sh\necho \"new $(pwd)\" > '" + ranMarker.toUtf8() + "'\n";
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
    env.processId = standIn.processId();

    env.currentVersion = QStringLiteral("1.0.0");
    auto future = UpdateService::downloadAndInstall(server.url(QStringLiteral("/coach.zip")),
                                                    QStringLiteral("2.0.0"));
    QVERIFY(waitFor(future));
    QVERIFY(future.result());
    QVERIFY(QFile::exists(UpdateService::scriptPath()));

    // While the program runs, the installation stays as it was.
    QTest::qWait(1500);
    QCOMPARE(readAll(exe), QByteArray("#!/bin/sh\necho old >> '" + ranMarker.toUtf8() + "'\n"));
    QVERIFY(!QFile::exists(ranMarker));

    standIn.kill();
    QVERIFY(standIn.waitForFinished());

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ranMarker), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(readAll(ranMarker).startsWith("new "), 5000);
    QCOMPARE(readAll(exe), newExe);
    QCOMPARE(readAll(installDir + QStringLiteral("/assets/logo.txt")), QByteArray("logo"));
    QCOMPARE(readAll(installDir + QStringLiteral("/settings.ini")), QByteArray("kept"));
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
    const auto before = snapshot(installDir);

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
    QVERIFY(future.result());
    standIn.kill();
    QVERIFY(standIn.waitForFinished());

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(UpdateService::failedMarkPath()), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(UpdateService::scriptPath()), 5000);
    QCOMPARE(snapshot(installDir), before);
    QVERIFY(!QFileInfo::exists(installDir + QStringLiteral(".update-new")));
    QVERIFY(!QFileInfo::exists(installDir + QStringLiteral(".update-old")));
    const QByteArray log = readAll(UpdateService::logPath());
    QVERIFY2(log.contains("ERROR: Cannot copy the update files") && log.endsWith("Update failed\n"),
             log.constData());

    QCOMPARE(UpdateService::takeLastUpdateFailure(), std::optional(UpdateService::logPath()));
    QCOMPARE(UpdateService::takeLastUpdateFailure(), std::nullopt);
  }
};

QTEST_MAIN(UpdateUpdaterTest)
#include "tst_update_updater.moc"
