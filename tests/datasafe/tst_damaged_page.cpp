// The page start-up shows for a damaged database file, in the whole program
// offscreen: each way back (the newest sound copy, a copy kept elsewhere, a
// new file), what the page says when one fails, and one recovery for a fast
// double click. Real files in an isolated home, damaged by writing garbage.
#include "app/application.h"
#include "core/settings/app_settings.h"
#include "core/ui/message_bar.h"
#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "datasafe_fixture.h"
#include "features/data_safety/damaged_database_controller.h"
#include "features/providers/coach_providers.h"
#include "services/supabase_service.h"
#include "support/loopback_server.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace vantrel;
using namespace vantrel::test;

// Drives the real program: a test prepares files on disk, starts the program on a new engine, then
// finds the page's items by objectName and acts through clicks or the controller. The home folder
// is shared by all the tests, while init() replaces the gateway and the engine and empties the
// store's folder. Files must be in place before startProgram(), since the page is chosen at
// start-up. Success shows as a second root window beside or instead of the page; a failure leaves
// the page and the damaged file as they were.
class DamagedPageTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;
  // Declared before the engine, so on destruction the engine and its QML objects go first and the
  // server they may call goes last.
  std::unique_ptr<LoopbackServer> m_gateway;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
  QTemporaryDir m_brokenImports; // QML modules without the folder model

  // The program under test looks for its store at this same path, so a file damaged here is the
  // one start-up meets.
  QString folder() const { return m_home.path() + QStringLiteral("/Documents/vantrel_coach"); }
  QString databasePath() const { return folder() + QStringLiteral("/coach.db"); }
  QString backupsPath() const { return folder() + QStringLiteral("/backups"); }

  // Looked up anew at each call, because the page is destroyed after a recovery; a kept pointer
  // would dangle. Null means that no page is among the engine's root objects.
  QQuickWindow *page() const {
    for (QObject *root : m_engine->rootObjects()) {
      if (root->objectName() == QLatin1String("damagedDatabasePage"))
        return qobject_cast<QQuickWindow *>(root);
    }
    return nullptr;
  }
  // Null once the page is gone, and also while its controller property is not set yet, which is
  // why startProgram() polls it.
  DamagedDatabaseController *controller() const {
    return page() ? page()->property("controller").value<DamagedDatabaseController *>() : nullptr;
  }
  // Searches the visual tree under the window's content item. Dialogs are not visual items, so
  // they are reached through object() and its QObject tree instead.
  QQuickItem *item(const char *name) const {
    return page() ? findItem(page()->contentItem(), QString::fromLatin1(name)) : nullptr;
  }
  bool shows(const char *name) const { return item(name) && item(name)->isVisible(); }
  QObject *object(const char *name) const {
    return page() ? page()->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
  }
  // Dialogs are made for each opening: none is there before.
  bool dialogShown(const char *name) const {
    // A dialog that was not created and one that exists but is hidden both count as not shown, so
    // the check works before, during and after an opening.
    QObject *dialog = object(name);
    return dialog && dialog->property("visible").toBool();
  }
  // Hidden error text reads as an empty string, so a text left in an invisible item does not pass
  // for a message on screen.
  QString errorShown() const {
    return shows("damagedError") ? item("damagedError")->property("text").toString() : QString();
  }
  QString advice() const { return item("damagedAdvice")->property("text").toString(); }
  // Looks at which root windows exist, not at whether they are visible: one root window with
  // another objectName is enough.
  bool programWindowShown() const {
    for (QObject *root : m_engine->rootObjects()) {
      if (root->objectName() != QLatin1String("damagedDatabasePage") &&
          qobject_cast<QQuickWindow *>(root))
        return true;
    }
    return false;
  }
  // An item anywhere in the page's window (popups included) whose property
  // has the value.
  QQuickItem *itemWhere(const char *property, const QVariant &value) const {
    // Starts at the content item without a null check, so the page must be open when this is
    // called.
    QList<QQuickItem *> pending{page()->contentItem()};
    // Breadth first: an item is compared before its children. A button with the wanted text is
    // therefore returned ahead of a label inside it that carries the same text, and the caller can
    // ask the button whether it is enabled.
    while (!pending.isEmpty()) {
      QQuickItem *next = pending.takeFirst();
      if (next->isVisible() && next->property(property) == value)
        return next;
      pending << next->childItems();
    }
    return nullptr;
  }
  // Gives bare file names read from the disk at each call; callers put folder() in front to get a
  // path. An empty list shows that no damaged file has been set aside.
  QStringList keptAside() const {
    return QDir(folder()).entryList({QStringLiteral("coach-uszkodzony-*.db")}, QDir::Files);
  }

  // A store with rows and, made from it, `copies` daily copies ending on the
  // 14th of December; then the store's file is damaged.
  void makeDamagedStore(int copies) {
    {
      // Lives in its own block so that the store is closed before its file is damaged. An open
      // connection could still write to the file afterwards.
      CoachDatabase db(CoachDatabase::openerForPath(databasePath()));
      fillStore(db, databasePath(), 20, 300);
      // Counts down so that the copies are written oldest first: with copies = 2, i = 2 gives 13
      // December and i = 1 gives 14 December. With 0 the loop does not run and there are no
      // copies.
      for (int i = copies; i > 0; --i)
        take(BackupStore(db).writeDailyBackup(QDate(2026, 12, 15 - i)));
      // Makes the live store differ from its copies, so a test can tell rows that came from a copy
      // from the store's last ones.
      take(ClientStore(db).archiveClient(QStringLiteral("c0"))); // after the copies
    }
    damagePage(databasePath(), 6);
  }
  void startProgram() {
    // The window and its controller are polled in turn after start-up has finished. Exposure is
    // awaited as well, since clicks and grabs need a window that is really on screen.
    QVERIFY(waitFor(startApplication(*m_engine), std::chrono::seconds(30)));
    QTRY_VERIFY(page());
    QVERIFY(QTest::qWaitForWindowExposed(page()));
    QTRY_VERIFY(controller());
  }
  // Saved for a look at the page when VANTREL_GRAB_DIR names a folder.
  void grab(const QString &name) {
    const QString dir = qEnvironmentVariable("VANTREL_GRAB_DIR");
    if (!dir.isEmpty() && page())
      page()->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }

