#include "services/update_service.h"

#include "app/app_settings.h"
#include "core/error.h"
#include "services/update_archive.h"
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
#include <QPromise>
#include <QTimer>
#include <charconv>
#include <memory>

namespace vantrel {

Q_LOGGING_CATEGORY(lcUpdate, "vantrel.update")

namespace {

constexpr int kMaxRedirects = 5;
constexpr std::chrono::seconds kSignatureTimeout{30};

void logLine(const QString &text) {
  qCInfo(lcUpdate).noquote() << QStringLiteral("[UpdateService] ") + text;
}

template <typename T> QFuture<T> finished(const std::shared_ptr<QPromise<T>> &promise, T value) {
  promise->addResult(std::move(value));
  promise->finish();
  return promise->future();
}

QNetworkRequest getRequest(const QUrl &url) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  return request;
}

int statusOf(const QNetworkReply *reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool hasStatus(const QNetworkReply *reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

bool redirectRefused(const QNetworkReply *reply) {
  return reply->error() == QNetworkReply::TooManyRedirectsError ||
         reply->error() == QNetworkReply::InsecureRedirectError;
}

// A whole response body, or the reason none arrived.
struct Response {
  int status = 0;
  QByteArray body;
  QString error; // set when no HTTP answer arrived
};

// One GET whose body is read in full, within a time limit for the whole
// exchange. Each call has its own manager so no state outlives the request.
void fetch(const QNetworkRequest &request, std::chrono::milliseconds limit,
           std::function<void(const Response &)> done) {
  auto *manager = new QNetworkAccessManager;
  QNetworkReply *reply = manager->get(request);
  auto timedOut = std::make_shared<bool>(false);
  auto *timer = new QTimer(reply);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
    *timedOut = true;
    reply->abort();
  });
  timer->start(limit);
  QObject::connect(reply, &QNetworkReply::finished, manager,
                   [manager, reply, timedOut, limit, done = std::move(done)] {
                     Response response;
                     if (*timedOut) {
                       response.error =
                           Error::plain(
                               QStringLiteral("Request timed out after %1 ms").arg(limit.count()))
                               .text();
                     } else if (hasStatus(reply) && !redirectRefused(reply)) {
                       response.status = statusOf(reply);
                       response.body = reply->readAll();
                     } else {
                       response.error = reply->errorString();
                     }
                     reply->deleteLater();
                     manager->deleteLater();
                     done(response);
                   });
}

// The streamed package download: status check, chunks in memory, progress
// after each chunk when a length was announced, one write at the end.
class Download : public QObject {
public:
  using Done = std::function<void(std::optional<QString>)>;

  Download(const QString &url, UpdateService::ProgressCallback onProgress, Done done)
      : m_onProgress(std::move(onProgress))
      , m_done(std::move(done)) {
    logLine(QStringLiteral("Downloading from: ") + url);
    m_reply = m_manager.get(getRequest(QUrl(url)));
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onChunk);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
  }

private:
  // The response's head: false when the download ends here.
  bool begin() {
    m_begun = true;
    const int status = statusOf(m_reply);
    if (status < 200 || status > 299) {
      logLine(QStringLiteral("Download failed: ") + QString::number(status));
      // Dropping the reply releases the connection; aborting here would make
      // the reply report its status error a second time.
      end(std::nullopt, false);
      return false;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_length = length.isValid() ? length.toLongLong() : 0;
    logLine(QStringLiteral("Content length: ") + UpdateService::formatMegabytes(m_length) +
            QStringLiteral(" MB"));
    return true;
  }

  void onChunk() {
    if (m_ended || (!m_begun && !begin()))
      return;
    try {
      receive();
    } catch (const std::exception &error) {
      fail(errorText(error));
    }
  }

  void receive() {
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
      return;
    m_data.append(chunk);
    if (m_length > 0 && m_onProgress)
      m_onProgress(static_cast<double>(m_data.size()) / static_cast<double>(m_length));
  }

  void onFinished() {
    if (m_ended)
      return;
    try {
      if (!m_begun) {
        if (!hasStatus(m_reply) || redirectRefused(m_reply))
          throw Error(m_reply->errorString());
        if (!begin())
          return;
      }
      receive();
      if (m_reply->error() != QNetworkReply::NoError)
        throw Error(m_reply->errorString());

      const QString path = UpdateService::packagePath();
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
      if (file.write(m_data) != m_data.size())
        throw Error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
      file.close();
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
    m_ended = true;
    disconnect(m_reply, nullptr, this, nullptr);
    if (cancel && m_reply->isRunning())
      m_reply->abort();
    m_reply->deleteLater();
    deleteLater();
    m_done(std::move(result));
  }

  QNetworkAccessManager m_manager;
  QNetworkReply *m_reply = nullptr;
  UpdateService::ProgressCallback m_onProgress;
  Done m_done;
  QByteArray m_data;
  qint64 m_length = 0;
  bool m_begun = false;
  bool m_ended = false;
};

void startDownload(const QString &url, UpdateService::ProgressCallback onProgress,
                   Download::Done done) {
  new Download(url, std::move(onProgress), std::move(done));
}

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  return file.readAll();
}

void install(const QByteArray &package, const QByteArray &signature,
             const UpdateService::StatusCallback &onStatus) {
  // Nothing is unpacked from a package the publisher did not sign.
  verifyMinisignSignature(package, signature, AppSettings::current().updatePublicKey);

  if (onStatus)
    onStatus(QStringLiteral("Extracting files..."));
  const QString staging = UpdateService::stagingDir();
  QDir stagingDir(staging);
  if (stagingDir.exists() && !stagingDir.removeRecursively())
    throw Error(QStringLiteral("Cannot remove the old staging folder %1").arg(staging));
  if (!QDir().mkpath(staging))
    throw Error(QStringLiteral("Cannot create the staging folder %1").arg(staging));
  extractZipPackage(package, staging);
  logLine(QStringLiteral("Extracted to: ") + staging);
}

bool launchDetached(const QString &program, const QStringList &arguments, QString *error) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (process.startDetached())
    return true;
  *error = process.errorString();
  return false;
}

