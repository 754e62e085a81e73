// Finding and correcting a client on the real screens over a real store:
// the search field and the filter menu of the clients list, the edit dialog
// of a local and of a synced client, and the profile's notes card.
#include "core/ui/message_bar.h"
#include "database/client_store.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "support/accessible_tree.h"
#include "support/message_log.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A missing item counts as hidden, so waiting for something to disappear works whether it is made
// invisible or destroyed. isVisible() also takes hidden parents into account.
bool shown(QQuickItem *item) {
  return item && item->isVisible();
}

// Keys typed one by one, as the coach types them (ASCII).
void typeKeys(QWindow *window, const QString &text) {
  // toLatin1() gives 0 for letters such as ł, so only plain text can go through here. The keys go
  // to whatever has the focus in the window, so wait for the focus first.
  for (QChar c : text)
    QTest::keyClick(window, c.toLatin1());
}

// A null item and an item without a text property both give an empty string. Where empty is the
// expected text, check that the item is shown as well.
QString textOf(QQuickItem *item) {
  return item ? item->property("text").toString() : QString();
}

} // namespace

// Each test builds its own ScreenFixture, fills the store, then calls showClients(), openProfile()
// and openEditDialog() in that order, as far as it needs. Helpers that use QVERIFY return void
// because the macro returns from the function by default; a failure there leaves the helper, not
// the test that called it.
class ClientsFindTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;

  static void showClients(ScreenFixture &screen) {
    // The section index lives in a singleton that outlasts a test, so it is set each time, before
    // the main screen is created, and the screen opens on the clients section.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_VERIFY(screen.item(QStringLiteral("clientsScreen")));
    // The main screen's version check reports once; only this screen's
    // messages matter here.
    (void)QTest::qWaitFor(
        [] { return MessageBar::instance()->text().contains(QStringLiteral("wersj")); }, 3000);
    // Reached when the message has come or after 3 seconds, whichever is first. Either way the
    // test starts with an empty bar.
    MessageBar::instance()->clear();
  }
  // The names on the visible tiles, top to bottom.
  static QStringList tileNames(ScreenFixture &screen) {
    // items() can also return tiles that are hidden or have no parent, and these are not part of
    // what the coach sees.
    QList<QQuickItem *> tiles;
    for (QQuickItem *tile : screen.items(QStringLiteral("clientTile")))
      if (tile->isVisible() && tile->parentItem())
        tiles << tile;
    // The order in which items are found need not be the order on the screen, so the tiles are
    // sorted by their top edge in scene coordinates, which are comparable whatever their parents
    // are.
    std::sort(tiles.begin(), tiles.end(), [](QQuickItem *a, QQuickItem *b) {
      return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    QStringList names;
    for (QQuickItem *tile : tiles)
      names << tile->property("clientRow").value<Client>().name();
    return names;
  }
  // Reads the client back from the database, not from the screen. An unknown name gives a default
  // Client, so a rename that was not written shows up as a wrong id. Names must be unique within a
  // test.
  static Client stored(ScreenFixture &screen, const QString &name) {
    auto all = ClientStore(screen.database()).getAllClients();
    waitFor(all);
    for (const Client &client : all.result())
      if (client.name() == name)
        return client;
    return Client();
  }
  static void openProfile(ScreenFixture &screen, const QString &name) {
    QQuickItem *tile = nullptr;
    // The tiles appear once the list has loaded. The wait is for the first of them; the named tile
    // is then looked up once, without another wait.
    QTRY_VERIFY(!tileNames(screen).isEmpty());
    for (QQuickItem *t : screen.items(QStringLiteral("clientTile")))
      if (t->property("clientRow").value<Client>().name() == name)
        tile = t;
    QVERIFY(tile);
    screen.click(tile);
    QTRY_VERIFY(shown(screen.item(QStringLiteral("clientProfileScreen"))));
    QTest::qWait(400); // the push transition
  }
  // Needs the profile open, since the edit button belongs to it.
  static void openEditDialog(ScreenFixture &screen) {
    screen.click(screen.item(QStringLiteral("editButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("editClientDialog"))));
    // Visible does not mean settled: the pause lets the dialog finish opening before a test clicks
    // or types in it.
    QTest::qWait(300);
  }
  // Several items may carry the same object name, so only a visible one inside the edit dialog
  // counts. The dialog must exist when this is called, and the result is null when no field fits.
  static QQuickItem *field(ScreenFixture &screen, const char *name) {
    for (QQuickItem *f : screen.items(QString::fromLatin1(name)))
      if (f->isVisible() && screen.item(QStringLiteral("editClientDialog"))->isAncestorOf(f))
        return f;
    return nullptr;
  }
  static void openFilterMenu(ScreenFixture &screen) {
    screen.click(screen.item(QStringLiteral("filterButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("sortChoice0"))));
    QTest::qWait(300); // the menu's entry animation
  }
  // A choice closes the menu, so each one opens it again. Waiting for it to be gone keeps the next
  // click on the filter button from meeting a menu that is still closing.
  static void choose(ScreenFixture &screen, const char *entry) {
    openFilterMenu(screen);
    screen.click(screen.item(QString::fromLatin1(entry)));
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("filterMenu"))));
  }

private slots:
  // Runs before each test and each data row. The message bar is a singleton, so a message from the
  // previous test would otherwise still be there.
  void init() { MessageBar::instance()->clear(); }

  // ---- search ----------------------------------------------------------

  // The icon or Ctrl+F opens the field with the keys in it; the list
  // narrows as the coach types, ignoring case and Polish letters; a query
  // nobody matches says so; Escape or the clear button shows everyone again
  // and gives the keys back to the search icon.
  void searchNarrowsAsTheCoachTypes_data() {
    // Two rows cover both ways in and both ways out, each used once, without running all four
    // pairs.
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<bool>("closeByEscape");
    QTest::newRow("icon, Escape") << false << true;
    QTest::newRow("Ctrl+F, clear button") << true << false;
  }
  void searchNarrowsAsTheCoachTypes() {
    QFETCH(bool, byShortcut);
    QFETCH(bool, closeByEscape);
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna Wójcik"));
    screen.addClient(QStringLiteral("Łucja Nowak"));
    screen.addClient(QStringLiteral("Piotr Lis"));
    // The phone is written before the screen is shown, so the list already has it when it first
    // loads.
    screen.exec(QStringLiteral("UPDATE clients SET phone = '+48 601 222 333' WHERE name = ?"),
                {QStringLiteral("Piotr Lis")});
    showClients(screen);
    QTRY_COMPARE(tileNames(screen).size(), 3);
    // The pointer is kept for the whole test, so the field must exist while hidden and survive
    // being closed. A null would pass the next check but fail the first wait for the field to be
    // shown.
    QQuickItem *field = screen.item(QStringLiteral("searchField"));
    QVERIFY(!shown(field));

    if (byShortcut) {
      screen.click(screen.item(QStringLiteral("clientList"))); // the keys anywhere in the section
      QTest::keySequence(screen.window(), QKeySequence(QStringLiteral("Ctrl+F")));
    } else {
      screen.click(screen.item(QStringLiteral("searchButton")));
    }
    QTRY_VERIFY(shown(field));
    // The keys below go to the item with the focus, so typing before the field has it would lose
    // them.
    QTRY_VERIFY(field->hasActiveFocus());

    typeKeys(screen.window(), QStringLiteral("WOJCIK"));
    QTRY_COMPARE(tileNames(screen), QStringList{"Anna Wójcik"});
    // Setting the property replaces the whole query, where typed keys would add to the text
    // already there.
    field->setProperty("text", QStringLiteral("lucja"));
    QTRY_COMPARE(tileNames(screen), QStringList{"Łucja Nowak"});
    // The stored phone is "+48 601 222 333", so this query finds it only if the spaces are
    // ignored.
    field->setProperty("text", QStringLiteral("601222"));
    QTRY_COMPARE(tileNames(screen), QStringList{"Piotr Lis"});
    field->setProperty("text", QStringLiteral("kowal"));
    QTRY_VERIFY(tileNames(screen).isEmpty());
    QQuickItem *noMatch = screen.item(QStringLiteral("noMatchText"));
    QTRY_VERIFY(shown(noMatch));
    QCOMPARE(textOf(noMatch), QStringLiteral("Brak klientów pasujących do „kowal”"));
    // There are three clients, so the screen for a coach without any must stay hidden even though
    // the list shows nobody.
    QVERIFY(!shown(screen.item(QStringLiteral("emptyClientsState"))));

    if (closeByEscape)
      QTest::keyClick(screen.window(), Qt::Key_Escape);
    else
      screen.click(screen.item(QStringLiteral("clearSearchButton")));
    QTRY_VERIFY(!shown(field));
    QTRY_COMPARE(tileNames(screen).size(), 3);
    QVERIFY(!shown(noMatch));
    QTRY_VERIFY(screen.item(QStringLiteral("searchButton"))->hasActiveFocus());
    // Opened again, it starts empty.
    screen.click(screen.item(QStringLiteral("searchButton")));
    QTRY_VERIFY(shown(field));
    // Closing must drop the query as well as hide the field; a kept "kowal" would empty the list
    // again.
    QCOMPARE(textOf(field), QString());
  }

  // Ctrl+F on a client's profile goes back to the list with the keys in
  // its search field.
  void ctrlFOnAProfileSearchesTheList() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    showClients(screen);
    openProfile(screen, QStringLiteral("Ola"));
    QTest::keySequence(screen.window(), QKeySequence(QStringLiteral("Ctrl+F")));
    // Asks for the profile to be gone altogether, not just hidden, so the item is looked up anew
    // on each try.
    QTRY_VERIFY(!screen.item(QStringLiteral("clientProfileScreen")));
    QQuickItem *field = screen.item(QStringLiteral("searchField"));
    QTRY_VERIFY(shown(field));
    QTRY_VERIFY(field->hasActiveFocus());
  }

  // ---- filter and sort -------------------------------------------------

  // The menu's choices narrow and order the list; a filter other than
  // "Wszyscy" marks the icon; the choice outlives the section.
  void theFilterAndSortAreChosenAndKeptForTheRun() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Zofia Adamska"));
    // The second argument makes Adam archived, which the filters for archived and active clients
    // below depend on.
    screen.addClient(QStringLiteral("Adam Żak"), false);
    screen.addClient(QStringLiteral("Ewa Lis"));
    screen.exec(QStringLiteral("UPDATE clients SET invite_status = 'accepted' WHERE name = ?"),
                {QStringLiteral("Ewa Lis")});
    showClients(screen);
    QTRY_COMPARE(tileNames(screen),
                 (QStringList{"Zofia Adamska", "Adam Żak", "Ewa Lis"})); // as they joined
    QQuickItem *dot = screen.item(QStringLiteral("filterOnDot"));
    QVERIFY(!shown(dot));

    choose(screen, "filterChoice2"); // Zarchiwizowani
    QTRY_COMPARE(tileNames(screen), QStringList{"Adam Żak"});
    QVERIFY(shown(dot));
    // The dot can only be seen. The description gives a screen reader the same news, with the
    // filter and the sort by name, here the sort the list starts with.
    QCOMPARE(
        accessibleOf(screen.item(QStringLiteral("filterButton")))->text(QAccessible::Description),
        QStringLiteral("Filtr: Zarchiwizowani, sortowanie: Data dołączenia"));

    // Adam is archived but has not accepted either, so this filter keeps him. Only Ewa, who
    // accepted, drops out.
    choose(screen, "filterChoice3"); // Zaproszenie oczekuje
    QTRY_COMPARE(tileNames(screen), (QStringList{"Zofia Adamska", "Adam Żak"}));
    // Adamska and Żak stand in the same order by surname as by join date, so the new sort shows
    // only in the next step, where Lis comes between them.
    choose(screen, "sortChoice0"); // Nazwisko
    QTRY_COMPARE(tileNames(screen), (QStringList{"Zofia Adamska", "Adam Żak"}));
    choose(screen, "filterChoice0"); // Wszyscy
    QTRY_COMPARE(tileNames(screen), (QStringList{"Zofia Adamska", "Ewa Lis", "Adam Żak"}));
    // The surname sort is still on, so the dot depends on the filter alone.
    QVERIFY(!shown(dot));
    choose(screen, "sortChoice2"); // Ostatnio dodani
    QTRY_COMPARE(tileNames(screen), (QStringList{"Ewa Lis", "Adam Żak", "Zofia Adamska"}));
    choose(screen, "filterChoice1"); // Aktywni
    QTRY_COMPARE(tileNames(screen), (QStringList{"Ewa Lis", "Zofia Adamska"}));

    // To the dashboard and back: the section is made anew, the choice stays.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(0);
    // Waits until the section is destroyed. What it shows on the way back must then come from a
    // choice kept outside it.
    QTRY_VERIFY(!screen.item(QStringLiteral("clientsScreen")));
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QTRY_COMPARE(tileNames(screen), (QStringList{"Ewa Lis", "Zofia Adamska"}));
    QVERIFY(shown(screen.item(QStringLiteral("filterOnDot"))));
    // The new menu must mark the kept choices too, not only apply them to the list.
    openFilterMenu(screen);
    QVERIFY(accessibleOf(screen.item(QStringLiteral("filterChoice1")))->state().checked);
    QVERIFY(!accessibleOf(screen.item(QStringLiteral("filterChoice0")))->state().checked);
    QVERIFY(accessibleOf(screen.item(QStringLiteral("sortChoice2")))->state().checked);
  }

  // A filter that leaves nobody says which one it is.
  void anEmptyFilterSaysSo() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    showClients(screen);
    // The client is on the screen first, so the empty list below is the work of the filter and not
    // of a list still loading.
    QTRY_COMPARE(tileNames(screen).size(), 1);
    choose(screen, "filterChoice2");
    QTRY_VERIFY(shown(screen.item(QStringLiteral("noMatchText"))));
    QCOMPARE(textOf(screen.item(QStringLiteral("noMatchText"))),
             QStringLiteral("Brak klientów w widoku „Zarchiwizowani”"));
  }

  // ---- edit ------------------------------------------------------------

  // A local client's name, e-mail, phone and notes are written and nothing
  // else; the profile and the list show the new texts.
  void aLocalClientsFourFieldsAreSaved() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ana Nowak"));
    // There is one client in the store, so the statement needs no WHERE. It fills columns the
    // dialog does not offer, so that a save which dropped or reset them would be noticed.
    screen.exec(QStringLiteral("UPDATE clients SET invite_code = '123456', invite_status = 'sent', "
                               "joined_at = 1700000000, avatar_url = 'http://x/a.png'"));
    // Read after the UPDATE, so the comparison below starts from these values.
    const Client before = stored(screen, QStringLiteral("Ana Nowak"));
    showClients(screen);
    openProfile(screen, QStringLiteral("Ana Nowak"));
    openEditDialog(screen);
    QVERIFY(!shown(screen.item(QStringLiteral("syncedDataNote"))));
    QCOMPARE(textOf(field(screen, "nameField")), QStringLiteral("Ana Nowak"));

    // Created before the save, so the log is already listening when the confirmation comes.
    MessageLog messages;
    // The outer spaces must be trimmed. The client is looked up below by the trimmed name, so a
    // save that kept them would find nobody.
    field(screen, "nameField")->setProperty("text", QStringLiteral("  Anna Nowak-Lis  "));
    field(screen, "emailField")->setProperty("text", QStringLiteral("anna@lis.pl"));
    field(screen, "phoneField")->setProperty("text", QStringLiteral("600 100 200"));
    // Tags and the line break are ordinary characters here. They must reach the store and the
    // profile unchanged.
    field(screen, "notesField")
        ->setProperty("text", QStringLiteral("Kolano <b>lewe</b>\nbez biegania"));
    screen.click(screen.item(QStringLiteral("saveClientButton")));
    // The dialog closes once the save has gone through, so the store is read only after that.
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("editClientDialog"))));

    const Client after = stored(screen, QStringLiteral("Anna Nowak-Lis"));
    QCOMPARE(after.id(), before.id());
    QCOMPARE(after.email(), QStringLiteral("anna@lis.pl"));
    // The phone is kept as typed, spaces included. Ignoring them is left to the search.
    QCOMPARE(after.phone(), std::optional<QString>(QStringLiteral("600 100 200")));
    QCOMPARE(after.notes(),
             std::optional<QString>(QStringLiteral("Kolano <b>lewe</b>\nbez biegania")));
    QCOMPARE(after.joinedAt(), before.joinedAt());
    QCOMPARE(after.isActive(), before.isActive());
    QCOMPARE(after.inviteCode(), before.inviteCode());
    QCOMPARE(after.inviteStatus(), before.inviteStatus());
    QCOMPARE(after.avatarUrl(), before.avatarUrl());
    QCOMPARE(after.supabaseId(), before.supabaseId());

    // The profile is still open and must pick up the new name without being opened again.
    QTRY_COMPARE(textOf(screen.item(QStringLiteral("profileTitle"))),
                 QStringLiteral("Anna Nowak-Lis"));
    QVERIFY(shown(screen.item(QStringLiteral("phoneRow"))));
    QCOMPARE(textOf(screen.item(QStringLiteral("notesText"))),
             QStringLiteral("Kolano <b>lewe</b>\nbez biegania"));
    QVERIFY(messages.waitForText(QStringLiteral("Zapisano zmiany: Anna Nowak-Lis")));
    screen.click(screen.item(QStringLiteral("backButton")));
    QTRY_COMPARE(tileNames(screen), QStringList{"Anna Nowak-Lis"});
  }

  // A client from the backend: its name, e-mail and phone are shown read
  // only under the line that says why, whatever is typed at them; its notes
  // are saved, with the line that the client's own note replaces them.
  void aSyncedClientKeepsTheDataOfItsApp() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Iza Kowal"));
    // A supabase_id is what makes this client a synced one. The phone and notes are given values
    // so the test can tell kept data from replaced data.
    screen.exec(QStringLiteral("UPDATE clients SET supabase_id = 'sb-1', phone = '+48 600 000 "
                               "111', notes = 'z aplikacji'"));
    const Client before = stored(screen, QStringLiteral("Iza Kowal"));
    showClients(screen);
    openProfile(screen, QStringLiteral("Iza Kowal"));
    openEditDialog(screen);
    QVERIFY(shown(screen.item(QStringLiteral("syncedDataNote"))));
    // The wording sits in the last child of the note, so an item added after it would break this
    // lookup.
    QCOMPARE(accessibleName(screen.item(QStringLiteral("syncedDataNote"))->childItems().last()),
             QStringLiteral("Dane z aplikacji klienta — zmienia je klient"));
    QVERIFY(shown(screen.item(QStringLiteral("notesSyncNote"))));
    for (const char *name : {"nameField", "emailField", "phoneField"})
      QVERIFY2(field(screen, name)->property("readOnly").toBool(), name);
    QCOMPARE(textOf(field(screen, "phoneField")), QStringLiteral("+48 600 000 111"));

    // The field gets the focus first so that the keys really reach it. Typed elsewhere, they would
    // leave the name unchanged and prove nothing about the field.
    field(screen, "nameField")->forceActiveFocus(Qt::TabFocusReason);
    typeKeys(screen.window(), QStringLiteral("xyz"));
    QCOMPARE(textOf(field(screen, "nameField")), QStringLiteral("Iza Kowal"));
    field(screen, "notesField")->setProperty("text", QStringLiteral("notatka trenera"));
    screen.click(screen.item(QStringLiteral("saveClientButton")));
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("editClientDialog"))));

    const Client after = stored(screen, QStringLiteral("Iza Kowal"));
    // The notes are the one field that changes. The three below must come back exactly as they
    // were stored.
    QCOMPARE(after.notes(), std::optional<QString>(QStringLiteral("notatka trenera")));
    QCOMPARE(after.name(), before.name());
    QCOMPARE(after.email(), before.email());
    QCOMPARE(after.phone(), before.phone());
  }

  // A name of 101 characters or of spaces only is refused in red; nothing
  // is written and the dialog stays open with what was typed.
  void aBadNameIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    // One character over the limit of 100. Blank and empty names share the other message, since
    // spaces are trimmed before the check.
    QTest::newRow("101 characters")
        << QString(101, u'a') << "Imię i nazwisko może mieć najwyżej 100 znaków";
    QTest::newRow("only spaces") << "    "
                                 << "Podaj imię i nazwisko";
    QTest::newRow("empty") << ""
                           << "Podaj imię i nazwisko";
  }
  void aBadNameIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    const Client before = stored(screen, QStringLiteral("Ola"));
    showClients(screen);
    openProfile(screen, QStringLiteral("Ola"));
    openEditDialog(screen);
    field(screen, "nameField")->setProperty("text", name);
    // A valid e-mail and note are changed along with the name, so the test also catches a save
    // that refuses the name but writes the rest.
    field(screen, "emailField")->setProperty("text", QStringLiteral("nowy@x.pl"));
    field(screen, "notesField")->setProperty("text", QStringLiteral("nowa"));
    screen.click(screen.item(QStringLiteral("saveClientButton")));
    QQuickItem *shownError = screen.item(QStringLiteral("editClientError"));
    QTRY_VERIFY(shown(shownError));
    QCOMPARE(textOf(shownError), error);
    QCOMPARE(shownError->property("color").value<QColor>(), QColor(QStringLiteral("#F44336")));
    // Gives a write running in the background time to land, so the check below would see it.
    QTest::qWait(200);
    QVERIFY(shown(screen.item(QStringLiteral("editClientDialog"))));
    QCOMPARE(stored(screen, QStringLiteral("Ola")), before);
    // A name the table takes then saves.
    field(screen, "nameField")->setProperty("text", QString(100, u'a'));
    screen.click(screen.item(QStringLiteral("saveClientButton")));
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("editClientDialog"))));
    QCOMPARE(stored(screen, QString(100, u'a')).email(), QStringLiteral("nowy@x.pl"));
  }

  // ---- the notes card --------------------------------------------------

  // Without notes: "Brak notatek" and a button to the edit dialog with the
  // keys in the notes. With notes: the whole text, plain and selectable.
  void theNotesCard() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    showClients(screen);
    openProfile(screen, QStringLiteral("Ola"));
    QVERIFY(shown(screen.item(QStringLiteral("noNotes"))));
    QCOMPARE(textOf(screen.item(QStringLiteral("noNotes"))), QStringLiteral("Brak notatek"));
    QVERIFY(!shown(screen.item(QStringLiteral("notesText"))));
    screen.click(screen.item(QStringLiteral("addNotesButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("editClientDialog"))));
    // The button leads to the notes, so they get the focus here and not the name, which has it
    // when the dialog is opened by the edit button.
    QTRY_VERIFY(field(screen, "notesField")->hasActiveFocus());
    // Read as rich text, the tag would turn into an image and vanish from the text. Shown as plain
    // text, it stays readable as it was typed.
    const QString notes = QStringLiteral("<img src=\"http://127.0.0.1:1/x.png\">Linia 1\nLinia 2");
    field(screen, "notesField")->setProperty("text", notes);
    screen.click(screen.item(QStringLiteral("saveClientButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("notesText"))));
    QQuickItem *text = screen.item(QStringLiteral("notesText"));
    QCOMPARE(textOf(text), notes);
    QVERIFY(!shown(screen.item(QStringLiteral("noNotes"))));
    QVERIFY(text->property("selectByMouse").toBool());
    QVERIFY(text->property("readOnly").toBool());
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    // selectAll() is called by name because the item is known here only as a QQuickItem. The
    // selection must hold the whole note, tag and line break included.
    QMetaObject::invokeMethod(text, "selectAll");
    QCOMPARE(text->property("selectedText").toString(), notes);
  }

  // ---- keys and names --------------------------------------------------

  // The bar's Tab order with the search open; every new control is named;
  // the dialog goes field by field to its buttons.
  void theNewControlsAreNamedAndInTabOrder() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    showClients(screen);
    QTRY_COMPARE(tileNames(screen).size(), 1);
    screen.click(screen.item(QStringLiteral("searchButton")));
    QTRY_VERIFY(screen.item(QStringLiteral("searchField"))->hasActiveFocus());
    // Presses Tab the given number of times and notes what has the focus after each press. It goes
    // on from the current focus, so the caller must first make sure where that is.
    auto tab = [&](int times) {
      QStringList names;
      for (int i = 0; i < times; ++i) {
        QTest::keyClick(screen.window(), Qt::Key_Tab);
        // The style's dialog buttons are read by their text.
        const QString name = focusedName();
        names << (name.isEmpty() ? QGuiApplication::focusObject()->property("text").toString()
                                 : name);
      }
      return names;
    };
    QCOMPARE(focusedName(), QStringLiteral("Szukaj klienta"));
    QCOMPARE(tab(3), (QStringList{"Zamknij wyszukiwanie", "Filtruj", "Synchronizuj klientów"}));
    // Joining the names puts the unnamed controls into the failure message, so a failed run says
    // which they are.
    QStringList unnamed = unnamedControls(screen.window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));

    QAccessibleInterface *filter = accessibleOf(screen.item(QStringLiteral("filterButton")));
    QVERIFY(filter->state().expandable);
    // Pressed through the accessibility interface and not with the mouse, so this also shows that
    // a screen reader can open the menu.
    pressAccessible(filter);
    QTRY_VERIFY(shown(screen.item(QStringLiteral("sortChoice0"))));
    QTRY_VERIFY(filter->state().expanded);
    QStringList entries;
    // The names are collected in this order and compared as one list, so the array and the
    // expected texts must be kept in step.
    for (const char *name : {"filterChoice0", "filterChoice1", "filterChoice2", "filterChoice3",
                             "sortChoice0", "sortChoice1", "sortChoice2"}) {
      QAccessibleInterface *entry = accessibleOf(screen.item(QString::fromLatin1(name)));
      QCOMPARE(entry->role(), QAccessible::MenuItem);
      QVERIFY(entry->state().checkable);
      entries << entry->text(QAccessible::Name);
    }
    QCOMPARE(entries, (QStringList{"Wszyscy", "Aktywni", "Zarchiwizowani", "Zaproszenie oczekuje",
                                   "Nazwisko", "Data dołączenia", "Ostatnio dodani"}));
    // Checked again because the menu's entries are now on the screen and were not there the first
    // time.
    unnamed = unnamedControls(screen.window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    // The first Escape closes only the menu. The search stays open beneath it and needs the second
    // one.
    QTest::keyClick(screen.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("filterMenu"))));

    QTest::keyClick(screen.window(), Qt::Key_Escape); // closes the search
    openProfile(screen, QStringLiteral("Ola"));
    openEditDialog(screen);
    QTRY_COMPARE(focusedName(), QStringLiteral("Imię i nazwisko"));
    // The notes take several lines, yet Tab must move on from them to the buttons and not put a
    // tab character into the text.
    QCOMPARE(tab(5), (QStringList{"Email", "Telefon", "Notatki", "Anuluj", "Zapisz"}));
    unnamed = unnamedControls(screen.window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(ClientsFindTest)
#include "tst_clients_find.moc"
