// What the settings file must hold for the backend, and how start-up names
// what is wrong: in Polish, by key, with the file's path.
#include "core/settings/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

const QString kKey = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJyb2xlIjoiYW5vbiJ9.c2lnbmF0dXJl");

QString writeIni(const QTemporaryDir &dir, const QByteArray &content) {
  const QString path = dir.filePath(AppSettings::fileName());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
    return {};
  return path;
}

} // namespace

class AppSettingsTest : public QObject {
  Q_OBJECT
private slots:
  void backendSettingsAreChecked_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("problems");
    const QString longHost = QString(10000, u'a') + QStringLiteral(".pl");
    QTest::newRow("local backend") << "http://127.0.0.1:54321" << kKey << QStringList();
    QTest::newRow("localhost") << "http://localhost:54321/" << kKey << QStringList();
    QTest::newRow("IPv6 loopback") << "http://[::1]:54321" << kKey << QStringList();
    QTest::newRow("hosted over TLS") << "https://abc.supabase.co" << kKey << QStringList();
    QTest::newRow("both missing")
        << ""
        << ""
        << QStringList{"backend/url: brak adresu serwera (sekcja [backend], klucz url)",
                       "backend/anonKey: brak klucza serwera (sekcja [backend], klucz anonKey)"};
    QTest::newRow("ftp")
        << "ftp://files.example.pl/backend" << kKey
        << QStringList{"backend/url: adres musi zaczynać się od http:// lub https:// (jest: "
                       "ftp://files.example.pl/backend)"};
    QTest::newRow("file") << "file:///etc/passwd" << kKey
                          << QStringList{"backend/url: adres musi zaczynać się od http:// lub "
                                         "https:// (jest: file:///etc/passwd)"};
    QTest::newRow("javascript") << "javascript:alert(1)" << kKey
                                << QStringList{"backend/url: adres musi zaczynać się od http:// "
                                               "lub https:// (jest: javascript:alert(1))"};
    QTest::newRow("no scheme") << "127.0.0.1:54321" << kKey
                               << QStringList{"backend/url: adres musi zaczynać się od http:// "
                                              "lub https:// (jest: 127.0.0.1:54321)"};
    QTest::newRow("10,000-character host")
        << "https://" + longHost << kKey
        << QStringList{"backend/url: nazwa serwera może mieć najwyżej 253 znaki (ma 10003)"};
    QTest::newRow("long value cut for display")
        << "https://" + QString(60, u'b') + ".pl:99999" << kKey
        << QStringList{"backend/url: to nie jest poprawny adres (jest: https://" +
                       QString(32, u'b') + "…)"};
    QTest::newRow("no host") << "https://" << kKey
                             << QStringList{"backend/url: w adresie brakuje nazwy serwera (jest: "
                                            "https://)"};
    QTest::newRow("line break in the address")
        << "http://127.0.0.1:54321/\r\nX-Injected: 1" << kKey
        << QStringList{"backend/url: adres nie może zawierać spacji ani znaków sterujących "
                       "(jest: http://127.0.0.1:54321/\\r\\nX-Injected: 1)"};
    QTest::newRow("user and password, not shown")
        << "https://admin:tajne@abc.supabase.co" << kKey
        << QStringList{"backend/url: adres nie może zawierać nazwy użytkownika ani hasła"};
    QTest::newRow("query") << "https://abc.supabase.co/?x=1" << kKey
                           << QStringList{"backend/url: adres nie może zawierać części po ? ani "
                                          "po # (jest: https://abc.supabase.co/?x=1)"};
    QTest::newRow("plain http to another host")
        << "http://abc.supabase.co" << kKey
        << QStringList{"backend/url: z serwerem innym niż ten komputer program łączy się tylko "
                       "przez https:// (jest: http://abc.supabase.co)"};
    QTest::newRow("line break in the key")
        << "http://127.0.0.1:54321" << kKey.left(10) + "\r\nX-Injected: 1"
        << QStringList{"backend/anonKey: klucz może zawierać tylko widoczne znaki ASCII, bez "
                       "spacji i końców wiersza (jest: eyJhbGciOi\\r\\nX-Injected: 1)"};
    QTest::newRow("other control character in the key")
        << "http://127.0.0.1:54321"
        << "abc\x1b[2Jdef"
        << QStringList{"backend/anonKey: klucz może zawierać tylko widoczne znaki ASCII, bez "
                       "spacji i końców wiersza (jest: abc\\x1b[2Jdef)"};
    QTest::newRow("space in the key")
        << "http://127.0.0.1:54321"
        << "abc def"
        << QStringList{"backend/anonKey: klucz może zawierać tylko widoczne znaki ASCII, bez "
                       "spacji i końców wiersza (jest: abc def)"};
  }
  void backendSettingsAreChecked() {
    QFETCH(QString, url);
    QFETCH(QString, key);
    QFETCH(QStringList, problems);
    AppSettings settings;
    settings.backendUrl = url;
    settings.backendAnonKey = key;
    QCOMPARE(settings.problems(), problems);
  }

  void reportNamesTheFileThatWasRead() {
    // A file without a [backend] section.
    QTemporaryDir dir;
    const QString path = writeIni(dir, "[app]\nwebDomain=vantrel.app\n");
    QVERIFY(!path.isEmpty());
    const AppSettings settings = AppSettings::load(path);
    QCOMPARE(settings.path, path);
    QCOMPARE(settings.problemReport(),
             "Nie można uruchomić programu: popraw plik ustawień\n" +
                 QDir::toNativeSeparators(path) +
                 "\n\n• backend/url: brak adresu serwera (sekcja [backend], klucz url)"
                 "\n• backend/anonKey: brak klucza serwera (sekcja [backend], klucz anonKey)");
  }

  void reportListsThePlacesLookedAtWhenThereIsNoFile() {
    QTemporaryDir dir;
    const AppSettings settings = AppSettings::load(dir.filePath(AppSettings::fileName()));
    QVERIFY(settings.path.isEmpty());
    const QStringList lines = settings.problemReport().split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Nie można uruchomić programu: nie znaleziono pliku "
                                            "ustawień. Szukano:"));
    const QStringList places = AppSettings::searchPaths();
    QCOMPARE(places.size(), 2);
    QCOMPARE(lines.mid(1, 2), (QStringList{QDir::toNativeSeparators(places.at(0)),
                                           QDir::toNativeSeparators(places.at(1))}));
    QVERIFY(places.at(0).startsWith(QCoreApplication::applicationDirPath()));
    QVERIFY(places.at(1).endsWith("/vantrel_coach/vantrel_coach.ini"));
  }

  void valuesAreReadAsTheFileWritesThem_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("usable") << QByteArray("[backend]\nurl=http://127.0.0.1:54321\nanonKey=" +
                                          kKey.toLatin1() + "\n")
                            << QStringList();
    // Values are read trimmed, so a key of spaces is empty.
    QTest::newRow("blank key")
        << QByteArray("[backend]\nurl=http://127.0.0.1:54321\nanonKey=\"   \"\n")
        << QStringList{"backend/anonKey: brak klucza serwera (sekcja [backend], klucz anonKey)"};
    // The INI format turns \r\n inside a value into a real line break.
    QTest::newRow("escaped line break in the key")
        << QByteArray("[backend]\nurl=http://127.0.0.1:54321\nanonKey=abc\\r\\nX-Injected: 1\n")
        << QStringList{"backend/anonKey: klucz może zawierać tylko widoczne znaki ASCII, bez "
                       "spacji i końców wiersza (jest: abc\\r\\nX-Injected: 1)"};
    // A file read only in part is named when a value is missing, and only then.
    QTest::newRow("broken line, all values read")
        << QByteArray("[backend]\nurl=http://127.0.0.1:54321\nanonKey=" + kKey.toLatin1() +
                      "\n[update\n")
        << QStringList();
    QTest::newRow("broken section header")
        << QByteArray("[backend\nurl=http://127.0.0.1:54321\n")
        << QStringList{"plik nie jest poprawnym plikiem INI (np. sekcja bez zamykającego "
                       "nawiasu ])",
                       "backend/anonKey: brak klucza serwera (sekcja [backend], klucz anonKey)"};
  }
  void valuesAreReadAsTheFileWritesThem() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, problems);
    QTemporaryDir dir;
    const QString path = writeIni(dir, content);
    QVERIFY(!path.isEmpty());
    QCOMPARE(AppSettings::load(path).problems(), problems);
  }
};

QTEST_MAIN(AppSettingsTest)
#include "tst_app_settings.moc"
