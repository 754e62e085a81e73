// Start-up with a settings file the backend cannot work with: the start-up
// page names each problem in Polish with the file's path, and nothing is
// configured from the file.
#include "app/application.h"
#include "core/settings/app_settings.h"
#include "features/providers/coach_providers.h"
#include "services/supabase_service.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Starts the real application with a settings file that is wrong or absent and reads the start-up
// page line by line. For a row, the test writes or removes the user's file, loads the settings
// from it, and resets the service and the providers, which are shared by the whole process. This
// must come before startApplication(), so that the start meets the row's settings and no state of
// an earlier row. At the end the service must still be uninitialized.
class StartupSettingsTest : public QObject {
  Q_OBJECT

public:
  // QTEST_MAIN calls this before the application object exists, so the home is in place before the
  // test removes or writes a settings file.
  static void initMain() { home(); }
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private slots:
  void badSettingsShowTheirProblemsWithThePath_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("problem");
    QTest::newRow("ftp address")
        << QByteArray("[backend]\nurl=ftp://127.0.0.1:54321\nanonKey=anon-key\n")
        << "• backend/url: adres musi zaczynać się od http:// lub https:// (jest: "
           "ftp://127.0.0.1:54321)";
    // The file holds the written escapes \r and \n, not a real line break. The expected message
    // shows them escaped as well, so the problem stays on one line when the text is split.
    QTest::newRow("line break in the key")
        << QByteArray("[backend]\nurl=http://127.0.0.1:54321\nanonKey=anon\\r\\nX-Injected: 1\n")
        << "• backend/anonKey: klucz może zawierać tylko widoczne znaki ASCII, bez spacji i "
           "końców wiersza (jest: anon\\r\\nX-Injected: 1)";
    QTest::newRow("no backend section")
        << QByteArray("[app]\nwebDomain=vantrel.app\n")
        << "• backend/url: brak adresu serwera (sekcja [backend], klucz url)";
    // Expects the same problem as a file without the section; the two cases differ in the first
    // line of the page.
    QTest::newRow("no file") << QByteArray()
                             << "• backend/url: brak adresu serwera (sekcja [backend], klucz url)";
  }
  void badSettingsShowTheirProblemsWithThePath() {
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    // The user's own settings file, as the program looks for it.
    const QString path = AppSettings::searchPaths().last();
    // Removed here as well as at the end, since a failed check leaves the function early and would
    // leave its file to the next row.
    QFile::remove(path);
    if (!content.isEmpty()) {
      // Opening a file for writing does not create its folder.
      QVERIFY(QDir().mkpath(QFileInfo(path).path()));
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    AppSettings::setCurrent(AppSettings::load(AppSettings::locate()));
    SupabaseService::resetForTesting();
    CoachProviders::resetForTesting();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QVERIFY(waitFor(startApplication(engine)));
    // value(0) gives null on an empty list, so a window that failed to load is reported by the
    // check below.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("Vantrel Coach"));
    QVERIFY(!window->findChild<QQuickItem *>(QStringLiteral("authGate")));
    auto *text = window->findChild<QQuickItem *>(QStringLiteral("startupErrorText"));
    QVERIFY(text);
    // Split so that contains() compares whole lines: extra text around a path or a problem fails
    // the test.
    const QStringList lines = text->property("text").toString().split(u'\n');
    if (content.isEmpty()) {
      QCOMPARE(lines.value(0), QStringLiteral("Nie można uruchomić programu: nie znaleziono "
                                              "pliku ustawień. Szukano:"));
      // Without a file the page lists both searched places; the last one is checked below for both
      // cases.
      QVERIFY(lines.contains(QDir::toNativeSeparators(AppSettings::searchPaths().first())));
    } else {
      QCOMPARE(lines.value(0), QStringLiteral("Nie można uruchomić programu: popraw plik "
                                              "ustawień"));
    }
    QVERIFY(lines.contains(QDir::toNativeSeparators(path)));
    QVERIFY2(lines.contains(problem), qPrintable(lines.join(u'\n')));
    // Nothing was configured from the file.
    QVERIFY(!SupabaseService::isInitialized());
    QFile::remove(path);
  }
};

QTEST_MAIN(StartupSettingsTest)
#include "tst_startup_settings.moc"
