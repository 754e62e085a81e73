/*
 * Produces the text of the scripts that replace an installation once the program has ended, and
 * the command lines that run them. Nothing here writes a file or starts a process; the functions
 * turn their arguments into strings. Each script is a fixed template, filled by named placeholders
 * for Windows and by numbered ones for POSIX systems. Both follow the same course: wait, copy the
 * installation, lay the staged files over it, swap the folders, restart the program and clean up.
 */
#include "services/update_updater.h"

#include <QRegularExpression>

namespace vantrel {

namespace {

// Placeholders are braced names because % already marks variables in a batch file. The wait goes
// by image name, so another running process of that name counts too. Batch carries on after a
// failed command, hence the ERRORLEVEL test after each copy and move. If the second move fails,
// the old folder is moved back before the jump to the failure branch. Success and failure both
// reach the end label, which removes the staging folder.
const char kWindowsScript[] = R"(@echo off
title Vantrel Coach Updater
echo Vantrel Coach Updater
echo ======================
echo.
echo Waiting for application to close...
echo Vantrel Coach Updater>> "{LOG}"

:: Wait for the process to close (max 30 seconds)
set /a count=0
:waitloop
tasklist /FI "IMAGENAME eq {EXE_NAME}" 2>NUL | find /I /N "{EXE_NAME}">NUL
if "%ERRORLEVEL%"=="0" (
    set /a count+=1
    if %count% gtr 30 (
        echo Timeout waiting for app to close
        echo Timeout waiting for app to close>> "{LOG}"
        goto failed
    )
    timeout /t 1 /nobreak >NUL
    goto waitloop
)

echo Application closed.
echo.
echo Installing update...
echo Installing update...>> "{LOG}"
timeout /t 1 /nobreak >NUL

:: Build the new installation beside the old one, then swap the two folders;
:: until the swap the old installation stays as it was
if exist "{APP_DIR}.update-new" rmdir /S /Q "{APP_DIR}.update-new"
if exist "{APP_DIR}.update-old" rmdir /S /Q "{APP_DIR}.update-old"
xcopy /E /Y /I /H /K "{APP_DIR}\*" "{APP_DIR}.update-new\" >> "{LOG}" 2>&1
if %ERRORLEVEL% neq 0 goto failed
xcopy /E /Y /I "{STAGING}\*" "{APP_DIR}.update-new\" >> "{LOG}" 2>&1
if %ERRORLEVEL% neq 0 goto failed
move "{APP_DIR}" "{APP_DIR}.update-old" >> "{LOG}" 2>&1
if %ERRORLEVEL% neq 0 goto failed
move "{APP_DIR}.update-new" "{APP_DIR}" >> "{LOG}" 2>&1
if %ERRORLEVEL% neq 0 (
    move "{APP_DIR}.update-old" "{APP_DIR}" >> "{LOG}" 2>&1
    goto failed
)
rmdir /S /Q "{APP_DIR}.update-old"

echo.
echo Update installed successfully!
echo Update installed successfully>> "{LOG}"
echo.
echo Starting Vantrel Coach...
timeout /t 1 /nobreak >NUL

:: Launch the updated app
start "" "{APP_EXE}"
goto end

:failed
echo ERROR: Failed to install the update, the old installation was kept
echo Update failed>> "{LOG}"
type NUL > "{FAILED}"
if exist "{APP_DIR}.update-new" rmdir /S /Q "{APP_DIR}.update-new"

:end
:: Clean up staging directory
rmdir /S /Q "{STAGING}" 2>NUL

:: Self-delete this script (delayed)
(goto) 2>nul & del "%~f0"
)";

// The assignments take %1 to %7 without quotes, as the text values arrive already quoted. Output
// is sent to the log first, so errors from cp and mv land there too. The old folder is deleted
// after the second mv has succeeded, because until then it is the copy to restore. The program is
// started with its streams on /dev/null, which keeps its output out of the log.
const char kPosixScript[] = R"(#!/bin/sh
# Vantrel Coach updater: waits for the program to end, then replaces the
# installation all or nothing. A full copy with the staged files laid over it
# is built beside the installation and the two folders swap places; until the
# swap the old installation stays as it was, and a failed swap puts it back.
# Everything is written to the log; a failure also leaves the failure mark.
APP_PID=%1
STAGING=%2
APP_DIR=%3
APP_EXE=%4
SCRIPT=%5
LOG=%6
FAILED=%7
NEW="$APP_DIR.update-new"
OLD="$APP_DIR.update-old"

exec >>"$LOG" 2>&1

finish() {
  rm -rf "$STAGING"
  rm -f "$SCRIPT"
}

fail() {
  echo "ERROR: $1"
  echo "Update failed"
  rm -rf "$NEW"
  : >"$FAILED"
  finish
  exit 1
}

echo "Vantrel Coach Updater"
echo "Waiting for application to close..."
count=0
while kill -0 "$APP_PID" 2>/dev/null; do
  count=$((count + 1))
  if [ "$count" -gt 30 ]; then
    fail "Timeout waiting for app to close"
  fi
  sleep 1
done

echo "Installing update..."
sleep 1
rm -rf "$NEW" "$OLD"
mkdir "$NEW" || fail "Cannot create $NEW"
cp -Rp "$APP_DIR/." "$NEW/" || fail "Cannot copy the installation"
cp -Rp "$STAGING/." "$NEW/" || fail "Cannot copy the update files"
mv "$APP_DIR" "$OLD" || fail "Cannot move the installation aside"
if ! mv "$NEW" "$APP_DIR"; then
  mv "$OLD" "$APP_DIR"
  fail "Cannot put the new installation in place, the old one was restored"
fi
rm -rf "$OLD"
echo "Update installed successfully"
echo "Starting Vantrel Coach..."
sleep 1
"$APP_EXE" </dev/null >/dev/null 2>&1 &
finish
)";

