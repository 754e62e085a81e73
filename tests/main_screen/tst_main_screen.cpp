// The real main screen offscreen, over a store on a temporary file and a
// version manifest on a loopback server.
#include "core/preferences.h"
#include "core/settings/app_settings.h"
#include "core/theme/color_presets.h"
#include "core/ui/message_bar.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/coach_main_screen/coach_main_screen_providers.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "services/update_service.h"
#include "support/accessible_tree.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

namespace {
// Only the version varies. The tests set it against the program version 0.1.2: an equal one means
// up to date, while "9.4.0" counts as an update.
QByteArray manifest(const QString &version) {
  return QStringLiteral(R"({"version":"%1","build":7,"releaseDate":"2026-01-10",)"
                        R"("downloadUrl":"http://127.0.0.1:9/coach.zip",)"
                        R"("changelog":["Faster calendar"]})")
      .arg(version)
      .toUtf8();
}

// A well-formed minisign public key line; nothing is verified against it here.
QString somePublicKey() {
  // 2 + 8 + 32 bytes make 42, which base64 turns into 56 characters with no padding.
  return QString::fromLatin1(
      (QByteArray("Ed") + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());
}
} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so every
// row gets a new server, database and window. A test usually prepares rows, preferences or the
// manifest first, then calls showMainScreen() and polls with the QTRY macros, because sections,
// queries and the update check finish in later event-loop turns.
class MainScreenTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;
  // Replaced for every row, so manifestReads() starts from zero each time.
  std::unique_ptr<LoopbackServer> m_manifest;
  std::unique_ptr<ScreenFixture> m_screen;

