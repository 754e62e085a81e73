/*
 * Supplies the updater scripts for Windows and POSIX systems and the commands that start them.
 * Both scripts wait for the program to close, copy the installation to a folder beside it, lay the
 * staged files over the copy and swap the folders by renaming; on failure they leave the mark
 * file. They get their paths differently: posixUpdaterScript writes them into the text, while the
 * Windows text is fixed and reads variables set by windowsUpdaterCommand. The Windows script
 * therefore works only with that command's environment, and the names in the two must stay the
 * same.
 */
#include "services/update_updater.h"

namespace vantrel {

namespace {

// Every path reaches the script through its environment (windowsUpdaterCommand
// sets VANTREL_UPDATE_*), none is written into it: cmd reads a script in the
// console's code page and expands "%" in it, so a path with Polish letters or
// "%" would name another file. Read as !NAME! (delayed expansion) a value is
// used as it is, "%" and "^" included; each stands inside quotes, which keep
// "&" and "(" literal.
const char kWindowsScript[] = R"(@echo off
title Vantrel Coach Updater
:: The script's own folder is the working folder: a folder of the
:: installation held as the working folder could not be moved
cd /d "%~dp0"
setlocal EnableDelayedExpansion
echo Vantrel Coach Updater
echo ======================
echo.
echo Waiting for application to close...
echo Vantrel Coach Updater>> "!VANTREL_UPDATE_LOG!"

:: Wait for the process to close (max 30 seconds)
set /a count=0
:waitloop
:: The two sides of a pipe run without delayed expansion: "%" here, for a
:: name of the program's own choosing
tasklist /FI "IMAGENAME eq %VANTREL_UPDATE_EXE_NAME%" 2>NUL | find /I /N "%VANTREL_UPDATE_EXE_NAME%">NUL
if "%ERRORLEVEL%"=="0" (
    set /a count+=1
    if %count% gtr 30 (
        echo Timeout waiting for app to close
        echo Timeout waiting for app to close>> "!VANTREL_UPDATE_LOG!"
        goto failed
    )
    timeout /t 1 /nobreak >NUL
    goto waitloop
)

echo Application closed.
echo.
echo Installing update...
echo Installing update...>> "!VANTREL_UPDATE_LOG!"
timeout /t 1 /nobreak >NUL

:: Build the new installation beside the old one, then swap the two folders;
:: until the swap the old installation stays as it was. Each move is checked
:: by what it left too, since not every move sets ERRORLEVEL when it fails
if not exist "!VANTREL_UPDATE_APP_EXE!" (
    echo The installation was not found>> "!VANTREL_UPDATE_LOG!"
    goto failed
)
if exist "!VANTREL_UPDATE_APP_DIR!.update-new" rmdir /S /Q "!VANTREL_UPDATE_APP_DIR!.update-new"
if exist "!VANTREL_UPDATE_APP_DIR!.update-old" rmdir /S /Q "!VANTREL_UPDATE_APP_DIR!.update-old"
xcopy /E /Y /I /H /K "!VANTREL_UPDATE_APP_DIR!\*" "!VANTREL_UPDATE_APP_DIR!.update-new\" >> "!VANTREL_UPDATE_LOG!" 2>&1
if %ERRORLEVEL% neq 0 goto failed
xcopy /E /Y /I /R "!VANTREL_UPDATE_STAGING!\*" "!VANTREL_UPDATE_APP_DIR!.update-new\" >> "!VANTREL_UPDATE_LOG!" 2>&1
if %ERRORLEVEL% neq 0 goto failed
move "!VANTREL_UPDATE_APP_DIR!" "!VANTREL_UPDATE_APP_DIR!.update-old" >> "!VANTREL_UPDATE_LOG!" 2>&1
if %ERRORLEVEL% neq 0 goto failed
if exist "!VANTREL_UPDATE_APP_DIR!" goto failed
move "!VANTREL_UPDATE_APP_DIR!.update-new" "!VANTREL_UPDATE_APP_DIR!" >> "!VANTREL_UPDATE_LOG!" 2>&1
if not exist "!VANTREL_UPDATE_APP_EXE!" (
    move "!VANTREL_UPDATE_APP_DIR!.update-old" "!VANTREL_UPDATE_APP_DIR!" >> "!VANTREL_UPDATE_LOG!" 2>&1
    goto failed
)
rmdir /S /Q "!VANTREL_UPDATE_APP_DIR!.update-old"

echo.
echo Update installed successfully^^!
echo Update installed successfully>> "!VANTREL_UPDATE_LOG!"
echo.
echo Starting Vantrel Coach...
timeout /t 1 /nobreak >NUL

:: Launch the updated app in its own folder, as its shortcut does
start "" /D "!VANTREL_UPDATE_APP_DIR!" "!VANTREL_UPDATE_APP_EXE!"
goto end

:failed
echo ERROR: Failed to install the update, the old installation was kept
echo Update failed>> "!VANTREL_UPDATE_LOG!"
type NUL > "!VANTREL_UPDATE_FAILED!"
if exist "!VANTREL_UPDATE_APP_DIR!.update-new" rmdir /S /Q "!VANTREL_UPDATE_APP_DIR!.update-new"

:end
:: Clean up staging directory
rmdir /S /Q "!VANTREL_UPDATE_STAGING!" 2>NUL
endlocal

:: Self-delete this script: a second cmd removes it once this one has ended
start "" /b cmd /c del "%~f0" & exit /b
)";

// The placeholders stand bare because shellQuoted adds the quotes, and no other "%" with a digit
// may appear in this text. `kill -0` sends no signal and only tests whether the process exists;
// with one second per round, the 31st check that still finds it gives up. $OLD must be removed
// before the swap: mv would put the installation inside an existing folder of that name instead of
// renaming it. Until the second mv succeeds, the old installation is still there to be moved back.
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
  // For example, /opt/Ada's becomes '/opt/Ada'\''s', which the shell reads as one word. The inner
  // quotes must be replaced before the outer pair is added, or that pair would be escaped too.
  QString quoted = value;
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

} // namespace