QString windowsPath(const QString &path) {
  QString native = path;
  return native.replace(u'/', u'\\');
}

void writeScript(const QString &path, const QString &text) {
  QFile file(path);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw Error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

UpdateService::Environment &UpdateService::environment() {
  static Environment environment;
  return environment;
}

void UpdateService::resetEnvironment() {
  environment() = Environment();
}

QString UpdateService::currentVersion() {
  const auto &version = environment().currentVersion;
  return version ? *version : QCoreApplication::applicationVersion();
}

QString UpdateService::temporaryDir() {
  QString dir = environment().temporaryDir;
  if (dir.isEmpty())
    dir = QDir::tempPath();
  while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
    dir.chop(1);
  return dir;
}

QString UpdateService::packagePath() {
  return temporaryDir() + QStringLiteral("/vantrel-coach-update.zip");
}

QString UpdateService::stagingDir() {
  return temporaryDir() + QStringLiteral("/vantrel_coach_update_staging");
}

QString UpdateService::scriptPath() {
  return temporaryDir() + (environment().platform == Platform::Windows
                               ? QStringLiteral("/vantrel_coach_updater.bat")
                               : QStringLiteral("/vantrel_coach_updater.sh"));
}

QString UpdateService::formatMegabytes(qint64 bytes) {
  const double megabytes = static_cast<double>(bytes) / 1024 / 1024;
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, megabytes, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  if (!text.contains(u'.'))
    text += QStringLiteral(".0");
  return text;
}

QFuture<std::optional<UpdateInfo>> UpdateService::checkForUpdate() {
  using Result = std::optional<UpdateInfo>;
  auto promise = std::make_shared<QPromise<Result>>();
  promise->start();
  const auto fail = [promise](const QString &text) {
    logLine(QStringLiteral("Error checking for update: ") + text);
    return finished<Result>(promise, std::nullopt);
  };

  QString running;
  try {
    running = currentVersion();
    logLine(QStringLiteral("Current version: ") + running);
    const QString url = AppSettings::current().updateManifestUrl + QStringLiteral("?t=") +
                        QString::number(QDateTime::currentMSecsSinceEpoch());
    QNetworkRequest request = getRequest(QUrl(url));
    request.setRawHeader("Cache-Control", "no-cache");
    fetch(request, environment().manifestTimeout, [promise, fail, running](const Response &r) {
      try {
        if (!r.error.isEmpty())
          throw Error(r.error);
        if (r.status != 200) {
          logLine(QStringLiteral("Failed to fetch version info: ") + QString::number(r.status));
          finished<Result>(promise, std::nullopt);
          return;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(r.body, &parseError);
        if (parseError.error != QJsonParseError::NoError)
          throw Error::plain(QStringLiteral("Version manifest is not valid JSON: %1")
                                 .arg(parseError.errorString()));
        if (!document.isObject())
          throw Error::plain(QStringLiteral("Version manifest is not a JSON object"));
        const QJsonObject manifest = document.object();
        const QString latest = manifestVersion(manifest);
        logLine(QStringLiteral("Latest version: ") + latest);
        if (isNewerVersion(latest, running)) {
          logLine(QStringLiteral("Update available: ") + running + QStringLiteral(" → ") + latest);
          finished<Result>(promise, updateInfoFromManifest(manifest));
          return;
        }
        logLine(QStringLiteral("Already up to date: ") + running);
        finished<Result>(promise, std::nullopt);
      } catch (const std::exception &error) {
        fail(errorText(error));
      }
    });
  } catch (const std::exception &error) {
    return fail(errorText(error));
  }
  return promise->future();
}

QFuture<std::optional<QString>> UpdateService::downloadUpdate(const QString &url,
                                                              ProgressCallback onProgress) {
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  startDownload(url, std::move(onProgress),
                [promise](std::optional<QString> path) { finished(promise, std::move(path)); });
  return promise->future();
}

QFuture<bool> UpdateService::downloadAndInstall(const QString &url, ProgressCallback onProgress,
                                                StatusCallback onStatus) {
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  const auto fail = [promise](const QString &text) {
    logLine(QStringLiteral("Install error: ") + text);
    finished(promise, false);
  };
  try {
    if (onStatus)
      onStatus(QStringLiteral("Downloading update..."));
  } catch (const std::exception &error) {
    fail(errorText(error));
    return promise->future();
  }

  startDownload(url, std::move(onProgress), [=](std::optional<QString> path) {
    if (!path) {
      logLine(QStringLiteral("Download failed"));
      finished(promise, false);
      return;
    }
    // The signature sits beside the package under the same address.
    fetch(getRequest(QUrl(url + QStringLiteral(".minisig"))), kSignatureTimeout,
          [=](const Response &response) {
            try {
              if (!response.error.isEmpty())
                throw Error::plain(
                    QStringLiteral("Package signature unavailable: %1").arg(response.error));
              if (response.status < 200 || response.status > 299)
                throw Error::plain(
                    QStringLiteral("Package signature unavailable: HTTP %1").arg(response.status));
              install(readFile(*path), response.body, onStatus);
              if (onStatus)
                onStatus(QStringLiteral("Preparing restart..."));
            } catch (const std::exception &error) {
              fail(errorText(error));
              return;
            }
            finished(promise, launchUpdater(stagingDir()));
          });
  });
  return promise->future();
}

bool UpdateService::launchUpdater(const QString &stagingDir) {
  try {
    const Environment &env = environment();
    const bool windows = env.platform == Platform::Windows;
    const QFileInfo exe(env.executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                     : env.executablePath);
    QString appExe = exe.filePath();
    QString appDir = exe.path();
    QString staging = stagingDir;
    QString script = scriptPath();
    if (windows) {
      // cmd and xcopy read "/" as the start of a switch.
      appExe = windowsPath(appExe);
      appDir = windowsPath(appDir);
      staging = windowsPath(staging);
    }

    logLine(QStringLiteral("App exe: ") + appExe);
    logLine(QStringLiteral("App dir: ") + appDir);
    logLine(QStringLiteral("Staging: ") + staging);

    const qint64 pid = env.processId ? env.processId : QCoreApplication::applicationPid();
    writeScript(script, windows ? windowsUpdaterScript(exe.fileName(), staging, appDir, appExe)
                                : posixUpdaterScript(pid, staging, appDir, appExe, script));
    logLine(QStringLiteral("Created updater script: ") + script);

    const UpdaterCommand command =
        windows ? windowsUpdaterCommand(windowsPath(script)) : posixUpdaterCommand(script);
    const ProcessLauncher launch = env.launchDetached ? env.launchDetached : launchDetached;
    QString error;
    if (!launch(command.program, command.arguments, &error))
      throw Error(error.isEmpty() ? QStringLiteral("Cannot start %1").arg(command.program) : error);
    logLine(QStringLiteral("Launched updater script"));
    return true;
  } catch (const std::exception &error) {
    logLine(QStringLiteral("Error launching updater: ") + errorText(error));
    return false;
  }
}

} // namespace vantrel
