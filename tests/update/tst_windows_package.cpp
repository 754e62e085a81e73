// The Windows packaging step (cmake/package-windows.cmake) run here on a
// made-up build folder, its package then read by the program's own code: the
// ZIP unpacked by the updater's extractor, the signature checked by its
// verifier, the manifest parsed by its reader. windeployqt cannot run here:
// a stand-in shell script takes its place and adds what it would (Qt's DLL
// and a QML module), so the test says nothing of windeployqt itself.
#include "services/update_archive.h"
#include "services/update_info.h"
#include "services/update_signature.h"
#include "update_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

class WindowsPackageTest : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> m_dir;
  MinisignKey m_key;

  QString path(const QString &name) const { return m_dir->filePath(name); }

  // Runs the packaging step; its exit code.
  int package(const QString &version, QByteArray *output = nullptr) {
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(CMAKE_COMMAND),
                {"-DVERSION=" + version, "-DBUILD_DIR=" + path("build"),
                 "-DOUT_DIR=" + path("dist"), "-DWINDEPLOYQT=" + path("windeployqt"),
                 "-DSECRET_KEY=" + m_key.secretKeyFile, "-DPUBLIC_KEY=" + m_key.publicKeyFile,
                 QStringLiteral("-DBASE_URL=https://updates.example.com/coach"),
                 "-DBUILD_NUMBER=12", "-DCHANGELOG=" + path("changes.txt"), QStringLiteral("-P"),
                 qEnvironmentVariable("VANTREL_SOURCE_DIR") +
                     QStringLiteral("/cmake/package-windows.cmake")});
    if (!cmake.waitForFinished(60000))
      return -1;
    if (output)
      *output = cmake.readAll();
    return cmake.exitCode();
  }

private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_key = generateMinisignKey(m_dir->path(), QStringLiteral("release"));
    // What a Release build leaves: the program, vcpkg's libraries beside it
    // (its copy of Qt's DLL too), and a settings file a developer put there.
    writeAll(path("build/src/Release/vantrel_coach.exe"), "MZ the program");
    writeAll(path("build/src/Release/zip.dll"), "libzip");
    writeAll(path("build/src/Release/libsodium.dll"), "libsodium");
    writeAll(path("build/src/Release/Qt6Core.dll"), "vcpkg's Qt");
    writeAll(path("build/src/Release/vantrel_coach.ini"), "[update]\npublicKey=developer's\n");
    writeAll(path("windeployqt"),
             "#!/bin/sh\n"
             "while [ $# -gt 0 ]; do [ \"$1\" = --dir ] && dir=$2; shift; done\n"
             "mkdir -p \"$dir/qml/QtQuick\"\n"
             "echo installer > \"$dir/Qt6Core.dll\"\n"
             "echo module > \"$dir/qml/QtQuick/qmldir\"\n");
    QFile::setPermissions(path("windeployqt"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeAll(path("changes.txt"), "Szybszy kalendarz; nowy \"widok\" tygodnia\n\nPoprawki\n");
  }

  // The package's root is the installation's root, as the updater lays it
  // over the installation: the program, its libraries and Qt from
  // windeployqt, never a settings file; signed for its version; announced
  // by a manifest the program reads.
  void packageIsWhatTheUpdaterInstalls() {
    const QString version = QStringLiteral(VANTREL_VERSION);
    QByteArray output;
    QVERIFY2(package(version, &output) == 0, output.constData());
    const QString name = "vantrel-coach-" + version;

    const QString staging = path("staging");
    QVERIFY(QDir().mkpath(staging));
    const QByteArray zip = readAll(path("dist/" + name + ".zip"));
    extractZipPackage(zip, staging);
    const QMap<QString, QByteArray> expected = {
        {"vantrel_coach.exe", "MZ the program"}, {"zip.dll", "libzip"},
        {"libsodium.dll", "libsodium"},          {"Qt6Core.dll", "installer\n"},
        {"qml/QtQuick/qmldir", "module\n"},
    };
    QCOMPARE(snapshot(staging), expected);
    QCOMPARE(snapshot(path("dist/" + name)), expected);

    const QString comment = verifyMinisignSignature(
        zip, readAll(path("dist/" + name + ".zip.minisig")), m_key.publicKey);
    QCOMPARE(signedVersion(comment), version);

    const QJsonObject manifest =
        QJsonDocument::fromJson(readAll(path("dist/version-coach.json"))).object();
    QCOMPARE(manifestVersion(manifest), version);
    const UpdateInfo info = updateInfoFromManifest(manifest);
    QCOMPARE(info.downloadUrl, "https://updates.example.com/coach/" + name + ".zip");
    QCOMPARE(info.changelog,
             (QStringList{"Szybszy kalendarz; nowy \"widok\" tygodnia", "Poprawki"}));
    QCOMPARE(manifest.value("build").toInt(), 12);
  }

  void refusesAVersionTheProgramDoesNotHave_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("another version") << QStringLiteral("99.0.0");
    QTest::newRow("two numbers") << QStringLiteral("1.2");
    QTest::newRow("a suffix") << QString(QStringLiteral(VANTREL_VERSION) + "-beta");
  }

  void refusesAVersionTheProgramDoesNotHave() {
    QFETCH(QString, version);
    QVERIFY(package(version) != 0);
    QVERIFY(!QFileInfo::exists(path("dist")));
  }
};

QTEST_MAIN(WindowsPackageTest)
#include "tst_windows_package.moc"
