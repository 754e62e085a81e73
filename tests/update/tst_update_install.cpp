/*
 * Follows an update from its published package to the launch of the updater script: key check,
 * download, signature and version check, unpacking into staging, and hand-over. A typical test
 * signs and publishes a package, calls install() and compares the statuses, log lines, launches
 * and folder snapshots. The installed copy must stay unchanged throughout, even on success,
 * because the script does the copying later. Launches are recorded and not run. The last group
 * skips the service and calls the archive functions directly with hand-made zip entries.
 */
#include "core/error.h"
#include "core/settings/app_settings.h"
#include "services/update_archive.h"
#include "services/update_service.h"
#include "services/update_signature.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// What the service asked to run, kept by the launchDetached stub so that tests can inspect it.
struct Launch {
  QString program;
  QStringList arguments;
};

// Mixes the cases that unpacking has to handle: a file at the top, a folder entry with a file in
// it, and a file whose folders have no entries and must be created on the way.
const QList<ZipEntry> kPackage{
    {QStringLiteral("vantrel_coach"), "version 2"},
    {QStringLiteral("assets/"), {}},
    {QStringLiteral("assets/logo.txt"), "logo"},
    {QStringLiteral("lib/deep/plugin.so"), "plugin"},
};

} // namespace

class UpdateInstallTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_keys;
  // The publisher's key is the one in the settings. The stranger's is an equally well-formed pair
  // that is not configured, so its signatures are refused for whose they are and not for their
  // form.
  MinisignKey m_publisher;
  MinisignKey m_stranger;

  std::unique_ptr<LoopbackServer> m_server;
  std::unique_ptr<QTemporaryDir> m_temp;
  // Holds the executable named in the environment; the service takes its folder as the application
  // folder, as the expected log lines show.
  QString m_installDir;
  QList<Launch> m_launches;
  QStringList m_statuses;
  QList<double> m_progress;
  // init() sets it to 2.0.0. A test that wants another announced version changes it before
  // install(), which passes it on.
  QString m_announced; // the manifest's version

  // Serves `package` with the signature `signature` (none: no signature file).
  void publish(const QByteArray &package, const std::optional<QByteArray> &signature) {
    // The signature lives at the package address plus ".minisig". A path without a route is
    // answered with 404, which is how an unsigned package is acted out.
    m_server->route("/coach.zip", CannedResponse::raw(200, package));
    if (signature)
      m_server->route("/coach.zip.minisig", CannedResponse::raw(200, *signature));
  }

  // Signs through a file because minisignSign() takes a path. The default comment carries the
  // version that init() announces; a signature without it would be refused even for an intact
  // package.
  QByteArray sign(const MinisignKey &key, const QByteArray &package, bool legacy = false,
                  const QString &comment = QStringLiteral("version:2.0.0")) {
    const QString file = m_temp->filePath(QStringLiteral("to-sign.zip"));
    writeAll(file, package);
    return minisignSign(key, file, legacy, comment);
  }

  // A refused update and a timeout both give false, but the timeout also records a test failure.
  bool install() {
    auto future = UpdateService::downloadAndInstall(
        m_server->url(QStringLiteral("/coach.zip")), m_announced,
        [this](double f) { m_progress.append(f); },
        [this](const QString &status) { m_statuses.append(status); });
    // The lambda takes the bare return inside QVERIFY, which this bool function could not contain.
    [&] { QVERIFY(waitFor(future)); }();
    // The order matters: result() blocks as long as the future is unfinished.
    return future.isFinished() && future.result();
  }

  // Compares the complete listing of the parent folder, so an unexpected file or folder fails as
  // well as a missing one. Both lists are sorted to make the order of entries irrelevant.
  static void verifyNothingOutside(const QString &parent, const QStringList &allowed) {
    QStringList names = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort();
    QStringList expected = allowed;
    expected.sort();
    QCOMPARE(names, expected);
  }

