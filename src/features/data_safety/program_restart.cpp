/*
 * Remembers the executable's path, quits the event loop and relaunches that path from a post
 * routine.
 */
#include "features/data_safety/program_restart.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>

namespace vantrel {
namespace {

Q_LOGGING_CATEGORY(lcRestart, "vantrel.backup")

QString &executable() {
  static QString path;
  return path;
}

void launchAgain() {
  if (!executable().isEmpty() && !QProcess::startDetached(executable(), {}))
    qCWarning(lcRestart) << "could not start the program again:" << executable();
}

} // namespace

void restartProgram() {
  // A stored path also marks the routine as registered, so repeated calls still start just one new
  // process.
  if (executable().isEmpty()) {
    executable() = QCoreApplication::applicationFilePath();
    qAddPostRoutine(launchAgain);
  }
  QCoreApplication::quit();
}

} // namespace vantrel
