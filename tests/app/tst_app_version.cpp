#include <QCoreApplication>
#include <QTest>

class AppVersionTest : public QObject {
  Q_OBJECT
private slots:
  void versionComesFromTheBuild() {
    // The project version is set once in CMake and compiled in.
    QCOMPARE(QStringLiteral(VANTREL_VERSION), QStringLiteral("0.1.2"));
  }
};

QTEST_MAIN(AppVersionTest)
#include "tst_app_version.moc"
