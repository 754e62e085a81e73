#include "services/update_updater.h"

#include <QRegularExpression>

namespace vantrel {

namespace {

const char kWindowsScript[] = R"(@echo off
title Vantrel Coach Updater
echo Vantrel Coach Updater
echo ======================
echo.
echo Waiting for application to close...

:: Wait for the process to close (max 30 seconds)
set /a count=0
:waitloop
tasklist /FI "IMAGENAME eq {EXE_NAME}" 2>NUL | find /I /N "{EXE_NAME}">NUL
if "%ERRORLEVEL%"=="0" (
    set /a count+=1
    if %count% gtr 30 (
        echo Timeout waiting for app to close
        goto end
    )
    timeout /t 1 /nobreak >NUL
    goto waitloop
)

echo Application closed.
echo.
echo Installing update...
timeout /t 1 /nobreak >NUL

:: Copy all files from staging to app directory
xcopy /E /Y /I "{STAGING}\*" "{APP_DIR}\"

if %ERRORLEVEL% neq 0 (
    echo ERROR: Failed to copy update files
    pause
    goto end
)

echo.
echo Update installed successfully!
echo.
echo Starting Vantrel Coach...
timeout /t 1 /nobreak >NUL

:: Launch the updated app
start "" "{APP_EXE}"

:end
:: Clean up staging directory
rmdir /S /Q "{STAGING}" 2>NUL

:: Self-delete this script (delayed)
(goto) 2>nul & del "%~f0"
)";

const char kPosixScript[] = R"(#!/bin/sh
# Vantrel Coach updater: waits for the program to end, copies the staged
# files over the installation, starts the program again and cleans up.
APP_PID=%1
STAGING=%2
APP_DIR=%3
APP_EXE=%4
SCRIPT=%5

echo "Vantrel Coach Updater"
echo "Waiting for application to close..."
count=0
while kill -0 "$APP_PID" 2>/dev/null; do
  count=$((count + 1))
  if [ "$count" -gt 30 ]; then
    echo "Timeout waiting for app to close"
    rm -rf "$STAGING"
    rm -f "$SCRIPT"
    exit 1
  fi
  sleep 1
done

echo "Installing update..."
sleep 1
if cp -R "$STAGING/." "$APP_DIR/"; then
  echo "Starting Vantrel Coach..."
  sleep 1
  "$APP_EXE" </dev/null >/dev/null 2>&1 &
else
  echo "ERROR: Failed to copy update files"
fi

rm -rf "$STAGING"
rm -f "$SCRIPT"
)";

// Single quotes keep every character literal; a quote itself is closed,
// escaped and reopened.
QString shellQuoted(const QString &value) {
  QString quoted = value;
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

} // namespace

QString windowsUpdaterScript(const QString &exeName, const QString &stagingDir,
                             const QString &appDir, const QString &appExe) {
  // One pass, so a value that happens to contain a placeholder stays as it is.
  static const QRegularExpression placeholder(
      QStringLiteral("\\{(EXE_NAME|STAGING|APP_DIR|APP_EXE)\\}"));
  const QString text = QString::fromUtf8(kWindowsScript);
  QString script;
  qsizetype done = 0;
  for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
    script += QStringView(text).sliced(done, match.capturedStart() - done);
    const QString name = match.captured(1);
    script += name == u"EXE_NAME"  ? exeName
              : name == u"STAGING" ? stagingDir
              : name == u"APP_DIR" ? appDir
                                   : appExe;
    done = match.capturedEnd();
  }
  script += QStringView(text).sliced(done);
  return script;
}

QString posixUpdaterScript(qint64 processId, const QString &stagingDir, const QString &appDir,
                           const QString &appExe, const QString &scriptPath) {
  return QString::fromUtf8(kPosixScript)
      .arg(QString::number(processId), shellQuoted(stagingDir), shellQuoted(appDir),
           shellQuoted(appExe), shellQuoted(scriptPath));
}

UpdaterCommand windowsUpdaterCommand(const QString &scriptPath) {
  return {QStringLiteral("cmd.exe"),
          {QStringLiteral("/c"), QStringLiteral("start"), QStringLiteral("/min"),
           QStringLiteral("cmd"), QStringLiteral("/c"), scriptPath}};
}

UpdaterCommand posixUpdaterCommand(const QString &scriptPath) {
  return {QStringLiteral("/bin/sh"), {scriptPath}};
}

} // namespace vantrel
