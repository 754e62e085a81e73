/*
 * Takes an update from the version manifest to a running updater script. checkForUpdate reads the
 * manifest; downloadAndInstall then downloads the package through downloadUpdate, fetches its
 * signature, verifies both, unpacks into the staging folder and calls launchUpdater, with one
 * shared Installation carrying the results from step to step. Network traffic, callbacks and the
 * steps' log lines belong to the user-interface thread, while reading, verifying and unpacking the
 * package run on the thread pool. File locations, time limits and the running version come from
 * the one static Environment, so overrides must be in place before an operation starts. Failures
 * end up in the log and as none or false.
 */
#include "services/update_service.h"

#include "core/async/deferred.h"
#include "core/error.h"
#include "core/settings/app_settings.h"
#include "services/http_request.h"
#include "services/update_archive.h"
#include "services/update_files.h"
#include "services/update_signature.h"
#include "services/update_updater.h"
#include "services/update_version.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <charconv>
#include <memory>

namespace vantrel {

// Named "default" so the log shows the lines exactly as written, beginning
// with "[UpdateService] ", while the other categories keep their prefixes.
Q_LOGGING_CATEGORY(lcUpdate, "default")

namespace {

// Covers the whole signature exchange, since fetch passes it on as a total limit; the package
// download has a stall limit instead.
constexpr std::chrono::seconds kSignatureTimeout{30};

// noquote keeps qCInfo from wrapping the text in quotes and escaping characters in it.
void logLine(const QString &text) {
  qCInfo(lcUpdate).noquote() << QStringLiteral("[UpdateService] ") + text;
}

// A whole response body, or the reason none arrived.
struct Response {
  // Stays 0 when `error` is set, so a reader has to look at `error` first or it would report an
  // HTTP status of 0.
  int status = 0;
  QByteArray body;
  QString error; // set when no HTTP answer arrived
};

// One GET whose body is read in full, within a time limit for the whole
// exchange. Each call has its own manager so no state outlives the request.
QFuture<Response> fetch(const QNetworkRequest &request, std::chrono::milliseconds limit) {
  // On the heap because fetch returns long before the request ends; the finished handler below
  // disposes of it together with the reply.
  auto *manager = new QNetworkAccessManager;
  QNetworkReply *reply = http::get(*manager, request, {.total = limit});
  // The handler works on its own copy of `done`, so copies of a Deferred have to share one result
  // for the returned future to finish.
  Deferred<Response> done;
  QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, done] {
    Response response;
    // The status is passed on without being judged here: checkForUpdate wants exactly 200, while
    // receivedSignature takes anything from 200 to 299.
    if (http::failureOf(reply) == http::Failure::None) {
      response.status = http::statusOf(reply);
      response.body = reply->readAll();
    } else {
      response.error = http::failureText(reply);
    }
    // This handler runs inside a signal of the reply, so both objects are deleted from the event
    // loop and not on the spot.
    reply->deleteLater();
    manager->deleteLater();
    done.resolve(response);
  });
  return done.future();
}

// The streamed package download: status check, chunks in memory, progress
// after each chunk when a length was announced, one write at the end. Ends
// when the server sends nothing for the stall limit or the caller cancels.
class Download : public QObject {
public:
  using Done = Deferred<std::optional<QString>>;

  // Starts the request at once. The object has no owner: it lives until end() has reported the
  // result and scheduled its deletion, so it must be created with new.
  Download(const QString &url, UpdateService::ProgressCallback onProgress,
           UpdateCancellation *cancellation, Done done)
      : m_onProgress(std::move(onProgress))
      , m_done(std::move(done)) {
    logLine(QStringLiteral("Downloading from: ") + url);
    // Limits the silence between data and not the total time: a large package on a slow line may
    // take as long as it needs while bytes keep coming.
    m_reply = http::get(m_manager, QNetworkRequest(QUrl(url)),
                        {.stall = UpdateService::environment().downloadStallLimit});
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onChunk);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
    if (cancellation) {
      connect(cancellation, &UpdateCancellation::cancelled, this,
              [this] { http::cancel(m_reply); });
      // A token cancelled before the connect above has already sent its signal, so its state is
      // checked once by hand.
      if (cancellation->isCancelled())
        http::cancel(m_reply);
    }
  }