  // Reads the loader's current item on each call, so a polling check sees the new section once it
  // is loaded. Null while there is no loader or nothing in it.
  QQuickItem *section() const {
    auto *loader = m_screen->item(QStringLiteral("sectionLoader"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
  }
  // An empty name stands for no section, which lets QTRY_COMPARE poll from before the first load.
  QString sectionName() const { return section() ? section()->objectName() : QString(); }
  // Writes the provider directly, without a click, so it also works before the window exists and
  // then decides which section is shown first.
  void selectSection(int index) {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(index);
  }
  // The fixture returns null when the QML does not load, and that fails the test here.
  void showMainScreen() { QVERIFY(m_screen->show("CoachMainScreen {}")); }
  // MessageBar is one instance for the whole process; init() clears it so that a message from an
  // earlier test is not taken for a new one.
  bool messageShown() const { return MessageBar::instance()->shown(); }
  // The names of what has the keys after each of `count` presses of Tab
  // (Shift+Tab when `back`), each marked when out of sight.
  QStringList tabThrough(int count, bool back = false) {
    // Focus is read after each press, not just at the end, so the result is the whole route. From
    // a newly shown window, tabThrough(2) gives "Pulpit" and "Klienci".
    QStringList names;
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(m_screen->window(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
      names << focusedNameInSight();
    }
    return names;
  }
  // Counts the requests that reached the server, which proves a check went out whatever the screen
  // shows. The path has to match the one in serveManifest() and in the settings made by init().
  int manifestReads() const {
    return int(m_manifest->requestsTo(QStringLiteral("/version-coach.json")).size());
  }
  // The screen checks for updates when it is shown, so a test that wants another version has to
  // call this before showMainScreen().
  void serveManifest(const QString &version) {
    m_manifest->route(QStringLiteral("/version-coach.json"),
                      CannedResponse::raw(200, manifest(version)));
  }

private slots:
  // The version that served manifests are measured against, and the one the version badge shows.
  void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("0.1.2")); }

  // The order matters: the server has to exist before its address can go into the settings, and
  // the settings have to be current before a screen starts its update check.
  void init() {
    MessageBar::instance()->clear();
    openPreferences()->clear();
    m_manifest = std::make_unique<LoopbackServer>();
    // The same version as the program's, so by default a check ends with the up-to-date message.
    serveManifest(QStringLiteral("0.1.2"));
    AppSettings settings;
    settings.updateManifestUrl = m_manifest->url(QStringLiteral("/version-coach.json"));
    settings.updatePublicKey = somePublicKey();
    AppSettings::setCurrent(settings);
    // Undoes changes to the service's environment, such as the private directory set by the failed
    // update test.
    UpdateService::resetEnvironment();
    // Made last; its constructor resets the providers, so the selected section does not carry over
    // from the previous test.
    m_screen = std::make_unique<ScreenFixture>();
  }

  void cleanup() {
    // The window goes first, while the server its update check may be waiting for still exists.
    m_screen.reset();
    m_manifest.reset();
  }

  void switchingSectionsRebuildsTheSection() {
    selectSection(3);
    showMainScreen();
    QTRY_COMPARE(sectionName(), QStringLiteral("chatScreen"));
    // A QPointer turns null when its object is destroyed, which tells a discarded section from one
    // that is merely hidden.
    QPointer<QQuickItem> firstChat = section();
    // The typed text is a marker: a kept or reused chat section would still have it after the
    // return.
    m_screen->item(QStringLiteral("conversationSearch"))->setProperty("text", "Anna");

    selectSection(4);
    QTRY_COMPARE(sectionName(), QStringLiteral("analyticsScreen"));
    QTRY_VERIFY(firstChat.isNull()); // discarded, not hidden
    QCOMPARE(m_screen->items(QStringLiteral("chatScreen")).size(), 0);

    selectSection(3);
    // The name matches the first visit's, so only the empty search field shows that this is a new
    // section.
    QTRY_COMPARE(sectionName(), QStringLiteral("chatScreen"));
    QCOMPARE(m_screen->item(QStringLiteral("conversationSearch"))->property("text").toString(),
             QString());
  }

  // The valid indexes run from 0 to 5. 9 is shown as 5 and -2 as 0, while 1 and 2 pass unchanged.
  void storedIndexShowsTheNearestSection_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selectedButton");
    QTest::newRow("9 shows settings") << 9 << "settingsScreen" << 5;
    QTest::newRow("-2 shows the dashboard") << -2 << "dashboardScreen" << 0;
    QTest::newRow("clients") << 1 << "clientsScreen" << 1;
    QTest::newRow("calendar") << 2 << "calendarScreen" << 2;
  }
  void storedIndexShowsTheNearestSection() {
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, selectedButton);
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(stored);
    showMainScreen();
    QTRY_COMPARE(sectionName(), shown);
    // All six buttons are compared, so a second selected button fails as well. For the stored 9,
    // navButton5 has to be true and the other five false.
    for (int i = 0; i < 6; ++i) {
      auto *button = m_screen->item(QStringLiteral("navButton%1").arg(i));
      QVERIFY(button);
      QCOMPARE(button->property("isSelected").toBool(), i == selectedButton);
    }
    // Placeholder sections are empty pages.
    if (shown.endsWith(QStringLiteral("Section")))
      QCOMPARE(section()->childItems().size(), 0);
  }

  void sectionButtonsSelectTheirSection() {
    showMainScreen();
    QTRY_COMPARE(sectionName(), QStringLiteral("dashboardScreen"));
    m_screen->click(m_screen->item(QStringLiteral("navButton4")));
    QTRY_COMPARE(sectionName(), QStringLiteral("analyticsScreen"));
    // The click has to reach the shared provider too, not just change what the loader shows.
    QCOMPARE(CoachProviders::instance()->selectedNavIndexProvider()->value(), 4);
  }

  void quickActionAddClientSelectsTheClientsSection() {
    showMainScreen();
    // The quick action is part of the dashboard, which may load after the window is up, so it is
    // awaited before the click.
    QTRY_VERIFY(m_screen->item(QStringLiteral("quickAction1")));
    m_screen->click(m_screen->item(QStringLiteral("quickAction1")));
    QTRY_COMPARE(sectionName(), QStringLiteral("clientsScreen"));
    // Both buttons are checked because the selection has to move along with the section: 1 gains
    // it and 0 loses it.
    QVERIFY(m_screen->item(QStringLiteral("navButton1"))->property("isSelected").toBool());
    QVERIFY(!m_screen->item(QStringLiteral("navButton0"))->property("isSelected").toBool());
  }

  // close() destroys the window and the engine but leaves the providers alone, so the index 5 is
  // still there for the second window.
  void selectedSectionOutlivesTheScreen() {
    showMainScreen();
    m_screen->click(m_screen->item(QStringLiteral("navButton5")));
    QTRY_COMPARE(sectionName(), QStringLiteral("settingsScreen"));
    m_screen->close(); // signed out: the gate drops the main screen
    showMainScreen();  // signed in again
    QTRY_COMPARE(sectionName(), QStringLiteral("settingsScreen"));
  }

  // --- The keyboard and a screen reader ---------------------------------------

  // The six section buttons are page tabs of one list, the shown section's
  // selected; a press through the tree selects its section.
  void sectionButtonsArePageTabsWithTheShownOneSelected() {
    showMainScreen();
    QTRY_COMPARE(sectionName(), QStringLiteral("dashboardScreen"));
    const QStringList labels{"Pulpit", "Klienci", "Kalendarz", "Czat", "Statystyki", "Ustawienia"};
    // Returns the labels of all selected tabs, so one comparison catches none, a wrong one or
    // several. A tab that is not found comes back as "missing Czat", for example, which puts the
    // reason into the failure output.
    auto selectedTabs = [&] {
      QStringList selected;
      for (const QString &label : labels) {
        QAccessibleInterface *tab = findAccessible(m_screen->window(), QAccessible::PageTab, label);
        if (!tab)
          return QStringList{"missing " + label};
        if (tab->state().selected)
          selected << label;
      }
      return selected;
    };
    QCOMPARE(selectedTabs(), QStringList{"Pulpit"});
    QAccessibleInterface *list = accessibleOf(m_screen->item(QStringLiteral("navTabs")));
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->childCount(), 6);
    // Goes through the accessible interface instead of the mouse, as assistive tools do. "Czat" is
    // the fourth label, hence section 3, the chat.
    pressAccessible(
        findAccessible(m_screen->window(), QAccessible::PageTab, QStringLiteral("Czat")));
    QTRY_COMPARE(sectionName(), QStringLiteral("chatScreen"));
    QCOMPARE(selectedTabs(), QStringList{"Czat"});
  }

  void ctrlDigitSelectsTheSection_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    const QStringList screens{"dashboardScreen", "clientsScreen",   "calendarScreen",
                              "chatScreen",      "analyticsScreen", "settingsScreen"};
    // Qt's digit key codes are consecutive, so i = 3 gives Key_4, the row "Ctrl+4" and
    // "chatScreen".
    for (int i = 0; i < 6; ++i)
      QTest::addRow("Ctrl+%d", i + 1) << int(Qt::Key_1 + i) << screens[i];
  }
  void ctrlDigitSelectsTheSection() {
    QFETCH(int, key);
    QFETCH(QString, shown);
    // Starts somewhere other than the target, otherwise the test would pass without the key doing
    // anything. Ctrl+4 leads to section 3 and so starts from 0; the other keys start from 3.
    selectSection(key == Qt::Key_4 ? 0 : 3);
    showMainScreen();
    // The key is sent only once a first section is there, so that the later change comes from the
    // key.
    QTRY_VERIFY(section());
    QTest::keyClick(m_screen->window(), Qt::Key(key), Qt::ControlModifier);
    QTRY_COMPARE(sectionName(), shown);
  }

  // Over a pushed page (a client's profile) the section keys wait; Escape
  // goes back, and they select again.
  void escapeGoesBackFromAPageAndTheSectionKeysWaitMeanwhile() {
    // Stored before the window is shown, so that the clients section has a tile to click.
    m_screen->addClient(QStringLiteral("Anna Nowak"));
    selectSection(1);
    showMainScreen();
    QQuickItem *tile = nullptr;
    QTRY_VERIFY((tile = m_screen->item(QStringLiteral("clientTile"))));
    m_screen->click(tile);
    auto *stack = m_screen->item(QStringLiteral("pageStack"));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    // Waits for the push transition to end, so the next key meets a settled stack and not one that
    // is still animating.
    QTRY_VERIFY(!stack->property("busy").toBool());
    QTest::keyClick(m_screen->window(), Qt::Key_1, Qt::ControlModifier);
    // A polling check would pass at once here, since nothing is meant to change. The wait gives a
    // wrong switch time to show.
    QTest::qWait(50);
    QCOMPARE(sectionName(), QStringLiteral("clientsScreen"));
    QCOMPARE(stack->property("depth").toInt(), 2);
    QTest::keyClick(m_screen->window(), Qt::Key_Escape);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    // The pop has its own transition, so the stack has to settle again before the same Ctrl+1 is
    // tried, this time with effect.
    QTRY_VERIFY(!stack->property("busy").toBool());
    QTest::keyClick(m_screen->window(), Qt::Key_1, Qt::ControlModifier);
    QTRY_COMPARE(sectionName(), QStringLiteral("dashboardScreen"));
  }

  // Tab goes through the top bar, then the shown section in reading order,
  // and round again; Shift+Tab comes back the same way. What has the keys
  // is always in sight: a page scrolls to it.
  void tabGoesThroughTheTopBarAndTheSectionInReadingOrder_data() {
    // Each order is the seven names of the top bar followed by the section's own. For the
    // dashboard that is 7 + 4, so 11 presses of Tab make one round.
    QTest::addColumn<int>("sectionIndex");
    QTest::addColumn<QStringList>("order");
    const QStringList bar{"Pulpit",     "Klienci",    "Kalendarz",           "Czat",
                          "Statystyki", "Ustawienia", "Sprawdź aktualizacje"};
    QTest::newRow("dashboard") << 0
                               << bar + QStringList{"Powiadomienia", "Dodaj Klienta", "Nowy Plan",
                                                    "Wyślij Wiadomość"};
    QTest::newRow("clients") << 1
                             << bar + QStringList{
                                          "Szukaj",     "Filtruj",      "Synchronizuj klientów",
                                          "Anna Nowak", "Więcej opcji", "Dodaj klienta"};
    QTest::newRow("chat") << 3
                          << bar + QStringList{"Szukaj", "Search conversations...", "Anna Nowak"};
    QTest::newRow("analytics") << 4 << bar + QStringList{"Wybierz okres", "Export Report"};
    QTest::newRow("settings") << 5
                              << bar + QStringList{"Edit Profile",
                                                   "Business Info",
                                                   "Edytor Ankiety",
                                                   "Push Notifications",
                                                   "Email Notifications",
                                                   "Change Password",
                                                   "Two-Factor Authentication",
                                                   "Language",
                                                   "Dark Mode",
                                                   "Sync Status",
                                                   "Backup Data",
                                                   "About Vantrel Coach",
                                                   "Terms of Service",
                                                   "Privacy Policy",
                                                   "Kopia zapasowa",
                                                   "Przywróć z kopii",
                                                   "Eksport CSV",
                                                   "Kalendarz w telefonie",
                                                   "Wyloguj się"};
  }
  void tabGoesThroughTheTopBarAndTheSectionInReadingOrder() {
    QFETCH(int, sectionIndex);
    QFETCH(QStringList, order);
    // Supplies the "Anna Nowak" entry that the clients and chat orders expect.
    m_screen->addClient(QStringLiteral("Anna Nowak"));
    selectSection(sectionIndex);
    showMainScreen();
    QTRY_VERIFY(section());
    QTest::qWait(200); // lists and lazily made rows are in
    // Compares names and visibility together: an out-of-sight control comes back marked and no
    // longer equals its plain name.
    QCOMPARE(tabThrough(int(order.size())), order);
    QCOMPARE(tabThrough(1), QStringList{order.first()}); // round again
    // Focus is on the first control now. With the order A, B, C, one Shift+Tab goes to C and the
    // next two to B and A. The reversed list C, B, A therefore loses its head, which the single
    // step has already covered.
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    back.removeFirst(); // the last one is behind Shift+Tab from the first
    QCOMPARE(tabThrough(1, true), QStringList{order.last()});
    QCOMPARE(tabThrough(int(back.size()), true), back);
  }

  // The top bar's buttons answer Return, Enter and Space once they have the
  // keys: a section button selects its section, the update button checks.
  void theKeysPressTheTopBarsButtons_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void theKeysPressTheTopBarsButtons() {
    QFETCH(int, key);
    showMainScreen();
    // The check made at start has to be counted before any key is pressed, otherwise the second
    // read at the end could not be put down to the button.
    QTRY_COMPARE(manifestReads(), 1);
    QTRY_VERIFY(messageShown()); // the first check is through
    // The first Tab lands on "Pulpit", the second on "Klienci".
    tabThrough(2);
    QCOMPARE(focusedName(), QStringLiteral("Klienci"));
    QTest::keyClick(m_screen->window(), Qt::Key(key));
    QTRY_COMPARE(sectionName(), QStringLiteral("clientsScreen"));
    // Focus stayed on "Klienci" after the press, so five more steps pass "Kalendarz", "Czat",
    // "Statystyki" and "Ustawienia" and end on the update button.
    tabThrough(5);
    QCOMPARE(focusedName(), QStringLiteral("Sprawdź aktualizacje"));
    QTest::keyClick(m_screen->window(), Qt::Key(key));
    QTRY_COMPARE(manifestReads(), 2);
  }

  // Every control of each section has a name (the calendar's own controls
  // are named in its files).
  void everyControlOfASectionIsNamed_data() {
    QTest::addColumn<int>("sectionIndex");
    QTest::newRow("dashboard") << 0;
    QTest::newRow("clients") << 1;
    QTest::newRow("chat") << 3;
    QTest::newRow("analytics") << 4;
    QTest::newRow("settings") << 5;
  }
  void everyControlOfASectionIsNamed() {
    QFETCH(int, sectionIndex);
    // With a client stored, the controls of a client's row are examined too, not just those of an
    // empty list.
    m_screen->addClient(QStringLiteral("Anna Nowak"));
    selectSection(sectionIndex);
    showMainScreen();
    QTRY_VERIFY(section());
    // Gives rows that are made late time to appear; a control not yet created could not be
    // reported as unnamed.
    QTest::qWait(200);
    const QStringList unnamed = unnamedControls(m_screen->window());
    // The failure message lists the offending controls, separated by semicolons.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
  }

  void calendarBadgeShowsPendingBookings_data() {
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QString>("badge");
    // Accepted bookings are there to be left out: 10 pending and 3 accepted must show 10, not 13.
    QTest::newRow("ten pending") << 10 << 3 << "10";
    QTest::newRow("one pending") << 1 << 0 << "1";
    QTest::newRow("none pending") << 0 << 4 << "";
  }
  void calendarBadgeShowsPendingBookings() {
    QFETCH(int, pending);
    QFETCH(int, accepted);
    QFETCH(QString, badge);
    // The first `pending` rows get that status and the rest are accepted. For 10 and 3, b0 to b9
    // are pending and b10 to b12 accepted. They are written before the screen is shown, so its
    // first count includes them.
    for (int i = 0; i < pending + accepted; ++i) {
      m_screen->exec(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                                    "start_time, end_time, status) VALUES (?, 'c', 'g', "
                                    "'s', 1767000000, 1767003600, ?)"),
                     {QStringLiteral("b%1").arg(i),
                      i < pending ? QStringLiteral("pending") : QStringLiteral("accepted")});
    }
    showMainScreen();
    const auto badges = m_screen->items(QStringLiteral("pendingBadge"));
    // Badge items can exist while hidden, so only the visible ones count, and their texts are read
    // anew on each call to allow polling.
    auto visibleBadges = [&] {
      QStringList texts;
      for (QQuickItem *b : badges) {
        if (b->isVisible())
          texts << b->property("text").toString();
      }
      return texts;
    };
    if (badge.isEmpty()) {
      // No badge is also what the screen shows before the count is known. Waiting for the
      // provider's value makes the empty list a real result.
      QTRY_VERIFY(CalendarProviders::instance()->pendingBookingsCountProvider()->hasValue());
      QCOMPARE(visibleBadges(), QStringList());
    } else {
      // A list with one entry checks the number and also that just one badge is visible.
      QTRY_COMPARE(visibleBadges(), QStringList{badge});
      // It sits on the calendar button.
      auto *calendar = m_screen->item(QStringLiteral("navButton2"));
      QQuickItem *shownBadge = nullptr;
      for (QQuickItem *b : badges)
        if (b->isVisible())
          shownBadge = b;
      // Badge and button are siblings under one parent, so the parents are compared, not the
      // badge's parent with the button.
      QCOMPARE(shownBadge->parentItem(), calendar->parentItem());
    }
  }

  void newerManifestShowsTheUpdateLookAndTapOpensThePrompt() {
    serveManifest(QStringLiteral("9.4.0"));
    showMainScreen();
    auto *icon = m_screen->item(QStringLiteral("updateIcon"));
    // The icon changes when the check is over, so this also waits for the manifest to be read.
    QTRY_COMPARE(icon->property("icon").toString(), QStringLiteral("system_update"));
    QVERIFY(icon->isVisible());
    QVERIFY(m_screen->item(QStringLiteral("updateDot"))->isVisible());
    // Looked up as a QObject from the window, since item() returns visual items only.
    auto *tooltip = m_screen->window()->findChild<QObject *>(QStringLiteral("updateTooltip"));
    QCOMPARE(tooltip->property("text").toString(), QStringLiteral("Dostępna aktualizacja: v9.4.0"));
    // Time for an up-to-date message to appear, which would be wrong once a newer version is
    // known.
    QTest::qWait(100);
    QVERIFY(!messageShown());

    // The prompt is only made when it is first needed.
    QVERIFY(!m_screen->window()->findChild<QObject *>(QStringLiteral("updateDialog")));
    m_screen->click(m_screen->item(QStringLiteral("updateButton")));
    QObject *dialog = nullptr;
    QTRY_VERIFY(
        (dialog = m_screen->window()->findChild<QObject *>(QStringLiteral("updateDialog"))));
    QTRY_VERIFY(dialog->property("visible").toBool());
    // With an update known, the tap opens the prompt and does not start another check.
    QCOMPARE(MainScreenProviders::instance()->isCheckingUpdateProvider()->value(), false);
  }

  // Without a usable key nothing could be verified, so nothing is offered:
  // the tooltip and the tap's message name the settings file instead.
  void updateWithoutAPublicKeyIsNotOffered_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("malformed") << QStringLiteral("not-a-key");
  }

  void updateWithoutAPublicKeyIsNotOffered() {
    QFETCH(QString, key);
    // Works on a copy of the current settings, so the manifest address from init() stays and only
    // the key changes. It has to be in place before the screen starts its check.
    AppSettings settings = AppSettings::current();
    settings.updatePublicKey = key;
    AppSettings::setCurrent(settings);
    serveManifest(QStringLiteral("9.4.0"));
    showMainScreen();
    auto *icon = m_screen->item(QStringLiteral("updateIcon"));
    // The newer version is still noticed and the icon still changes; what the missing key prevents
    // is the prompt.
    QTRY_COMPARE(icon->property("icon").toString(), QStringLiteral("system_update"));

    // Taken from the service because the text holds the path of the settings file, which differs
    // between machines. The two checks below make sure it names both the file and the setting.
    const QString expected = UpdateService::verificationProblem();
    QVERIFY(expected.contains(QDir::toNativeSeparators(AppSettings::locate())));
    QVERIFY(expected.contains(QStringLiteral("update/publicKey")));
    auto *tooltip = m_screen->window()->findChild<QObject *>(QStringLiteral("updateTooltip"));
    QCOMPARE(tooltip->property("text").toString(), expected);

    m_screen->click(m_screen->item(QStringLiteral("updateButton")));
    QTRY_VERIFY(messageShown());
    QCOMPARE(MessageBar::instance()->text(), expected);
    QCOMPARE(MessageBar::instance()->color(), QColor(QStringLiteral("#F44336")));
    // The dialog is created on first need, so after a short wait its absence shows that the tap
    // did not ask for it.
    QTest::qWait(100);
    QVERIFY(!m_screen->window()->findChild<QObject *>(QStringLiteral("updateDialog")));
  }

  // The updater leaves a mark when it could not install; the next start
  // says so once, in red, naming the updater's log.
  void failedLastUpdateIsReportedOnceAtTheNextStart() {
    QTemporaryDir updateDir;
    // Set before the mark's path is asked for, so the test and the screen work out the path from
    // the same environment.
    UpdateService::environment().privateDir = updateDir.path();
    QFile mark(UpdateService::failedMarkPath());
    // Opening for writing creates the file and nothing is put in it: its existence alone is the
    // mark.
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.close();

    showMainScreen();
    QTRY_VERIFY(messageShown());
    QCOMPARE(MessageBar::instance()->color(), QColor(QStringLiteral("#F44336")));
    QVERIFY2(MessageBar::instance()->text().contains(UpdateService::logPath()),
             qPrintable(MessageBar::instance()->text()));
    // Removing the mark is what limits the report to one start.
    QVERIFY(!QFile::exists(UpdateService::failedMarkPath()));
    // A failed check returns before this line, in which case the reset in init() does the same for
    // the next test.
    UpdateService::resetEnvironment();
  }

  void unreachableManifestShowsSpinnerThenTheUpToDateMessage() {
    // Replaces the route set by init(). The 400 ms before the connection drops keep the check
    // running long enough for the spinner to be seen.
    m_manifest->route(QStringLiteral("/version-coach.json"),
                      CannedResponse::drop().after(std::chrono::milliseconds(400)));
    showMainScreen();
    auto *spinner = m_screen->item(QStringLiteral("updateSpinner"));
    auto *icon = m_screen->item(QStringLiteral("updateIcon"));
    // Spinner and icon take turns: while one is visible the other is hidden, and they swap back
    // when the connection drops.
    QTRY_VERIFY(spinner->isVisible());
    QVERIFY(!icon->isVisible());
    QTRY_VERIFY(!spinner->isVisible());
    QVERIFY(icon->isVisible());
    // A failed check must not look like an update, so the icon is "refresh" and not
    // "system_update".
    QCOMPARE(icon->property("icon").toString(), QStringLiteral("refresh"));
    auto *tooltip = m_screen->window()->findChild<QObject *>(QStringLiteral("updateTooltip"));
    QCOMPARE(tooltip->property("text").toString(), QStringLiteral("Sprawdź aktualizacje"));

    QTRY_VERIFY(messageShown());
    QCOMPARE(MessageBar::instance()->text(), QStringLiteral("✅ Już masz najnowszą wersję!"));
    QCOMPARE(MessageBar::instance()->color(), QColor("#4CAF50"));
    QCOMPARE(MessageBar::instance()->duration(), 2000);
    // Drawn by the main screen's own host, in its dark look.
    auto *bar = m_screen->item(QStringLiteral("messageBar"));
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->property("color").value<QColor>(), QColor("#4CAF50"));

    // A tap with no update known checks again.
    MessageBar::instance()->clear();
    m_screen->click(m_screen->item(QStringLiteral("updateButton")));
    QTRY_VERIFY(spinner->isVisible());
    QTRY_VERIFY(messageShown());
  }

  void versionBadgeShowsTheProgramVersion() {
    showMainScreen();
    auto *text = m_screen->item(QStringLiteral("versionText"));
    // The badge puts a "v" before the application version set in initTestCase().
    QTRY_COMPARE(text->property("text").toString(), QStringLiteral("v0.1.2"));
  }

  void presetColoursTheScreen_data() {
    // A QVariant column, so that an invalid value can stand for a preference that was never
    // written, as opposed to an empty one.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("primary");
    QTest::newRow("nothing stored") << QVariant() << "blue" << QColor("#1565C0");
    QTest::newRow("purple") << QVariant("purple") << "purple" << QColor("#8B5CF6");
    // An unknown name is kept as the state, but the colours fall back to those of blue.
    QTest::newRow("pink is unknown") << QVariant("pink") << "pink" << QColor("#1565C0");
  }
  void presetColoursTheScreen() {
    QFETCH(QVariant, stored);
    QFETCH(QString, state);
    QFETCH(QColor, primary);
    // Written before the screen is shown, so the stored name is there when the preset is loaded.
    // The invalid row writes nothing and leaves the preferences as init() cleared them.
    if (stored.isValid())
      openPreferences()->setValue(QStringLiteral("coach_color_preset"), stored);
    // Selects the chat so that navButton3 is the selected button, the one painted in the primary
    // colour.
    selectSection(3);
    showMainScreen();
    auto *notifier = CoachProviders::instance()->colorPresetProvider();
    QTRY_COMPARE(notifier->state(), state);
    auto *selected = m_screen->item(QStringLiteral("navButton3"));
    // The colour is checked twice, on a button that uses it and below on the preset held by the
    // screen, so a break between the two shows up.
    QTRY_COMPARE(selected->property("color").value<QColor>(), primary);
    auto *screen = m_screen->item(QStringLiteral("coachMainScreen"));
    QCOMPARE(screen->property("preset").value<ColorPreset>().primary, primary);
  }
};

QTEST_MAIN(MainScreenTest)
#include "tst_main_screen.moc"
