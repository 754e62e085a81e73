#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The Windows command script that waits for the program to close, replaces
// the installation all or nothing (a copy with the staged files laid over it
// is built beside `appDir`, then the folders swap) and starts the program
// again. Its steps go to `logPath`; a failure leaves the file `failedMark`.
// The placeholders are written as given, without any escaping.
QString windowsUpdaterScript(const QString &exeName, const QString &stagingDir,
                             const QString &appDir, const QString &appExe, const QString &logPath,
                             const QString &failedMark);

// The same steps for other systems as a POSIX shell script. It waits for the
// process `processId` to end (at most 30 s), swaps in the new installation
// all or nothing, starts `appExe` again, removes the staging folder and itself.
QString posixUpdaterScript(qint64 processId, const QString &stagingDir, const QString &appDir,
                           const QString &appExe, const QString &scriptPath, const QString &logPath,
                           const QString &failedMark);

// The detached command that runs the Windows script in a new minimised console.
struct UpdaterCommand {
  QString program;
  QStringList arguments;
};
UpdaterCommand windowsUpdaterCommand(const QString &scriptPath);
UpdaterCommand posixUpdaterCommand(const QString &scriptPath);

} // namespace vantrel