private:
  // The response's head: false when the download ends here.
  bool begin() {
    // Set before the status is looked at, so the head is handled once. onChunk normally gets here
    // first; for an answer with an empty body it is onFinished.
    m_begun = true;
    const int status = http::statusOf(m_reply);
    // Any 2xx passes; a 404, for example, is logged and the download ends with none, without its
    // error page being stored as a package.
    if (status < 200 || status > 299) {
      logLine(QStringLiteral("Download failed: ") + QString::number(status));
      // Dropping the reply releases the connection; aborting here would make
      // the reply report its status error a second time.
      end(std::nullopt, false);
      return false;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // 0 stands for "not announced": the log then reads "0.0 MB" and receive() makes no progress
    // calls, which also avoids a division by zero.
    m_length = length.isValid() ? length.toLongLong() : 0;
    logLine(QStringLiteral("Content length: ") + UpdateService::formatMegabytes(m_length) +
            QStringLiteral(" MB"));
    return true;
  }

  void onChunk() {
    // When begin() returns false it has already called end(), so nothing more may be done with
    // this reply.
    if (m_ended || (!m_begun && !begin()))
      return;
    // The progress callback is the caller's code and may throw. Qt does not support exceptions
    // leaving a slot, so they are turned into a failed download here.
    try {
      receive();
    } catch (const std::exception &error) {
      fail(errorText(error));
    }
  }

  void receive() {
    const QByteArray chunk = m_reply->readAll();
    // onFinished calls this once more for bytes not yet read; when there are none, the last
    // progress value is not reported a second time.
    if (chunk.isEmpty())
      return;
    m_data.append(chunk);
    // The fraction is the share received so far: 524288 bytes of an announced 2097152 give 0.25.
    if (m_length > 0 && m_onProgress)
      m_onProgress(static_cast<double>(m_data.size()) / static_cast<double>(m_length));
  }

  void onFinished() {
    if (m_ended)
      return;
    try {
      // Comes before the status check, so a broken or cancelled transfer is logged with its own
      // reason and the bytes gathered so far never reach the disk.
      if (http::failureOf(m_reply) != http::Failure::None)
        throw Error(http::failureText(m_reply));
      // Reached with the head still unread when no chunk came before the end of the answer.
      if (!m_begun && !begin())
        return;
      receive();

      // The file appears only after the transfer has ended without a failure, so a failed transfer
      // leaves no partial package from the chunks in memory.
      const QString path = UpdateService::packagePath();
      updatefiles::writeNewFile(path, m_data, updatefiles::kOwnerReadWrite);
      logLine(QStringLiteral("Downloaded to: ") + path);
      end(path);
    } catch (const std::exception &error) {
      fail(errorText(error));
    }
  }

  void fail(const QString &text) {
    logLine(QStringLiteral("Download error: ") + text);
    end(std::nullopt);
  }

  // Reports once; `cancel` stops a stream that is still running.
  void end(std::optional<QString> result, bool cancel = true) {
    // The flag and the disconnect must come before abort(): abort() emits finished before it
    // returns, and onFinished would otherwise report a second result.
    m_ended = true;
    disconnect(m_reply, nullptr, this, nullptr);
    if (cancel && m_reply->isRunning())
      m_reply->abort();
    // end() can run inside a signal of the reply, so the reply and this object are both left to
    // the event loop to delete.
    m_reply->deleteLater();
    deleteLater();
    // Comes last, so whatever the result sets off finds this download already closed.
    m_done.resolve(std::move(result));
  }

  QNetworkAccessManager m_manager;
  QNetworkReply *m_reply = nullptr;
  UpdateService::ProgressCallback m_onProgress;
  Done m_done;
  // Holds the whole package until onFinished writes it, so memory use grows with the package size.
  QByteArray m_data;
  qint64 m_length = 0;
  bool m_begun = false;
  bool m_ended = false;
};

