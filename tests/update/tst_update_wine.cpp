// The Windows updater script run by a real cmd.exe: Wine's, on a Wine prefix
// made for this run. The script is the text windowsUpdaterScript() gives and
// it is started by the command line and environment windowsUpdaterCommand()
// gives, as the program starts it on Windows.
//
// Stand-ins: Wine 8 lacks `timeout`, has `tasklist` only as a stub that lists
// nothing and a `find` that takes no switches. For those three the test puts
// Windows programs of its own first on the path (tests/update/wine/*.c, built
// by the MinGW cross compiler): timeout waits, tasklist lists Wine's real
// processes, find searches with /I and /N. The installed program is a
// stand-in too (wine/program.c), a real Windows process named
// vantrel_coach.exe that writes a line to a mark file each time it starts and
// keeps running while a hold file exists. Everything else the script runs
// (cmd itself, start, xcopy, move, rmdir, if exist, type, del) is Wine's own.

#include "core/settings/app_settings.h"
#include "core/theme/colors.h"
#include "core/ui/message_bar.h"
#include "screen_fixture.h"
#include "services/update_service.h"
#include "services/update_updater.h"
#include "support/loopback_server.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Debian's wine64 (Wine 8); VANTREL_WINE names another.
QString wineBinary() {
  const QString named = qEnvironmentVariable("VANTREL_WINE");
  return named.isEmpty() ? QStringLiteral("/usr/lib/wine/wine64") : named;
}
// The user's temporary folder on the Windows side: the user name has a space,
// "&" and brackets, which the command line must carry through every cmd.
const QString kTemp = QStringLiteral("users/Ola & Jan (trener)/AppData/Local/Temp");
const QString kExeName = QStringLiteral("vantrel_coach.exe");

// Under CI or scripts/test a suite that cannot run fails; by hand it skips.
bool mustRun() {
  return !qEnvironmentVariableIsEmpty("CI") ||
         !qEnvironmentVariableIsEmpty("VANTREL_REQUIRE_BACKEND");
}

// Every file under `dir` by relative path, with its SHA-256.
QMap<QString, QByteArray> hashes(const QString &dir) {
  QMap<QString, QByteArray> files;
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(dir).relativeFilePath(path),
                 QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex());
  }
  return files;
}

// Everything under `dir` but the entries named in `skip` (top level only).
QMap<QString, QByteArray> hashesExcept(const QString &dir, const QStringList &skip) {
  QMap<QString, QByteArray> files = hashes(dir);
  for (auto it = files.begin(); it != files.end();) {
    const QString top = it.key().section(u'/', 0, 0);
    it = skip.contains(top) ? files.erase(it) : std::next(it);
  }
  return files;
}

QByteArray manifest() {
  return R"({"version":"2.0.0","build":7,"releaseDate":"2026-01-10",)"
         R"("downloadUrl":"http://127.0.0.1:9/coach.zip","changelog":[]})";
}

} // namespace

class UpdateWineTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;
  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_prefix;
  QString m_standins;
  QList<QProcess *> m_held;

  QString driveC() const { return m_prefix + QStringLiteral("/drive_c"); }
  // The Linux path of a path on C:, given with "/" and without "C:/".
  QString onC(const QString &path) const { return driveC() + u'/' + path; }
  static QString windows(const QString &path) {
    return QStringLiteral("C:\\") + QString(path).replace(u'/', u'\\');
  }
  QString temp() const { return onC(kTemp); }
  QString markFile() const { return temp() + QStringLiteral("/started.txt"); }
  QString holdFile() const { return temp() + QStringLiteral("/hold"); }
  QString log() const { return temp() + QStringLiteral("/vantrel_coach_update.log"); }
  QString failedMark() const { return temp() + QStringLiteral("/vantrel_coach_update.failed"); }
  QString script() const { return temp() + QStringLiteral("/vantrel_coach_updater.bat"); }
  QString staging() const { return temp() + QStringLiteral("/vantrel_coach_update_staging"); }

  QProcessEnvironment wineEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.insert(QStringLiteral("WINEPATH"),
               QStringLiteral("Z:") + QString(m_standins).replace(u'/', u'\\'));
    env.insert(QStringLiteral("VANTREL_TEST_MARK"),
               windows(kTemp + QStringLiteral("/started.txt")));
    env.remove(QStringLiteral("DISPLAY"));
    return env;
  }

  // Starts a Windows program under Wine; the process ends with it.
  QProcess *startWine(const QStringList &arguments, const QString &workingDir,
                      const QProcessEnvironment &env) {
    auto *process = new QProcess(this);
    process->setProgram(wineBinary());
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDir);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start();
    return process->waitForStarted() ? process : nullptr;
  }

  // The installed version 1.0.0 in C:\Program Files\<name>, version 2.0.0
  // staged, and beside the installation two folders whose names a badly
  // quoted path would reach.
  QString prepare(const QString &name) {
    const QString install = onC(QStringLiteral("Program Files/") + name);
    const QByteArray program = readAll(m_standins + QStringLiteral("/program.exe"));
    writeAll(install + u'/' + kExeName, program);
    writeAll(install + QStringLiteral("/version.txt"), "1.0.0\n");
    writeAll(install + QStringLiteral("/app.txt"), "old");
    writeAll(install + QStringLiteral("/vantrel_coach.ini"), "kept: the package has none");
    writeAll(install + QStringLiteral("/notes/kept.txt"), "kept too");
    // A PE file ignores bytes after its image: the new program differs.
    writeAll(staging() + u'/' + kExeName, program + "version 2.0.0");
    writeAll(staging() + QStringLiteral("/version.txt"), "2.0.0\n");
    writeAll(staging() + QStringLiteral("/app.txt"), "new");
    writeAll(staging() + QStringLiteral("/assets/logo.txt"), "logo");
    writeAll(onC(QStringLiteral("Program Files/Trener/decoy.txt")), "decoy");
    writeAll(onC(QStringLiteral("Program Files/Co (test)/decoy.txt")), "decoy");
    writeAll(script(), windowsUpdaterScript().toUtf8());
    return install;
  }

  WindowsUpdaterPaths pathsFor(const QString &name) const {
    const QString install = windows(QStringLiteral("Program Files/") + name);
    const QString tempDir = windows(kTemp);
    return {kExeName,
            tempDir + QStringLiteral("\\vantrel_coach_update_staging"),
            install,
            install + u'\\' + kExeName,
            tempDir + QStringLiteral("\\vantrel_coach_update.log"),
            tempDir + QStringLiteral("\\vantrel_coach_update.failed")};
  }

  // Starts the command as the program's launcher does: its command line
  // unchanged (a one-line launcher script hands it to cmd.exe as it stands),
  // its variables added to the environment, its working folder.
  void startUpdater(const QString &name) {
    const UpdaterCommand command = windowsUpdaterCommand(
        windows(kTemp + QStringLiteral("/vantrel_coach_updater.bat")), pathsFor(name));
    QCOMPARE(command.program, QStringLiteral("cmd.exe"));
    const QString launcher = m_dir->filePath(QStringLiteral("launch.bat"));
    QFile::remove(launcher);
    writeAll(launcher, "@cmd.exe " + command.nativeArguments.toUtf8() + "\r\n");
    QProcessEnvironment env = wineEnvironment();
    for (const auto &[variable, value] : command.environment)
      env.insert(variable, value);
    QProcess *launch = startWine({QStringLiteral("cmd.exe"), QStringLiteral("/c"),
                                  QStringLiteral("Z:") + QString(launcher).replace(u'/', u'\\')},
                                 temp(), env);
    QVERIFY(launch);
    QVERIFY(launch->waitForFinished(30000));
  }

  // The script's end: it deletes itself last.
  void waitForUpdater(int seconds = 60) {
    QTRY_VERIFY2_WITH_TIMEOUT(!QFileInfo::exists(script()), readAll(log()).constData(),
                              seconds * 1000);
  }

  void runUpdater(const QString &name, int seconds = 60) {
    startUpdater(name);
    if (QTest::currentTestFailed())
      return;
    waitForUpdater(seconds);
  }

  // The installed program, still running until the hold file goes, with
  // `workingDir` as its working folder.
  void startHeldProgram(const QString &exe, const QString &workingDir) {
    writeAll(holdFile(), "");
    QProcessEnvironment env = wineEnvironment();
    env.insert(QStringLiteral("VANTREL_TEST_HOLD"), windows(kTemp + QStringLiteral("/hold")));
    QProcess *program = startWine({exe}, workingDir, env);
    QVERIFY(program);
    m_held << program;
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(markFile()), 20000);
  }

  QStringList starts() const {
    return QString::fromUtf8(readAll(markFile())).split(u'\n', Qt::SkipEmptyParts);
  }

  // The program's own start-up check at its next start: the main screen
  // shows the failure in red, naming the log, once.
  void expectFailureShownAtNextStart() {
    UpdateService::resetEnvironment();
    UpdateService::environment().privateDir = temp();
    LoopbackServer server;
    server.route(QStringLiteral("/version-coach.json"), CannedResponse::raw(200, manifest()));
    AppSettings settings;
    settings.updateManifestUrl = server.url(QStringLiteral("/version-coach.json"));
    AppSettings::setCurrent(settings);
    MessageBar::instance()->clear();
    {
      ScreenFixture screen;
      QVERIFY(screen.show("CoachMainScreen {}"));
      QTRY_VERIFY(MessageBar::instance()->shown());
      QCOMPARE(MessageBar::instance()->text(), UpdateService::failureMessage(log()));
      QCOMPARE(MessageBar::instance()->color(), QColor::fromRgba(colors::red500));
    }
    QVERIFY(!QFileInfo::exists(failedMark()));
    MessageBar::instance()->clear();
    UpdateService::resetEnvironment();
  }

