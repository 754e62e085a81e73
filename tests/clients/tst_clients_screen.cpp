// The clients section inside the real main screen: a real store, and the
// local backend for pairing codes and synchronisation.
#include "../sync/sync_fixture.h"
#include "core/error.h"
#include "core/settings/app_settings.h"
#include "core/ui/message_bar.h"
#include "database/client_store.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "services/supabase_service.h"
#include "support/accessible_tree.h"
#include "support/loopback_server.h"
#include "support/message_log.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Used twice in signIn, once to create the account and once to sign in to it, so both steps have
// to take it from here.
const QString kPassword = QStringLiteral("Secret-pass-1");

// The main screen's version check reports once when it is made; its message
// is cleared so that only this screen's messages are seen.
void settleVersionCheck() {
  // The fragment stops before the inflected ending, so "✅ Już masz najnowszą wersję!" matches. The
  // result of the wait is ignored: after 3000 ms without a match the bar is cleared all the same
  // and the test goes on.
  QTest::qWaitFor([] { return MessageBar::instance()->text().contains(QStringLiteral("wersj")); },
                  3000);
  MessageBar::instance()->clear();
}

// Gives the text only while the bar is shown and an empty string otherwise, so a comparison with
// message() also checks that the user can see it. settleVersionCheck reads text() directly and
// does not depend on that.
QString message() {
  return MessageBar::instance()->shown() ? MessageBar::instance()->text() : QString();
}

} // namespace

// Each test builds its own ScreenFixture, opens the section with showClients, then finds items by
// object name and checks the message bar, the tiles or the database rows. Tests that need the
// backend call signIn before they build the fixture, so the screen starts with a session. Local
// clients are added before showClients.
class ClientsScreenTest : public QObject {
  Q_OBJECT

public:
  // Qt Test calls a public static initMain before it creates the application object, so the
  // isolated home is set up ahead of anything the application does. The function-local static is
  // built once and lasts until the process ends.
  static void initMain() { home(); }
  static IsolatedHome &home() {
    static IsolatedHome h;
    return h;
  }

private:
  // Null in tests that do not sign in. Tests that do may swap its handler halfway, to hold or fail
  // chosen requests.
  std::unique_ptr<LoopbackServer> m_proxy;
  // The id of the coach's own row, not the authentication id; backend clients refer to it as
  // coach_id. Empty means that cleanup has no coach to delete.
  QString m_coachId;

  // A coach signed in through the program; every request passes a proxy.
  void signIn() {
    // The proxy has to exist before the settings are filled in, since its own address becomes the
    // backend URL. It forwards everything until a test installs another handler.
    m_proxy = std::make_unique<LoopbackServer>();
    m_proxy->setUpstream(QUrl(backendEnv().url));
    m_proxy->setHandler([](const SeenRequest &) { return CannedResponse::forward(); });
    // The order matters: the old service state goes first, then the new settings become current,
    // and only then is the service initialised, so that it starts with the proxy's address.
    SupabaseService::resetForTesting();
    AppSettings settings;
    settings.backendUrl = m_proxy->url().toString();
    settings.backendAnonKey = backendEnv().anonKey;
    AppSettings::setCurrent(settings);
    QVERIFY(waitFor(SupabaseService::initialize()));
    // If initialising leaves a user signed in, that session is ended first, so the sign-in below
    // starts without one.
    if (SupabaseService::currentUser())
      QVERIFY(waitFor(SupabaseService::signOut()));
    const QString email = uniqueEmail(QStringLiteral("screen"));
    const QString authId = createUser(email, kPassword);
    QVERIFY(!authId.isEmpty());
    auto signedIn = SupabaseService::signIn(email, kPassword);
    QVERIFY(waitFor(signedIn));
    try {
      // The future has already finished here. Waiting on it again rethrows an exception stored in
      // it, which turns a refused sign-in into a failure with a readable text.
      signedIn.waitForFinished();
    } catch (const std::exception &e) {
      QFAIL(qPrintable(errorText(e)));
    }
    m_coachId = coachRows(authId).at(0).toObject().value("id").toString();
    QVERIFY(!m_coachId.isEmpty());
    // Forgets the traffic of signing in, so that a test counting requests sees only what the
    // screen sent.
    m_proxy->requests.clear();
  }

