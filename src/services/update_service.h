#pragma once

#include "services/update_info.h"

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
  // The path of the downloaded package, or none on failure.
  static QFuture<std::optional<QString>> downloadUpdate(const QString &url,
                                                        ProgressCallback onProgress = {});
  // True once the updater script has been started; the caller then ends the
  // program so the script can replace the installation.
  static QFuture<bool> downloadAndInstall(const QString &url, ProgressCallback onProgress = {},
                                          StatusCallback onStatus = {});

  enum class Platform { Windows, Posix };
  // Starts a program detached from this one; false with `error` set when it cannot.
  using ProcessLauncher =
      std::function<bool(const QString &program, const QStringList &arguments, QString *error)>;

  // What the service takes from the running process and the system. Empty
  // members fall back to the real values; tests point them elsewhere.
  struct Environment {
    std::optional<QString> currentVersion; // QCoreApplication::applicationVersion()
    std::chrono::milliseconds manifestTimeout{std::chrono::seconds(10)};
    QString temporaryDir;   // QDir::tempPath()
    QString executablePath; // QCoreApplication::applicationFilePath()
    qint64 processId = 0;   // QCoreApplication::applicationPid()
    Platform platform = defaultPlatform();
    ProcessLauncher launchDetached; // QProcess::startDetached without standard channels
  };
  static Environment &environment();
  static void resetEnvironment();

  static constexpr Platform defaultPlatform() {
#ifdef Q_OS_WIN
    return Platform::Windows;
#else
    return Platform::Posix;
#endif
  }

  static QString currentVersion();
  static QString temporaryDir();
  static QString packagePath();
  static QString stagingDir();
  static QString scriptPath();

  // Bytes as megabytes in the shortest decimal that reads back as the same
  // value, always with a fractional part: 0 -> "0.0", 1572864 -> "1.5".
  static QString formatMegabytes(qint64 bytes);

  // Writes the updater script for `stagingDir` and starts it detached.
  static bool launchUpdater(const QString &stagingDir);
};

} // namespace vantrel