private slots:
  void initTestCase() {
    // Made once for the whole class, in a folder that outlives the per-test m_temp.
    m_publisher = generateMinisignKey(m_keys.path(), QStringLiteral("publisher"));
    m_stranger = generateMinisignKey(m_keys.path(), QStringLiteral("stranger"));
  }

  void init() {
    m_server = std::make_unique<LoopbackServer>();
    m_temp = std::make_unique<QTemporaryDir>();
    m_launches.clear();
    m_statuses.clear();
    m_progress.clear();

    AppSettings settings;
    settings.updatePublicKey = m_publisher.publicKey;
    AppSettings::setCurrent(settings);

    m_installDir = m_temp->filePath(QStringLiteral("installed"));
    writeAll(m_installDir + QStringLiteral("/vantrel_coach"), "version 1");
    // Not part of the package, so the snapshots also reveal whether an update drops files it does
    // not know.
    writeAll(m_installDir + QStringLiteral("/settings.ini"), "kept");

    UpdateService::resetEnvironment();
    auto &env = UpdateService::environment();
    // A sibling of the installation folder, so the update's working files do not appear in
    // snapshots of the installed copy.
    env.privateDir = m_temp->filePath(QStringLiteral("tmp"));
    // Created here because some tests plant a link or a script in it before the update runs.
    QDir().mkpath(env.privateDir);
    env.executablePath = m_installDir + QStringLiteral("/vantrel_coach");
    env.currentVersion = QStringLiteral("1.0.0");
    m_announced = QStringLiteral("2.0.0");
    // Fixed because the tests expect the Posix script name and /bin/sh.
    env.platform = UpdateService::Platform::Posix;
    // Claims success after noting the command, so install() can return true with no updater
    // running.
    env.launchDetached = [this](const UpdaterCommand &command, QString *) {
      m_launches.append({command.program, command.arguments});
      return true;
    };
  }

  void cleanup() {
    m_server.reset();
    m_temp.reset();
    UpdateService::resetEnvironment();
  }

  // --- signatures -------------------------------------------------------

  void signaturesAreCheckedAgainstThePublisherKey_data() {
    // Each row signs the same data, in the legacy or the prehashed form, and then applies the one
    // alteration that "change" names.
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("prehashed") << false << "" << true;
    QTest::newRow("legacy") << true << "" << true;
    // The setting may hold the entire public key file and not just the key line.
    QTest::newRow("key given as a whole file") << false << "key file" << true;
    QTest::newRow("prehashed, data changed") << false << "data" << false;
    QTest::newRow("legacy, data changed") << true << "data" << false;
    QTest::newRow("trusted comment changed") << false << "comment" << false;
    QTest::newRow("signed by another key") << false << "other key" << false;
    QTest::newRow("another key claiming our id") << false << "forged id" << false;
    QTest::newRow("algorithm switched to legacy") << false << "algorithm" << false;
    QTest::newRow("no signature") << false << "empty" << false;
    QTest::newRow("truncated signature") << false << "truncated" << false;
    QTest::newRow("no public key configured") << false << "no key" << false;
  }

  void signaturesAreCheckedAgainstThePublisherKey() {
    QFETCH(bool, legacy);
    QFETCH(QString, change);
    QFETCH(bool, accepted);

    QByteArray data = "package bytes";
    QString key = m_publisher.publicKey;
    // The forged id case also starts from a stranger's signature; its key id is overwritten
    // further down.
    QByteArray signature = sign(
        change == u"other key" || change == u"forged id" ? m_stranger : m_publisher, data, legacy);
    // A minisign signature has four lines: a free comment, the signature, the signed comment and a
    // second signature that covers this comment. The indices 1 and 2 below rely on that order.
    QList<QByteArray> lines = signature.split('\n');
    if (change == u"data") {
      // The signature is already made at this point, so it no longer matches the data.
      data += '!';
    } else if (change == u"comment") {
      // The package signature still fits after this edit; it is the second signature that has to
      // catch it.
      lines[2] += " (edited)";
    } else if (change == u"forged id") {
      // Same key id as the publisher, signature made by someone else.
      QByteArray raw = QByteArray::fromBase64(lines[1]);
      // The decoded block starts with two algorithm bytes, then eight bytes of key id. The public
      // key begins the same way, so bytes 2 to 9 can be copied across without changing the length.
      raw.replace(2, 8, QByteArray::fromBase64(m_publisher.publicKey.toLatin1()).mid(2, 8));
      lines[1] = raw.toBase64();
    } else if (change == u"algorithm") {
      QByteArray raw = QByteArray::fromBase64(lines[1]);
      // Changes just the algorithm mark. The signature was made over a hash of the data, so it
      // must not pass as a legacy one made over the data itself.
      raw[1] = 'd';
      lines[1] = raw.toBase64();
    } else if (change == u"truncated") {
      // Eight base64 characters are two whole groups, so the line still decodes, but to 69 bytes
      // in place of 74.
      lines[1].chop(8);
    } else if (change == u"key file") {
      key = QString::fromUtf8(readAll(m_publisher.publicKeyFile));
    } else if (change == u"no key") {
      key.clear();
    }
    signature = change == u"empty" ? QByteArray() : lines.join('\n');

    if (accepted) {
      // Acceptance shows as the absence of an exception; refusal has to be an Error, as the other
      // branch demands.
      verifyMinisignSignature(data, signature, key);
    } else {
      QVERIFY_THROWS_EXCEPTION(Error, verifyMinisignSignature(data, signature, key));
    }
  }

  void refusedPackageLeavesTheInstallationUntouched_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("unsigned") << "unsigned";
    QTest::newRow("signed by another key") << "other key";
    QTest::newRow("changed after signing") << "changed";
    QTest::newRow("signature is not minisign") << "garbage";
  }

  // Whatever the fault, the package itself downloads, so the refusal has to come from the
  // signature step.
  void refusedPackageLeavesTheInstallationUntouched() {
    QFETCH(QString, fault);
    const QByteArray package = makeZip(kPackage);
    if (fault == u"unsigned")
      publish(package, std::nullopt);
    else if (fault == u"other key")
      publish(package, sign(m_stranger, package));
    else if (fault == u"changed")
      publish(makeZip({{QStringLiteral("vantrel_coach"), "evil"}}), sign(m_publisher, package));
    else
      publish(package, "<html>not here</html>");

    // Taken before install() so that the comparison covers names and contents of the installed
    // files.
    const auto before = snapshot(m_installDir);
    UpdateLog log;
    QVERIFY(!install());

    QCOMPARE(snapshot(m_installDir), before);
    QVERIFY(!QFileInfo::exists(UpdateService::stagingDir()));
    QVERIFY(m_launches.isEmpty());
    // "Extracting files..." must not appear: the signature is settled before unpacking begins.
    QCOMPARE(m_statuses, QStringList{QStringLiteral("Downloading update...")});
    const QString last = log.lines().last();
    QVERIFY2(last.startsWith(QStringLiteral("[UpdateService] Install error: ")), qPrintable(last));
  }

  // --- the whole installation --------------------------------------------

  void signedPackageIsStagedAndHandedToTheUpdater() {
    const QByteArray package = makeZip(kPackage);
    publish(package, sign(m_publisher, package));
    // Staging is compared as a whole below, so this leftover makes the test fail unless the folder
    // is emptied first.
    writeAll(UpdateService::stagingDir() + QStringLiteral("/stale.txt"), "left from before");
    const auto installed = snapshot(m_installDir);

    UpdateLog log;
    QVERIFY(install());

    QCOMPARE(m_statuses, (QStringList{QStringLiteral("Downloading update..."),
                                      QStringLiteral("Extracting files..."),
                                      QStringLiteral("Preparing restart...")}));
    QVERIFY(!m_progress.isEmpty());
    QCOMPARE(m_progress.last(), 1.0);

    // The "assets/" entry has no line here because a snapshot lists files, not folders.
    const QMap<QString, QByteArray> staged{{QStringLiteral("vantrel_coach"), "version 2"},
                                           {QStringLiteral("assets/logo.txt"), "logo"},
                                           {QStringLiteral("lib/deep/plugin.so"), "plugin"}};
    QCOMPARE(snapshot(UpdateService::stagingDir()), staged);
    QCOMPARE(snapshot(m_installDir), installed); // the updater does the copying later

    QCOMPARE(m_launches.size(), 1);
    QCOMPARE(m_launches.first().program, QStringLiteral("/bin/sh"));
    // The shell gets the script path as its single argument, so a path with spaces needs no
    // quoting.
    QCOMPARE(m_launches.first().arguments, QStringList{UpdateService::scriptPath()});
    QVERIFY(QFile::exists(UpdateService::scriptPath()));

    const QStringList lines = log.lines();
    // Skips the lines logged before the download finished. From there on the complete sequence is
    // fixed, including its order.
    const QStringList tail =
        lines.mid(lines.indexOf("[UpdateService] Downloaded to: " + UpdateService::packagePath()));
    QCOMPARE(tail, (QStringList{
                       "[UpdateService] Downloaded to: " + UpdateService::packagePath(),
                       "[UpdateService] Extracted to: " + UpdateService::stagingDir(),
                       "[UpdateService] App exe: " + m_installDir + "/vantrel_coach",
                       "[UpdateService] App dir: " + m_installDir,
                       "[UpdateService] Staging: " + UpdateService::stagingDir(),
                       "[UpdateService] Created updater script: " + UpdateService::scriptPath(),
                       QStringLiteral("[UpdateService] Launched updater script"),
                   }));
  }

  void failedDownloadIsReportedOnce() {
    UpdateLog log;
    QVERIFY(!install()); // nothing published: 404
    // The first line, with the address, is skipped. The download logs the status and the
    // installation adds its own closing line, once.
    QCOMPARE(log.lines().mid(1),
             (QStringList{QStringLiteral("[UpdateService] Download failed: 404"),
                          QStringLiteral("[UpdateService] Download failed")}));
    QCOMPARE(m_statuses, QStringList{QStringLiteral("Downloading update...")});
    QVERIFY(m_launches.isEmpty());
  }

  void signedButBrokenArchiveIsAnInstallError() {
    // Begins like a zip entry but has no archive structure behind it. The signature is valid, so
    // the failure can come only from unpacking.
    const QByteArray package = "PK\x03\x04 this is not really a zip";
    publish(package, sign(m_publisher, package));
    UpdateLog log;
    QVERIFY(!install());
    QVERIFY(log.lines().last().startsWith(QStringLiteral("[UpdateService] Install error: ")));
    QVERIFY(m_launches.isEmpty());
  }

  void signedPackageEscapingStagingIsRefused() {
    // The signature and version are in order, so the refusal rests on the second entry's name. A
    // valid signature does not excuse an entry that leaves staging.
    const QByteArray package = makeZip({{QStringLiteral("vantrel_coach"), "v2"},
                                        {QStringLiteral("../installed/vantrel_coach"), "evil"}});
    publish(package, sign(m_publisher, package));
    const auto installed = snapshot(m_installDir);
    UpdateLog log;
    QVERIFY(!install());
    QVERIFY(log.lines().last().startsWith(QStringLiteral("[UpdateService] Install error: ")));
    QCOMPARE(snapshot(m_installDir), installed);
    QVERIFY(m_launches.isEmpty());
  }

  // --- the version is bound to the signature -----------------------------

  void signedVersionMustBeTheAnnouncedNewerOne_data() {
    // "comment" is the text signed along with the package, "announced" the version the manifest
    // gave. Both must name the same version, and it must be newer than the running 1.0.0.
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<bool>("installs");
    QTest::newRow("signed for the announced version")
        << "timestamp:1760000000\tfile:coach.zip\tversion:2.0.0"
        << "2.0.0" << true;
    QTest::newRow("older build announced as newer") << "version:0.9.0"
                                                    << "2.0.0" << false;
    // Signed and announced versions agree here, which shows that agreement alone is not enough:
    // 1.0.0 is not newer than 1.0.0.
    QTest::newRow("signed for the running version") << "version:1.0.0"
                                                    << "1.0.0" << false;
    // 2.0.1 is newer than the running version, yet it is not what was announced.
    QTest::newRow("signed for another newer version") << "version:2.0.1"
                                                      << "2.0.0" << false;
    QTest::newRow("no version in the comment") << "timestamp:1760000000\tfile:coach.zip"
                                               << "2.0.0" << false;
    // Two versions make the comment ambiguous; the matching first one is not simply picked.
    QTest::newRow("version named twice") << "version:2.0.0 version:0.1.0"
                                         << "2.0.0" << false;
    // The field name has to stand as a word of its own, so a plain search for "version:" would
    // wrongly accept this row.
    QTest::newRow("version as part of a word") << "myversion:2.0.0"
                                               << "2.0.0" << false;
  }

  void signedVersionMustBeTheAnnouncedNewerOne() {
    QFETCH(QString, comment);
    QFETCH(QString, announced);
    QFETCH(bool, installs);
    m_announced = announced;
    const QByteArray package = makeZip(kPackage);
    publish(package, sign(m_publisher, package, false, comment));
    const auto before = snapshot(m_installDir);

    UpdateLog log;
    QCOMPARE(install(), installs);
    QCOMPARE(m_launches.size(), installs ? 1 : 0);
    if (!installs) {
      QVERIFY2(log.lines().last().startsWith(QStringLiteral("[UpdateService] Install error: ")),
               qPrintable(log.lines().last()));
      // The version is checked before unpacking, so a refused package leaves no staging folder.
      QVERIFY(!QFileInfo::exists(UpdateService::stagingDir()));
    }
    // Holds for the installing row too, since the copying is left to the updater.
    QCOMPARE(snapshot(m_installDir), before);
  }

  // --- the private folder ----------------------------------------------

  // Something planted at one of the three names, pointing out of the
  // private folder, is neither followed nor replaced: the update is refused
  // with a line naming the path, and the target stays as it was.
  void plantedLinksAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("targetIsFolder");
    // The three names are used at different stages, download, unpacking and launch, so the refusal
    // is logged with a different opening for each.
    QTest::addColumn<QString>("logStart");
    QTest::newRow("package") << "vantrel-coach-update.zip" << false
                             << "[UpdateService] Download error: Exception: Refusing to use ";
    QTest::newRow("staging folder") << "vantrel_coach_update_staging" << true
                                    << "[UpdateService] Install error: Exception: Refusing to use ";
    QTest::newRow("script")
        << "vantrel_coach_updater.sh" << false
        << "[UpdateService] Error launching updater: Exception: Refusing to use ";
  }

  void plantedLinksAreRefused() {
    QFETCH(QString, name);
    QFETCH(bool, targetIsFolder);
    QFETCH(QString, logStart);
    const QString victim = m_temp->filePath(QStringLiteral("victim"));
    // The link has to match the kind of thing expected at that name: the folder itself for
    // staging, the file inside it for the package and the script.
    const QString target = targetIsFolder ? victim : victim + QStringLiteral("/precious.txt");
    writeAll(victim + QStringLiteral("/precious.txt"), "keep me");
    const QString planted = UpdateService::privateDir() + u'/' + name;
    QVERIFY(QFile::link(target, planted));

    const QByteArray package = makeZip(kPackage);
    publish(package, sign(m_publisher, package));
    const auto installed = snapshot(m_installDir);
    UpdateLog log;
    QVERIFY(!install());

    // Searches the whole log because the refusal need not be the last line: after a failed
    // download the installation adds one more.
    QString refusal;
    for (const QString &line : log.lines())
      if (line.startsWith(logStart))
        refusal = line;
    QVERIFY2(refusal.startsWith(logStart) && refusal.contains(planted) &&
                 refusal.contains(QStringLiteral("symbolic link")),
             qPrintable(log.lines().join(u'\n')));
    QCOMPARE(snapshot(victim), (QMap<QString, QByteArray>{{"precious.txt", "keep me"}}));
    QCOMPARE(snapshot(m_installDir), installed);
    // The link itself must survive; removing or replacing it would also count as having used it.
    QVERIFY(QFileInfo(planted).isSymLink());
    QVERIFY(m_launches.isEmpty());
  }

  // A script file others could write to is never reused (nor run).
  void foreignWritableScriptIsNotReused() {
    const QString script = UpdateService::scriptPath();
    writeAll(script, "#!/bin/sh\necho planted\n");
    // Adds write access for group and others to the permissions the file already has, which is
    // what makes it unacceptable.
    QFile::setPermissions(script, QFile::permissions(script) | QFile::WriteOther |
                                      QFile::WriteGroup | QFile::ExeOther);
    const QByteArray package = makeZip(kPackage);
    publish(package, sign(m_publisher, package));
    UpdateLog log;
    QVERIFY(!install());
    QVERIFY2(
        log.lines().last().startsWith(
            QStringLiteral("[UpdateService] Error launching updater: Exception: Refusing to use ") +
            script),
        qPrintable(log.lines().last()));
    // The file is left exactly as found, neither overwritten with the real script nor deleted.
    QCOMPARE(readAll(script), QByteArray("#!/bin/sh\necho planted\n"));
    QVERIFY(m_launches.isEmpty());
  }

  // The private folder is made for the coach alone, and the files the
  // update makes there are the coach's alone too.
  void privateFolderAndItsFilesAreTheCoachsAlone() {
    auto &env = UpdateService::environment();
    // Neither this folder nor its parent exists yet, so its mode is the service's own doing. The
    // folder from init() was made by the test and would prove nothing.
    env.privateDir = m_temp->filePath(QStringLiteral("fresh/private"));
    const QByteArray package = makeZip(kPackage);
    publish(package, sign(m_publisher, package));
    QVERIFY(install());

    struct stat info {};
    // lstat() looks at the path itself, so a link would fail the folder check below instead of
    // passing through its target.
    QCOMPARE(::lstat(QFile::encodeName(env.privateDir).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(info.st_uid, ::geteuid());
    // The script and the staging folder need the execute bit, to be run and entered, hence 0700;
    // the package and the log get 0600.
    const QList<QPair<QString, mode_t>> made{{UpdateService::packagePath(), 0600},
                                             {UpdateService::scriptPath(), 0700},
                                             {UpdateService::logPath(), 0600},
                                             {UpdateService::stagingDir(), 0700}};
    for (const auto &[path, mode] : made) {
      QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
      QCOMPARE(info.st_mode & 0777, mode);
    }
  }

  // A private folder that is a link, or that belongs to someone else, is
  // refused before anything is downloaded.
  void privateFolderPlantedAsALinkIsRefused() {
    auto &env = UpdateService::environment();
    const QString elsewhere = m_temp->filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    env.privateDir = m_temp->filePath(QStringLiteral("linked"));
    // The target is an ordinary, empty folder that could be written to, so the refusal is due to
    // the link alone.
    QVERIFY(QFile::link(elsewhere, env.privateDir));
    const QByteArray package = makeZip(kPackage);
    publish(package, sign(m_publisher, package));
    UpdateLog log;
    QVERIFY(!install());
    QVERIFY2(
        log.contains(QStringLiteral("[UpdateService] Download error: Exception: Refusing to use ") +
                     env.privateDir + QStringLiteral(": it is not a real folder")),
        qPrintable(log.lines().join(u'\n')));
    QVERIFY(QDir(elsewhere).isEmpty());
    // An empty request list shows that the folder is checked before the first byte is asked for.
    QVERIFY(m_server->requestsTo(QStringLiteral("/coach.zip")).isEmpty());
  }

  // --- off the user-interface thread -------------------------------------

  // Between "Extracting files..." and "Preparing restart..." the event loop
  // keeps running, so the status line gets painted.
  void unpackingLeavesTheEventLoopRunning() {
    // Forty files of 256 KiB make 10 MiB, so that unpacking takes noticeable time.
    QList<ZipEntry> entries;
    for (int i = 0; i < 40; ++i)
      entries.append(
          {QStringLiteral("data/file%1.bin").arg(i), QByteArray(256 * 1024, char('a' + i % 26))});
    const QByteArray package = makeZip(entries);
    publish(package, sign(m_publisher, package));

    bool loopRanWhileExtracting = false;
    bool sawPreparing = false;
    auto future = UpdateService::downloadAndInstall(
        m_server->url(QStringLiteral("/coach.zip")), m_announced, {}, [&](const QString &status) {
          // A zero timer fires when the event loop next gets control. If unpacking held this
          // thread, "Preparing restart..." would come first and the flag would stay false.
          if (status == u"Extracting files...")
            QTimer::singleShot(0, [&] { loopRanWhileExtracting = !sawPreparing; });
          if (status == u"Preparing restart...")
            sawPreparing = true;
        });
    QVERIFY(waitFor(future));
    QVERIFY(future.result());
    // Without this check the flag below could be true merely because the last stage was not
    // reached.
    QVERIFY(sawPreparing);
    QVERIFY(loopRanWhileExtracting);
  }

  // Without a usable key nothing is downloaded at all.
  void missingPublicKeyDownloadsNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("malformed") << QStringLiteral("RWnot-base64!");
  }

  void missingPublicKeyDownloadsNothing() {
    QFETCH(QString, key);
    // Replaces the settings made by init(), which hold the publisher's key.
    AppSettings settings;
    settings.updatePublicKey = key;
    AppSettings::setCurrent(settings);
    const QByteArray package = makeZip(kPackage);
    // The package is correctly signed, so the key setting is the sole reason for the refusal.
    publish(package, sign(m_publisher, package));
    UpdateLog log;
    QVERIFY(!install());
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(log.lines().last().startsWith(QStringLiteral("[UpdateService] Install error: ")));
    // The same obstacle can be asked for without starting an update.
    QVERIFY(!UpdateService::verificationProblem().isEmpty());
  }

  // --- extraction -------------------------------------------------------

  void entriesAreExtractedInOrder_data() {
    // The expected files are listed in sorted order, because they are compared with the keys of a
    // QMap.
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<QStringList>("expectedFiles");
    QTest::addColumn<QStringList>("expectedFolders");

    QTest::newRow("folder entry, then a file inside it")
        << QList<ZipEntry>{{"docs/", {}}, {"docs/readme.txt", "read me"}}
        << QStringList{"docs/readme.txt"} << QStringList{"docs"};
    QTest::newRow("file whose folders have no entry")
        << QList<ZipEntry>{{"a/b/c.txt", "deep"}} << QStringList{"a/b/c.txt"}
        << QStringList{"a", "a/b"};
    QTest::newRow("empty folder") << QList<ZipEntry>{{"plugins/", {}}} << QStringList{}
                                  << QStringList{"plugins"};
    // Dots are accepted as long as the resolved path stays inside: "x/../y.txt" steps down and up
    // again and lands at "y.txt".
    QTest::newRow("harmless dot segments")
        << QList<ZipEntry>{{"./top.txt", "t"}, {"x/../y.txt", "y"}}
        << QStringList{"top.txt", "y.txt"} << QStringList{};
  }

  void entriesAreExtractedInOrder() {
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(QStringList, expectedFiles);
    QFETCH(QStringList, expectedFolders);
    const QString staging = m_temp->filePath(QStringLiteral("staging"));
    QDir().mkpath(staging);

    extractZipPackage(makeZip(entries), staging);

    QMap<QString, QByteArray> expected;
    // Folder entries are left out because a snapshot holds files. cleanPath() turns "./top.txt"
    // into "top.txt", the name expected on disk.
    for (const ZipEntry &entry : entries) {
      if (!entry.name.endsWith(u'/'))
        expected.insert(QDir::cleanPath(entry.name), entry.data);
    }
    // Checked against the hand-written list too, so the names do not depend on cleanPath() alone.
    QCOMPARE(snapshot(staging).keys(), expectedFiles);
    QCOMPARE(snapshot(staging), expected);
    for (const QString &folder : expectedFolders)
      QVERIFY2(QFileInfo(staging + u'/' + folder).isDir(), qPrintable(folder));
  }

  void unixModesAreKept() {
    const QString staging = m_temp->filePath(QStringLiteral("staging"));
    QDir().mkpath(staging);
    // The modes travel in the archive: 0755 has to arrive as executable, 0644 must not gain the
    // execute bit.
    extractZipPackage(
        makeZip({{"bin/run", "#!/bin/sh\n", S_IFREG | 0755}, {"notes.txt", "n", S_IFREG | 0644}}),
        staging);
    QVERIFY(QFileInfo(staging + "/bin/run").isExecutable());
    QVERIFY(!QFileInfo(staging + "/notes.txt").isExecutable());
  }

  void entriesOutsideStagingAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("mode");
    QTest::newRow("parent step") << "../evil.txt" << quint32(0);
    QTest::newRow("parent steps deeper in") << "a/../../evil.txt" << quint32(0);
    QTest::newRow("absolute") << "/tmp/evil.txt" << quint32(0);
    QTest::newRow("drive letter") << "C:/evil.txt" << quint32(0);
    QTest::newRow("drive-relative") << "C:evil.txt" << quint32(0);
    QTest::newRow("backslash parent step") << "..\\evil.txt" << quint32(0);
    QTest::newRow("backslash absolute") << "\\evil.txt" << quint32(0);
    // Resolves to the staging folder itself, which cannot be the target of a file.
    QTest::newRow("file named as the staging folder") << "a/.." << quint32(0);
    // The name is harmless here; the mode is what marks the entry as a link.
    QTest::newRow("symbolic link") << "link" << quint32(S_IFLNK | 0777);
  }

  void entriesOutsideStagingAreRefused() {
    QFETCH(QString, name);
    QFETCH(quint32, mode);
    // Staging sits two levels down so that "../" and "../../" both land in view.
    const QString outer = m_temp->filePath(QStringLiteral("outer"));
    const QString staging = outer + QStringLiteral("/inner/staging");
    QDir().mkpath(staging);

    // The harmless entry comes first, so unpacking one entry at a time would write ok.txt before
    // meeting the bad one. The second entry's data doubles as the link target in the symbolic link
    // row.
    const QByteArray zip = makeZip({{"ok.txt", "fine"}, {name, "../../../../../../tmp", mode}});
    try {
      extractZipPackage(zip, staging);
      QFAIL("the package was accepted");
    } catch (const Error &error) {
      // Refused for where it points, not for some other fault of the archive.
      QVERIFY2(error.message().contains(u"outside the staging folder") ||
                   error.message().contains(u"symbolic link"),
               qPrintable(error.text()));
    }

    QVERIFY(snapshot(outer).isEmpty()); // not even the harmless entry is written
    // The snapshot lists files, so the folders are checked separately to catch an empty one left
    // behind.
    verifyNothingOutside(outer, {QStringLiteral("inner")});
    verifyNothingOutside(outer + QStringLiteral("/inner"), {QStringLiteral("staging")});
  }

  void entryTargetsResolveUnderStaging_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "app.exe"
                           << "/s/app.exe";
    QTest::newRow("nested") << "a/b/c"
                            << "/s/a/b/c";
    QTest::newRow("windows separators") << "a\\b.dll"
                                        << "/s/a/b.dll";
    QTest::newRow("dot segment") << "./a"
                                 << "/s/a";
    // Goes down into "a", back up to "/s" and then above it, so there is no target under staging
    // to return.
    QTest::newRow("escape") << "a/../../b"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void entryTargetsResolveUnderStaging() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The test does not create "/s"; the expected paths follow from the names alone.
    QCOMPARE(stagedEntryPath(QStringLiteral("/s"), name), expected);
  }
};

QTEST_MAIN(UpdateInstallTest)
#include "tst_update_install.moc"