  // The section index is set before the screen is made, so the main screen opens on the clients at
  // once. Index 1 is this section; other tests use 0 to leave it and 3 to reach the chat.
  static void showClients(ScreenFixture &screen) {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_VERIFY(screen.item(QStringLiteral("clientsScreen")));
    settleVersionCheck();
  }
  // Reads the rows through a separate store on the screen's database, so a test can tell what was
  // saved from what the list happens to show.
  static QList<Client> stored(ScreenFixture &screen) {
    auto all = ClientStore(screen.database()).getAllClients();
    waitFor(all);
    return all.result();
  }
  // Compares the whole name, spaces and markup included, and returns the first match, so names
  // within a test should differ. Null when there is no such tile, which lets callers poll for a
  // tile to appear or to go.
  static QQuickItem *tileOf(ScreenFixture &screen, const QString &name) {
    for (QQuickItem *tile : screen.items(QStringLiteral("clientTile")))
      if (tile->property("clientRow").value<Client>().name() == name)
        return tile;
    return nullptr;
  }
  // Object names such as "clientMenuButton" repeat in every tile, so the name alone does not say
  // whose button it is. This picks the one that lies below the given parent in the visual tree;
  // the parent itself does not count as a match.
  static QQuickItem *inside(ScreenFixture &screen, QQuickItem *parent, const char *name) {
    for (QQuickItem *i : screen.items(QString::fromLatin1(name)))
      if (parent->isAncestorOf(i))
        return i;
    return nullptr;
  }
  // Returns as soon as the entry is clicked. Whatever the entry starts, a dialog or a change of
  // selection, the caller has to wait for itself.
  static void chooseFromMenu(ScreenFixture &screen, const QString &client, const char *entry) {
    QQuickItem *tile = tileOf(screen, client);
    QVERIFY(tile);
    screen.click(inside(screen, tile, "clientMenuButton"));
    QQuickItem *item = nullptr;
    // The item may exist before it is shown, so both its presence and its visibility are polled.
    QTRY_VERIFY((item = screen.item(QString::fromLatin1(entry))) && item->isVisible());
    QTest::qWait(300); // the menu's entry animation
    screen.click(item);
  }
  // The name field becoming visible is taken as the sign that the dialog is open; the fixed pause
  // then lets it settle before a test clicks in it.
  void openAddDialog(ScreenFixture &screen) {
    screen.click(screen.item(QStringLiteral("addClientButton")));
    QQuickItem *dialog = nullptr;
    QTRY_VERIFY((dialog = screen.item(QStringLiteral("nameField"))) && dialog->isVisible());
    QTest::qWait(300);
  }

private slots:
  // Qt Test runs this after every test function and every data row, failed ones included. A test
  // that never signed in has an empty id and a null proxy, so those steps do nothing. The service
  // is reset before the proxy it was pointed at goes away.
  void cleanup() {
    if (!m_coachId.isEmpty())
      serviceDelete(QStringLiteral("coaches"), whereEq(QStringLiteral("id"), m_coachId));
    m_coachId.clear();
    SupabaseService::resetForTesting();
    m_proxy.reset();
  }

