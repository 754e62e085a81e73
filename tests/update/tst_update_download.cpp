/*
 * Runs the download step of the update service against a loopback server whose routes are scripted
 * per test: whole bodies, redirects, broken streams and silence. A download yields the package
 * path or nullopt, and the tests compare that with the file on disk, the progress fractions and
 * the log lines. The failing cases share one rule: nothing may remain at packagePath(). The log
 * object is created before the download it observes, and init() points the private folder at a
 * fresh temporary folder after resetting the environment.
 */
#include "core/error.h"
#include "services/update_service.h"
#include "support/test_support.h"
#include "update_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace vantrel;
using namespace vantrel::test;

class UpdateDownloadTest : public QObject {
  Q_OBJECT

  std::unique_ptr<LoopbackServer> m_server;
  std::unique_ptr<QTemporaryDir> m_temp;
  // Fractions of the announced length in the order reported; download() appends to it and init()
  // empties it.
  QList<double> m_progress;

  std::optional<QString> download(const QString &path) {
    auto future = UpdateService::downloadUpdate(m_server->url(path),
                                                [this](double f) { m_progress.append(f); });
    // QVERIFY expands to a bare return on failure, which does not fit a function with a return
    // value, so it sits in a lambda of its own.
    [&] { QVERIFY(waitFor(future)); }();
    // result() would block on an unfinished future. After a timeout the failure is already
    // recorded and nullopt is returned.
    return future.isFinished() ? future.result() : std::nullopt;
  }

private slots:
  void init() {
    m_server = std::make_unique<LoopbackServer>();
    m_temp = std::make_unique<QTemporaryDir>();
    m_progress.clear();
    UpdateService::resetEnvironment();
    // Must follow resetEnvironment(), which would otherwise undo it. packagePath() lies in this
    // folder.
    UpdateService::environment().privateDir = m_temp->path();
  }

  void cleanup() {
    m_server.reset();
    m_temp.reset();
    UpdateService::resetEnvironment();
  }