// Single quotes keep every character literal; a quote itself is closed,
// escaped and reopened.
QString shellQuoted(const QString &value) {
  QString quoted = value;
  // The value it's becomes 'it'\''s', which the shell reads back as it's.
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

} // namespace

QString windowsUpdaterScript(const QString &exeName, const QString &stagingDir,
                             const QString &appDir, const QString &appExe, const QString &logPath,
                             const QString &failedMark) {
  // One pass, so a value that happens to contain a placeholder stays as it is.
  static const QRegularExpression placeholder(
      QStringLiteral("\\{(EXE_NAME|STAGING|APP_DIR|APP_EXE|LOG|FAILED)\\}"));
  const QString text = QString::fromUtf8(kWindowsScript);
  QString script;
  qsizetype done = 0;
  // Copies the text between matches unchanged and puts a value in place of each match, with `done`
  // marking the end of the last one. With appExe "C:\App\a.exe" the line start "" "{APP_EXE}"
  // becomes start "" "C:\App\a.exe".
  for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
    script += QStringView(text).sliced(done, match.capturedStart() - done);
    const QString name = match.captured(1);
    // The last branch takes whatever name is left, so a name added to the pattern needs its own
    // branch here or it would receive failedMark.
    script += name == u"EXE_NAME"  ? exeName
              : name == u"STAGING" ? stagingDir
              : name == u"APP_DIR" ? appDir
              : name == u"APP_EXE" ? appExe
              : name == u"LOG"     ? logPath
                                   : failedMark;
    done = match.capturedEnd();
  }
  script += QStringView(text).sliced(done);
  return script;
}

QString posixUpdaterScript(qint64 processId, const QString &stagingDir, const QString &appDir,
                           const QString &appExe, const QString &scriptPath, const QString &logPath,
                           const QString &failedMark) {
  // All values go into one arg() call, which replaces the markers in a single pass; with chained
  // calls a path containing "%2" would be filled in again. The order must match the assignments at
  // the top of the script.
  return QString::fromUtf8(kPosixScript)
      .arg(QString::number(processId), shellQuoted(stagingDir), shellQuoted(appDir),
           shellQuoted(appExe), shellQuoted(scriptPath), shellQuoted(logPath),
           shellQuoted(failedMark));
}

UpdaterCommand windowsUpdaterCommand(const QString &scriptPath) {
  // `start` is built into cmd.exe and is no program of its own, so an outer cmd has to run it.
  return {QStringLiteral("cmd.exe"),
          {QStringLiteral("/c"), QStringLiteral("start"), QStringLiteral("/min"),
           QStringLiteral("cmd"), QStringLiteral("/c"), scriptPath}};
}

UpdaterCommand posixUpdaterCommand(const QString &scriptPath) {
  // With the script passed to sh as an argument, its file needs no execute permission.
  return {QStringLiteral("/bin/sh"), {scriptPath}};
}

} // namespace vantrel
