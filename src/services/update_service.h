#pragma once

#include "core/platform.h"
#include "services/cancellation.h"
#include "services/update_info.h"
#include "services/update_updater.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace vantrel {

Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

// Lets the caller stop a running download. Only the download can be stopped;
// the steps after it run to their end.
using UpdateCancellation = Cancellation;

// Keeps the installed program current: reads the version manifest, downloads
// a signed ZIP package, stages it and hands over to an updater script that
// replaces the installation once the program has ended. Every operation turns
// its failures into none or false and writes a "[UpdateService] " log line.
class UpdateService {
public:
  using ProgressCallback = std::function<void(double fraction)>;
  using StatusCallback = std::function<void(const QString &status)>;

  // An UpdateInfo when the manifest names a newer version; none otherwise.
  static QFuture<std::optional<UpdateInfo>> checkForUpdate();
  // The path of the downloaded package, or none on failure (a cancelled
  // download included). A download that sends nothing for the stall limit fails.
  static QFuture<std::optional<QString>> downloadUpdate(const QString &url,
                                                        ProgressCallback onProgress = {},
                                                        UpdateCancellation *cancellation = nullptr);
  // True once the updater script has been started; the caller then ends the
  // program so the script can replace the installation. `version` is the
  // manifest's: the package's signature must name it, and it must be newer
  // than the running version. The package is verified and unpacked off the
  // user-interface thread; the callbacks still arrive on it, in order.
  static QFuture<bool> downloadAndInstall(const QString &url, const QString &version,
                                          ProgressCallback onProgress = {},
                                          StatusCallback onStatus = {},
                                          UpdateCancellation *cancellation = nullptr);

  // Why no update can be verified (no usable update/publicKey in the settings
  // file, which the text names), or empty when updates can be installed.
  static QString verificationProblem();
  // The updater's log when the last update failed, once: the failure mark is
  // removed, so the next start says nothing more.
  static std::optional<QString> takeLastUpdateFailure();

  using Platform = vantrel::Platform;
  // Starts a command detached from this one; false with `error` set when it cannot.
  using ProcessLauncher = std::function<bool(const UpdaterCommand &command, QString *error)>;

  // What the service takes from the running process and the system. Empty
  // members fall back to the real values; tests point them elsewhere.
  struct Environment {
    std::optional<QString> currentVersion; // QCoreApplication::applicationVersion()
    std::chrono::milliseconds manifestTimeout{std::chrono::seconds(10)};
    std::chrono::milliseconds downloadStallLimit{std::chrono::seconds(30)};
    // Where the package, staging folder, script and log live. Windows: the
    // per-user temporary folder; elsewhere a private folder in the user's cache.
    QString privateDir;
    QString executablePath; // QCoreApplication::applicationFilePath()
    qint64 processId = 0;   // QCoreApplication::applicationPid()
    Platform platform = defaultPlatform();
    ProcessLauncher launchDetached; // QProcess::startDetached without standard channels
  };
  static Environment &environment();
  static void resetEnvironment();

  static constexpr Platform defaultPlatform() { return hostPlatform(); }

  static QString currentVersion();
  // The folder of the update's files for `platform`: Windows keeps them in the
  // per-user temporary folder `tempDir`; elsewhere the temporary folder is
  // shared by every user, so they go to "update" in the user's `cacheDir`.
  static QString defaultPrivateDir(Platform platform, const QString &tempDir,
                                   const QString &cacheDir);
  static QString privateDir();
  static QString packagePath();
  static QString stagingDir();
  static QString scriptPath();
  // The updater's log beside the staging folder, and the mark it leaves when
  // the installation failed.
  static QString logPath();
  static QString failedMarkPath();

  // Bytes as megabytes in the shortest decimal that reads back as the same
  // value, always with a fractional part: 0 -> "0.0", 1572864 -> "1.5".
  static QString formatMegabytes(qint64 bytes);

  // Writes the updater script for `stagingDir` and starts it detached.
  static bool launchUpdater(const QString &stagingDir);

  // The text shown at start-up when the last update failed, the path written
  // as the environment's platform writes it.
  static QString failureMessage(const QString &logPath);
};

} // namespace vantrel
