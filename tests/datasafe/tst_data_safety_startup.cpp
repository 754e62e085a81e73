// The whole start-up with the real root offscreen: the day's automatic copy,
// a copy that cannot be written, and a damaged database file.
#include "app/app_settings.h"
#include "app/application.h"
#include "core/providers/coach_providers.h"
#include "core/ui/message_bar.h"
#include "database/backup_folder.h"
#include "datasafe_fixture.h"
#include "fake_gateway.h"
#include "features/data_safety/data_safety.h"
#include "services/supabase_service.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace vantrel;
using namespace vantrel::test;

// Runs the program's real start-up against a local fake gateway and an isolated home, then judges
// it by the named QML items on screen and the files in the database folder. Before each test, init
// sets up a new gateway, points the settings at it and empties the folder. start() calls stop()
// first, which drops the engine and resets the singletons, so a second start() within one test
// stands for closing and reopening the program. Tests that prepare a damaged file do so before
// start(), while nothing else holds the database open.
class DataSafetyStartupTest : public QObject {
  Q_OBJECT
  std::unique_ptr<FakeGateway> m_gateway;
  // Declared after the gateway so that it is destroyed before it: members go in reverse order.
  std::unique_ptr<QQmlApplicationEngine> m_engine;

  // Built on the first call, which initMain makes, and kept until the process ends, so all tests
  // share one home.
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }
  static QString folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("vantrel_coach"));
  }
  static QString databasePath() { return QDir(folder()).filePath(QStringLiteral("coach.db")); }
  static QString backups() { return QDir(folder()).filePath(QStringLiteral("backups")); }

  // value(0) yields null for an empty list, so an engine without root objects gives null here
  // instead of an assertion.
  QQuickWindow *window() const {
    return m_engine ? qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)) : nullptr;
  }
  // Searches again on each call, so the QTRY macros can poll it while pages are being swapped.
  QQuickItem *item(const char *name) const {
    return window() ? findItem(window()->contentItem(), QString::fromLatin1(name)) : nullptr;
  }
  void start() {
    stop();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QVERIFY(waitFor(startApplication(*m_engine), std::chrono::seconds(30)));
    QVERIFY(window());
  }
  void stop() {
    // The engine goes first, so that no QML object is still alive when the singletons it may use
    // are reset.
    m_engine.reset();
    CoachProviders::resetForTesting();
    SupabaseService::resetForTesting();
    DataSafety::resetForTesting();
  }
  void click(const char *name) {
    QQuickItem *target = item(name);
    QVERIFY2(target, name);
    // The item's centre is mapped to window coordinates: an unscaled 200 by 40 item whose corner
    // is at (100, 300) is clicked at (200, 320).
    QTest::mouseClick(
        window(), Qt::LeftButton, {},
        target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  }

public:
  // Qt Test calls this before it creates the application object, so the isolated home exists by
  // then.
  static void initMain() { home(); }

private slots:
  void init() {
    m_gateway = std::make_unique<FakeGateway>();
    // Only the token request gets a session; every other path gets the same coach row, whose
    // auth_id is the session's user u1.
    m_gateway->setHandler([](const SeenRequest &request) {
      if (request.path == QLatin1String("/auth/v1/token"))
        return CannedResponse::json(
            200, sessionJson(QStringLiteral("u1"), QStringLiteral("coach@example.test")));
      return CannedResponse::json(
          200, QJsonObject{{"id", "c1"}, {"auth_id", "u1"}, {"email", "coach@example.test"}});
    });
    AppSettings settings;
    settings.backendUrl = m_gateway->url().toString();
    settings.backendAnonKey = QStringLiteral("anon");
    AppSettings::setCurrent(settings);
    // Copies or damaged files of an earlier test would otherwise decide what the next start-up
    // does.
    QDir(folder()).removeRecursively();
  }
  void cleanup() {
    stop();
    m_gateway.reset();
  }

  void firstStartOfTheDayWritesOneCopy() {
    start();
    QTRY_VERIFY(item("loginScreen"));
    const QString today = QDir(backups()).filePath(BackupFolder::dailyName(QDate::currentDate()));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(today), 10000);
    QCOMPARE(dumpDatabase(today), dumpDatabase(databasePath()));
    const QDateTime written = QFileInfo(today).lastModified();

    start();
    QTRY_VERIFY(item("loginScreen"));
    // There is no event for a copy that is not made, so a fixed wait gives a wrongly repeated one
    // time to appear.
    QTest::qWait(500);
    QCOMPARE(QDir(backups()).entryList(QDir::Files), QStringList{QFileInfo(today).fileName()});
    QCOMPARE(QFileInfo(today).lastModified(), written);
  }

  void copyThatCannotBeWrittenIsShownOnceAndTheProgramCarriesOn() {
    start(); // makes the database
    stop();
    // The first start may already have written today's copy; without it the next start has one to
    // write, and so can fail.
    QDir(backups()).removeRecursively();
    ReadOnlyFolder locked(backups());
    if (!locked.effective())
      QSKIP("this machine cannot make a folder read-only");

    // Every message raised, as the bar saw them (a later one may replace it).
    QStringList raised;
    int lastSerial = MessageBar::instance()->serial();
    connect(MessageBar::instance(), &MessageBar::changed, this, [&raised, &lastSerial] {
      // The signal can come without a new message, so only a changed serial counts as one raised.
      if (MessageBar::instance()->serial() != lastSerial) {
        lastSerial = MessageBar::instance()->serial();
        raised << MessageBar::instance()->text();
      }
    });
    // Matches only up to the colon, since the reason that follows depends on the system.
    const auto failures = [&raised] {
      return raised.filter(QStringLiteral("Nie udało się zapisać kopii zapasowej: ")).size();
    };

    start();
    QTRY_VERIFY(item("loginScreen"));
    QVERIFY(waitFor(SupabaseService::signIn(QStringLiteral("coach@example.test"),
                                            QStringLiteral("Secret-pass-1"))));
    QTRY_VERIFY(item("mainPage"));

    // Shown once the main screen hosts the bar, and only once.
    QTRY_COMPARE_WITH_TIMEOUT(failures(), 1, 10000);
    QTest::qWait(500);
    QCOMPARE(failures(), 1);
    QVERIFY(QDir(backups()).entryList(QDir::Files).isEmpty());
    QVERIFY(item("mainPage"));
  }

  void damagedFileShowsItsPageAndTheNewestSoundCopyTakesItsPlace() {
    {
      CoachDatabase db(CoachDatabase::openerForPath(databasePath()));
      fillStore(db, databasePath(), 20, 400);
      // Dated yesterday, so the restore has a sound copy to find that is not today's.
      take(db.writeDailyBackup(QDate::currentDate().addDays(-1)));
    }
    const QStringList sound = dumpDatabase(databasePath());
    damagePage(databasePath(), 8);
    const QByteArray damaged = fileHash(databasePath());

    start();

    QCOMPARE(window()->objectName(), QStringLiteral("damagedDatabasePage"));
    QVERIFY(!item("authGate"));
    QCOMPARE(item("damagedPath")->property("text").toString(),
             QDir::toNativeSeparators(databasePath()));
    QCOMPARE(fileHash(databasePath()), damaged);

    click("restoreNewestButton");

    QTRY_VERIFY_WITH_TIMEOUT(item("authGate"), 10000);
    // The page for the damaged file must go once the normal root is loaded; window() looks only at
    // the first root object.
    QTRY_COMPARE(m_engine->rootObjects().size(), 1);
    QCOMPARE(dumpDatabase(databasePath()).mid(0, 3), sound.mid(0, 3));
    const QStringList kept =
        QDir(folder()).entryList({QStringLiteral("coach-uszkodzony-*.db")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fileHash(QDir(folder()).filePath(kept.first())), damaged);
  }

  void damagedFileWithoutACopySaysSo() {
    {
      CoachDatabase db(CoachDatabase::openerForPath(databasePath()));
      fillStore(db, databasePath(), 20, 400);
    }
    damagePage(databasePath(), 8);
    const QByteArray damaged = fileHash(databasePath());

    start();
    // init emptied the folder and no copy was written here, so the search for one must come back
    // with nothing.
    click("restoreNewestButton");

    QTRY_VERIFY(!item("damagedError")->property("text").toString().isEmpty());
    QVERIFY(item("damagedError")->property("text").toString().contains("Nie znaleziono kopii"));
    QCOMPARE(window()->objectName(), QStringLiteral("damagedDatabasePage"));
    QCOMPARE(fileHash(databasePath()), damaged);
  }
};

QTEST_MAIN(DataSafetyStartupTest)
#include "tst_data_safety_startup.moc"
