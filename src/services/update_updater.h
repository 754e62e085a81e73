#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace vantrel {

// The Windows command script that waits for the program to close, replaces
// the installation all or nothing (a copy with the staged files laid over it
// is built beside the installation, then the folders swap) and starts the
// program again. Its steps go to the log; a failure leaves the failure mark.
// The text is ASCII with CR LF line ends and holds no path: it reads them
// from the variables windowsUpdaterCommand sets.
QString windowsUpdaterScript();

// What the Windows script works on, in Windows form (backslashes).
struct WindowsUpdaterPaths {
  QString exeName; // the executable's file name, as the task list shows it
  QString stagingDir;
  QString appDir;
  QString appExe;
  QString logPath;
  QString failedMark;
};

// The same steps for other systems as a POSIX shell script. It waits for the
// process `processId` to end (at most 30 s), swaps in the new installation
// all or nothing, starts `appExe` again, removes the staging folder and itself.
QString posixUpdaterScript(qint64 processId, const QString &stagingDir, const QString &appDir,
                           const QString &appExe, const QString &scriptPath, const QString &logPath,
                           const QString &failedMark);

// A detached command that runs an updater script.
struct UpdaterCommand {
  QString program;
  QStringList arguments;
  // Windows: the command line after the program exactly as cmd.exe gets it,
  // since cmd does not read the usual quoting of `arguments`. Empty elsewhere.
  QString nativeArguments;
  // Variables added to the inherited environment.
  QList<std::pair<QString, QString>> environment;
  // The command's working folder: on Windows a folder that is a process's
  // working folder cannot be moved, so never one of the installation's.
  QString workingDirectory;
};
// cmd.exe /c start /min cmd /c call "<script>": the script in a new,
// minimised console, given `paths` through its environment.
UpdaterCommand windowsUpdaterCommand(const QString &scriptPath, const WindowsUpdaterPaths &paths);
UpdaterCommand posixUpdaterCommand(const QString &scriptPath);

} // namespace vantrel
