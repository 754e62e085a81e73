#include "app/application.h"

#include "app/single_instance.h"
#include "core/async/when_done.h"
#include "core/error.h"
#include "core/settings/app_settings.h"
#include "core/theme/colors.h"
#include "core/theme/program_font.h"
#include "database/coach_database.h"
#include "database/damaged_database.h"
#include "database/questionnaire_seed.h"
#include "features/data_safety/daily_backup.h"
#include "features/data_safety/damaged_database_page.h"
#include "features/data_safety/data_safety.h"
#include "features/data_safety/program_restart.h"
#include "features/providers/coach_providers.h"
#include "features/providers/phone_calendar.h"
#include "services/supabase_service.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickGraphicsConfiguration>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>

namespace vantrel {
namespace {

const QUrl kRoot(QStringLiteral("qrc:/Vantrel/App/VantrelCoachApp.qml"));
const QUrl kStartupError(QStringLiteral("qrc:/Vantrel/App/StartupErrorPage.qml"));

void load(QQmlApplicationEngine &engine, const QUrl &url, Deferred<void> done) {
  engine.load(url);
  if (engine.rootObjects().isEmpty())
    done.reject(Error(QStringLiteral("Could not load ") + url.toString()));
  else
    done.resolve();
}

// Every root window draws with fewer renderer pipelines, each of which costs
// the graphics driver compiled shader code (on a software rasteriser about a
// megabyte apiece). The picture stays the same:
// - no depth buffer for 2D: opaque items are painted back to front like the
//   rest instead of being sorted through depth, so a material needs no second
//   (opaque) pipeline;
// - the content clipped to the window, which the window does anyway: every
//   item is then drawn with a scissor, so a material needs no second pipeline
//   for the items inside clipping lists and bars.
// Set on creation, before the window's scene graph starts on its first expose.
void prepareWindow(QObject *root) {
  auto *window = qobject_cast<QQuickWindow *>(root);
  if (!window)
    return;
  QQuickGraphicsConfiguration config = window->graphicsConfiguration();
  config.setDepthBufferFor2D(false);
  window->setGraphicsConfiguration(config);
  window->contentItem()->setClip(true);
}

void showStartupError(QQmlApplicationEngine &engine, const QString &text, Deferred<void> done) {
  engine.setInitialProperties({{QStringLiteral("errorText"), text}});
  load(engine, kStartupError, done);
}

void openDatabase(QQmlApplicationEngine &engine, Deferred<void> done) {
  // Nothing touches the file until the seed, the database's first use. The
  // one database of the run is never closed: it lives until the process ends.
  auto *database = new CoachDatabase(CoachDatabase::_openConnection());
  whenDone(QuestionnaireSeed::seedDefaultTemplate(*database), &engine,
           [&engine, database, done](QFuture<void> seeded) {
             try {
               seeded.waitForFinished();
             } catch (...) {
               // A damaged file gets its own page, which may put a copy in its
               // place and open the database again.
               if (const auto damage = damageOf(std::current_exception())) {
                 delete database;
                 showDamagedDatabasePage(engine, *damage,
                                         [&engine] { openDatabase(engine, Deferred<void>()); });
                 done.resolve();
                 return;
               }
               showStartupError(engine, errorText(std::current_exception()), done);
               return;
             }
             CoachProviders::instance()->overrideDatabase(database);
             // A calendar file chosen in an earlier run is kept current again.
             PhoneCalendar::instance()->start();
             load(engine, kRoot, done);
             if (!engine.rootObjects().isEmpty())
               DailyBackup::startAfterFirstFrame(*database, engine.rootObjects().constLast());
           });
}

// The scene graph's shared image atlas is sized from the window (2048 x 1024,
// 8 MB, for a 1440 x 900 one) but only ever holds the controls' few small
// images (check marks, arrows): 512 square holds them all, and an image over
// 256 pixels still gets a texture of its own. A value set from outside wins.
void limitImageAtlas() {
  for (const char *name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
    if (!qEnvironmentVariableIsSet(name))
      qputenv(name, "512");
  }
}

} // namespace

QFuture<void> startApplication(QQmlApplicationEngine &engine) {
  Deferred<void> done;
  QObject *context = &engine;
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, context,
                   [](QObject *root, const QUrl &) { prepareWindow(root); });
  // Settings the backend cannot work with are named, with the file, before
  // anything is configured from them.
  if (const QString report = AppSettings::current().problemReport(); !report.isEmpty()) {
    showStartupError(engine, report, done);
    return done.future();
  }
  whenDone(SupabaseService::initialize(), context, [&engine, done](QFuture<void> session) {
    try {
      session.waitForFinished();
    } catch (...) {
      showStartupError(engine, errorText(std::current_exception()), done);
      return;
    }
    openDatabase(engine, done);
  });
  return done.future();
}

void prepareApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("vantrel_coach"));
  QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
  // One locale for the whole program; the screens' texts are fixed strings.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The light theme as the controls' defaults for the whole program: every
  // control outside the main screen's own dark theme gets it, and the first
  // screen needs no controls module loaded to carry it.
  QQuickStyle::setStyle(QStringLiteral("Material"));
  qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
  qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", colors::hexName(colors::primaryBlue).toLatin1());
  qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", colors::hexName(colors::primaryBlue).toLatin1());
  qputenv("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", colors::hexName(colors::grey100).toLatin1());
  qputenv("QT_QUICK_CONTROLS_MATERIAL_FOREGROUND", colors::hexName(colors::black).toLatin1());
  // Before any control exists: the style's fonts start from this one.
  applyProgramFont();
  limitImageAtlas();
}

int runApplication(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  prepareApplication();
  // One copy per user: a second start brings the first one's window forward.
  SingleInstance instance;
  if (!instance.claim())
    return 0;

  DataSafety::setRestarter(restartProgram);
  QQmlApplicationEngine engine;
  QObject::connect(&instance, &SingleInstance::activationRequested, &engine, [&engine] {
    for (QObject *root : engine.rootObjects())
      raiseWindow(qobject_cast<QWindow *>(root));
  });
  engine.addImportPath(QStringLiteral("qrc:/"));
  bool failed = false;
  whenDone(startApplication(engine), &engine, [&failed](QFuture<void> started) {
    try {
      started.waitForFinished();
    } catch (const std::exception &e) {
      qCritical().noquote() << errorText(e);
      failed = true;
      QCoreApplication::exit(1);
    }
  });
  const int code = app.exec();
  return failed ? 1 : code;
}

} // namespace vantrel
