// Start-up time: from process start to the first frame that shows the login
// screen, against an empty Qt Quick window measured in the same run. Each
// sample is a fresh process; the parent times it until the child reports its
// first frame. Prints the medians and their ratio.
#include "app/application.h"
#include "bench_verdict.h"
#include "core/async/when_done.h"
#include "core/settings/app_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 9;

void reportFirstFrame(QQuickWindow *window, std::function<bool()> ready) {
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [ready] {
    if (!ready())
      return;
    std::puts("frame");
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  window->update();
}

int baselineChild(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData("import QtQuick\nWindow { width: 1280; height: 800; visible: true }");
  auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
  if (!window)
    return 2;
  reportFirstFrame(window, [] { return true; });
  return app.exec();
}

int loginChild(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  vantrel::prepareApplication();
  vantrel::AppSettings settings;
  // Nothing in start-up waits on the network, so no backend needs to answer.
  settings.backendUrl = QStringLiteral("http://127.0.0.1:9");
  settings.backendAnonKey = QStringLiteral("bench");
  settings.webDomain = QStringLiteral("vantrel.app");
  vantrel::AppSettings::setCurrent(settings);
  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  // A start that failed has no window either.
  vantrel::whenDone(vantrel::startApplication(engine), &engine, [&engine](QFuture<void>) {
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
      QCoreApplication::exit(2);
      return;
    }
    reportFirstFrame(window, [window] {
      return window->findChild<QQuickItem *>(QStringLiteral("loginScreen")) != nullptr;
    });
  });
  return app.exec();
}

// Milliseconds from starting the child to its "frame" line; -1 on failure.
double sample(const QString &mode, const QString &home) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/.config");
  env.insert("XDG_DATA_HOME", home + "/.local/share");
  env.insert("XDG_DOCUMENTS_DIR", home + "/Documents");
  if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY"))
    env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  QElapsedTimer timer;
  timer.start();
  child.start(QCoreApplication::applicationFilePath(), {mode});
  if (!child.waitForStarted(10000))
    return -1;
  QByteArray out;
  while (!out.contains("frame") && child.waitForReadyRead(30000))
    out += child.readAllStandardOutput();
  const double ms = timer.nsecsElapsed() / 1e6;
  child.waitForFinished(10000);
  return out.contains("frame") ? ms : -1;
}

double median(QList<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc > 1 && qstrcmp(argv[1], "--baseline") == 0)
    return baselineChild(argc, argv);
  if (argc > 1 && qstrcmp(argv[1], "--login") == 0)
    return loginChild(argc, argv);

  QCoreApplication app(argc, argv);
  QTemporaryDir home;
  QList<double> baseline, login;
  // Interleaved so that drift in the machine's load hits both alike; the
  // first pair warms the file cache and is dropped.
  for (int i = 0; i <= kRuns; ++i) {
    const double b = sample("--baseline", home.path());
    const double l = sample("--login", home.path());
    if (b < 0 || l < 0) {
      std::fprintf(stderr, "a sample failed (baseline %.1f, login %.1f)\n", b, l);
      return 1;
    }
    if (i == 0)
      continue;
    baseline.append(b);
    login.append(l);
  }
  const double mb = median(baseline), ml = median(login);
  std::printf("startup (%s): empty Qt Quick window %.1f ms, login screen %.1f ms (medians of %d)\n",
              qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen") ||
                      qEnvironmentVariableIsEmpty("DISPLAY")
                  ? "offscreen"
                  : "display",
              mb, ml, kRuns);
  bench::printVerdict("startup", ml, mb, "ms", {bench::Target::Ratio, 1.5});
  return 0;
}
