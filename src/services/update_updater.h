#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The Windows command script that waits for the program to close, copies the
// staged files over the installation and starts the program again. The
// placeholders are written as given, without any escaping.
QString windowsUpdaterScript(const QString &exeName, const QString &stagingDir,
                             const QString &appDir, const QString &appExe);

// The same steps for other systems as a POSIX shell script. It waits for the
// process `processId` to end (at most 30 s), copies the staged tree over
// `appDir`, starts `appExe` again, removes the staging folder and itself.
QString posixUpdaterScript(qint64 processId, const QString &stagingDir, const QString &appDir,
                           const QString &appExe, const QString &scriptPath);

// The detached command that runs the Windows script in a new minimised console.
struct UpdaterCommand {
  QString program;
  QStringList arguments;
};
UpdaterCommand windowsUpdaterCommand(const QString &scriptPath);
UpdaterCommand posixUpdaterCommand(const QString &scriptPath);

} // namespace vantrel
