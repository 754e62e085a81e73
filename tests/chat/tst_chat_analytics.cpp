// The chat and analytics sections inside the real main screen.
#include "features/clients/client_list_model.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Drives the real main screen with rows in a local store and checks what the chat and analytics
// sections draw. Tests that open a section build their own ScreenFixture, add or break rows, then
// go through showSection, which picks the section by index (3 is chat, 4 is analytics). Checks
// look items up by name and poll with QTRY while the screen loads. The providers belong to one
// shared instance, so the chosen section is set again for each screen. One test leaves the screen
// out and watches ClientListModel directly against the clients provider.
class ChatAnalyticsTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;

  // The index is set before the screen is built, so the screen opens on the wanted section instead
  // of switching to it afterwards.
  static void showSection(ScreenFixture &screen, int index) {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(index);
    QVERIFY(screen.show("CoachMainScreen {}"));
  }
  // A missing item counts as not visible, so a negated check passes both for a hidden item and for
  // one that was not created.
  static bool visible(ScreenFixture &screen, const char *name) {
    QQuickItem *item = screen.item(QString::fromLatin1(name));
    return item && item->isVisible();
  }

private slots:
  void noClientsNoConversations() {
    ScreenFixture screen;
    showSection(screen, 3);
    QTRY_VERIFY(visible(screen, "noConversations"));
    QVERIFY(visible(screen, "emptyChatState"));
    QCOMPARE(screen.items(QStringLiteral("conversationTile")).size(), 0);
    QVERIFY(!visible(screen, "chatHeader"));
  }

  void tappingAClientOpensItsConversation() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("zofia"));
    screen.addClient(QStringLiteral("Marek"));
    showSection(screen, 3);
    // Waiting for both tiles first means the check after it sees a loaded list.
    QTRY_COMPARE(screen.items(QStringLiteral("conversationTile")).size(), 2);
    QVERIFY(!visible(screen, "noConversations"));

    QQuickItem *tile = nullptr;
    // The tile is picked by its name, so the test does not depend on how the list orders "zofia"
    // and "Marek".
    for (QQuickItem *t : screen.items(QStringLiteral("conversationTile")))
      if (t->property("name").toString() == QLatin1String("zofia"))
        tile = t;
    QVERIFY(tile);
    QCOMPARE(tile->property("lastMessage").toString(), QStringLiteral("No messages yet"));
    screen.click(tile);

    QTRY_VERIFY(visible(screen, "chatHeader"));
    QQuickItem *header = screen.item(QStringLiteral("chatHeader"));
    // Looks only inside the header, because other parts of the screen may use the same item names.
    // Nothing found gives an empty string, which fails the comparisons below.
    auto text = [&](const char *name) {
      for (QQuickItem *i : screen.items(QString::fromLatin1(name)))
        if (header->isAncestorOf(i))
          return i->property("text").toString();
      return QString();
    };
    // The initial is upper-cased, "zofia" giving "Z", while the name beside it stays as stored.
    QCOMPARE(text("avatarInitial"), QStringLiteral("Z"));
    QCOMPARE(text("chatHeaderName"), QStringLiteral("zofia"));
    QCOMPARE(text("chatHeaderStatus"), QStringLiteral("Active now"));
    QVERIFY(visible(screen, "noMessages"));
    QVERIFY(!visible(screen, "emptyChatState"));
    // Sending is not offered.
    QVERIFY(!screen.item(QStringLiteral("sendButton"))->isEnabled());
    QVERIFY(!screen.item(QStringLiteral("attachButton"))->isEnabled());

    // The selection outlives the section.
    const std::optional<Client> selected =
        CoachProviders::instance()->selectedClientProvider()->value();
    // With no selection, value_or supplies an empty Client, so the comparison fails with a
    // readable message instead of reading an empty optional.
    QCOMPARE(selected.value_or(Client()).name(), QStringLiteral("zofia"));
    // Goes to analytics and back, calling show each time. The header can return without a tap only
    // because the selected client is kept in the provider and not in the page.
    showSection(screen, 4);
    showSection(screen, 3);
    QTRY_VERIFY(visible(screen, "chatHeader"));
  }

  void typingAMessageChangesNothing() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna"));
    showSection(screen, 3);
    QTRY_COMPARE(screen.items(QStringLiteral("conversationTile")).size(), 1);
    screen.click(screen.item(QStringLiteral("conversationTile")));
    QTRY_VERIFY(visible(screen, "messageField"));
    QQuickItem *field = screen.item(QStringLiteral("messageField"));
    // The click gives the field the focus; the key presses go to the window, which passes them to
    // the focused item.
    screen.click(field);
    for (char c : {'h', 'e', 'j'})
      QTest::keyClick(screen.window(), c);
    QTest::keyClick(screen.window(), Qt::Key_Return);
    // Return neither sends nor clears: the text stays in the field and no message appears.
    QCOMPARE(field->property("text").toString(), QStringLiteral("hej"));
    QVERIFY(visible(screen, "noMessages"));
    QCOMPARE(screen.items(QStringLiteral("conversationTile")).size(), 1);
  }

  void addedClientAppearsOnceTheListIsInvalidated() {
    ScreenFixture screen;
    showSection(screen, 3);
    QTRY_VERIFY(visible(screen, "noConversations"));
    // The row is written straight into the store, which does not by itself tell the provider to
    // read again.
    screen.addClient(QStringLiteral("Nowy"));
    // A fixed wait, because a polling check for zero tiles would pass at once and prove nothing
    // about a late update.
    QTest::qWait(50);
    QCOMPARE(screen.items(QStringLiteral("conversationTile")).size(), 0);
    CoachProviders::instance()->clientsProvider()->invalidate();
    QTRY_COMPARE(screen.items(QStringLiteral("conversationTile")).size(), 1);
  }

  void theClientListFollowsItsProviderRowByRow() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna"));
    AsyncValue *clients = CoachProviders::instance()->clientsProvider();
    ClientListModel model;
    // The tester follows the model's signals and reports any breach of the item model contract as
    // a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSource(clients);
    QTRY_COMPARE(model.count(), 1);
    // A persistent index survives rows being inserted but not a model reset, so its validity later
    // shows that Anna's row was kept.
    const QPersistentModelIndex anna = model.index(0);

    // The spies start after the first load, so they count only what the reload causes: one insert
    // for Bartek and no reset.
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    screen.addClient(QStringLiteral("Bartek"));
    clients->invalidate();
    QTRY_COMPARE(model.count(), 2);
    QCOMPARE(inserts.size(), 1);
    QCOMPARE(resets.size(), 0);
    QVERIFY(anna.isValid());

    // roleNames maps role numbers to names; key() looks the number up from the name.
    const auto roles = model.roleNames();
    QCOMPARE(model.index(1).data(roles.key("name")).toString(), QStringLiteral("Bartek"));
    QCOMPARE(model.index(1).data(roles.key("client")).value<Client>().name(),
             QStringLiteral("Bartek"));
  }

  void aReloadKeepsTheTilesAlreadyShown() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna"));
    showSection(screen, 3);
    QTRY_COMPARE(screen.items(QStringLiteral("conversationTile")).size(), 1);
    // QPointer turns null when the item is destroyed, so finding it set after the reload proves
    // the same tile is still there, not a new one for Anna.
    const QPointer<QQuickItem> tile = screen.item(QStringLiteral("conversationTile"));
    screen.addClient(QStringLiteral("Bartek"));
    CoachProviders::instance()->clientsProvider()->invalidate();
    QTRY_COMPARE(screen.items(QStringLiteral("conversationTile")).size(), 2);
    QVERIFY(tile);
    QCOMPARE(tile->property("name").toString(), QStringLiteral("Anna"));
  }

  void failingListShowsTheErrorOnTheLeftOnly() {
    ScreenFixture screen;
    // Without the table the read of the clients fails, which is the error this test needs.
    screen.exec("DROP TABLE clients");
    showSection(screen, 3);
    QTRY_VERIFY(visible(screen, "conversationsError"));
    const QString text =
        screen.item(QStringLiteral("conversationsError"))->property("text").toString();
    // Only the prefix is compared, which leaves the wording of the error itself free.
    QVERIFY2(text.startsWith(QStringLiteral("Error: ")), qPrintable(text));
    QVERIFY(visible(screen, "emptyChatState"));
  }

  void analyticsShowsZerosAndPlaceholders() {
    ScreenFixture screen;
    showSection(screen, 4);
    // Waits for all three cards before the loop, which reads titles, values and trends in the
    // order the items are found.
    QTRY_COMPARE(screen.items(QStringLiteral("analyticsCard")).size(), 3);
    QStringList titles, values, trends;
    for (QQuickItem *card : screen.items(QStringLiteral("analyticsCard"))) {
      titles << card->property("title").toString();
      values << card->property("value").toString();
      trends << card->property("trend").toString();
    }
    QCOMPARE(titles, QStringList({"Total Workouts", "Client Retention", "Avg Completion Rate"}));
    QCOMPARE(values, QStringList({"0", "0%", "0%"}));
    QCOMPARE(trends, QStringList({"+0%", "+0%", "+0%"}));
    QList<qreal> heights;
    for (QQuickItem *chart : screen.items(QStringLiteral("chartPlaceholder")))
      heights << chart->height();
    QCOMPARE(heights, QList<qreal>({300, 200}));
    // Cards are twice as wide as high.
    QQuickItem *card = screen.items(QStringLiteral("analyticsCard")).first();
    QCOMPARE(card->width(), 2 * card->height());
  }

  void periodMenuOffersFourPeriods() {
    ScreenFixture screen;
    showSection(screen, 4);
    QTRY_VERIFY(screen.item(QStringLiteral("periodButton")));
    screen.click(screen.item(QStringLiteral("periodButton")));
    // A Qt Quick Controls popup is a QObject but not an item, so it is searched for among the
    // window's children and not with screen.item.
    QObject *menu = screen.window()->findChild<QObject *>(QStringLiteral("periodMenu"));
    // "opened" turns true only when the opening transition has ended, so the click on an entry
    // meets a menu that stands still.
    QTRY_VERIFY(menu->property("opened").toBool());
    QStringList periods;
    for (const char *value : {"week", "month", "quarter", "year"}) {
      QQuickItem *entry = screen.item(QStringLiteral("period_") + QLatin1String(value));
      QVERIFY(entry);
      periods << entry->property("text").toString();
    }
    QCOMPARE(periods, QStringList({"This Week", "This Month", "This Quarter", "This Year"}));
    screen.click(screen.item(QStringLiteral("period_month")));
    QTRY_VERIFY(!menu->property("visible").toBool());
    QVERIFY(screen.item(QStringLiteral("analyticsScreen")));
  }
};

QTEST_MAIN(ChatAnalyticsTest)
#include "tst_chat_analytics.moc"