private slots:
  void initTestCase() {
    prepareApplication();
    // The installed QML modules but the dialogs' folder model, as on a
    // machine without it: each module linked in, Qt/labs one level down.
    const QDir installed(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
    const QDir mirror(m_brokenImports.path());
    // Links rather than copies, so the mirror costs little. The entry "Qt" is skipped because a
    // link to the whole folder would bring the folder model back in.
    for (const QString &entry : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (entry != QLatin1String("Qt"))
        QVERIFY(QFile::link(installed.filePath(entry), mirror.filePath(entry)));
    }
    // A real folder, not a link: its entries can then be linked one by one with a single module
    // left out, and the installation itself stays unchanged.
    QVERIFY(mirror.mkpath(QStringLiteral("Qt/labs")));
    const QDir labs(installed.filePath(QStringLiteral("Qt/labs")));
    for (const QString &entry : labs.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (entry != QLatin1String("folderlistmodel"))
        QVERIFY(QFile::link(labs.filePath(entry), mirror.filePath("Qt/labs/" + entry)));
    }
  }

  void init() {
    // The home outlives a single test, so copies and set-aside files of the previous one must go.
    // Checks such as keptAside().size() == 1 count on an empty start. Files that tests put
    // directly in Documents are not removed here, hence their different names.
    QDir(folder()).removeRecursively();
    m_gateway = std::make_unique<LoopbackServer>();
    // Any request gets a local 401 answer, so the program's start does not depend on an outside
    // server.
    m_gateway->setHandler(
        [](const SeenRequest &) { return CannedResponse::json(401, QJsonObject{}); });
    AppSettings settings;
    settings.backendUrl = m_gateway->url().toString();
    settings.backendAnonKey = QStringLiteral("anon");
    // Set before the services are reset, so that what is built afterwards finds this test's
    // gateway address in the settings and not that of the server already destroyed.
    AppSettings::setCurrent(settings);
    SupabaseService::resetForTesting();
    CoachProviders::resetForTesting();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // Has to happen here, on the new engine and before startProgram() loads QML; the other tests
    // keep the full set of installed modules.
    if (QByteArray(QTest::currentTestFunction()) == "aDialogThatCannotLoadSaysSo") {
      QStringList paths = m_engine->importPathList();
      // Swaps the installed path for the mirror and keeps the other import paths. The anchors
      // limit the match to a whole entry: with "/usr/lib/qml" installed, "/usr/lib/qml/extra"
      // stays as it is. The escape keeps dots and the like in the path literal.
      paths.replaceInStrings(QRegularExpression(QStringLiteral("^") +
                                                QRegularExpression::escape(QLibraryInfo::path(
                                                    QLibraryInfo::QmlImportsPath)) +
                                                QStringLiteral("$")),
                             m_brokenImports.path());
      m_engine->setImportPathList(paths);
    }
  }

  void cleanup() {
    // Reverse order of init(): the QML objects go first, then the providers and the service they
    // may use, and the gateway last.
    m_engine.reset();
    CoachProviders::resetForTesting();
    SupabaseService::resetForTesting();
    m_gateway.reset();
  }

  // First: once a dialog has loaded the folder model, it stays registered in
  // the process.
  void aDialogThatCannotLoadSaysSo() {
    makeDamagedStore(0);
    startProgram();

    clickItem(item("chooseCopyButton"));

    // Polled, because the failure may be reported after the click has returned. An empty text
    // means that no error is visible yet.
    QTRY_VERIFY(!errorShown().isEmpty());
    QVERIFY2(errorShown().startsWith(QStringLiteral("Nie udało się otworzyć okna wyboru")),
             qPrintable(errorShown()));
    QVERIFY(!dialogShown("copyFileDialog"));
  }
  void withoutCopiesTheOtherWaysAreOffered() {
    makeDamagedStore(0);
    startProgram();

    // With no copy in the folder there is nothing to restore from it, so that button is hidden,
    // not merely disabled.
    QVERIFY(!shows("restoreNewestButton"));
    QVERIFY(shows("chooseCopyButton"));
    QVERIFY(shows("startEmptyButton"));
    QVERIFY(advice().startsWith(QStringLiteral("W folderze kopii zapasowych nie ma żadnej kopii. "
                                               "Możesz wybrać plik kopii")));
    QVERIFY(item("chooseCopyButton")->isEnabled());
    QCOMPARE(item("damagedPath")->property("text").toString(),
             QDir::toNativeSeparators(databasePath()));
    // Both reached with Tab, in the order shown.
    page()->requestActivate();
    // Key events and active focus need an active window; without this wait the Tab presses below
    // could be lost.
    QVERIFY(QTest::qWaitForWindowActive(page()));
    QTest::keyClick(page(), Qt::Key_Tab);
    QTRY_VERIFY(item("chooseCopyButton")->hasActiveFocus());
    QTest::keyClick(page(), Qt::Key_Tab);
    QTRY_VERIFY(item("startEmptyButton")->hasActiveFocus());
    grab(QStringLiteral("damaged-no-copies"));
  }

  void theNewestSoundCopyComesBackOnceOnADoubleClick() {
    makeDamagedStore(2);
    const QString newest = BackupFolder(databasePath()).dailyPath(QDate(2026, 12, 14));
    const QString older = BackupFolder(databasePath()).dailyPath(QDate(2026, 12, 13));
    // Of the copies of 13 and 14 December the later one is now unreadable, so a correct recovery
    // has to pass over it and take the 13th.
    damagePage(newest, 5); // the newest copy is damaged too
    const QString clientRows =
        QStringLiteral("SELECT id || ':' || is_active FROM clients ORDER BY id");
    // Read before the program starts, as the expected result. Each row joins id and is_active, so
    // a client whose active state differs is noticed as well as a missing one.
    const QStringList olderClients = RawDb(older).column(clientRows);
    startProgram();
    grab(QStringLiteral("damaged-with-copies"));
    // Connected before the first click, so a second recovery would be counted too.
    QSignalSpy recovered(controller(), &DamagedDatabaseController::recovered);

    QVERIFY(shows("restoreNewestButton"));
    QVERIFY(advice().startsWith(QStringLiteral("Możesz przywrócić najnowszą kopię zapasową")));
    clickItem(item("restoreNewestButton"));
    // Checked without polling: the controller must already be busy when the click returns, or the
    // second click could start another recovery.
    QVERIFY(controller()->busy());
    QVERIFY(!item("chooseCopyButton")->isEnabled());
    clickItem(item("restoreNewestButton"));
    // Called by name on the same thread, this runs before the line is left. It reaches the
    // controller while it is busy, so the guard in the controller itself is tested and not just
    // the button's state.
    QMetaObject::invokeMethod(controller(), "restoreNewest"); // past the disabled button too
    // A different way back must be refused as well; had it run, the client list compared below
    // would not match the copy's.
    QMetaObject::invokeMethod(controller(), "startEmpty");

    QTRY_VERIFY_WITH_TIMEOUT(programWindowShown(), 20000);
    // One signal and one set-aside file together show that the four requests led to a single
    // recovery.
    QCOMPARE(recovered.size(), 1);
    QCOMPARE(keptAside().size(), 1);
    QCOMPARE(RawDb(databasePath()).column(clientRows), olderClients);
    // The message names the copy and when it was taken.
    const QString message = recovered[0][0].toString();
    QVERIFY2(message.startsWith(QStringLiteral("Przywrócono kopię coach-2026-12-13.db z 13 grudnia "
                                               "2026, ")),
             qPrintable(message));
    QVERIFY(message.contains(QDir::toNativeSeparators(folder() + "/" + keptAside().value(0))));
    // The page goes once the program's window is there.
    QTRY_VERIFY(!page());
  }

  void whenNoCopyPassesThePageSaysSoAndOffersTheRest() {
    makeDamagedStore(1);
    damagePage(BackupFolder(databasePath()).dailyPath(QDate(2026, 12, 14)), 5);
    // Taken after the damage and before start-up, so the later comparison covers what both the
    // program's start and the failed attempt do to the file.
    const QByteArray damaged = fileHash(databasePath());
    startProgram();

    clickItem(item("restoreNewestButton"));
    // The attempt ends without a signal the test waits for, so the end is read from busy turning
    // false.
    QTRY_VERIFY(!controller()->busy());

    QCOMPARE(errorShown(),
             QStringLiteral("Żadna kopia z folderu kopii zapasowych nie przechodzi sprawdzenia."));
    QVERIFY(advice().startsWith(QStringLiteral("Możesz wybrać plik kopii zapisany gdzie indziej "
                                               "albo zacząć od pustej bazy.")));
    // After the failed attempt the page withdraws this offer although a copy file still lies in
    // the folder; the other two ways stay open.
    QVERIFY(!shows("restoreNewestButton"));
    QVERIFY(shows("chooseCopyButton"));
    QVERIFY(item("startEmptyButton")->isEnabled());
    // The damaged file is set aside when a recovery succeeds; a failed one must leave its bytes in
    // place and make no second file.
    QCOMPARE(fileHash(databasePath()), damaged);
    QVERIFY(keptAside().isEmpty());
    grab(QStringLiteral("damaged-no-sound-copy"));
  }

  void startingEmptyAsksFirst() {
    makeDamagedStore(0);
    const QByteArray damaged = fileHash(databasePath());
    startProgram();
    QObject *confirm = nullptr;

    clickItem(item("startEmptyButton"));
    // The assignment inside the check is intended: each poll looks the dialog up again until it
    // exists and leaves the pointer in confirm. The extra parentheses mark it as deliberate.
    QTRY_VERIFY((confirm = object("startEmptyConfirm")));
    // "opened" turns true once the opening transition is over, so the buttons are at their final
    // place when clicked.
    QTRY_VERIFY(confirm->property("opened").toBool());
    grab(QStringLiteral("damaged-start-empty-confirm"));
    // The dialog is no visual item itself, so the search for its buttons starts at its footer
    // item.
    QQuickItem *decline = findItem(confirm->property("footer").value<QQuickItem *>(),
                                   QStringLiteral("confirmDecline"));
    clickItem(decline);
    QTRY_VERIFY(!dialogShown("startEmptyConfirm"));
    // Gives a recovery started by mistake some time to begin before the file and the busy state
    // are checked.
    QTest::qWait(100);
    QCOMPARE(fileHash(databasePath()), damaged);
    QVERIFY(!controller()->busy());

    QSignalSpy recovered(controller(), &DamagedDatabaseController::recovered);
    clickItem(item("startEmptyButton"));
    // Looked up again, since each opening makes a new dialog and the pointer from the first one is
    // no longer valid.
    QTRY_VERIFY((confirm = object("startEmptyConfirm")));
    QTRY_VERIFY(confirm->property("opened").toBool());
    clickItem(findItem(confirm->property("footer").value<QQuickItem *>(),
                       QStringLiteral("confirmAction")));

    QTRY_VERIFY_WITH_TIMEOUT(programWindowShown(), 20000);
    QCOMPARE(recovered.size(), 1);
    QVERIFY(recovered[0][0].toString().startsWith(
        QStringLiteral("Rozpoczęto od pustej bazy danych. Uszkodzony plik zachowano jako ")));
    QCOMPARE(keptAside().size(), 1);
    // Byte for byte the damaged file: starting empty moves the old data aside and does not alter
    // it.
    QCOMPARE(fileHash(folder() + "/" + keptAside().value(0)), damaged);
    // A new, sound file with the default questionnaire and no clients.
    RawDb fresh(databasePath());
    QCOMPARE(fresh.version(), 3);
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInt(), 0);
    QVERIFY(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM questionnaire_templates")).toInt() >
            0);
  }

  void aCopyKeptElsewhereIsPickedInTheFileDialog() {
    makeDamagedStore(0);
    // Placed in Documents, the folder the dialog opens in, so the file can be clicked without
    // changing folders.
    const QString elsewhere = m_home.path() + QStringLiteral("/Documents/kopia-z-pendrive.db");
    {
      // Built outside Documents and closed at the end of the block, so the copy below is made from
      // a finished file. Its 4 clients, against 20 in the damaged store, show later which data
      // came back.
      CoachDatabase db(CoachDatabase::openerForPath(m_home.path() + QStringLiteral("/src.db")));
      fillStore(db, m_home.path() + QStringLiteral("/src.db"), 4, 2);
    }
    QVERIFY(QFile::copy(m_home.path() + QStringLiteral("/src.db"), elsewhere));
    startProgram();
    clickItem(item("chooseCopyButton"));
    QObject *dialog = nullptr;
    QTRY_VERIFY((dialog = object("copyFileDialog")));
    QTRY_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("currentFolder").toUrl(),
             QUrl::fromLocalFile(m_home.path() + QStringLiteral("/Documents")));
    QCOMPARE(dialog->property("acceptLabel").toString(), QStringLiteral("Wybierz"));
    QCOMPARE(dialog->property("rejectLabel").toString(), QStringLiteral("Anuluj"));
    // Lets the dialog settle before the picture is taken and a row is clicked.
    QTest::qWait(300);
    grab(QStringLiteral("damaged-file-dialog"));
    QSignalSpy recovered(controller(), &DamagedDatabaseController::recovered);
    // The coach clicks the file, then "Wybierz".
    QQuickItem *fileRow = nullptr;
    // Polled because the folder's listing fills in after the dialog has become visible.
    QTRY_VERIFY((fileRow = itemWhere("file", QUrl::fromLocalFile(elsewhere))));
    clickItem(fileRow);
    QQuickItem *choose = itemWhere("text", QStringLiteral("Wybierz"));
    QVERIFY(choose);
    // The button becomes usable after a file is selected, so this also shows that the click on the
    // row was taken.
    QTRY_VERIFY(choose->isEnabled());
    clickItem(choose);

    QTRY_VERIFY_WITH_TIMEOUT(programWindowShown(), 20000);
    QCOMPARE(recovered.size(), 1);
    QVERIFY2(recovered[0][0].toString().startsWith(
                 QStringLiteral("Przywrócono kopię kopia-z-pendrive.db z ")),
             qPrintable(recovered[0][0].toString()));
    QCOMPARE(RawDb(databasePath()).scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInt(),
             4);
    // Octal 0600: the owner may read and write, nobody else. The restored store must have this
    // mode whatever the picked file's was.
    QCOMPARE(modeOf(databasePath()), 0600);
    // The picked file is copied, not moved; the coach keeps the original.
    QVERIFY(QFileInfo::exists(elsewhere));
  }

  void aRefusedCopyKeepsThePage() {
    makeDamagedStore(0);
    const QString junk = m_home.path() + QStringLiteral("/Documents/notatki.db");
    {
      QFile file(junk);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // 17 bytes repeated 300 times make 5100 bytes of plain text: long enough to hold a database
      // header, but with the wrong content, so the refusal is not just about an empty or tiny
      // file.
      file.write(QByteArray("to nie jest baza\n").repeated(300));
    }
    const QByteArray damaged = fileHash(databasePath());
    startProgram();

    // Goes straight to the controller, as the file dialog has its own test.
    controller()->restoreFrom(QUrl::fromLocalFile(junk));
    QTRY_VERIFY(!controller()->busy());

    QVERIFY2(errorShown().contains(QStringLiteral("uszkodzona lub nieczytelna")),
             qPrintable(errorShown()));
    QVERIFY(item("chooseCopyButton")->isEnabled());
    QCOMPARE(fileHash(databasePath()), damaged);
    QVERIFY(keptAside().isEmpty());
    // After a refusal the program must not go on to its main window; the page stays for another
    // try.
    QVERIFY(!programWindowShown());
  }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(DamagedPageTest)
#include "tst_damaged_page.moc"
