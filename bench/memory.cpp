// Peak resident memory of the program after the coach has signed in (against
// the local backend) and visited all six sections of the main screen, against
// a window holding one of each Material control kind the screens use, with
// no program code at all, measured in the same run. Each sample is a fresh
// process that reports its peak (VmHWM); the parent prints the medians and
// their ratios. The target is a ratio of at most 1.3 to the controls window.
//
// For reference it also prints an empty Qt Quick window made in C++ and the
// same made from QML (the engine every screen needs).
//
// Compiled shaders are cached on disk (Qt's program binaries, the graphics
// driver's own code), and a warm cache spares the driver's compiler and the
// memory it takes. So no sample ever sees the user's cache: each kind is
// measured with a fresh empty cache (the first start after an install) and
// with a cache of its own warmed by one unmeasured run (every later start).
// The verdict takes the worse of the two ratios.
//
// Runs under the display when there is one (DISPLAY set): offscreen, the
// shader effects draw nothing, so their textures cost nothing either. The
// first line says which.
//
// Needs the local backend: scripts/backend start. VANTREL_MEMORY_TRACE=1 with
// the --sections argument runs one sample and shows where its peak grows; it
// uses the cache that XDG_CACHE_HOME names.
#include "app/application.h"
#include "bench_verdict.h"
#include "core/settings/app_settings.h"
#include "features/providers/coach_providers.h"
#include "services/supabase_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFuture>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kRuns = 3;

// A "Vm...:" figure of /proc/self/status, in KiB.
qint64 statusKiB(const QByteArray &field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

qint64 peakResidentKiB() {
  return statusKiB("VmHWM:");
}

// With VANTREL_MEMORY_TRACE set, a sample prints its resident and peak memory
// after each step to stderr: which screen the peak grows on.
void trace(const char *step) {
  if (qEnvironmentVariableIsSet("VANTREL_MEMORY_TRACE"))
    std::fprintf(stderr, "%-14s resident %7lld KiB  peak %7lld KiB\n", step,
                 static_cast<long long>(statusKiB("VmRSS:")),
                 static_cast<long long>(peakResidentKiB()));
}

int report() {
  std::printf("%lld\n", static_cast<long long>(peakResidentKiB()));
  std::fflush(stdout);
  return 0;
}

// Lets the scene render for a while so textures and effects are made.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool waitUntil(const std::function<bool()> &done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms)
      return false;
    settle(20);
  }
  return true;
}

// The signed-in run keeps its settings and database apart from the user's;
// its cache is the one the parent hands every sample.
void isolateHome(const QTemporaryDir &home) {
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
}

int emptyChild(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QQuickWindow window;
  window.resize(1440, 900);
  window.show();
  settle(6 * 700);
  return report();
}

int qmlChild(int argc, char *argv[], const QByteArray &qml) {
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData(qml);
  if (engine.rootObjects().isEmpty())
    return 1;
  settle(6 * 700);
  return report();
}

const QByteArray kEmptyQml = "import QtQuick\nWindow { width: 1440; height: 900; visible: true }\n";

// One of each control kind the screens use, in the dark Material look.
const QByteArray kControlsQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
Window {
    width: 1440; height: 900; visible: true
    StackView {
        anchors.fill: parent
        initialItem: Pane {
            Material.theme: Material.Dark
            Column {
                Text { text: "Witaj ponownie"; font.pixelSize: 22; font.bold: true; color: "white" }
                Button { text: "Wyloguj" }
                ToolButton { text: "t"; ToolTip.text: "tip"; ToolTip.visible: hovered }
                Switch { checked: true }
                TextField { placeholderText: "Szukaj" }
                Flickable { width: 200; height: 100; ScrollBar.vertical: ScrollBar {} }
            }
            Dialog { title: "x"; standardButtons: Dialog.Ok | Dialog.Cancel }
            Menu { MenuItem { text: "a" } }
        }
    }
}
)";

struct Backend {
  QString url, anonKey, email, password;
};

std::optional<Backend> localBackend() {
  QFile file(QStringLiteral(VANTREL_SOURCE_DIR "/.local/backend/settings.json"));
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
  const QJsonObject demo = settings.value(QStringLiteral("demo")).toObject();
  Backend backend{settings.value(QStringLiteral("url")).toString(),
                  settings.value(QStringLiteral("anonKey")).toString(),
                  demo.value(QStringLiteral("email")).toString(),
                  demo.value(QStringLiteral("password")).toString()};
  if (backend.url.isEmpty() || backend.email.isEmpty())
    return std::nullopt;
  return backend;
}

QQuickItem *findByName(QObject *root, const QString &name) {
  return root ? root->findChild<QQuickItem *>(name) : nullptr;
}