// An unreadable file raises an Error; an empty array therefore means an empty file and not a
// failed open.
QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  return file.readAll();
}

// Off the user-interface thread: nothing is unpacked from a package the
// publisher did not sign for exactly this version.
void verifyPackage(const QString &packagePath, const QByteArray &signature,
                   const QString &publicKey, const QString &announced, const QString &running) {
  // The version is taken from the comment this call returns, so it is read only after the
  // signature over the package and the comment has been verified.
  const QString comment = verifyMinisignSignature(readFile(packagePath), signature, publicKey);
  const QString version = signedVersion(comment);
  // Compared as text, so "1.2" signed and "1.2.0" announced do not match. A genuine signature for
  // another release is refused here as well.
  if (version != announced)
    throw Error::plain(QStringLiteral("The package is signed as version %1, not %2 as announced")
                           .arg(version, announced));
  // downloadAndInstall takes `version` from its caller without comparing it to the running one, so
  // a package signed and announced as an older release is stopped here.
  if (!isNewerVersion(version, running))
    throw Error::plain(QStringLiteral("The package version %1 is not newer than the running %2")
                           .arg(version, running));
}

// Off the user-interface thread: a fresh staging folder with the package in it.
void unpackPackage(const QString &packagePath, const QString &staging) {
  // The updater copies everything in the staging folder over the installation, so files left from
  // an earlier run would be installed along with the new ones. Hence clear, create, then extract.
  updatefiles::clearName(staging, updatefiles::Kind::Folder);
  updatefiles::makeNewFolder(staging);
  extractZipPackage(readFile(packagePath), staging);
}

// One installation's inputs and what its steps have found so far; each step
// reads what the steps before it left.
struct Installation {
  QString url;
  QString version; // the manifest's
  UpdateService::StatusCallback onStatus;
  // The chain can outlive the caller's token. The QPointer then becomes null and cancelled()
  // answers false.
  QPointer<UpdateCancellation> cancellation;
  // This and the running version are read before the download and kept, so verification on the
  // pool thread does not go back to the settings or the Environment.
  QString publicKey;
  QString running;
  QString package;
  QByteArray signature;
  QString staging;

  void status(const QString &text) const {
    if (onStatus)
      onStatus(text);
  }
  bool cancelled() const { return cancellation && cancellation->isCancelled(); }
};

// Ends an installation whose step has written its own log line: no
// "Install error: " line follows.
struct Ended {};

// The downloaded package, unless the download failed or the coach cancelled
// after its last byte arrived (then nothing of it is used).
QString downloadedPackage(std::optional<QString> path, bool cancelled) {
  // A download that completed can still find the token cancelled. Its path is dropped, and the
  // case then takes the same way as a failed download.
  if (path && cancelled) {
    logLine(QStringLiteral("Download error: ") + QStringLiteral("Cancelled"));
    path.reset();
  }
  if (!path) {
    logLine(QStringLiteral("Download failed"));
    // The reason is already in the log, so Ended is thrown and not an Error: its own handler in
    // downloadAndInstall returns false without another line.
    throw Ended{};
  }
  return *path;
}

// The signature's bytes, unless none arrived or the coach cancelled meanwhile.
QByteArray receivedSignature(const Response &response, bool cancelled) {
  // Checked before the status, which is 0 when no answer arrived.
  if (!response.error.isEmpty())
    throw Error::plain(QStringLiteral("Package signature unavailable: %1").arg(response.error));
  if (response.status < 200 || response.status > 299)
    throw Error::plain(
        QStringLiteral("Package signature unavailable: HTTP %1").arg(response.status));
  // fetch knows nothing of the token, so a cancellation during the signature request is noticed
  // only here. This is also the last look at the token: verification and the steps after it no
  // longer ask.
  if (cancelled)
    throw Error(QStringLiteral("Cancelled"));
  return response.body;
}

