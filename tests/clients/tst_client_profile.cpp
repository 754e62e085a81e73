// The client profile, its dialogs and the questionnaire view, opened from the
// real clients list over a real store.
#include "core/ui/message_bar.h"
#include "database/client_store.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "support/accessible_tree.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Opens a client's profile by tapping a tile in the clients list, then works its menu, dialogs and
// questionnaire sheet by mouse, keys and accessibility actions. Tests prepare rows with SQL before
// the screen is shown, because the page draws what was read from the store. openProfile shows the
// main screen and hands over to openFromTheList, which can also be called alone when the screen is
// already up. Results are read from the items' text, and for archiving and invitations also from
// the database through a ClientStore. The message bar is shared by the whole process, so it is
// cleared once the profile is open.
QString message() {
  return MessageBar::instance()->shown() ? MessageBar::instance()->text() : QString();
}

// Null counts as not shown, so a check for absence accepts both a hidden item and one that does
// not exist.
bool shown(QQuickItem *item) {
  return item && item->isVisible();
}

} // namespace

class ClientProfileTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;

  static void openProfile(ScreenFixture &screen, const QString &name) {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QVERIFY(screen.show("CoachMainScreen {}"));
    openFromTheList(screen, name);
  }
  // The tile as the clients list shows it now.
  static void openFromTheList(ScreenFixture &screen, const QString &name) {
    QQuickItem *tile = nullptr;
    QTRY_VERIFY((tile = screen.item(QStringLiteral("clientTile"))));
    for (QQuickItem *t : screen.items(QStringLiteral("clientTile")))
      if (t->property("clientRow").value<Client>().name() == name)
        tile = t;
    screen.click(tile);
    QTRY_VERIFY(shown(screen.item(QStringLiteral("clientProfileScreen"))));
    QTest::qWait(400); // the push transition
    // The main screen's version check reports once; only the page's own
    // messages matter here.
    QTest::qWaitFor([] { return MessageBar::instance()->text().contains(QStringLiteral("wersj")); },
                    3000);
    // The wait above ends when the version message arrives or after three seconds, and either way
    // the bar is emptied here, so message() later returns only what the page reported.
    MessageBar::instance()->clear();
  }
  // Goes through the profile's menu to the invitation dialog and returns with the dialog open. The
  // fixed waits let the menu and the dialog finish opening, so that clicks meet items at their
  // final place.
  static void openInvite(ScreenFixture &screen) {
    screen.click(screen.item(QStringLiteral("profileMenuButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("menuInvite"))));
    QTest::qWait(300);
    screen.click(screen.item(QStringLiteral("menuInvite")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("inviteClientDialog"))));
    QTest::qWait(300);
  }
  // Joins the texts of the row's children in their order. Children without a text, such as a gap,
  // add nothing, so the result is the bare code.
  static QString drawnCode(ScreenFixture &screen) {
    QString drawn;
    for (QQuickItem *child : screen.item(QStringLiteral("inviteCodeCharacters"))->childItems())
      drawn += child->property("text").toString();
    return drawn;
  }
  // The columns share the item name "statusValue", so the right one is found by the column that
  // contains it. A missing column or value gives an empty string.
  static QString statusValue(ScreenFixture &screen, const char *column) {
    QQuickItem *item = screen.item(QString::fromLatin1(column));
    for (QQuickItem *v : screen.items(QStringLiteral("statusValue")))
      if (item && item->isAncestorOf(v))
        return v->property("text").toString();
    return {};
  }
  // The SELECT finds the client's id by name, so the test need not know it; the questionnaire's
  // own id is that id with "q-" in front. completed_at is either a fixed time in seconds or NULL,
  // and every other column is the same in both cases.
  static void addQuestionnaire(ScreenFixture &screen, const QString &clientName, bool completed) {
    screen.exec(
        QStringLiteral("INSERT INTO client_questionnaires (id, client_id, completed_at, "
                       "age, gender, height, weight, main_goal) SELECT 'q-' || id, id, %1, "
                       "30, 'female', 172.5, 70.25, 'gain' FROM clients WHERE name = '%2'")
            .arg(completed ? QStringLiteral("1741176000") : QStringLiteral("NULL"), clientName));
  }

private slots:
  void questionnaireStates_data() {
    QTest::addColumn<int>("row"); // 0 none, 1 without completedAt, 2 completed
    QTest::newRow("no row") << 0;
    QTest::newRow("not completed") << 1;
    QTest::newRow("completed") << 2;
  }
  void questionnaireStates() {
    QFETCH(int, row);
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    if (row > 0)
      addQuestionnaire(screen, QStringLiteral("Ola"), row == 2);
    openProfile(screen, QStringLiteral("Ola"));
    // The progress sign going away marks the end of loading. Checked earlier, the "waiting" state
    // could be read before the questionnaire is known.
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("questionnaireProgress"))));
    const bool completed = row == 2;
    // A missing row and a row without a completion time look alike to the coach: both say
    // "Oczekuje" and offer the invitation.
    QCOMPARE(statusValue(screen, "questionnaireStatus"),
             completed ? QStringLiteral("Wypełniona") : QStringLiteral("Oczekuje"));
    QCOMPARE(shown(screen.item(QStringLiteral("showFullQuestionnaireButton"))), completed);
    QCOMPARE(shown(screen.item(QStringLiteral("questionnaireWaiting"))), !completed);
    QCOMPARE(shown(screen.item(QStringLiteral("waitingInviteButton"))), !completed);
    QCOMPARE(shown(screen.item(QStringLiteral("compactQuestionnaire"))), completed);
    if (!completed)
      return;
    QStringList chips;
    for (QQuickItem *chip : screen.items(QStringLiteral("chipValue")))
      chips << chip->property("text").toString();
    // The stored values are rounded for display: 172.5 becomes "173 cm" and 70.25 becomes "70.3
    // kg". "K" stands for the stored "female".
    QCOMPARE(chips, QStringList({"30", "K", "173 cm", "70.3 kg"}));
    QCOMPARE(screen.item(QStringLiteral("goalText"))->property("text").toString(),
             QStringLiteral("gain"));

    screen.click(screen.item(QStringLiteral("showFullQuestionnaireButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("questionnaireSheet"))));
    QQuickItem *sheet = screen.item(QStringLiteral("questionnaireSheet"));
    // The sheet ends at nine tenths of the 900 px height, that is 810 px; the check polls until it
    // gets there.
    QTRY_COMPARE(sheet->height(), 900 * 0.9);
    // The expected date is worked out from the same seconds in the machine's local time, so it is
    // not tied to one time zone.
    QCOMPARE(screen.item(QStringLiteral("completedText"))->property("text").toString(),
             QStringLiteral("Wypełniono: ") +
                 QDateTime::fromSecsSinceEpoch(1741176000).toString(QStringLiteral("d.MM.yyyy")));
    QStringList values;
    for (QQuickItem *v : screen.items(QStringLiteral("rowValue")))
      values << v->property("text").toString();
    // The body mass index comes from the unrounded values: 70.25 / (1.725 * 1.725) is about 23.61,
    // shown as 23.6.
    QVERIFY2(values.contains(QStringLiteral("23.6 (Prawidłowa)")), qPrintable(values.join('|')));
    // The compact view in the profile has its own (hidden) close button.
    QQuickItem *close = nullptr;
    for (QQuickItem *button : screen.items(QStringLiteral("closeQuestionnaireButton")))
      if (button->isVisible())
        close = button;
    QVERIFY(close);
    // Scrolls to the very end to bring the close button into reach of the click. qMax keeps the
    // position at 0 if the content is shorter than the sheet.
    QQuickItem *scroller = screen.item(QStringLiteral("questionnaireSheetScroller"));
    scroller->setProperty(
        "contentY", qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
    QTest::qWait(300);
    screen.click(close);
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("questionnaireSheet"))));
  }

  // The full questionnaire is longer than its sheet: the sheet scrolls,
  // keeps its scroll bar in sight and closes on Escape.
  void theFullQuestionnaireSheetScrollsAndClosesOnEscape() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    addQuestionnaire(screen, QStringLiteral("Ola"), true);
    // Fills many more answers, so the content is taller than the sheet. There is no WHERE because
    // the table holds only Ola's row.
    screen.exec(QStringLiteral(
        "UPDATE client_questionnaires SET medications = 'brak', diseases = 'astma', "
        "energy_level = 6, work_type = 'office', daily_steps = 8000, water_liters = 2, "
        "current_activities = 'bieganie,joga', active_days_per_week = 3, equipment = 'home', "
        "waist = 70, hips = 96, chest = 90, bicep = 28, thigh = 55, calf = 36"));
    openProfile(screen, QStringLiteral("Ola"));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("showFullQuestionnaireButton"))));
    screen.click(screen.item(QStringLiteral("showFullQuestionnaireButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("questionnaireSheet"))));
    QTest::qWait(400); // the sheet's opening
    QQuickItem *scroller = screen.item(QStringLiteral("questionnaireSheetScroller"));
    QVERIFY(scroller->property("contentHeight").toReal() > scroller->height());
    QQuickItem *bar = screen.item(QStringLiteral("questionnaireSheetScrollBar"));
    QVERIFY(bar && bar->isVisible());
    // A scroll bar can be visible and still be faded out, so the opacity of its handle is checked
    // as well.
    QTRY_VERIFY(bar->property("contentItem").value<QQuickItem *>()->opacity() > 0);

    // Negative steps turn the wheel towards the user, which moves the content down and raises
    // contentY above 0.
    wheelItem(scroller, -2);
    QTRY_VERIFY_WITH_TIMEOUT(scroller->property("contentY").toReal() > 0, 1000);

    // Escape must close only the top layer: the sheet goes and the profile under it stays.
    QTest::keyClick(screen.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("questionnaireSheet"))));
    QVERIFY(shown(screen.item(QStringLiteral("clientProfileScreen"))));
  }

  // The page and its sheet by the keys alone, in reading order: the bar's
  // buttons, the empty notes card's, the questionnaire's, the plans' and the
  // actions row (with "Umów trening"); Return opens the full questionnaire,
  // whose sheet keeps the keys to itself and closes on Return on "ZAMKNIJ".
  void theProfileAndItsSheetGoInReadingOrderByTheKeys() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    addQuestionnaire(screen, QStringLiteral("Ola"), true);
    openProfile(screen, QStringLiteral("Ola"));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("showFullQuestionnaireButton"))));
    // Presses Tab the given number of times and notes the name of the focused control after each
    // press, so a whole walk is compared as one list.
    auto tab = [&](int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      QStringList names;
      for (int i = 0; i < times; ++i) {
        QTest::keyClick(screen.window(), Qt::Key_Tab, modifiers);
        names << focusedNameInSight();
      }
      return names;
    };
    // "Nowy plan" appears twice because two different buttons carry that name; the place in the
    // list tells them apart.
    const QStringList order{"Wstecz",    "Edytuj",       "Więcej opcji", "Dodaj notatkę",
                            "Zobacz pełną", "Nowy plan", "Wiadomość",    "Nowy plan",
                            "Umów trening"};
    QCOMPARE(tab(int(order.size())), order);
    QCOMPARE(tab(1), QStringList{"Wstecz"}); // round again
    // Five steps back from "Wstecz" end on "Zobacz pełną", which leaves the focus on the button
    // that the Return below has to press.
    QCOMPARE(tab(5, Qt::ShiftModifier),
             (QStringList{"Umów trening", "Nowy plan", "Wiadomość", "Nowy plan", "Zobacz pełną"}));
    QTest::keyClick(screen.window(), Qt::Key_Return);
    QTRY_VERIFY(shown(screen.item(QStringLiteral("questionnaireSheet"))));
    QTest::qWait(400); // the sheet's opening
    // The sheet has a single stop, so a second Tab comes back to "ZAMKNIJ" instead of leaving for
    // the page behind it.
    QCOMPARE(tab(2), (QStringList{"ZAMKNIJ", "ZAMKNIJ"}));
    QTest::keyClick(screen.window(), Qt::Key_Return);
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("questionnaireSheet"))));
    QVERIFY(shown(screen.item(QStringLiteral("clientProfileScreen"))));
  }

  // Every control of the page and of its sheet has a name.
  void everyControlOfTheProfileAndItsSheetIsNamed() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ola"));
    addQuestionnaire(screen, QStringLiteral("Ola"), true);
    openProfile(screen, QStringLiteral("Ola"));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("showFullQuestionnaireButton"))));
    // Checked once for the page and again with the sheet open, since the sheet's controls are in
    // sight only then.
    QStringList unnamed = unnamedControls(screen.window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    // Pressed through its accessible interface and not with the mouse, so the action offered to
    // assistive tools is exercised too.
    pressAccessible(accessibleOf(screen.item(QStringLiteral("showFullQuestionnaireButton"))));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("questionnaireSheet"))));
    unnamed = unnamedControls(screen.window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
  }

  void anAcceptedClientIsNotOfferedAnInvitation() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Iza"));
    screen.exec(QStringLiteral("UPDATE clients SET invite_status = 'accepted'"));
    openProfile(screen, QStringLiteral("Iza"));
    // The questionnaire is still awaited here, as for a client not yet invited; only the
    // invitation button is missing, because the client has already accepted.
    QTRY_VERIFY(shown(screen.item(QStringLiteral("questionnaireWaiting"))));
    QVERIFY(!shown(screen.item(QStringLiteral("waitingInviteButton"))));
    QCOMPARE(statusValue(screen, "invitationStatus"), QStringLiteral("Zaakceptowane"));
    QCOMPARE(statusValue(screen, "activityStatus"), QStringLiteral("Aktywny"));
  }

  void archiving_data() {
    QTest::addColumn<int>("answer"); // 0 Anuluj, 1 outside, 2 Archiwizuj
    QTest::newRow("Anuluj") << 0;
    QTest::newRow("press outside") << 1;
    QTest::newRow("Archiwizuj") << 2;
  }
  void archiving() {
    QFETCH(int, answer);
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ewa"));
    // Gives the client an invitation status and a joining time, so the end of the test can show
    // that archiving leaves both alone.
    screen.exec(
        QStringLiteral("UPDATE clients SET invite_status = 'accepted', joined_at = 1700000000"));
    openProfile(screen, QStringLiteral("Ewa"));
    screen.click(screen.item(QStringLiteral("profileMenuButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("menuArchive"))));
    QTest::qWait(300);
    screen.click(screen.item(QStringLiteral("menuArchive")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("confirmAction"))));
    QCOMPARE(screen.item(QStringLiteral("confirmMessage"))->property("text").toString(),
             QStringLiteral("Czy na pewno chcesz archiwizować Ewa?\nKlient zostanie oznaczony "
                            "jako nieaktywny."));
    QTest::qWait(300);
    // The second answer clicks near the bottom left corner, away from the dialog, which must count
    // as a refusal just like "Anuluj".
    if (answer == 0)
      screen.click(screen.item(QStringLiteral("confirmDecline")));
    else if (answer == 1)
      QTest::mouseClick(screen.window(), Qt::LeftButton, {}, QPoint(20, 880));
    else
      screen.click(screen.item(QStringLiteral("confirmAction")));

    // Both refusals end here. The fixed wait gives an unwanted write time to happen; a polling
    // check would pass at once on the unchanged state.
    if (answer < 2) {
      QTest::qWait(500);
      QVERIFY(shown(screen.item(QStringLiteral("clientProfileScreen"))));
      // Reads the row from the database, so the result does not rest on what the screen shows.
      auto all = ClientStore(screen.database()).getAllClients();
      QVERIFY(waitFor(all));
      QVERIFY(all.result().at(0).isActive());
      return;
    }
    // The message is awaited first, then the profile's own closing; nothing in the test presses
    // the back button.
    QTRY_COMPARE(message(), QStringLiteral("Ewa został archiwizowany"));
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("clientProfileScreen"))));
    auto all = ClientStore(screen.database()).getAllClients();
    QVERIFY(waitFor(all));
    const Client row = all.result().at(0);
    // Archiving changes only the active flag; the invitation status and the joining time keep the
    // values set at the start.
    QVERIFY(!row.isActive());
    QCOMPARE(row.inviteStatus(), QStringLiteral("accepted"));
    QCOMPARE(row.joinedAt().toSecsSinceEpoch(), 1700000000);
    // The list is re-read: the tile shows the new state.
    QTRY_COMPARE(screen.item(QStringLiteral("activeLabel"))->property("text").toString(),
                 QStringLiteral("Nieaktywny"));
  }

  void invitationCodeIsDrawnInTwoGroupsAndCopied() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Ula"));
    // A code already in the store makes the dialog open with the code box and gives the test a
    // known text to compare.
    screen.exec(QStringLiteral("UPDATE clients SET invite_code = '123456'"));
    openProfile(screen, QStringLiteral("Ula"));
    screen.click(screen.item(QStringLiteral("profileMenuButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("menuInvite"))));
    QTest::qWait(300);
    screen.click(screen.item(QStringLiteral("menuInvite")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("inviteCodeBox"))));
    QVERIFY(!shown(screen.item(QStringLiteral("noInviteCode"))));

    QQuickItem *row = screen.item(QStringLiteral("inviteCodeCharacters"));
    QList<QQuickItem *> glyphs;
    // The row also has children without text, so only those with a character are kept; six must
    // remain for the positions below to be compared.
    for (QQuickItem *child : row->childItems())
      if (!child->property("text").toString().isEmpty())
        glyphs << child;
    QCOMPARE(glyphs.size(), 6);
    QString drawn;
    for (QQuickItem *g : glyphs)
      drawn += g->property("text").toString();
    QCOMPARE(drawn, QStringLiteral("123456"));
    // The gap after the third character is wider than between the others.
    // Monospaced: every step is one advance, the one after "3" 16 px more.
    const qreal step = glyphs[1]->x() - glyphs[0]->x();
    QCOMPARE(glyphs[2]->x() - glyphs[1]->x(), step);
    QCOMPARE(glyphs[3]->x() - glyphs[2]->x(), step + 16);
    QCOMPARE(glyphs[5]->x() - glyphs[4]->x(), step);

    QQuickItem *copy = screen.item(QStringLiteral("copyInviteButton"));
    QTest::qWait(300);
    screen.click(copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123456"));
    QTRY_COMPARE(copy->property("text").toString(), QStringLiteral("Skopiowano!"));
    // The changed label must still be there after a second and a half, and be back to "Kopiuj kod"
    // within the next one and a half.
    QTest::qWait(1500);
    QCOMPARE(copy->property("text").toString(), QStringLiteral("Skopiowano!"));
    QTRY_COMPARE_WITH_TIMEOUT(copy->property("text").toString(), QStringLiteral("Kopiuj kod"),
                              1500);
  }

  void reopeningTheInvitationShowsTheNewestCode() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Zoja"));
    openProfile(screen, QStringLiteral("Zoja"));
    openInvite(screen);
    QVERIFY(shown(screen.item(QStringLiteral("noInviteCode"))));
    screen.click(screen.item(QStringLiteral("generateInviteButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("inviteCodeBox"))));
    // The code box is shown only once there is a code, so by now the stored row has one and the
    // optional below can be read.
    auto all = ClientStore(screen.database()).getAllClients();
    QVERIFY(waitFor(all));
    const QString code = *all.result().at(0).inviteCode();
    QCOMPARE(all.result().at(0).inviteStatus(), QStringLiteral("sent"));
    screen.click(screen.item(QStringLiteral("closeInviteButton")));
    // Waits until the dialog is gone and not merely hidden; otherwise openInvite could take the
    // closing dialog for the new one.
    QTRY_VERIFY(!screen.item(QStringLiteral("inviteClientDialog")));

    openInvite(screen);
    QVERIFY(shown(screen.item(QStringLiteral("inviteCodeBox"))));
    // The same profile page is still open, so it must have taken over the new code; with the
    // client as first tapped, the dialog would offer to generate another one.
    QCOMPARE(drawnCode(screen), code);
  }

  // A fresh page starts from the list, which is re-read after a code is
  // generated: back, another section, the profile again shows "Wysłane" and
  // the code handed out, with no offer to generate one in its place.
  void aFreshProfileShowsTheGeneratedInvitation() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Nina"));
    openProfile(screen, QStringLiteral("Nina"));
    QCOMPARE(statusValue(screen, "invitationStatus"), QStringLiteral("Nie wysłane"));
    openInvite(screen);
    screen.click(screen.item(QStringLiteral("generateInviteButton")));
    QTRY_VERIFY(shown(screen.item(QStringLiteral("inviteCodeBox"))));
    const QString code = drawnCode(screen);
    // A generated code has six characters, the same length as the one drawn in two groups of
    // three.
    QCOMPARE(code.size(), 6);
    screen.click(screen.item(QStringLiteral("closeInviteButton")));
    QTRY_VERIFY(!screen.item(QStringLiteral("inviteClientDialog")));
    screen.click(screen.item(QStringLiteral("backButton")));
    QTRY_VERIFY(!shown(screen.item(QStringLiteral("clientProfileScreen"))));
    // Another section is chosen to take the clients screen down. Waiting until its item no longer
    // exists ensures that the return builds the list and the profile anew.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(0);
    QTRY_VERIFY(!screen.item(QStringLiteral("clientsScreen")));
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QTRY_VERIFY(shown(screen.item(QStringLiteral("clientsScreen"))));
    QTest::qWait(300); // the section's entry

    // Starts from the list already on display. openProfile would show the main screen again and
    // hide whether the running one had re-read its clients.
    openFromTheList(screen, QStringLiteral("Nina"));
    // A failed check inside a helper returns only from the helper, so the test has to stop itself
    // before it reads a page that did not open.
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(statusValue(screen, "invitationStatus"), QStringLiteral("Wysłane"));
    openInvite(screen);
    QVERIFY(shown(screen.item(QStringLiteral("inviteCodeBox"))));
    QVERIFY(!shown(screen.item(QStringLiteral("noInviteCode"))));
    // The code must be the one handed out before, which shows that leaving and returning did not
    // replace it.
    QCOMPARE(drawnCode(screen), code);
  }
};

QTEST_MAIN(ClientProfileTest)
#include "tst_client_profile.moc"