private slots:
  void initTestCase() {
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    m_standins = QStringLiteral(VANTREL_WINE_STANDINS);
    QString missing;
    if (!QFileInfo(wineBinary()).isExecutable())
      missing =
          QStringLiteral("Wine is missing (%1): install wine64 (scripts/setup)").arg(wineBinary());
    else if (m_standins.isEmpty() ||
             !QFileInfo::exists(m_standins + QStringLiteral("/tasklist.exe")))
      missing = QStringLiteral("The stand-ins were not built: install gcc-mingw-w64-x86-64-win32 "
                               "(scripts/setup) and configure again");
    if (!missing.isEmpty()) {
      if (mustRun())
        QFAIL(qPrintable(missing));
      QSKIP(qPrintable(missing));
    }

    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prefix = m_dir->filePath(QStringLiteral("prefix"));
    // The prefix is made once for the whole run (some 5 to 60 s).
    QProcess *boot = startWine({QStringLiteral("wineboot"), QStringLiteral("-i")}, m_dir->path(),
                               wineEnvironment());
    QVERIFY(boot);
    QVERIFY2(boot->waitForFinished(180000), "wineboot took longer than 3 minutes");
    QVERIFY2(QFileInfo(driveC() + QStringLiteral("/windows/system32/cmd.exe")).exists(),
             boot->readAll().constData());
  }

  void init() {
    if (m_prefix.isEmpty())
      return;
    QDir(onC(QStringLiteral("Program Files"))).removeRecursively();
    QDir(temp()).removeRecursively();
    QVERIFY(QDir().mkpath(temp()));
  }

  void cleanup() {
    QFile::remove(holdFile());
    for (QProcess *program : std::as_const(m_held))
      program->waitForFinished(20000);
    qDeleteAll(m_held);
    m_held.clear();
  }

  void cleanupTestCase() {
    if (m_prefix.isEmpty())
      return;
    // Ends whatever still runs on this prefix, and its server.
    QProcess server;
    server.setProcessEnvironment(wineEnvironment());
    server.start(QFileInfo(wineBinary()).dir().filePath(QStringLiteral("wineserver64")),
                 {QStringLiteral("-k")});
    server.waitForFinished(20000);
  }

  void installsTheUpdateAndStartsTheNewVersion_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("spaces") << QStringLiteral("Vantrel Coach");
    QTest::newRow("ampersand and brackets") << QStringLiteral("Trener & Co (test)");
    QTest::newRow("Polish letters, percent, caret")
        << QStringLiteral("Trener Łódź 100% ^ zażółć (test)");
  }

  // The staged files laid over the installation: new ones in, replaced ones
  // new, the files the package does not carry kept; nothing beside the
  // installation changes, nothing of the update is left, and the new version
  // starts in its own folder.
  void installsTheUpdateAndStartsTheNewVersion() {
    QFETCH(QString, folder);
    const QString install = prepare(folder);
    const QString programFiles = onC(QStringLiteral("Program Files"));
    const auto outside = hashesExcept(programFiles, {folder});
    const QByteArray newProgram = readAll(staging() + u'/' + kExeName);

    runUpdater(folder);
    if (QTest::currentTestFailed())
      return;

    QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 1, 20000);
    const WindowsUpdaterPaths paths = pathsFor(folder);
    QCOMPARE(starts().first(), paths.appExe + u'|' + paths.appDir + QStringLiteral("|2.0.0"));
    QCOMPARE(readAll(install + u'/' + kExeName), newProgram);
    QCOMPARE(readAll(install + QStringLiteral("/app.txt")), QByteArray("new"));
    QCOMPARE(readAll(install + QStringLiteral("/assets/logo.txt")), QByteArray("logo"));
    QCOMPARE(readAll(install + QStringLiteral("/vantrel_coach.ini")),
             QByteArray("kept: the package has none"));
    QCOMPARE(readAll(install + QStringLiteral("/notes/kept.txt")), QByteArray("kept too"));
    QCOMPARE(hashesExcept(programFiles, {folder}), outside);
    QVERIFY(!QFileInfo::exists(install + QStringLiteral(".update-new")));
    QVERIFY(!QFileInfo::exists(install + QStringLiteral(".update-old")));
    QVERIFY(!QFileInfo::exists(staging()));
    QVERIFY(!QFileInfo::exists(failedMark()));

    const QByteArray written = readAll(log());
    QVERIFY2(written.startsWith("Vantrel Coach Updater\r\nInstalling update...\r\n"),
             written.constData());
    QVERIFY2(written.endsWith("Update installed successfully\r\n"), written.constData());
  }

  // Started while the program still runs, the script waits and touches
  // nothing; once the program ends it installs and starts the new version.
  void waitsForTheProgramToEnd() {
    const QString folder = QStringLiteral("Vantrel Coach");
    const QString install = prepare(folder);
    const auto before = hashes(install);
    startHeldProgram(windows(QStringLiteral("Program Files/Vantrel Coach/") + kExeName), temp());
    if (QTest::currentTestFailed())
      return;

    startUpdater(folder);
    if (QTest::currentTestFailed())
      return;

    QTest::qWait(5000);
    QCOMPARE(hashes(install), before);
    QCOMPARE(readAll(log()), QByteArray("Vantrel Coach Updater\r\n"));
    QVERIFY(QFileInfo::exists(script()));

    QFile::remove(holdFile());
    waitForUpdater();
    QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 2, 20000);
    QVERIFY(starts().last().endsWith(QStringLiteral("|2.0.0")));
    QCOMPARE(readAll(install + QStringLiteral("/app.txt")), QByteArray("new"));
    QVERIFY(readAll(log()).endsWith("Update installed successfully\r\n"));
  }

  // A program that does not end within the limit (30 checks a second
  // apart): the script gives up, the installation stays exactly as it was,
  // the program is not started again, and the next start says so in red.
  void givesUpWhenTheProgramDoesNotEnd() {
    const QString folder = QStringLiteral("Trener & Co (test)");
    const QString install = prepare(folder);
    const auto before = hashes(install);
    startHeldProgram(windows(QStringLiteral("Program Files/") + folder + u'/' + kExeName), temp());
    if (QTest::currentTestFailed())
      return;

    runUpdater(folder, 120);
    if (QTest::currentTestFailed())
      return;

    QCOMPARE(hashes(install), before);
    QCOMPARE(starts().size(), 1);
    QCOMPARE(readAll(log()), QByteArray("Vantrel Coach Updater\r\nTimeout waiting for app to "
                                        "close\r\nUpdate failed\r\n"));
    QVERIFY(QFileInfo::exists(failedMark()));
    QVERIFY(!QFileInfo::exists(staging()));
    QVERIFY(!QFileInfo::exists(install + QStringLiteral(".update-new")));
    expectFailureShownAtNextStart();
  }

  // The installation cannot be replaced while another program holds its
  // folder (as its working folder; Windows and Wine refuse to move such a
  // folder): the copy beside it is removed, the installation is back exactly
  // as it was (every file's hash), the failure mark is left and the next
  // start shows the failure in red.
  void installationThatCannotBeReplacedStaysAsItWas() {
    const QString folder = QStringLiteral("Trener & Co (test)");
    const QString install = prepare(folder);
    const auto before = hashes(install);
    writeAll(onC(QStringLiteral("tools/holder.exe")),
             readAll(m_standins + QStringLiteral("/program.exe")));
    startHeldProgram(windows(QStringLiteral("tools/holder.exe")), install);
    if (QTest::currentTestFailed())
      return;

    runUpdater(folder);
    if (QTest::currentTestFailed())
      return;

    QCOMPARE(hashes(install), before);
    QVERIFY(!QFileInfo::exists(install + QStringLiteral(".update-new")));
    QVERIFY(!QFileInfo::exists(install + QStringLiteral(".update-old")));
    QCOMPARE(starts().size(), 1); // the holder's start only
    const QByteArray written = readAll(log());
    QVERIFY2(written.startsWith("Vantrel Coach Updater\r\nInstalling update...\r\n") &&
                 written.endsWith("Update failed\r\n") &&
                 !written.contains("Update installed successfully"),
             written.constData());
    QVERIFY(QFileInfo::exists(failedMark()));
    expectFailureShownAtNextStart();
  }
};

QTEST_MAIN(UpdateWineTest)
#include "tst_update_wine.moc"