// The launcher used when the Environment supplies none. Success means that the process was
// started; how the update went is known only from the log and the failure mark.
bool launchDetached(const UpdaterCommand &command, QString *error) {
  QProcess process;
  process.setProgram(command.program);
#ifdef Q_OS_WIN
  // Native arguments are passed on as written, without Qt's own quoting, which
  // windowsUpdaterCommand needs for the script path.
  if (!command.nativeArguments.isEmpty())
    process.setNativeArguments(command.nativeArguments);
  else
    process.setArguments(command.arguments);
#else
  process.setArguments(command.arguments);
#endif
  if (!command.environment.isEmpty()) {
    // Begins with a copy of this process's environment, because setProcessEnvironment replaces the
    // whole set: the command's entries alone would leave the script without PATH.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : command.environment)
      environment.insert(name, value);
    process.setProcessEnvironment(environment);
  }
  if (!command.workingDirectory.isEmpty())
    process.setWorkingDirectory(command.workingDirectory);
  // The script outlives this program, so its standard channels go to the null device and depend on
  // nothing that closes with it.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (process.startDetached())
    return true;
  *error = process.errorString();
  return false;
}

// Leftovers of an earlier run are cleared, never reused: the script is
// created afresh, runnable by this user only.
void writeScript(const QString &path, const QString &text) {
  updatefiles::clearName(path, updatefiles::Kind::File);
  updatefiles::writeNewFile(path, text.toUtf8(), updatefiles::kOwnerAll);
}

// A fresh log for the updater to append to, and no failure mark of an
// earlier update left to be mistaken for this one's.
void startUpdaterLog() {
  // Must run before the script starts: clearing these files afterwards could remove lines or a
  // mark the new script has just written.
  updatefiles::clearName(UpdateService::failedMarkPath(), updatefiles::Kind::File);
  updatefiles::clearName(UpdateService::logPath(), updatefiles::Kind::File);
  updatefiles::writeNewFile(
      UpdateService::logPath(),
      QStringLiteral("Vantrel Coach update from %1, started %2\n")
          .arg(UpdateService::currentVersion(), QDateTime::currentDateTime().toString(Qt::ISODate))
          .toUtf8(),
      updatefiles::kOwnerReadWrite);
}

} // namespace

// Created on first use and returned by reference, so callers change the one shared object. It has
// no lock; the pool steps work from values stored in Installation.
UpdateService::Environment &UpdateService::environment() {
  static Environment environment;
  return environment;
}

void UpdateService::resetEnvironment() {
  environment() = Environment();
}

QString UpdateService::currentVersion() {
  // An optional and not an empty-string test, so an override that is empty still counts as a
  // version; only an unset one falls back to the application's.
  const auto &version = environment().currentVersion;
  return version ? *version : QCoreApplication::applicationVersion();
}

// Depends on its arguments alone, so the result for either platform can be had on any host:
// "/c/cache" as cacheDir gives "/c/cache/update" when the platform is not Windows.
QString UpdateService::defaultPrivateDir(Platform platform, const QString &tempDir,
                                         const QString &cacheDir) {
  return platform == Platform::Windows ? tempDir : cacheDir + QStringLiteral("/update");
}