// Takes no paths, so the text is the same for any installation. The script must stay within
// Latin-1 and use bare LF in the source, as each LF gains a CR here.
QString windowsUpdaterScript() {
  // CR LF: cmd can miss a label of a script whose lines end in a bare LF.
  return QString::fromLatin1(kWindowsScript).replace(u'\n', QStringLiteral("\r\n"));
}

// The process id goes in unquoted, being digits only; the paths are quoted one by one. Their order
// must follow %1 to %7 at the top of the script.
QString posixUpdaterScript(qint64 processId, const QString &stagingDir, const QString &appDir,
                           const QString &appExe, const QString &scriptPath, const QString &logPath,
                           const QString &failedMark) {
  // All seven values go into a single arg() call, which replaces the markers in one pass. With
  // chained calls, a folder named "a%3b" would have its own "%3" replaced by a later value.
  return QString::fromUtf8(kPosixScript)
      .arg(QString::number(processId), shellQuoted(stagingDir), shellQuoted(appDir),
           shellQuoted(appExe), shellQuoted(scriptPath), shellQuoted(logPath),
           shellQuoted(failedMark));
}

// Describes the same call twice: `arguments` as a plain list and `nativeArguments` as a finished
// command line. The launcher in update_service.cpp uses the second on Windows whenever it is not
// empty.
UpdaterCommand windowsUpdaterCommand(const QString &scriptPath, const WindowsUpdaterPaths &paths) {
  UpdaterCommand command;
  command.program = QStringLiteral("cmd.exe");
  // The first cmd only runs "start", which opens a second, minimised cmd for the script and does
  // not wait for it. The path must stay the last element, because the native line below drops it
  // and adds it back in quotes.
  command.arguments = {QStringLiteral("/c"),
                       QStringLiteral("start"),
                       QStringLiteral("/min"),
                       QStringLiteral("cmd"),
                       QStringLiteral("/c"),
                       QStringLiteral("call"),
                       scriptPath};
  // The path always in quotes, behind "call": the inner cmd /c strips the
  // quotes of a line that begins with one and holds "&" or "(", and a path
  // without spaces would get none from the usual quoting.
  QStringList line = command.arguments.sliced(0, command.arguments.size() - 1);
  line << u'"' + scriptPath + u'"';
  command.nativeArguments = line.join(u' ');
  // These names are the ones the script reads. exeName is the bare file name, since tasklist
  // filters by image name; the other values are full paths. They reach the second cmd because it
  // inherits the environment of the first.
  command.environment = {
      {QStringLiteral("VANTREL_UPDATE_EXE_NAME"), paths.exeName},
      {QStringLiteral("VANTREL_UPDATE_STAGING"), paths.stagingDir},
      {QStringLiteral("VANTREL_UPDATE_APP_DIR"), paths.appDir},
      {QStringLiteral("VANTREL_UPDATE_APP_EXE"), paths.appExe},
      {QStringLiteral("VANTREL_UPDATE_LOG"), paths.logPath},
      {QStringLiteral("VANTREL_UPDATE_FAILED"), paths.failedMark},
  };
  return command;
}

// The script path is the only argument, because the text already holds the process id and the
// paths. Naming /bin/sh as the program means the script is read as input to the shell and needs no
// execute permission. No extra environment is set, so the launcher leaves the inherited one alone.
UpdaterCommand posixUpdaterCommand(const QString &scriptPath) {
  UpdaterCommand command;
  command.program = QStringLiteral("/bin/sh");
  command.arguments = {scriptPath};
  return command;
}

} // namespace vantrel
