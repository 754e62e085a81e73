// Peak resident memory after the coach has visited all six sections of the
// main screen, against an empty Qt Quick window measured in the same run.
// Each sample is a fresh process that reports its peak (VmHWM); the parent
// prints the medians and their ratio. The target is a ratio of at most 1.5.
#include "app/app_settings.h"
#include "core/providers/coach_providers.h"
#include "database/coach_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

namespace {

constexpr int kRuns = 3;

qint64 peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

void report() {
  std::printf("%lld\n", static_cast<long long>(peakResidentKiB()));
  std::fflush(stdout);
}

// Lets the scene render for a while so textures and effects are made.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

int emptyChild(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QQuickWindow window;
  window.resize(1440, 900);
  auto *item = new QQuickItem(window.contentItem());
  Q_UNUSED(item);
  window.show();
  settle(6 * 700);
  report();
  return 0;
}

int sectionsChild(int argc, char *argv[]) {
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral("0.1.2"));
  vantrel::AppSettings::setCurrent({}); // no manifest: the check ends at once

  vantrel::CoachDatabase database(vantrel::CoachDatabase::openerForPath(
      QDir(home.path()).filePath(QStringLiteral("coach.db"))));
  vantrel::CoachProviders::instance()->overrideDatabase(&database);

  if (qEnvironmentVariableIsSet("EXP_START")) vantrel::CoachProviders::instance()->selectedNavIndexProvider()->setValue(qEnvironmentVariableIntValue("EXP_START"));
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(&engine);
  QByteArray qml = "import QtQuick\nimport Vantrel\n"
                    "Window { width: 1440; height: 900; visible: true\n"
                    "  CoachMainScreen { anchors.fill: parent } }";
  if (qEnvironmentVariableIsSet("EXP_QML")) { QFile f(qEnvironmentVariable("EXP_QML")); f.open(QIODevice::ReadOnly); qml = f.readAll(); }
  component.setData(qml,
                    QUrl(QStringLiteral("qrc:/memory_bench.qml")));
  std::unique_ptr<QObject> window(component.create());
  if (!window) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  auto *index = vantrel::CoachProviders::instance()->selectedNavIndexProvider();
  for (int section = 0; section < 6; ++section) {
    if (qEnvironmentVariableIsSet("EXP_ONLY") && section != qEnvironmentVariableIntValue("EXP_ONLY")) continue;
    index->setValue(section);
    settle(700);
    if (qEnvironmentVariableIsSet("EXP_TRIM")) { engine.collectGarbage(); engine.trimComponentCache(); }
    if (qEnvironmentVariableIsSet("EXP_SHOTS")) { auto *w = qobject_cast<QQuickWindow *>(window.get()); w->grabWindow().save(qEnvironmentVariable("EXP_SHOTS") + QString("/s%1.png").arg(section)); }
  }
  report();
  if (qEnvironmentVariableIsSet("EXP_SMAPS")) { QFile i("/proc/self/smaps"); i.open(QIODevice::ReadOnly); QFile o(qEnvironmentVariable("EXP_SMAPS")); o.open(QIODevice::WriteOnly); o.write(i.readAll()); }
  window.reset();
  return 0;
}

qint64 sample(const QString &mode) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {mode});
  if (!child.waitForFinished(120000) || child.exitCode() != 0)
    return -1;
  const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
  return lines.isEmpty() ? -1 : lines.last().trimmed().toLongLong();
}

qint64 median(QList<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
  const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (mode == "--empty")
    return emptyChild(argc, argv);
  if (mode == "--sections")
    return sectionsChild(argc, argv);

  QCoreApplication app(argc, argv);
  QList<qint64> empty, sections;
  for (int i = 0; i < kRuns; ++i) {
    empty << sample(QStringLiteral("--empty"));
    sections << sample(QStringLiteral("--sections"));
  }
  if (empty.contains(-1) || sections.contains(-1)) {
    std::fprintf(stderr, "a sample failed\n");
    return 1;
  }
  const qint64 base = median(empty);
  const qint64 screens = median(sections);
  const double ratio = double(screens) / double(base);
  std::printf("empty Qt Quick window: %lld KiB peak\n", static_cast<long long>(base));
  std::printf("all six sections:      %lld KiB peak\n", static_cast<long long>(screens));
  std::printf("ratio: %.2f (target <= 1.5)\n", ratio);
  return 0;
}