  // A client's row through the tree: read by the name, then the e-mail and
  // status; its menu button reads as expanded while its menu is open, and
  // an entry pressed through the tree does what a click does.
  void aClientsRowAndItsMenuAreWorkedThroughTheTree() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna Nowak"));
    showClients(screen);
    QQuickItem *tile = nullptr;
    QTRY_VERIFY((tile = tileOf(screen, QStringLiteral("Anna Nowak"))));
    QAccessibleInterface *row = accessibleOf(inside(screen, tile, "clientRow"));
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Anna Nowak"));
    QCOMPARE(row->text(QAccessible::Description),
             QStringLiteral("anna nowak@example.com, Aktywny"));
    QAccessibleInterface *menuButton = accessibleOf(inside(screen, tile, "clientMenuButton"));
    QCOMPARE(menuButton->text(QAccessible::Name), QStringLiteral("Więcej opcji"));
    QVERIFY(menuButton->state().expandable);
    QVERIFY(menuButton->state().collapsed);
    pressAccessible(menuButton);
    QQuickItem *view = nullptr;
    QTRY_VERIFY((view = screen.item(QStringLiteral("menuView"))) && view->isVisible());
    // state() is asked again on each try, so this follows the live menu and not the value seen
    // before the press.
    QTRY_VERIFY(menuButton->state().expanded);
    QAccessibleInterface *entry = accessibleOf(view);
    QCOMPARE(entry->role(), QAccessible::MenuItem);
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Zobacz profil"));
    pressAccessible(entry);
    QTRY_VERIFY(screen.item(QStringLiteral("clientProfileScreen")));
    QTRY_VERIFY(menuButton->state().collapsed);
  }

  void emptyListOffersTheAddDialog() {
    ScreenFixture screen;
    showClients(screen);
    // No client was added, so the list has nothing to show. The button in this state is a separate
    // item from the "addClientButton" that openAddDialog uses.
    QTRY_VERIFY(screen.item(QStringLiteral("emptyClientsState"))->isVisible());
    QQuickItem *button = screen.item(QStringLiteral("addFirstClientButton"));
    QCOMPARE(inside(screen, button, "addFirstClientIcon")->property("icon").toString(),
             QStringLiteral("person_add"));
    screen.click(button);
    QTRY_VERIFY(screen.item(QStringLiteral("addClientDialog")));
  }

  // Outlined fields whose labels float onto the outline once typed in,
  // rather than vanishing like a hint.
  void theAddDialogsFieldsKeepTheirLabels() {
    ScreenFixture screen;
    showClients(screen);
    openAddDialog(screen);
    QQuickItem *name = screen.item(QStringLiteral("nameField"));
    QQuickItem *label = inside(screen, name, "fieldLabel");
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Imię i nazwisko"));
    QCOMPARE(inside(screen, screen.item(QStringLiteral("emailField")), "fieldLabel")
                 ->property("text")
                 .toString(),
             QStringLiteral("Email"));
    // The outline is the field's background, reached through the property system because its type
    // comes from QML. A width of at least 1 and a colour that is not fully transparent are both
    // needed for the border to be seen.
    auto *outline = name->property("background").value<QQuickItem *>();
    QObject *border = outline->property("border").value<QObject *>();
    QVERIFY(border->property("width").toReal() >= 1);
    QVERIFY(border->property("color").value<QColor>().alpha() > 0);
    // The label's y is measured from its parent's top edge: positive while it rests inside the
    // field, negative once it has moved up onto the outline.
    const qreal resting = label->y();
    QVERIFY(resting > 0);

    // Only the text is set, without focus or key presses, so having text must be enough to make
    // the label float.
    name->setProperty("text", QStringLiteral("Ola"));
    QTRY_VERIFY(label->y() < 0);
    QVERIFY(label->isVisible());
    QCOMPARE(label->property("text").toString(), QStringLiteral("Imię i nazwisko"));
  }

  void addingWithoutACodeKeepsTheTextsAsTyped() {
    ScreenFixture screen;
    showClients(screen);
    openAddDialog(screen);
    // The outer spaces are deliberate. They must survive into the row and the message, which is
    // why the expected text below has two spaces after the colon.
    screen.item(QStringLiteral("nameField"))->setProperty("text", QStringLiteral(" Ola Nowak "));
    screen.item(QStringLiteral("emailField"))->setProperty("text", QStringLiteral(" ola@x.pl "));
    screen.click(screen.item(QStringLiteral("confirmAddButton")));
    QTRY_COMPARE(message(), QStringLiteral("Dodano klienta:  Ola Nowak "));
    QTRY_COMPARE(screen.items(QStringLiteral("clientTile")).size(), 1);
    const Client row = stored(screen).at(0);
    QCOMPARE(row.name(), QStringLiteral(" Ola Nowak "));
    QCOMPARE(row.email(), QStringLiteral(" ola@x.pl "));
    QCOMPARE(row.inviteStatus(), QStringLiteral("pending"));
    QVERIFY(!row.inviteCode());
    // fromString accepts an id with or without braces, so the length is checked as well: 32 hex
    // digits and 4 hyphens make 36, while the braced form would have 38.
    QCOMPARE(QUuid::fromString(row.id()).version(), QUuid::Random);
    QCOMPARE(row.id().size(), 36);
  }

  void aFailedInsertKeepsTheDialogWithItsCode() {
    ScreenFixture screen;
    showClients(screen);
    openAddDialog(screen);
    // 101 characters: the store refuses the name.
    screen.item(QStringLiteral("nameField"))->setProperty("text", QString(101, QLatin1Char('x')));
    screen.click(screen.item(QStringLiteral("confirmAddButton")));
    // The dialog puts "Błąd: " before the store's own reason. The limit is 100 characters, so 101
    // is the shortest name that is refused.
    QTRY_COMPARE(screen.item(QStringLiteral("addClientError"))->property("text").toString(),
                 QStringLiteral("Błąd: Nazwa może mieć najwyżej 100 znaków"));
    QVERIFY(screen.item(QStringLiteral("addClientDialog"))->isVisible());
    QVERIFY(stored(screen).isEmpty());
  }

  void pairingCodeNeedsAnEmailAndReachesTheRow() {
    // Has to come before signIn, which already creates an account on the backend.
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    ScreenFixture screen;
    showClients(screen);
    openAddDialog(screen);
    // Three spaces count as no address. The empty request list below shows that the refusal is
    // made in the program, before the backend is asked.
    screen.item(QStringLiteral("emailField"))->setProperty("text", QStringLiteral("   "));
    screen.click(screen.item(QStringLiteral("generateCodeButton")));
    QTRY_COMPARE(screen.item(QStringLiteral("addClientError"))->property("text").toString(),
                 QStringLiteral("Najpierw podaj email klienta"));
    QVERIFY(m_proxy->requestsTo(QStringLiteral("/rest/v1/rpc/generate_pairing_code")).isEmpty());

    screen.item(QStringLiteral("nameField"))->setProperty("text", QStringLiteral("Kasia"));
    screen.item(QStringLiteral("emailField"))->setProperty("text", QStringLiteral(" kasia@x.pl "));
    screen.click(screen.item(QStringLiteral("generateCodeButton")));
    QTRY_VERIFY(screen.item(QStringLiteral("pairingCodeBox"))->isVisible());
    const QString code = screen.item(QStringLiteral("pairingCode"))->property("text").toString();
    QCOMPARE(code.size(), 6);
    const auto calls = m_proxy->requestsTo(QStringLiteral("/rest/v1/rpc/generate_pairing_code"));
    // One call in all: the press with the blank address added none.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].json().value("p_client_email").toString(), QStringLiteral("kasia@x.pl"));

    screen.click(screen.item(QStringLiteral("confirmAddButton")));
    // With a code the message differs from the plain "Dodano klienta" one and carries the code
    // itself, the same one that the box showed and the row must hold.
    QTRY_COMPARE(message(), QStringLiteral("Klient dodany! Kod parowania: ") + code);
    QCOMPARE(MessageBar::instance()->duration(), 5000);
    const Client row = stored(screen).at(0);
    QCOMPARE(row.inviteCode(), std::optional<QString>(code));
    QCOMPARE(row.inviteStatus(), QStringLiteral("pending"));
    QCOMPARE(row.email(), QStringLiteral(" kasia@x.pl "));
  }

  void aFailedInsertKeepsTheTextsAndTheIssuedCode() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    ScreenFixture screen;
    showClients(screen);
    openAddDialog(screen);
    // 101 characters: the store refuses the name after the backend issued a code.
    const QString name(101, QLatin1Char('x'));
    screen.item(QStringLiteral("nameField"))->setProperty("text", name);
    screen.item(QStringLiteral("emailField"))->setProperty("text", QStringLiteral("z@x.pl"));
    screen.click(screen.item(QStringLiteral("generateCodeButton")));
    QTRY_VERIFY(screen.item(QStringLiteral("pairingCodeBox"))->isVisible());
    // Kept from before the failed insert, so the check after it can show that the dialog still
    // offers this very code and not a new one.
    const QString code = screen.item(QStringLiteral("pairingCode"))->property("text").toString();
    screen.click(screen.item(QStringLiteral("confirmAddButton")));
    QQuickItem *error = screen.item(QStringLiteral("addClientError"));
    QTRY_VERIFY(error->isVisible());
    QVERIFY2(error->property("text").toString().startsWith(QStringLiteral("Błąd: ")),
             qPrintable(error->property("text").toString()));
    QCOMPARE(error->property("color").value<QColor>(), QColor("#F44336"));
    QVERIFY(screen.item(QStringLiteral("addClientDialog"))->isVisible());
    QCOMPARE(screen.item(QStringLiteral("pairingCode"))->property("text").toString(), code);
    QCOMPARE(screen.item(QStringLiteral("nameField"))->property("text").toString(), name);
    QVERIFY(stored(screen).isEmpty());
  }

  void confirmedDeleteRemovesTheClient() {
    VANTREL_REQUIRE_BACKEND(true);
    // A delete needs a session; aRefusedDeleteIsReportedInRed covers the case without one. The
    // second client shows that only the chosen row goes.
    signIn();
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Daria"));
    screen.addClient(QStringLiteral("Edyta"));
    showClients(screen);
    QTRY_VERIFY(tileOf(screen, QStringLiteral("Daria")));
    chooseFromMenu(screen, QStringLiteral("Daria"), "menuDelete");
    QQuickItem *action = nullptr;
    QTRY_VERIFY((action = screen.item(QStringLiteral("confirmAction"))) && action->isVisible());
    QTest::qWait(300);
    screen.click(action);
    QTRY_COMPARE(message(), QStringLiteral("✅ Usunięto klienta: Daria"));
    QCOMPARE(MessageBar::instance()->color(), QColor("#4CAF50"));
    // Polled, because the tile may leave the list a little after the message appears.
    QTRY_VERIFY(!tileOf(screen, QStringLiteral("Daria")));
    QVERIFY(tileOf(screen, QStringLiteral("Edyta")));
    QCOMPARE(stored(screen).size(), 1);
  }

  // Without a session the service refuses; the list stays as it was.
  void aRefusedDeleteIsReportedInRed() {
    SupabaseService::resetForTesting();
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Fela"));
    showClients(screen);
    QTRY_VERIFY(tileOf(screen, QStringLiteral("Fela")));
    chooseFromMenu(screen, QStringLiteral("Fela"), "menuDelete");
    QQuickItem *action = nullptr;
    QTRY_VERIFY((action = screen.item(QStringLiteral("confirmAction"))) && action->isVisible());
    QTest::qWait(300);
    screen.click(action);
    QTRY_VERIFY2(message().startsWith(QStringLiteral("❌ Błąd usuwania: ")), qPrintable(message()));
    // The wording of the reason is left open; the message only has to be longer than its prefix,
    // so that some reason is given.
    QVERIFY(message().size() > QStringLiteral("❌ Błąd usuwania: ").size());
    QCOMPARE(MessageBar::instance()->color(), QColor("#F44336"));
    QVERIFY(tileOf(screen, QStringLiteral("Fela")));
    QCOMPARE(stored(screen).size(), 1);
  }

  void declinedDeleteChangesNothing_data() {
    QTest::addColumn<bool>("outside");
    QTest::newRow("Anuluj") << false;
    QTest::newRow("press outside") << true;
  }
  void declinedDeleteChangesNothing() {
    QFETCH(bool, outside);
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna"));
    showClients(screen);
    QTRY_VERIFY(tileOf(screen, QStringLiteral("Anna")));
    chooseFromMenu(screen, QStringLiteral("Anna"), "menuDelete");
    QQuickItem *decline = nullptr;
    QTRY_VERIFY((decline = screen.item(QStringLiteral("confirmDecline"))) && decline->isVisible());
    QCOMPARE(screen.item(QStringLiteral("confirmMessage"))->property("text").toString(),
             QStringLiteral("Czy na pewno chcesz usunąć Anna?"));
    QTest::qWait(300);
    // The point lies 20 pixels from the window's left edge, outside the dialog, so the second data
    // row dismisses it without touching either of its buttons.
    if (outside)
      QTest::mouseClick(screen.window(), Qt::LeftButton, {}, QPoint(20, 880));
    else
      screen.click(decline);
    // A closed dialog may be gone or merely hidden; either counts.
    QTRY_VERIFY(!screen.item(QStringLiteral("confirmDecline")) ||
                !screen.item(QStringLiteral("confirmDecline"))->isVisible());
    // Nothing is expected to happen, so there is no event to wait for. The pause gives an unwanted
    // delete time to show before the row count and message are checked.
    QTest::qWait(300);
    QCOMPARE(stored(screen).size(), 1);
    // "klienta" would appear in the report of a successful delete and "Błąd" in that of a failed
    // one. Other messages, such as the version check's, are allowed.
    QVERIFY2(!message().contains(QStringLiteral("klienta")) &&
                 !message().contains(QStringLiteral("Błąd")),
             qPrintable(message()));
  }

  void planAndMessageOnlySelectTheClient_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Utwórz plan") << "menuPlan";
    QTest::newRow("Wyślij wiadomość") << "menuMessage";
  }
  void planAndMessageOnlySelectTheClient() {
    QFETCH(QString, entry);
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Basia"));
    showClients(screen);
    QTRY_VERIFY(tileOf(screen, QStringLiteral("Basia")));
    // The temporary byte array lives until the end of this statement, which covers the whole call
    // that uses its pointer.
    chooseFromMenu(screen, QStringLiteral("Basia"), entry.toLatin1().constData());
    // While no client is selected the provider holds no value; the default client stands in for
    // it, so polling can go on until the name matches.
    QTRY_COMPARE(
        CoachProviders::instance()->selectedClientProvider()->value().value_or(Client()).name(),
        QStringLiteral("Basia"));
    QTest::qWait(300);
    QVERIFY(!screen.item(QStringLiteral("clientProfileScreen")));
    // Opening the chat section shows that the selection is shared between sections: its header
    // takes the client picked in the list.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(3);
    QQuickItem *name = nullptr;
    QTRY_VERIFY((name = screen.item(QStringLiteral("chatHeaderName"))) && name->isVisible());
    QCOMPARE(name->property("text").toString(), QStringLiteral("Basia"));
  }

  void syncFillsTheListAndAFailureKeepsIt() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    // Inserted straight into the backend, so the local list stays empty until the first sync
    // brings them in.
    for (const char *name : {"Ewa", "Iga"})
      serviceInsert(
          QStringLiteral("clients"),
          QJsonObject{{"coach_id", m_coachId}, {"name", name}, {"invite_status", "accepted"}});
    ScreenFixture screen;
    showClients(screen);
    QTRY_VERIFY(screen.item(QStringLiteral("emptyClientsState"))->isVisible());
    // The start-up version check raises its own message; let it come first.
    QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("✅ Już masz najnowszą wersję!"), 10000);
    // Made before the click, because the bar shows one message at a time and a short one could be
    // replaced before a poll saw it.
    MessageLog log;
    screen.click(screen.item(QStringLiteral("syncButton")));
    // Compared without waiting: the progress message has to be raised while the click is still
    // being handled.
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Synchronizowanie...")});
    const auto synced = log.waitForText(QStringLiteral("✅ Synchronizacja zakończona"), 15000);
    QVERIFY2(synced, qPrintable(log.texts().join(u'|')));
    QCOMPARE(synced->color, QColor("#4CAF50"));
    QTRY_COMPARE(screen.items(QStringLiteral("clientTile")).size(), 2);

    // Only the data paths fail; other requests, such as those for the session, still go through.
    // The "message" field of this answer is the text expected after the error prefix.
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.path.startsWith("/rest/"))
        return CannedResponse::json(503, QJsonObject{{"message", "Service unavailable"}});
      return CannedResponse::forward();
    });
    screen.click(screen.item(QStringLiteral("syncButton")));
    const auto failed =
        log.waitForText(QStringLiteral("❌ Błąd synchronizacji: Service unavailable"), 15000);
    QVERIFY2(failed, qPrintable(log.texts().join(u'|')));
    QCOMPARE(failed->color, QColor("#F44336"));
    // Both the tiles and the stored rows are checked, since a failed sync must neither empty the
    // list nor delete what an earlier one saved.
    QCOMPARE(screen.items(QStringLiteral("clientTile")).size(), 2);
    QCOMPARE(stored(screen).size(), 2);
  }

  // One client the store refuses: the others arrive, the message names it,
  // and the next sync does the same rather than failing for ever.
  void aBadClientIsNamedAndTheOthersArrive() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    const QString longName(101, QLatin1Char('x'));
    serviceInsert(
        QStringLiteral("clients"),
        QJsonArray{
            QJsonObject{{"coach_id", m_coachId}, {"name", "Ewa"}},
            QJsonObject{{"coach_id", m_coachId}, {"name", longName}, {"email", "dlugi@x.pl"}}});
    ScreenFixture screen;
    showClients(screen);
    // The message gives the number of skipped clients, then for this one the name, the address in
    // brackets and the store's reason.
    const QString expected =
        QStringLiteral("⚠️ Synchronizacja zakończona\nPominięto 1 klienta: ") + longName +
        QStringLiteral(" (dlugi@x.pl) – Nazwa może mieć najwyżej 100 znaków");
    for (int sync = 0; sync < 2; ++sync) {
      screen.click(screen.item(QStringLiteral("syncButton")));
      // On the second pass the bar may still show the result of the first, which is the same text.
      // Seeing it replaced here ensures that the wait below matches the new sync.
      QCOMPARE(message(), QStringLiteral("Synchronizowanie..."));
      QTRY_COMPARE_WITH_TIMEOUT(message(), expected, 15000);
      QCOMPARE(MessageBar::instance()->color(), QColor("#FFA726"));
      QCOMPARE(MessageBar::instance()->duration(), 10000);
      QTRY_COMPARE(screen.items(QStringLiteral("clientTile")).size(), 1);
      QCOMPARE(stored(screen).at(0).name(), QStringLiteral("Ewa"));
    }
  }

  // While a sync runs its button turns into a spinner that cancels it; what
  // the cancelled sync would have brought never arrives.
  void aRunningSyncIsCancelledFromItsButton() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    serviceInsert(QStringLiteral("clients"), QJsonObject{{"coach_id", m_coachId}, {"name", "Ala"}});
    ScreenFixture screen;
    showClients(screen);
    // Holds the clients pull without an answer, which keeps the sync running for as long as the
    // test needs. A held count of 1 then shows that the request has arrived.
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::hold();
      return CannedResponse::forward();
    });
    QQuickItem *button = screen.item(QStringLiteral("syncButton"));
    QQuickItem *spinner = screen.item(QStringLiteral("syncBusy"));
    QVERIFY(!spinner->isVisible());
    QCOMPARE(accessibleName(button), QStringLiteral("Synchronizuj klientów"));
    MessageLog log;
    screen.click(button);
    QTRY_COMPARE(m_proxy->heldCount(), 1);
    QVERIFY(spinner->isVisible());
    QCOMPARE(button->property("tooltip").toString(), QStringLiteral("Anuluj synchronizację"));
    QCOMPARE(accessibleName(button), QStringLiteral("Anuluj synchronizację"));

    screen.click(button);
    const auto cancelled = log.waitForText(QStringLiteral("Synchronizacja anulowana"), 3000);
    QVERIFY2(cancelled, qPrintable(log.texts().join(u'|')));
    QTRY_VERIFY(!spinner->isVisible());
    QCOMPARE(accessibleName(button), QStringLiteral("Synchronizuj klientów"));
    QVERIFY(stored(screen).isEmpty());
    // No questionnaires request was sent, so the cancelled sync stopped at the clients pull and
    // did not go on to its next step.
    QVERIFY(m_proxy->requestsTo(QStringLiteral("/rest/v1/client_questionnaires")).isEmpty());
  }

  // A delete confirmed while a sync runs waits for it, and says so.
  void aDeleteDuringASyncSaysItWaits() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    serviceInsert(QStringLiteral("clients"), QJsonObject{{"coach_id", m_coachId}, {"name", "Ala"}});
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Daria"));
    showClients(screen);
    QTRY_VERIFY(tileOf(screen, QStringLiteral("Daria")));
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::hold();
      return CannedResponse::forward();
    });
    MessageLog log;
    screen.click(screen.item(QStringLiteral("syncButton")));
    QTRY_COMPARE(m_proxy->heldCount(), 1);
    chooseFromMenu(screen, QStringLiteral("Daria"), "menuDelete");
    QQuickItem *action = nullptr;
    QTRY_VERIFY((action = screen.item(QStringLiteral("confirmAction"))) && action->isVisible());
    QTest::qWait(300);
    screen.click(action);
    const auto waiting =
        log.waitForText(QStringLiteral("Usuwanie czeka na koniec synchronizacji…"), 3000);
    QVERIFY2(waiting, qPrintable(log.texts().join(u'|')));
    // Time for a delete that did not wait to reach the database; the row must still be there.
    QTest::qWait(200);
    QCOMPARE(stored(screen).size(), 1);

    // Answers the held request with the backend's real rows, so the sync goes on as if the request
    // had been forwarded.
    m_proxy->releaseHeld(
        CannedResponse::json(200, serviceSelect(QStringLiteral("clients"),
                                                whereEq(QStringLiteral("coach_id"), m_coachId))));
    QVERIFY2(log.waitForText(QStringLiteral("✅ Usunięto klienta: Daria"), 15000),
             qPrintable(log.texts().join(u'|')));
    // Its turn came after the clients pull, before the questionnaires.
    QVERIFY2(log.waitForText(QStringLiteral("✅ Synchronizacja zakończona"), 15000),
             qPrintable(log.texts().join(u'|')));
    QTRY_VERIFY(!tileOf(screen, QStringLiteral("Daria")));
    // Daria was local and Ala came with the sync; with Daria deleted, one row is left.
    QCOMPARE(stored(screen).size(), 1);
    QCOMPARE(stored(screen).at(0).name(), QStringLiteral("Ala"));
  }

  // Markup in a name from the backend is drawn as typed: not in bold, and
  // the picture it names is never fetched.
  void aSyncedNameWithMarkupIsShownAsTyped() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    // The address in the name's picture points to this second server, so any attempt to load it
    // would be recorded there, apart from the proxy's traffic.
    LoopbackServer images;
    const QString name =
        QStringLiteral("<b>Anna</b><img src=\"%1\">").arg(images.url(QStringLiteral("/a.png")));
    serviceInsert(QStringLiteral("clients"),
                  QJsonObject{{"coach_id", m_coachId}, {"name", name}, {"email", "anna@x.pl"}});
    ScreenFixture screen;
    showClients(screen);
    screen.click(screen.item(QStringLiteral("syncButton")));
    QTRY_VERIFY_WITH_TIMEOUT(tileOf(screen, name), 15000);
    QQuickItem *shown = inside(screen, tileOf(screen, name), "clientName");
    QCOMPARE(shown->property("text").toString(), name);
    // The text property holds the markup whichever way it is drawn, so the format has to be
    // checked too.
    QCOMPARE(shown->property("textFormat").toInt(), int(Qt::PlainText));
    screen.click(tileOf(screen, name));
    QQuickItem *title = nullptr;
    QTRY_VERIFY((title = screen.item(QStringLiteral("profileTitle"))) && title->isVisible());
    QCOMPARE(title->property("text").toString(), name);
    QTest::qWait(300); // time for a request to reach the server
    // value(0) gives a default element for an empty list, so the failure text can be built even
    // when there is no request.
    QVERIFY2(images.requests.isEmpty(), qPrintable(images.requests.value(0).path));
  }

  void switchingSectionsDuringASyncLosesNothing() {
    VANTREL_REQUIRE_BACKEND(true);
    signIn();
    serviceInsert(QStringLiteral("clients"), QJsonObject{{"coach_id", m_coachId}, {"name", "Ala"}});
    ScreenFixture screen;
    showClients(screen);
    m_proxy->setHandler([](const SeenRequest &r) {
      if (r.method == "GET" && r.path == "/rest/v1/clients")
        return CannedResponse::hold();
      return CannedResponse::forward();
    });
    screen.click(screen.item(QStringLiteral("syncButton")));
    QTRY_COMPARE(m_proxy->heldCount(), 1);
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(0);
    // The section's item has to be gone, not just hidden, so the rest of the sync runs without the
    // screen that started it.
    QTRY_VERIFY(!screen.item(QStringLiteral("clientsScreen")));
    m_proxy->releaseHeld(
        CannedResponse::json(200, serviceSelect(QStringLiteral("clients"),
                                                whereEq(QStringLiteral("coach_id"), m_coachId))));
    // Checked while another section is open: the client must reach the database before the list is
    // shown again.
    QTRY_COMPARE_WITH_TIMEOUT(stored(screen).size(), 1, 15000);
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QTRY_COMPARE(screen.items(QStringLiteral("clientTile")).size(), 1);
  }
};

// Supplies main, which calls initMain first. The moc file is included below because the test
// class, with its Q_OBJECT, is defined in a source file and not in a header.
QTEST_MAIN(ClientsScreenTest)
#include "tst_clients_screen.moc"