int sectionsChild(int argc, char *argv[]) {
  const std::optional<Backend> backend = localBackend();
  if (!backend) {
    std::fprintf(stderr, "no local backend settings: run scripts/backend start\n");
    return 1;
  }
  QTemporaryDir home;
  isolateHome(home);
  QGuiApplication app(argc, argv);
  vantrel::prepareApplication();
  QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
  vantrel::AppSettings settings;
  settings.backendUrl = backend->url;
  settings.backendAnonKey = backend->anonKey;
  settings.updateManifestUrl = backend->url + QStringLiteral("/updates/version-coach.json");
  vantrel::AppSettings::setCurrent(settings);

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  const QFuture<void> started = vantrel::startApplication(engine);
  if (!waitUntil([&] { return started.isFinished(); }, 60000) || engine.rootObjects().isEmpty())
    return 1;
  QObject *root = engine.rootObjects().constFirst();
  if (!waitUntil([&] { return findByName(root, QStringLiteral("loginScreen")); }, 30000))
    return 1;
  settle(700);
  trace("login screen");

  const QFuture<QJsonObject> signedIn =
      vantrel::SupabaseService::signIn(backend->email, backend->password);
  if (!waitUntil([&] { return signedIn.isFinished(); }, 30000) || signedIn.isCanceled()) {
    std::fprintf(stderr, "signing in failed\n");
    return 1;
  }
  if (!waitUntil([&] { return findByName(root, QStringLiteral("coachMainScreen")); }, 30000))
    return 1;

  // The same change a tap on each section button makes.
  auto *index = vantrel::CoachProviders::instance()->selectedNavIndexProvider();
  const char *const names[] = {"dashboard", "clients", "calendar", "chat", "analytics", "settings"};
  for (int section = 0; section < 6; ++section) {
    index->setValue(section);
    settle(700);
    trace(names[section]);
  }
  return report();
}

qint64 sample(const QString &mode, const QString &cacheDir) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheDir);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {mode});
  if (!child.waitForFinished(180000) || child.exitCode() != 0)
    return -1;
  const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
  return lines.isEmpty() ? -1 : lines.last().trimmed().toLongLong();
}

qint64 median(QList<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.at(values.size() / 2);
}

const QStringList kModes = {"--empty", "--empty-qml", "--controls", "--sections"};
using Peaks = QHash<QString, qint64>;

// The median peak of each kind; nothing when a sample failed.
std::optional<Peaks> medians(const QHash<QString, QList<qint64>> &samples) {
  Peaks peak;
  for (const QString &m : kModes) {
    if (samples[m].contains(-1)) {
      std::fprintf(stderr, "a %s sample failed\n", qPrintable(m));
      return std::nullopt;
    }
    peak[m] = median(samples[m]);
  }
  return peak;
}

// Every sample with a cache made afresh for it.
std::optional<Peaks> firstStartPeaks() {
  QHash<QString, QList<qint64>> samples;
  for (int i = 0; i < kRuns; ++i) {
    for (const QString &m : kModes) {
      const QTemporaryDir cache;
      samples[m] << (cache.isValid() ? sample(m, cache.path()) : -1);
    }
  }
  return medians(samples);
}

// Each kind warms a cache of its own once; its samples then reuse it.
std::optional<Peaks> laterStartPeaks() {
  std::map<QString, std::unique_ptr<QTemporaryDir>> caches;
  for (const QString &m : kModes) {
    caches[m] = std::make_unique<QTemporaryDir>();
    if (!caches[m]->isValid() || sample(m, caches[m]->path()) < 0) {
      std::fprintf(stderr, "warming the cache for %s failed\n", qPrintable(m));
      return std::nullopt;
    }
  }
  QHash<QString, QList<qint64>> samples;
  for (int i = 0; i < kRuns; ++i) {
    for (const QString &m : kModes)
      samples[m] << sample(m, caches[m]->path());
  }
  return medians(samples);
}

} // namespace

int main(int argc, char *argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
  const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (mode == "--empty")
    return emptyChild(argc, argv);
  if (mode == "--empty-qml")
    return qmlChild(argc, argv, kEmptyQml);
  if (mode == "--controls")
    return qmlChild(argc, argv, kControlsQml);
  if (mode == "--sections")
    return sectionsChild(argc, argv);

  QCoreApplication app(argc, argv);
  const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
  std::printf("memory: %s\n", offscreen
                                  ? "offscreen (no display; the effects draw nothing)"
                                  : qPrintable(QStringLiteral("on the display %1 (%2)")
                                                   .arg(qEnvironmentVariable("DISPLAY"),
                                                        qEnvironmentVariable("QT_QPA_PLATFORM"))));
  const std::optional<Peaks> first = firstStartPeaks();
  const std::optional<Peaks> later = first ? laterStartPeaks() : std::nullopt;
  if (!first || !later)
    return 1;
  const auto ratio = [](const Peaks &peak, const char *a, const char *b) {
    return double(peak[QLatin1String(a)]) / double(peak[QLatin1String(b)]);
  };
  const auto row = [&](const char *label, const char *mode) {
    std::printf("%-34s %9lld KiB %9lld KiB\n", label, (*first)[QLatin1String(mode)],
                (*later)[QLatin1String(mode)]);
  };
  const auto ratioRow = [&](const char *label, const char *a, const char *b) {
    std::printf("%-34s %13.2f %13.2f\n", label, ratio(*first, a, b), ratio(*later, a, b));
  };
  std::printf("%-34s %13s %13s\n", "peak resident memory", "first start", "later starts");
  row("empty Qt Quick window (C++):", "--empty");
  row("empty Qt Quick window (QML):", "--empty-qml");
  row("Material controls, no program:", "--controls");
  row("signed in, all six sections:", "--sections");
  ratioRow("ratio to the empty window:", "--sections", "--empty");
  ratioRow("ratio to the empty QML window:", "--sections", "--empty-qml");
  ratioRow("controls alone, to empty window:", "--controls", "--empty");
  ratioRow("ratio to the controls window:", "--sections", "--controls");
  const bool laterWorse =
      ratio(*later, "--sections", "--controls") > ratio(*first, "--sections", "--controls");
  const Peaks &worse = laterWorse ? *later : *first;
  std::printf("the verdict takes the %s\n", laterWorse ? "later starts" : "first start");
  bench::printVerdict("memory", double(worse["--sections"]) / 1024.0,
                      double(worse["--controls"]) / 1024.0, "MiB", {bench::Target::Ratio, 1.3});
  return 0;
}