QString UpdateService::privateDir() {
  QString dir = environment().privateDir;
  if (dir.isEmpty())
    dir = defaultPrivateDir(environment().platform, QDir::tempPath(),
                            QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
  // The paths below append "/name", so trailing separators are cut: "/data/upd//" becomes
  // "/data/upd". A lone "/" is kept, since cutting it would leave an empty path.
  while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
    dir.chop(1);
  return dir;
}

// The name is the same for each download, which is why downloadUpdate clears it before starting.
QString UpdateService::packagePath() {
  return privateDir() + QStringLiteral("/vantrel-coach-update.zip");
}

QString UpdateService::stagingDir() {
  return privateDir() + QStringLiteral("/vantrel_coach_update_staging");
}

QString UpdateService::scriptPath() {
  return privateDir() + (environment().platform == Platform::Windows
                             ? QStringLiteral("/vantrel_coach_updater.bat")
                             : QStringLiteral("/vantrel_coach_updater.sh"));
}

QString UpdateService::logPath() {
  return privateDir() + QStringLiteral("/vantrel_coach_update.log");
}

// Created by the updater script when it gives up and read by takeLastUpdateFailure at a later
// start; both sides must get the same path.
QString UpdateService::failedMarkPath() {
  return privateDir() + QStringLiteral("/vantrel_coach_update.failed");
}

QString UpdateService::verificationProblem() {
  try {
    // The same check downloadAndInstall makes before it downloads, so an empty answer here means
    // that step will accept the key as long as the settings stay the same.
    checkUpdatePublicKey(AppSettings::current().updatePublicKey);
    return {};
  } catch (const std::exception &) {
    return QStringLiteral("Nie można zweryfikować aktualizacji: w pliku ustawień %1 brakuje "
                          "poprawnego klucza update/publicKey.")
        .arg(nativePath(AppSettings::locate(), environment().platform));
  }
}

std::optional<QString> UpdateService::takeLastUpdateFailure() {
  const QString mark = failedMarkPath();
  const QFileInfo info(mark);
  // isFile() follows symbolic links, so links are ruled out separately: only a regular file under
  // this name counts as the mark.
  if (info.isSymLink() || !info.isFile())
    return std::nullopt;
  QFile::remove(mark);
  return logPath();
}

QString UpdateService::failureMessage(const QString &logPath) {
  return QStringLiteral("Ostatnia aktualizacja nie powiodła się. Szczegóły w pliku: %1")
      .arg(nativePath(logPath, environment().platform));
}

QString UpdateService::formatMegabytes(qint64 bytes) {
  const double megabytes = static_cast<double>(bytes) / 1024 / 1024;
  char buffer[400];
  // Without a precision, to_chars picks the shortest digits that read back as the same value, and
  // it ignores the locale. The largest qint64 gives about 8796093022208 MB, so 400 characters are
  // ample and the error code is not looked at.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, megabytes, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  // Whole values come without a point: 3145728 bytes give "3", which becomes "3.0".
  if (!text.contains(u'.'))
    text += QStringLiteral(".0");
  return text;
}

QFuture<std::optional<UpdateInfo>> UpdateService::checkForUpdate() {
  using Result = std::optional<UpdateInfo>;
  const auto fail = [](const QString &text) {
    logLine(QStringLiteral("Error checking for update: ") + text);
    return Result();
  };

  QString running;
  QFuture<Response> answered;
  // Covers what happens before the request is on its way. The continuation below needs its own
  // try, because it runs after this function has returned.
  try {
    running = currentVersion();
    logLine(QStringLiteral("Current version: ") + running);
    // The time in milliseconds makes the address differ from call to call, so a cache is unlikely
    // to answer with an old manifest; the header below asks for the same.
    const QString url = AppSettings::current().updateManifestUrl + QStringLiteral("?t=") +
                        QString::number(QDateTime::currentMSecsSinceEpoch());
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Cache-Control", "no-cache");
    answered = fetch(request, environment().manifestTimeout);
  } catch (const std::exception &error) {
    return QtFuture::makeReadyFuture(fail(errorText(error)));
  }
  // The application object as context brings the handler to its thread. `running` is captured, so
  // the comparison uses the version that was logged.
  return answered.then(QCoreApplication::instance(), [fail, running](const Response &r) -> Result {
    try {
      if (!r.error.isEmpty())
        throw Error(r.error);
      if (r.status != 200) {
        logLine(QStringLiteral("Failed to fetch version info: ") + QString::number(r.status));
        return std::nullopt;
      }
      QJsonParseError parseError;
      const QJsonDocument document = QJsonDocument::fromJson(r.body, &parseError);
      if (parseError.error != QJsonParseError::NoError)
        throw Error::plain(
            QStringLiteral("Version manifest is not valid JSON: %1").arg(parseError.errorString()));
      if (!document.isObject())
        throw Error::plain(QStringLiteral("Version manifest is not a JSON object"));
      const QJsonObject manifest = document.object();
      // Only "version" is checked at this point. The other keys are checked once the version
      // proves newer, so a manifest for the running version with a faulty changelog still ends as
      // "Already up to date".
      const QString latest = manifestVersion(manifest);
      logLine(QStringLiteral("Latest version: ") + latest);
      if (isNewerVersion(latest, running)) {
        logLine(QStringLiteral("Update available: ") + running + QStringLiteral(" → ") + latest);
        return updateInfoFromManifest(manifest);
      }
      logLine(QStringLiteral("Already up to date: ") + running);
      return std::nullopt;
    } catch (const std::exception &error) {
      return fail(errorText(error));
    }
  });
}

QFuture<std::optional<QString>> UpdateService::downloadUpdate(const QString &url,
                                                              ProgressCallback onProgress,
                                                              UpdateCancellation *cancellation) {
  try {
    // The old package goes first: nothing of it can be mistaken for this
    // download, and a cancelled download leaves no package behind.
    updatefiles::ensurePrivateFolder(privateDir());
    // Needs the private folder from the line before. A failure here ends the operation before any
    // request is sent.
    updatefiles::clearName(packagePath(), updatefiles::Kind::File);
  } catch (const std::exception &error) {
    // Normally written by Download's constructor; no Download exists on this path, so the line is
    // written here to keep the log's sequence.
    logLine(QStringLiteral("Downloading from: ") + url);
    logLine(QStringLiteral("Download error: ") + errorText(error));
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  Download::Done done;
  // Not stored anywhere: the object deletes itself after resolving `done`.
  new Download(url, std::move(onProgress), cancellation, done);
  return done.future();
}

// Download, signature, verification, unpacking, updater: one step after
// another, each on the user-interface thread (callbacks, log, network) or on
// the thread pool (reading, verifying and unpacking the package). A step that
// fails ends the chain; the last handler turns every failure into false.
QFuture<bool> UpdateService::downloadAndInstall(const QString &url, const QString &version,
                                                ProgressCallback onProgress,
                                                StatusCallback onStatus,
                                                UpdateCancellation *cancellation) {
  // Each step's lambda holds a share, so the data lives until the chain is done. The steps run
  // strictly one after another, so they need no lock.
  auto job = std::make_shared<Installation>();
  job->url = url;
  job->version = version;
  job->onStatus = std::move(onStatus);
  job->cancellation = cancellation;
  QObject *ui = QCoreApplication::instance();
  QThreadPool *pool = QThreadPool::globalInstance();

  QFuture<std::optional<QString>> downloaded;
  try {
    job->status(QStringLiteral("Downloading update..."));
    // Without a key nothing could be verified: no download at all.
    job->publicKey = AppSettings::current().updatePublicKey;
    // Throws for an unusable key, and the catch below turns that into a failed future, so an early
    // failure passes the same handlers as a late one.
    checkUpdatePublicKey(job->publicKey);
    job->running = currentVersion();
    downloaded = downloadUpdate(url, std::move(onProgress), cancellation);
  } catch (...) {
    downloaded = failedFuture<std::optional<QString>>(std::current_exception());
  }

  return downloaded
      .then(ui,
            [job](std::optional<QString> path) {
              // Throws Ended when there is no package, which skips the remaining steps. Otherwise
              // the step returns the future of the signature request, and unwrap() makes the next
              // step wait for its answer.
              job->package = downloadedPackage(std::move(path), job->cancelled());
              // The signature sits beside the package under the same address.
              return fetch(QNetworkRequest(QUrl(job->url + QStringLiteral(".minisig"))),
                           kSignatureTimeout);
            })
      .unwrap()
      .then(ui,
            [job](const Response &response) {
              job->signature = receivedSignature(response, job->cancelled());
              job->staging = stagingDir();
            })
      .then(pool,
            [job] {
              // Throws when the signature or the version does not fit, so the unpacking step
              // further down is never reached with an unverified package.
              verifyPackage(job->package, job->signature, job->publicKey, job->version,
                            job->running);
            })
      .then(ui, [job] { job->status(QStringLiteral("Extracting files...")); })
      .then(pool, [job] { unpackPackage(job->package, job->staging); })
      .then(ui,
            [job] {
              logLine(QStringLiteral("Extracted to: ") + job->staging);
              job->status(QStringLiteral("Preparing restart..."));
              // Its bool is the result of the whole chain. launchUpdater logs its own failures and
              // returns false, so they do not pass through the handlers below.
              return launchUpdater(job->staging);
            })
      .onFailed(ui, [](const Ended &) { return false; })
      .onFailed(ui, [] {
        // Takes any exception, so it has to stand after the handler for Ended; placed first, it
        // would add an "Install error" line for failures already logged.
        logLine(QStringLiteral("Install error: ") + errorText(std::current_exception()));
        return false;
      });
}

bool UpdateService::launchUpdater(const QString &stagingDir) {
  try {
    const Environment &env = environment();
    const Platform platform = env.platform;
    const bool windows = platform == Platform::Windows;
    // Both the program path and the folder to be replaced come from this one path; the folder is
    // simply the one holding the executable.
    const QFileInfo exe(env.executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                     : env.executablePath);
    const QString appExe = nativePath(exe.filePath(), platform);
    const QString appDir = nativePath(exe.path(), platform);
    const QString staging = nativePath(stagingDir, platform);
    const QString script = scriptPath();

    logLine(QStringLiteral("App exe: ") + appExe);
    logLine(QStringLiteral("App dir: ") + appDir);
    logLine(QStringLiteral("Staging: ") + staging);

    // 0 means "not set" and selects this process, the one the POSIX script waits for.
    const qint64 pid = env.processId ? env.processId : QCoreApplication::applicationPid();
    const QString log = nativePath(logPath(), platform);
    const QString failedMark = nativePath(failedMarkPath(), platform);
    // Repeated here because launchUpdater can be called without a download having prepared the
    // folder.
    updatefiles::ensurePrivateFolder(privateDir());
    // The Windows text is fixed and gets its paths from the command's environment; the POSIX text
    // has them written in.
    writeScript(script, windows ? windowsUpdaterScript()
                                : posixUpdaterScript(pid, staging, appDir, appExe, script, log,
                                                     failedMark));
    logLine(QStringLiteral("Created updater script: ") + script);
    // Must come before the launch, since the script appends to this log from its first lines.
    startUpdaterLog();

    UpdaterCommand command =
        windows ? windowsUpdaterCommand(nativePath(script, platform),
                                        {exe.fileName(), staging, appDir, appExe, log, failedMark})
                : posixUpdaterCommand(script);
    // Keeps the script's working folder out of the installation folder, which the script has to
    // rename.
    command.workingDirectory = privateDir();
    const ProcessLauncher launch = env.launchDetached ? env.launchDetached : launchDetached;
    QString error;
    if (!launch(command, &error))
      throw Error(error.isEmpty() ? QStringLiteral("Cannot start %1").arg(command.program) : error);
    logLine(QStringLiteral("Launched updater script"));
    // The script is now waiting for this program to end and gives up after about 30 seconds, so
    // the caller has to quit promptly.
    return true;
  } catch (const std::exception &error) {
    logLine(QStringLiteral("Error launching updater: ") + errorText(error));
    return false;
  }
}

} // namespace vantrel
