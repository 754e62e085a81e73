// The places that choose Windows behaviour, through their seams, for both
// platforms on this machine: the update's folder, the store's file in the
// documents folder, the settings file beside the executable, and the paths
// shown to the coach. (The cmd.exe command line is in tst_update_updater.)
#include "core/platform.h"
#include "core/settings/app_settings.h"
#include "database/store_file.h"
#include "services/update_service.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Checks path choices that differ by platform, with both variants run on one machine. Most of the
// tests here come in pairs: a _data slot fills a table and the slot of the same name fetches a row
// and compares the result with it. The platform goes in as an argument where the tested function
// takes one, and otherwise through UpdateService's shared environment, which cleanup() puts back.
// Two further tests compare with the folders Qt reports for the current run. The declaration below
// lets Platform be a column type of the tables.
Q_DECLARE_METATYPE(vantrel::Platform)

class PlatformPathsTest : public QObject {
  Q_OBJECT

public:
  // QTEST_MAIN calls this before it creates the application object, so the home is set up before a
  // test asks Qt for a folder.
  static void initMain() { home(); }
  // A function-local static is built on the first call and lives until the process exits, so it
  // outlasts all the test slots.
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private slots:
  // Qt Test runs this after each test function and each data row, also a failed one. Without it a
  // platform set by one test would still hold in the next.
  void cleanup() { UpdateService::resetEnvironment(); }

  // The Windows row expects the temporary folder unchanged, the Linux row the cache folder with
  // "/update" added.
  void updateFolder_data() {
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QString>("folder");
    // Windows: the per-user %TEMP%, which no other user can reach.
    QTest::newRow("Windows") << Platform::Windows
                             << QStringLiteral("C:/Users/Michał/AppData/Local/Temp");
    // Elsewhere /tmp is shared by every user: the user's own cache instead.
    QTest::newRow("Linux") << Platform::Posix
                           << QStringLiteral("/home/michal/.cache/Vantrel/update");
  }

  // Both candidate folders are passed whatever the platform, so a wrong choice between them fails
  // the comparison.
  void updateFolder() {
    QFETCH(Platform, platform);
    QFETCH(QString, folder);
    QCOMPARE(UpdateService::defaultPrivateDir(platform,
                                              QStringLiteral("C:/Users/Michał/AppData/Local/Temp"),
                                              QStringLiteral("/home/michal/.cache/Vantrel")),
             folder);
  }

  // What the running program takes for each platform: the system's
  // temporary folder without its trailing separator, or the cache's.
  void updateFolderOfThisRun() {
    // A reference, not a copy: the assignments to env.platform must reach the environment that
    // privateDir() and scriptPath() read.
    auto &env = UpdateService::environment();
    env.platform = Platform::Windows;
    QString temp = QDir::tempPath();
    // The size check keeps a bare root: "/tmp/" becomes "/tmp", but "/" stays "/" instead of
    // becoming empty.
    while (temp.size() > 1 && temp.endsWith(u'/'))
      temp.chop(1);
    QCOMPARE(UpdateService::privateDir(), temp);
    QCOMPARE(UpdateService::scriptPath(), temp + QStringLiteral("/vantrel_coach_updater.bat"));
    // Switched within one test: the same two calls must now give the other folder and the .sh
    // name, so the platform may not be remembered from the calls above.
    env.platform = Platform::Posix;
    QCOMPARE(UpdateService::privateDir(),
             QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                 QStringLiteral("/update"));
    QCOMPARE(UpdateService::scriptPath(),
             UpdateService::privateDir() + QStringLiteral("/vantrel_coach_updater.sh"));
  }

  void storeInTheDocumentsFolder_data() {
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Windows") << Platform::Windows << QStringLiteral("C:/Users/Michał/Documents")
                             << QStringLiteral(
                                    "C:\\Users\\Michał\\Documents\\vantrel_coach\\coach.db");
    // The documents folder ends with a slash here; the expected path still has one separator
    // before vantrel_coach, not two.
    QTest::newRow("Windows, OneDrive")
        << Platform::Windows << QStringLiteral("C:/Users/Ola/OneDrive/Dokumenty/")
        << QStringLiteral("C:\\Users\\Ola\\OneDrive\\Dokumenty\\vantrel_coach\\coach.db");
    QTest::newRow("Linux") << Platform::Posix << QStringLiteral("/home/ola/Documents")
                           << QStringLiteral("/home/ola/Documents/vantrel_coach/coach.db");
  }

  // The store path is built without knowing the platform; nativePath alone turns it into the form
  // the user sees.
  void storeInTheDocumentsFolder() {
    QFETCH(Platform, platform);
    QFETCH(QString, documents);
    QFETCH(QString, shown);
    QCOMPARE(nativePath(documentsStorePath(documents), platform), shown);
  }

  // The order of the expected list is the order of the search. The configuration folder gets a
  // vantrel_coach subfolder, the executable's folder does not.
  void settingsBesideTheExecutableFirst_data() {
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("configDir");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("Windows") << QStringLiteral("C:/Program Files/Trener & Co (test)")
                             << QStringLiteral("C:/Users/Michał/AppData/Local")
                             << QStringList{"C:/Program Files/Trener & Co (test)/vantrel_coach.ini",
                                            "C:/Users/Michał/AppData/Local/vantrel_coach/"
                                            "vantrel_coach.ini"};
    QTest::newRow("Linux") << QStringLiteral("/opt/vantrel") << QStringLiteral("/home/ola/.config")
                           << QStringList{"/opt/vantrel/vantrel_coach.ini",
                                          "/home/ola/.config/vantrel_coach/vantrel_coach.ini"};
  }

  void settingsBesideTheExecutableFirst() {
    QFETCH(QString, executableDir);
    QFETCH(QString, configDir);
    QFETCH(QStringList, paths);
    QCOMPARE(AppSettings::searchPaths(executableDir, configDir), paths);
  }

  // This run's places: the executable's folder, then the configuration's.
  void settingsOfThisRun() {
    QCOMPARE(AppSettings::searchPaths(),
             AppSettings::searchPaths(
                 QCoreApplication::applicationDirPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    // The comparison above would also hold if both overloads had the order reversed; this check
    // pins the executable's folder as the first place.
    QVERIFY(AppSettings::searchPaths().first().startsWith(QCoreApplication::applicationDirPath()));
  }

  void failureMessageShowsThePlatformsPath_data() {
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Windows") << Platform::Windows
                             << QStringLiteral("C:/Users/Michał/AppData/Local/Temp/"
                                               "vantrel_coach_update.log")
                             << QStringLiteral("C:\\Users\\Michał\\AppData\\Local\\Temp\\"
                                               "vantrel_coach_update.log");
    // Input and expected text are the same: on this platform the path must pass through unchanged.
    QTest::newRow("Linux") << Platform::Posix
                           << QStringLiteral("/home/ola/.cache/Vantrel/update/"
                                             "vantrel_coach_update.log")
                           << QStringLiteral("/home/ola/.cache/Vantrel/update/"
                                             "vantrel_coach_update.log");
  }

  void failureMessageShowsThePlatformsPath() {
    QFETCH(Platform, platform);
    QFETCH(QString, log);
    QFETCH(QString, shown);
    // failureMessage() takes no platform argument, so the row's platform has to be set in the
    // shared environment before the call.
    UpdateService::environment().platform = platform;
    QCOMPARE(UpdateService::failureMessage(log),
             QStringLiteral("Ostatnia aktualizacja nie powiodła się. Szczegóły w pliku: ") + shown);
  }
};

QTEST_MAIN(PlatformPathsTest)
#include "tst_platform_paths.moc"