  // One megabyte is 1048576 bytes here, so 1572864 bytes give 1.5, and whole values still show
  // ".0".
  void megabytesKeepAFraction_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << qint64(0) << "0.0";
    QTest::newRow("whole megabyte") << qint64(1048576) << "1.0";
    QTest::newRow("ten megabytes") << qint64(10485760) << "10.0";
    QTest::newRow("half") << qint64(524288) << "0.5";
    QTest::newRow("one and a half") << qint64(1572864) << "1.5";
    // 1 / 1048576 is 9.5367431640625e-07; the log is to show it written out, with no exponent.
    QTest::newRow("one byte, no exponent") << qint64(1) << "0.00000095367431640625";
    QTest::newRow("kilobyte") << qint64(1024) << "0.0009765625";
  }

  void megabytesKeepAFraction() {
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(UpdateService::formatMegabytes(bytes), expected);
  }

  void streamWithoutLengthMakesNoProgressCalls() {
    // No length is announced, so there is no total to divide by: no progress is reported, and the
    // log gives the length as 0.0 MB.
    m_server->route("/pkg.zip", CannedResponse::inPieces({"first-", "second-", "third"}, false));
    UpdateLog log;
    const std::optional<QString> path = download(QStringLiteral("/pkg.zip"));
    QCOMPARE(path, UpdateService::packagePath());
    QCOMPARE(readAll(*path), QByteArray("first-second-third"));
    QVERIFY(m_progress.isEmpty());
    QCOMPARE(log.lines(),
             (QStringList{"[UpdateService] Downloading from: " + m_server->url("/pkg.zip"),
                          "[UpdateService] Content length: 0.0 MB",
                          "[UpdateService] Downloaded to: " + *path}));
  }

  void announcedLengthReportsEveryChunk() {
    // Four pieces of 131072 bytes make 524288 bytes, which is the 0.5 MB expected in the log.
    const QByteArray piece(131072, 'x');
    m_server->route("/pkg.zip", CannedResponse::inPieces({piece, piece, piece, piece}, true));
    UpdateLog log;
    const std::optional<QString> path = download(QStringLiteral("/pkg.zip"));
    QVERIFY(path);
    QCOMPARE(readAll(*path).size(), 4 * piece.size());
    QVERIFY(log.contains(QStringLiteral("[UpdateService] Content length: 0.5 MB")));
    QVERIFY(m_progress.size() >= 2); // pieces arrive apart, so more than one report
    for (qsizetype i = 1; i < m_progress.size(); ++i)
      QVERIFY(m_progress.at(i) > m_progress.at(i - 1));
    // Reporting starts with the first bytes received, not with a zero at the start, and ends at
    // exactly 1.0.
    QVERIFY(m_progress.first() > 0);
    QCOMPARE(m_progress.last(), 1.0);
  }

  void existingPackageIsReplaced() {
    // The old file is far longer than the new one, so bytes surviving an overwrite would show in
    // the comparison.
    writeAll(UpdateService::packagePath(), QByteArray(4096, 'o'));
    m_server->route("/pkg.zip", CannedResponse::raw(200, "new"));
    QVERIFY(download(QStringLiteral("/pkg.zip")));
    QCOMPARE(readAll(UpdateService::packagePath()), QByteArray("new"));
  }

  void failedStatusGivesNone_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << 404;
    QTest::newRow("server error") << 500;
  }

  void failedStatusGivesNone() {
    QFETCH(int, status);
    // The error reply has a body of its own, which must not end up as the package.
    m_server->route("/pkg.zip", CannedResponse::raw(status, "missing"));
    UpdateLog log;
    QCOMPARE(download(QStringLiteral("/pkg.zip")), std::nullopt);
    QCOMPARE(log.lines(),
             (QStringList{"[UpdateService] Downloading from: " + m_server->url("/pkg.zip"),
                          QStringLiteral("[UpdateService] Download failed: %1").arg(status)}));
    QVERIFY(!QFile::exists(UpdateService::packagePath()));
    QVERIFY(m_progress.isEmpty());
  }

  void redirectsAreFollowedUpToFive_data() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("one") << 1 << true;
    QTest::newRow("five") << 5 << true;
    QTest::newRow("six") << 6 << false;
  }

  void redirectsAreFollowedUpToFive() {
    QFETCH(int, hops);
    QFETCH(bool, succeeds);
    // Builds a chain of as many redirects as hops says. With 2, /hop0 leads to /hop1 and /hop1 to
    // /pkg.zip; the package request itself is not counted.
    for (int i = 0; i < hops; ++i) {
      const QString next =
          i + 1 == hops ? QStringLiteral("/pkg.zip") : QStringLiteral("/hop%1").arg(i + 1);
      m_server->route(QStringLiteral("/hop%1").arg(i),
                      CannedResponse::redirect(m_server->url(next)));
    }
    m_server->route("/pkg.zip", CannedResponse::raw(200, "package"));
    UpdateLog log;
    const std::optional<QString> path = download(QStringLiteral("/hop0"));
    QCOMPARE(path.has_value(), succeeds);
    if (succeeds) {
      QCOMPARE(readAll(*path), QByteArray("package"));
      return;
    }
    QVERIFY(!QFile::exists(UpdateService::packagePath()));
    // The start line and the error, nothing else. A chain that is too long counts as "Download
    // error", unlike a bad status, which is logged as "Download failed" with its number.
    QCOMPARE(log.lines().size(), 2);
    QVERIFY2(log.lines().last().startsWith(QStringLiteral("[UpdateService] Download error: ")),
             qPrintable(log.lines().last()));
  }

  void packageMovedToAnotherHostIsFetchedWithoutCredentials() {
    // A static host may hand the package to a CDN: another host, followed,
    // since the update service sends nothing secret.
    LoopbackServer cdn;
    cdn.route("/pkg.zip", CannedResponse::raw(200, "package"));
    m_server->route("/pkg.zip", CannedResponse::redirect(cdn.url("/pkg.zip")));
    QVERIFY(download(QStringLiteral("/pkg.zip")));
    QCOMPARE(readAll(UpdateService::packagePath()), QByteArray("package"));
    QCOMPARE(cdn.requests.size(), 1);
    // Both hosts are checked, since a credential could be sent to the first one as well as carried
    // along by the redirect.
    for (const SeenRequest &r : m_server->requests + cdn.requests) {
      for (const QByteArray name : {"apikey", "authorization", "cookie"})
        QVERIFY2(!r.headers.contains(name), name.constData());
    }
  }

  void connectionLostMidStreamGivesNone() {
    m_server->route("/pkg.zip", CannedResponse::custom([](QTcpSocket *socket) {
                      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\npartial");
                      // abort() discards unsent data, so the head and the 7 body bytes are flushed
                      // first.
                      socket->flush();
                      // The pause lets the client begin reading the body before the connection
                      // breaks. With the socket as context object, the timer lapses if the socket
                      // is gone earlier.
                      QTimer::singleShot(50, socket, [socket] { socket->abort(); });
                    }));
    UpdateLog log;
    QCOMPARE(download(QStringLiteral("/pkg.zip")), std::nullopt);
    QVERIFY(!QFile::exists(UpdateService::packagePath()));
    QVERIFY2(log.lines().last().startsWith(QStringLiteral("[UpdateService] Download error: ")),
             qPrintable(log.lines().join(u'\n')));
  }

  void failingProgressCallbackCancelsTheStream() {
    const QByteArray piece(65536, 'x');
    bool serverSawClose = false;
    m_server->route("/pkg.zip", CannedResponse::custom([&, piece](QTcpSocket *socket) {
                      QObject::connect(socket, &QTcpSocket::disconnected,
                                       [&] { serverSawClose = true; });
                      // Only 65536 of the announced 10000000 bytes are sent and the server does
                      // not close, so the stream ends because the client gives up.
                      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 10000000\r\n\r\n" + piece);
                    }));
    UpdateLog log;
    // Calls the service directly because the helper's callback does not throw. The exception must
    // end the download as nullopt and not escape through the future.
    auto future = UpdateService::downloadUpdate(m_server->url("/pkg.zip"), [](double) {
      throw Error::plain(QStringLiteral("progress display gone"));
    });
    QVERIFY(waitFor(future));
    QCOMPARE(future.result(), std::nullopt);
    QCOMPARE(log.lines().last(),
             QStringLiteral("[UpdateService] Download error: Exception: progress display gone"));
    // The server may learn of the closed connection after the future has finished, so this is
    // awaited.
    QTRY_VERIFY(serverSawClose);
    QVERIFY(!QFile::exists(UpdateService::packagePath()));
  }

  // --- stalls and cancelling ---------------------------------------------

  // A server that stops sending ends the download once the stall limit has
  // passed without a byte, whether it never answered or stopped mid-body.
  void stalledServerEndsTheDownload_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("accepts and never answers") << QByteArray();
    QTest::newRow("stops after the head")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nsome");
  }

  void stalledServerEndsTheDownload() {
    QFETCH(QByteArray, sent);
    // Keeps the test short, and shows up in the expected message: 300 ms is printed as 0.3 s.
    UpdateService::environment().downloadStallLimit = std::chrono::milliseconds(300);
    m_server->route("/pkg.zip", CannedResponse::custom([sent](QTcpSocket *socket) {
                      if (!sent.isEmpty())
                        socket->write(sent);
                    }));
    UpdateLog log;
    QCOMPARE(download(QStringLiteral("/pkg.zip")), std::nullopt);
    QCOMPARE(log.lines().last(),
             QStringLiteral("[UpdateService] Download error: The server sent nothing for 0.3 s"));
    QVERIFY(!QFileInfo::exists(UpdateService::packagePath()));
  }

  // Cancelling mid-stream stops the transfer; nothing is left at the
  // package's name, not even the package of an earlier download.
  void cancellingASlowDownloadLeavesNoPackage() {
    writeAll(UpdateService::packagePath(), "an earlier package");
    bool serverSawClose = false;
    m_server->route("/pkg.zip", CannedResponse::custom([&](QTcpSocket *socket) {
                      QObject::connect(socket, &QTcpSocket::disconnected,
                                       [&] { serverSawClose = true; });
                      // Enough for a first progress report, with 99000 bytes still outstanding
                      // when that report cancels the download.
                      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                                    QByteArray(1000, 'p'));
                    }));
    UpdateCancellation cancellation;
    UpdateLog log;
    // The cancel call comes from inside the download's own progress callback. The cancellation
    // object is passed by address, so it has to live until the future has finished.
    auto future = UpdateService::downloadUpdate(
        m_server->url("/pkg.zip"), [&](double) { cancellation.cancel(); }, &cancellation);
    QVERIFY(waitFor(future));
    QCOMPARE(future.result(), std::nullopt);
    // A cancelled download is logged without the "Exception: " prefix that a throwing callback
    // produces.
    QCOMPARE(log.lines().last(), QStringLiteral("[UpdateService] Download error: Cancelled"));
    QTRY_VERIFY(serverSawClose);
    QVERIFY(!QFileInfo::exists(UpdateService::packagePath()));
  }
};

QTEST_MAIN(UpdateDownloadTest)
#include "tst_update_download.moc"
