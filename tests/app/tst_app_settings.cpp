// The start-up error for unusable backend settings names exactly what is wrong.
#include "app/app_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// The expected texts are compared whole, so a change of wording in backendProblem() must be made
// here too.
class AppSettingsTest : public QObject {
  Q_OBJECT
private slots:
  void backendProblemNamesTheMissingKeys_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("problem");
    // An empty problem means the settings are usable.
    QTest::newRow("both present") << "http://127.0.0.1:54321"
                                  << "anon"
                                  << "";
    QTest::newRow("only the address missing")
        << ""
        << "anon"
        << "The backend address is missing: set backend/url in vantrel_coach.ini";
    QTest::newRow("only the key missing")
        << "http://127.0.0.1:54321"
        << ""
        << "The backend key is missing: set backend/anonKey in vantrel_coach.ini";
    // Two missing values give one combined message, not the two single ones joined.
    QTest::newRow("both missing") << ""
                                  << ""
                                  << "The backend address and key are missing: set backend/url "
                                     "and backend/anonKey in vantrel_coach.ini";
    // This address is filled in, so it must be told apart from a missing one.
    QTest::newRow("an address without a host")
        << "not an address"
        << "anon"
        << "The backend address is not a valid address: check backend/url in vantrel_coach.ini";
  }
  void backendProblemNamesTheMissingKeys() {
    QFETCH(QString, url);
    QFETCH(QString, key);
    QFETCH(QString, problem);
    // The fields are set directly, so these rows involve no settings file.
    AppSettings settings;
    settings.backendUrl = url;
    settings.backendAnonKey = key;
    QCOMPARE(settings.backendProblem(), problem);
  }

  void blankValuesInTheFileCountAsMissing() {
    // The file's values are read trimmed, so a key of spaces is empty.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vantrel_coach.ini"));
    {
      // The inner block closes the file, which flushes the text to disk before load() reads it.
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The address is valid and the key is three quoted spaces, so the key alone can be reported.
      file.write("[backend]\nurl=http://127.0.0.1:54321\nanonKey=\"   \"\n");
    }
    QCOMPARE(
        AppSettings::load(path).backendProblem(),
        QStringLiteral("The backend key is missing: set backend/anonKey in vantrel_coach.ini"));
  }
};

QTEST_MAIN(AppSettingsTest)
#include "tst_app_settings.moc"
