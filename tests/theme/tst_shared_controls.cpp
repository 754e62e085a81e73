// The shared pieces every screen uses: the message bar service and its
// hosts, the confirmation dialog, the avatar letter, the backdrop position
// tracker and the page-stack lookup; and what a screen reader and the
// keyboard meet in the shared controls.
#include "core/theme/colors.h"
#include "core/ui/display_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/page_navigator.h"
#include "core/ui/scene_position_tracker.h"
#include "features/data_safety/hosted_message.h"
#include "support/accessible_tree.h"
#include "support/message_log.h"
#include "support/test_support.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace vantrel;

namespace {
using vantrel::test::findItem;

// One message given to the bar.
struct Post {
  // Names the sender for superseding: a later message from the same non-empty source takes the
  // earlier one's place. An empty source matches nothing, not even another empty one.
  const char *source = "";
  const char *text = "";
  // Null means no colour was given; messagesQueue() turns it into an invalid QColor, the same
  // value a plain show() leaves in the bar.
  const char *color = nullptr;
  // Short enough that a row of plain messages plays out well inside the 2500 ms wait of
  // messagesQueue(): three of them take about 180 ms.
  int ms = 60;
};

// A window built from QML text in the program's module.
struct QmlWindow {
  // Declared before the window so that it is destroyed after it: members go in reverse order, and
  // the window's items and bindings need their engine while they are torn down.
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  // The body is pasted inside the ApplicationWindow, so it may open with an id, properties or an
  // attached property such as Material.theme as well as hold child items. Its line breaks matter:
  // each part has to end where the next can start.
  explicit QmlWindow(const QByteArray &body) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                      "import Vantrel\nApplicationWindow { width: 800; height: 600; visible: "
                      "true\n" +
                          body + "\n}\n",
                      QUrl(QStringLiteral("qrc:/shared_controls_test.qml")));
    // Stays null when the QML does not compile or its root is not a window. The component is a
    // local, but the window it made is owned here and outlives it.
    window.reset(qobject_cast<QQuickWindow *>(component.create()));
    // A broken snippet prints its QML errors here, which a later failed check on the window alone
    // would not explain. Otherwise the constructor returns only after waiting for the window to be
    // exposed, so that clicks and keys sent next have a window to reach.
    if (!window)
      qWarning().noquote() << component.errorString();
    else
      QTest::qWaitForWindowExposed(window.get());
  }
  // Searches by objectName through QObject children, not through the visual tree, and gives null
  // when nothing matches. The default type serves objects that are no items, such as a dialog;
  // things created by a repeater or drawn in a popup are looked up with findItem() instead.
  template <class T = QObject> T *find(const char *name) const {
    return window->findChild<T *>(QLatin1String(name));
  }
  void click(QQuickItem *item) const { test::clickItem(item); }
};

// The window's focus ring where it is drawn around `item`, or null.
QQuickItem *ringOn(QQuickItem *item) {
  // A ring that exists below the item but is hidden counts as none, so callers can use the result
  // both as "is it drawn" and as the ring object itself. isVisible() also takes hidden ancestors
  // into account.
  QQuickItem *ring = findItem(item, QStringLiteral("focusRing"));
  return ring && ring->isVisible() ? ring : nullptr;
}

} // namespace

// Lets a whole list of posts travel through a test data column and QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace that holds Post.
Q_DECLARE_METATYPE(QList<Post>)

class SharedControlsTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this before each test function and again before each data row. The bar is one
  // shared instance, so a message left showing or waiting by one row would otherwise stand ahead
  // of the next row's messages.
  void init() { MessageBar::instance()->clear(); }

  void messageBarDefaultsToFourSeconds() {
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("Zapisano"));
    QVERIFY(bar->shown());
    QCOMPARE(bar->text(), QStringLiteral("Zapisano"));
    QCOMPARE(bar->duration(), 4000);
    QVERIFY(!bar->color().isValid()); // the host's theme colour
    // Checks only that the message does not vanish early: 300 ms is far below the 4000 ms it was
    // given, and the real end is not waited for.
    QTest::qWait(300);
    QVERIFY(bar->shown());
  }

  void messageBarHidesAfterItsDuration() {
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("Krótko"), QColor("#F44336"), 150);
    QCOMPARE(bar->color(), QColor("#F44336"));
    QCOMPARE(bar->duration(), 150);
    // Polls while the event loop runs, so the 150 ms timer can fire. The 1000 ms limit is slack
    // for a slow machine, not an expected time.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 1000);
  }

  // What the bar shows, in order, for messages given at once. Plain ones
  // last 60 ms; a progress note lasts 4 s, so a run that ends within the
  // wait below shows that its result cut it short.
  void messagesQueue_data() {
    QTest::addColumn<QList<Post>>("posts");
    QTest::addColumn<QStringList>("shown");
    // The empty braces leave the colour null. Only this post sets its own time, and 4000 ms is
    // longer than the whole wait allowed to a row.
    const Post progress{"sync", "Synchronizowanie...", {}, 4000};
    const Post done{"sync", "✅ Synchronizacja zakończona", "#4CAF50"};
    const Post failed{"", "Błąd kopii", "#E53935"};
    const Post upToDate{"", "✅ Już masz najnowszą wersję!", "#4CAF50"};
    QTest::newRow("each in the order given")
        << QList<Post>{failed, upToDate, {"", "Zapisano"}}
        << QStringList{"Błąd kopii", "✅ Już masz najnowszą wersję!", "Zapisano"};
    QTest::newRow("a result supersedes its shown progress note")
        << QList<Post>{progress, done}
        << QStringList{"Synchronizowanie...", "✅ Synchronizacja zakończona"};
    // The first message is on show, so the progress note is still waiting when its result arrives.
    // The result takes over that place in the queue and therefore plays before the up-to-date
    // message, although it was given after it; the note itself is never shown.
    QTest::newRow("a result takes its waiting progress note's place")
        << QList<Post>{failed, progress, upToDate, done}
        << QStringList{"Błąd kopii", "✅ Synchronizacja zakończona", "✅ Już masz najnowszą wersję!"};
    // Both sources are set here but differ, which separates this rule from the next row, where
    // both are empty.
    QTest::newRow("another source is not superseded")
        << QList<Post>{{"backup", "Kopia..."}, {"sync", "Synchronizowanie..."}}
        << QStringList{"Kopia...", "Synchronizowanie..."};
    QTest::newRow("messages without a source supersede nothing")
        << QList<Post>{{"", "Rezerwacja odrzucona", "#F44336"}, {"", "Błąd: x", "#F44336"}}
        << QStringList{"Rezerwacja odrzucona", "Błąd: x"};
    // The fourth post equals the second, which is still waiting behind the first, so it is dropped
    // and the earlier place is kept. Four posts give three messages.
    QTest::newRow("an equal message waiting is not queued twice")
        << QList<Post>{failed, {"", "Błąd: x"}, {"", "Zapisano"}, {"", "Błąd: x"}}
        << QStringList{"Błąd kopii", "Błąd: x", "Zapisano"};
    // Here the equal message is on show rather than waiting. It causes no second showing;
    // anEqualMessageRestartsTheShownOnesTime() covers what it does to the time left.
    QTest::newRow("an equal message shown is not shown again")
        << QList<Post>{failed, failed} << QStringList{"Błąd kopii"};
    // Equality takes in the colour as well as the text: the red and the green message are both
    // shown, one after the other.
    QTest::newRow("the same text in another colour is another message")
        << QList<Post>{failed, {"", "Błąd kopii", "#4CAF50"}}
        << QStringList{"Błąd kopii", "Błąd kopii"};
    // The first message occupies the bar, so the twenty failures all meet the waiting queue: one
    // is kept and nineteen are dropped. Were all twenty kept, the run would take about 21 × 60 =
    // 1260 ms, still inside the wait, so it is the list of texts that would fail and not the
    // timeout.
    QList<Post> burst{upToDate};
    for (int i = 0; i < 20; ++i)
      burst << Post{"", "Błąd: disk full", "#F44336"};
    QTest::newRow("a burst of one failure shows once")
        << burst << QStringList{"✅ Już masz najnowszą wersję!", "Błąd: disk full"};
  }
  void messagesQueue() {
    // The names fetched here must match the column names of messagesQueue_data() exactly, and so
    // must the types, since Qt Test looks columns up by that text at run time.
    QFETCH(QList<Post>, posts);
    QFETCH(QStringList, shown);
    MessageBar *bar = MessageBar::instance();
    // Has to exist before the first post, because that one is shown straight away and its text
    // belongs at the head of the list.
    test::MessageLog log(test::MessageLog::Pace::KeepTime);
    // The loop does not return to the event loop between posts, so no message can time out
    // meanwhile: the first is on show and the later ones are judged against it and the queue.
    // Texts are decoded as UTF-8 for the Polish letters and emoji.
    for (const Post &post : posts)
      bar->showFrom(QString::fromUtf8(post.source), QString::fromUtf8(post.text),
                    post.color ? QColor(QLatin1String(post.color)) : QColor(), post.ms);
    // The bar counts as shown from one message to the next, so this ends only when the queue has
    // played out. Comparing the log earlier would see just part of it.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 2500);
    QCOMPARE(log.texts(), shown);
  }

  // A waiting message starts when the shown one's own time is over, and
  // keeps its own time.
  void eachMessageKeepsItsOwnTime() {
    MessageBar *bar = MessageBar::instance();
    QElapsedTimer clock;
    QList<qint64> starts;
    QList<int> durations;
    // Records the moment and the length of every showing. The lambda holds the local clock and
    // lists by reference, while the connection's context is the test object, which outlives this
    // function; hence the disconnect below.
    const auto record =
        connect(bar, &MessageBar::messageShown, this, [&](const QString &, const QColor &, int ms) {
          starts << clock.elapsed();
          durations << ms;
        });
    // Must run before the first show(), because the recording lambda reads the clock as soon as a
    // message appears and an unstarted timer has no meaningful elapsed time.
    clock.start();
    bar->show(QStringLiteral("first"), QColor(), 300);
    bar->show(QStringLiteral("second"), QColor(), 100);
    // The second message, though shorter, must neither replace the first nor run alongside it. It
    // waits, and its 100 ms do not begin yet.
    QCOMPARE(bar->text(), QStringLiteral("first"));
    QCOMPARE(bar->waiting(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 2000);
    const qint64 end = clock.elapsed();
    disconnect(record);
    // Also guards the checks below: it fails and returns unless exactly two showings were
    // recorded, so starts.at(1) exists.
    QCOMPARE(durations, (QList<int>{300, 100}));
    // The second should start at about 300 ms and last about 100 ms. The bounds of 270 and 90
    // leave a tenth for a timer that fires slightly early. There is no upper bound, since a busy
    // machine may make either one late.
    QVERIFY2(starts.at(1) >= 270, qPrintable(QString::number(starts.at(1))));
    QVERIFY2(end - starts.at(1) >= 90, qPrintable(QString::number(end - starts.at(1))));
  }

  void anEqualMessageRestartsTheShownOnesTime() {
    MessageBar *bar = MessageBar::instance();
    // Counts showings, not posts. An equal message extends the time without a second messageShown,
    // so the total at the end stays 1.
    QSignalSpy shown(bar, &MessageBar::messageShown);
    bar->show(QStringLiteral("Oczekujące rezerwacje"), QColor(), 200);
    QTest::qWait(150);
    // Given at about 150 ms with 200 ms to run, so the end moves from 200 to about 350 ms. The
    // check after the next wait falls at about 270 ms, between the two: still shown means the time
    // was restarted.
    bar->show(QStringLiteral("Oczekujące rezerwacje"), QColor(), 200);
    QTest::qWait(120); // past the first one's time
    QVERIFY(bar->shown());
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 1000);
    QCOMPARE(shown.size(), 1);
  }

  // The coach's hide ends the shown message only; clear drops the queue.
  void hideMovesOnAndClearEmpties() {
    MessageBar *bar = MessageBar::instance();
    // All three use the default time, so none can run out during the test and each change below
    // comes from hide() or clear(). "a" is shown at once, which leaves two waiting.
    for (const char *text : {"a", "b", "c"})
      bar->show(QString::fromLatin1(text));
    QCOMPARE(bar->waiting(), 2);
    // Read before hide() so that the step can be measured. The serial grows by one when the next
    // message takes the bar, whatever value earlier tests had brought it to.
    const int serial = bar->serial();
    bar->hide();
    QVERIFY(bar->shown());
    QCOMPARE(bar->text(), QStringLiteral("b"));
    // "b" gets its full default time, since waiting uses none of it up.
    QCOMPARE(bar->duration(), 4000);
    QCOMPARE(bar->serial(), serial + 1);
    // At this point "b" is shown and "c" waits. One hide() would bring up "c"; clear() has to
    // remove both.
    bar->clear();
    QVERIFY(!bar->shown());
    QCOMPARE(bar->waiting(), 0);
    bar->hide(); // nothing shown: nothing happens
    QVERIFY(!bar->shown());
  }

  // A start-up message waits for a screen that hosts the bar, then takes
  // its turn in the queue like any other.
  void aMessageRaisedBeforeAHostWaitsForOne() {
    MessageBar *bar = MessageBar::instance();
    // The precondition of the whole test: a host still attached from an earlier test would mean
    // there is nothing to wait for. Tests that attach hosts therefore have to leave none behind.
    QCOMPARE(bar->activeHost(), nullptr);
    test::MessageLog log(test::MessageLog::Pace::KeepTime);
    showWhenHosted(MessageKind::Error, QStringLiteral("Nie udało się zapisać kopii"), 100,
                   QColor("#E53935"));
    // Gives a message that ignored the missing host time to appear. The wait is shorter than its
    // 100 ms, so it could not have come and gone unnoticed.
    QTest::qWait(50);
    QVERIFY(!bar->shown());
    // A direct show() needs no host and takes the bar at once. This message is therefore running
    // when the host arrives, and the held one has to line up behind it, which gives the order
    // compared at the end.
    bar->show(QStringLiteral("✅ Już masz najnowszą wersję!"), QColor("#4CAF50"), 100);
    // A bare QObject is enough: the bar knows a host only by its identity, and drawing is the
    // host's own affair.
    QObject host;
    bar->attachHost(&host);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 1000);
    bar->detachHost(&host);
    QCOMPARE(log.texts(),
             (QStringList{"✅ Już masz najnowszą wersję!", "Nie udało się zapisać kopii"}));
  }

  void leadingEmojiGoesOnTheBadge_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("body");
    QTest::newRow("cross") << "❌ Błąd synchronizacji: x"
                           << "❌"
                           << "Błąd synchronizacji: x";
    QTest::newRow("check mark") << "✅ Już masz najnowszą wersję!"
                                << "✅"
                                << "Już masz najnowszą wersję!";
    // The thumb and the skin tone are two code points of two UTF-16 units each, so the badge is
    // four QChars long. Splitting after one QChar or one code point would leave a piece of the
    // emoji in the body.
    QTest::newRow("outside the basic plane, with a skin tone") << "👍🏽 Gotowe"
                                                               << "👍🏽"
                                                               << "Gotowe";
    // The sign is followed by the invisible variation selector U+FE0F, which asks for the emoji
    // form. It belongs to the badge and must not stay at the start of the body.
    QTest::newRow("a symbol with the emoji selector") << "⚠️ Uwaga"
                                                      << "⚠️"
                                                      << "Uwaga";
    // Looks almost the same in source but lacks the selector, so it counts as ordinary text: no
    // badge, and the text is returned unchanged with its sign. Take care not to normalise these
    // two literals when editing.
    QTest::newRow("a symbol drawn as text") << "⚠ Uwaga"
                                            << ""
                                            << "⚠ Uwaga";
    QTest::newRow("no emoji") << "Błąd: x"
                              << ""
                              << "Błąd: x";
    QTest::newRow("an emoji later on") << "Gotowe ✅"
                                       << ""
                                       << "Gotowe ✅";
    // The body may come out empty, so callers cannot count on any text beside the badge.
    QTest::newRow("an emoji alone") << "✅"
                                    << "✅"
                                    << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  void leadingEmojiGoesOnTheBadge() {
    QFETCH(QString, text);
    QFETCH(QString, badge);
    QFETCH(QString, body);
    // The space between emoji and text goes to neither part, as the expected bodies show; without
    // a leading emoji the body is the whole input.
    const BadgedText split = splitLeadingEmoji(text);
    QCOMPARE(split.badge, badge);
    QCOMPARE(split.body, body);
  }

  // Hosts stack up in the order they attach, and the newest one still alive is active. The bar has
  // to notice a host's destruction itself: when the inner one is deleted it falls back to the
  // outer one instead of handing out a dead pointer, and detaching the last leaves null.
  void theLatestLivingHostDraws() {
    MessageBar *bar = MessageBar::instance();
    QObject outer;
    auto inner = std::make_unique<QObject>();
    bar->attachHost(&outer);
    bar->attachHost(inner.get());
    QCOMPARE(bar->activeHost(), inner.get());
    inner.reset(); // the main screen went away without detaching
    QCOMPARE(bar->activeHost(), &outer);
    bar->detachHost(&outer);
    QCOMPARE(bar->activeHost(), nullptr);
  }

  // A message naming any number of clients: the bar draws its start, as
  // plain text; the message itself stays whole.
  void aLongMessageIsDrawnInPart() {
    QmlWindow w("Item { anchors.fill: parent\n"
                "  MessageBarHost {} }");
    auto *label = findItem(w.window->contentItem(), QStringLiteral("messageBarText"));
    MessageBar *bar = MessageBar::instance();
    bar->clear();
    // Thirteen characters repeated 100000 times make 1.3 million, far beyond what a label should
    // lay out. The tags are there to show that markup in a client's name is not interpreted.
    const QString names = QStringLiteral("<b>Anna</b>; ").repeated(100000);
    bar->show(QStringLiteral("⚠️ Pominięto: ") + names);
    QCOMPARE(bar->text(), QStringLiteral("⚠️ Pominięto: ") + names);
    QTRY_VERIFY(label->isVisible());
    const QString drawn = label->property("text").toString();
    // The warning sign has gone to the badge before the text is bounded, so the expected value
    // starts from the body. Bounding the full message instead would cut at a different place.
    QCOMPARE(drawn,
             DisplayText::bounded(QStringLiteral("Pominięto: ") + names, DisplayText::blockLimit));
    // A text that was cut is one character longer than the limit, so the sum shows that the cut
    // really happened.
    QCOMPARE(drawn.size(), DisplayText::blockLimit + 1);
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    bar->clear();
  }

  void hostShowsTheMessageInTheLookOfThePageOnTop() {
    QmlWindow w("Item { anchors.fill: parent\n"
                "  MessageBarHost {} }");
    QVERIFY(w.window);
    auto *barItem = findItem(w.window->contentItem(), QStringLiteral("messageBar"));
    auto *badge = findItem(w.window->contentItem(), QStringLiteral("messageBarBadge"));
    auto *label = findItem(w.window->contentItem(), QStringLiteral("messageBarText"));
    QVERIFY(barItem && badge && label);
    // The host exists but is hidden, since init() cleared the bar before the window was made.
    QVERIFY(!barItem->isVisible());
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("Witaj"));
    QTRY_VERIFY(barItem->isVisible());
    QCOMPARE(barItem->property("color").value<QColor>(), QColor("#313033")); // light theme
    QVERIFY(!badge->isVisible());
    QCOMPARE(label->property("text").toString(), QStringLiteral("Witaj"));
    bar->setDark(true); // the main screen's own page on top
    QTRY_COMPARE(barItem->property("color").value<QColor>(), QColor("#252550"));
    bar->setDark(false);
    // Only queued, because the greeting still has most of its four seconds. The bar must keep the
    // colour of the message on show and not take that of the newest one given.
    bar->show(QStringLiteral("❌ Błąd synchronizacji: offline"), QColor("#F44336"));
    QCOMPARE(barItem->property("color").value<QColor>(), QColor("#313033")); // still waiting
    bar->hide();
    QTRY_COMPARE(barItem->property("color").value<QColor>(), QColor("#F44336"));
    QVERIFY(badge->isVisible());
    QCOMPARE(label->property("text").toString(), QStringLiteral("Błąd synchronizacji: offline"));
    // The label has lost the emoji to the badge, while the bar item keeps the complete message,
    // emoji included.
    QCOMPARE(barItem->property("text").toString(),
             QStringLiteral("❌ Błąd synchronizacji: offline"));
    bar->hide();
    QTRY_VERIFY(!barItem->isVisible());
  }

  // --- What a screen reader and the keyboard meet ---------------------------

  // Each shared control on the tree: its role, its name (the visible text, or
  // the tooltip or short name of an icon), its actions listed once each, its
  // state, and a press through the interface doing what a click does.
  void controlsReadAndPressThroughTheTree_data() {
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("presses");
    // The order counts, because the lists are compared as a whole. A disabled control loses
    // SetFocus but still lists Press, so the rows with it also check that such a press does
    // nothing.
    const QStringList button{"Press", "SetFocus"};
    const QStringList disabled{"Press"};
    QTest::newRow("key button area")
        << QByteArray("Item { width: 200; height: 48\n"
                      "  KeyButtonArea { objectName: 'control'; name: 'Zaloguj się'\n"
                      "    onActivated: win.presses++ } }")
        << int(QAccessible::Button) << "Zaloguj się" << button << false << 1;
    // The disabled state is set on the surrounding item and not on the control, so this row also
    // covers what the control inherits from its parent.
    QTest::newRow("key button area, disabled")
        << QByteArray("Item { width: 200; height: 48; enabled: false\n"
                      "  KeyButtonArea { objectName: 'control'; name: 'Zaloguj się'\n"
                      "    onActivated: win.presses++ } }")
        << int(QAccessible::Button) << "Zaloguj się" << disabled << false << 0;
    QTest::newRow("section button")
        << QByteArray("GlassNavButton { objectName: 'control'; label: 'Klienci'\n"
                      "  isSelected: true; onTap: win.presses++ }")
        << int(QAccessible::PageTab) << "Klienci" << button << true << 1;
    QTest::newRow("list row") << QByteArray(
                                     "TapRow { objectName: 'control'; width: 300; height: 56\n"
                                     "  name: 'Anna Nowak'; description: 'anna@example.com'\n"
                                     "  onClicked: win.presses++ }")
                              << int(QAccessible::ListItem) << "Anna Nowak" << button << false << 1;
    // Both a tooltip and a short name are set, and the tooltip wins. The next row has no tooltip
    // and falls back to the short name.
    QTest::newRow("icon button, by its tooltip")
        << QByteArray("IconButton { objectName: 'control'; iconName: 'sync'\n"
                      "  tooltip: 'Synchronizuj klientów'; name: 'Synchronizuj'\n"
                      "  onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Synchronizuj klientów" << button << false << 1;
    QTest::newRow("icon button, by its short name")
        << QByteArray("IconButton { objectName: 'control'; iconName: 'search'; name: 'Szukaj'\n"
                      "  onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Szukaj" << button << false << 1;
    QTest::newRow("icon button, disabled")
        << QByteArray("IconButton { objectName: 'control'; iconName: 'send'; name: 'Wyślij'\n"
                      "  enabled: false; onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Wyślij" << disabled << false << 0;
    QTest::newRow("filled button")
        << QByteArray("FilledIconButton { objectName: 'control'; iconName: 'add'\n"
                      "  text: 'Nowy plan'; onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Nowy plan" << button << false << 1;
    QTest::newRow("outlined button")
        << QByteArray("OutlinedIconButton { objectName: 'control'; iconName: 'chat'\n"
                      "  text: 'Wiadomość'; onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Wiadomość" << button << false << 1;
    QTest::newRow("floating button")
        << QByteArray("FloatingLabelButton { objectName: 'control'; iconName: 'add'\n"
                      "  text: 'Dodaj termin'; onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Dodaj termin" << button << false << 1;
    QTest::newRow("style button, by its text")
        << QByteArray("Button { objectName: 'control'; text: 'Anuluj'; flat: true\n"
                      "  onClicked: win.presses++ }")
        << int(QAccessible::Button) << "Anuluj" << button << false << 1;
    QTest::newRow("style button, disabled")
        << QByteArray("Button { objectName: 'control'; text: 'OK'; enabled: false\n"
                      "  onClicked: win.presses++ }")
        << int(QAccessible::Button) << "OK" << disabled << false << 0;
    // The handler counts only a change to checked, so one press recorded means that the box was
    // really turned on. It offers Toggle ahead of the two actions of a button.
    QTest::newRow("style check box, turned by the press")
        << QByteArray("CheckBox { objectName: 'control'; text: 'Dzień wolny'\n"
                      "  onToggled: if (checked) win.presses++ }")
        << int(QAccessible::CheckBox) << "Dzień wolny" << QStringList{"Toggle", "Press", "SetFocus"}
        << false << 1;
  }
  void controlsReadAndPressThroughTheTree() {
    QFETCH(QByteArray, qml);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QFETCH(bool, selected);
    QFETCH(int, presses);
    // Supplies the id and the counter that each row's handler refers to as win.presses; without
    // this prefix the snippets would have nothing to count into.
    QmlWindow w("id: win\nproperty int presses: 0\n" + qml);
    QVERIFY(w.window);
    QAccessibleInterface *control = test::accessibleOf(w.find<QQuickItem>("control"));
    QVERIFY(control);
    QCOMPARE(int(control->role()), role);
    QCOMPARE(control->text(QAccessible::Name), name);
    QCOMPARE(test::actionNames(control), actions);
    // The state's flags are integer bit-fields, so the cast gives QCOMPARE the same type on both
    // sides.
    QCOMPARE(bool(control->state().selected), selected);
    // There is no column for the disabled state: a row expecting no press is by that a disabled
    // one. A new row with an enabled control that ignores presses would break this link.
    QCOMPARE(bool(control->state().disabled), presses == 0);
    // Sent to disabled controls as well, where the counter has to stay at 0.
    test::pressAccessible(control);
    QCOMPARE(w.window->property("presses").toInt(), presses);
  }

  // The custom buttons, which are no controls of the style, and the style's
  // own are Tab stops that Space, Return and Enter press, with the ring shown
  // while they have the keys.
  void buttonsTakeTabAndTheirKeys_data() {
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<int>("key");
    const QByteArray area("Item { width: 200; height: 48\n"
                          "  KeyButtonArea { objectName: 'control'; name: 'Zaloguj się'\n"
                          "    onActivated: win.presses++ } }");
    const QByteArray section("GlassNavButton { objectName: 'control'; label: 'Klienci'\n"
                             "  onTap: win.presses++ }");
    const QByteArray row("TapRow { objectName: 'control'; width: 300; height: 56\n"
                         "  name: 'Anna Nowak'; onClicked: win.presses++ }");
    const QByteArray icon("IconButton { objectName: 'control'; iconName: 'sync'; name: 'Sync'\n"
                          "  onClicked: win.presses++ }");
    const QByteArray text("TextButton { objectName: 'control'; text: 'Anuluj'; flat: true\n"
                          "  onClicked: win.presses++ }");
    // Crosses three keys with five controls into fifteen rows. Return and Enter are separate key
    // codes in Qt, the second being the one on the number pad, so a handler for one does not cover
    // the other.
    for (const auto &[label, key] : {std::pair{"Space", Qt::Key_Space},
                                     {"Return", Qt::Key_Return},
                                     {"Enter", Qt::Key_Enter}}) {
      // The column holds an int, and Qt Test checks the type of each value streamed into a row, so
      // the enum is converted here and turned back into a key by the test.
      QTest::addRow("key button area, %s", label) << area << int(key);
      QTest::addRow("section button, %s", label) << section << int(key);
      QTest::addRow("list row, %s", label) << row << int(key);
      QTest::addRow("icon button, %s", label) << icon << int(key);
      QTest::addRow("text button, %s", label) << text << int(key);
    }
  }
  void buttonsTakeTabAndTheirKeys() {
    QFETCH(QByteArray, qml);
    QFETCH(int, key);
    QmlWindow w("id: win\nproperty int presses: 0\n" + qml);
    auto *control = w.find<QQuickItem>("control");
    // Taken before any key is sent, so that the ring seen later can only come from the Tab.
    QVERIFY(!ringOn(control));
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(control->hasActiveFocus());
    QVERIFY(ringOn(control));
    QTest::keyClick(w.window.get(), Qt::Key(key));
    // Exactly one: a key handled twice, for instance by the control and by something inside it,
    // would count 2.
    QCOMPARE(w.window->property("presses").toInt(), 1);
  }

  // A click gives a style's button the keys without the ring; Tab shows it,
  // in the look's named colour over a halo of the other look's.
  void theRingIsTheKeyboardsInTheLooksColour_data() {
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<QColor>("ringColour");
    QTest::addColumn<QColor>("halo");
    // The two named colours swap roles between the looks: on dark the ring is white with a blue
    // halo, on light it is blue with a white one. A ring so drawn has contrast on either kind of
    // background.
    const QColor white = colors::named(colors::focusRingDark);
    const QColor blue = colors::named(colors::focusRingLight);
    QTest::newRow("dark look") << QByteArray("Material.theme: Material.Dark") << white << blue;
    QTest::newRow("light look") << QByteArray("Material.theme: Material.Light") << blue << white;
  }
  void theRingIsTheKeyboardsInTheLooksColour() {
    QFETCH(QByteArray, theme);
    QFETCH(QColor, ringColour);
    QFETCH(QColor, halo);
    QmlWindow w(theme + "\nRow { spacing: 20; x: 20; y: 20\n"
                        "  IconButton { objectName: 'first'; iconName: 'search'; name: 'Szukaj' }\n"
                        "  IconButton { objectName: 'second'; iconName: 'sync'; name: 'Sync' } }");
    auto *first = w.find<QQuickItem>("first");
    auto *second = w.find<QQuickItem>("second");
    // Focus by mouse first, so that the missing ring below is down to how the focus came and not
    // to a lack of focus.
    w.click(first);
    QTRY_VERIFY(first->hasActiveFocus());
    QVERIFY(!ringOn(first));
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(second->hasActiveFocus());
    QQuickItem *ring = ringOn(second);
    QVERIFY(ring);
    // Read through QQmlProperty because border.color is a grouped property, whose dotted path
    // QObject::property() does not resolve.
    QCOMPARE(QQmlProperty::read(findItem(ring, QStringLiteral("focusRingLine")), "border.color")
                 .value<QColor>(),
             ringColour);
    QCOMPARE(QQmlProperty::read(findItem(ring, QStringLiteral("focusHalo")), "border.color")
                 .value<QColor>(),
             halo);
    // Around the round button, 2 px beyond its edge.
    QCOMPARE(ring->mapRectToItem(second, QRectF(0, 0, ring->width(), ring->height())),
             QRectF(-2, -2, second->width() + 4, second->height() + 4));
    // Goes back to the button that was clicked earlier. It had no ring then and has one now, since
    // this time the keyboard brought the focus.
    QTest::keyClick(w.window.get(), Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_VERIFY(first->hasActiveFocus());
    QCOMPARE(ringOn(first), ring); // the window's one ring, moved
    QVERIFY(!ringOn(second));
  }

  // One ring declared on a grid goes around whichever cell has the keys
  // (around the cell's bounds, or a box of `boxSize` centred in it), never
  // around the grid itself, and leaves when the keys leave the grid.
  void oneRingFollowsTheKeysInsideItsItem_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QRectF>("ringInCell");
    // The cell is 40 × 30. An outset of -2 moves each edge 2 px inwards, which gives an origin of
    // (2, 2) and a size of 36 × 26.
    QTest::newRow("the cell's bounds, inside") << QByteArray("outset: -2") << QRectF(2, 2, 36, 26);
    // A 20 × 20 box centred in the 40 × 30 cell starts at (10, 5). An outset of 2 moves each edge
    // outwards, to an origin of (8, 3) and a size of 24 × 24.
    QTest::newRow("a centred box, outside")
        << QByteArray("outset: 2; cornerRadius: 10; boxSize: Qt.size(20, 20)")
        << QRectF(8, 3, 24, 24);
  }
  void oneRingFollowsTheKeysInsideItsItem() {
    QFETCH(QByteArray, box);
    QFETCH(QRectF, ringInCell);
    // The Tab order is the grid, its three cells and then the item after it, five stops in all.
    // The grid is a stop of its own so that the test can catch a ring drawn around it, even though
    // the ring is declared there with shown set to true.
    QmlWindow w("Column { x: 20; y: 20\n"
                "  FocusScope { objectName: 'grid'; width: 120; height: 30\n"
                "    activeFocusOnTab: true\n"
                "    FocusRing { followsFocus: true; shown: true; " +
                box +
                " }\n"
                "    Row { Repeater { model: 3\n"
                "      Item { required property int index; objectName: 'cell' + index\n"
                "        width: 40; height: 30; activeFocusOnTab: true } } } }\n"
                "  Item { objectName: 'after'; width: 40; height: 30; activeFocusOnTab: true } }");
    auto *grid = w.find<QQuickItem>("grid");
    // The cells are made by a Repeater, so they are sought in the visual tree below the grid.
    auto *first = findItem(grid, QStringLiteral("cell0"));
    auto *second = findItem(grid, QStringLiteral("cell1"));
    QVERIFY(first && second);
    auto *after = w.find<QQuickItem>("after");
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(grid->hasActiveFocus());
    QVERIFY(!ringOn(grid));
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(first->hasActiveFocus());
    QQuickItem *ring = ringOn(first);
    QVERIFY(ring);
    // Compared in the cell's own coordinates, so the result does not depend on which cell it is or
    // where the column stands.
    QCOMPARE(ring->mapRectToItem(first, QRectF(0, 0, ring->width(), ring->height())), ringInCell);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(second->hasActiveFocus());
    QCOMPARE(ringOn(second), ring);
    QVERIFY(!ringOn(first));
    // Two Tabs are needed: the first goes to the third cell, the second leaves the grid.
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(after->hasActiveFocus());
    // Asks the ring object itself and not ringOn() for some item, so the ring has to be hidden
    // wherever it was left.
    QVERIFY(!ring->isVisible());
  }

  // A field is read by its label (or a hint where it has none) and takes
  // its text from the tree; a password reads as its mask, and a read-only
  // field offers nothing to edit.
  void textFieldsAreReadAndSetThroughTheTree_data() {
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("outlined field")
        << QByteArray("OutlinedTextField { objectName: 'control'; label: 'Imię i nazwisko' }")
        << "Imię i nazwisko" << false << true << "Anna";
    QTest::newRow("pill field") << QByteArray("PillTextField { objectName: 'control'; width: 300\n"
                                              "  placeholderText: 'Search conversations...' }")
                                << "Search conversations..." << false << true << "Anna";
    // A bare TextInput has to state its role and name and opt in through ControlAccess, unlike the
    // ready-made fields in the rows above. "Anna" has four letters, so the tree has to show four
    // mask characters.
    QTest::newRow("password input")
        << QByteArray("TextInput { objectName: 'control'; width: 200; height: 24\n"
                      "  echoMode: TextInput.Password; passwordCharacter: '•'\n"
                      "  Accessible.role: Accessible.EditableText; Accessible.name: 'Hasło'\n"
                      "  ControlAccess.exposed: true }")
        << "Hasło" << true << true << "••••";
    // Starts out with the text that the other rows type in, so the same comparisons at the end
    // hold although nothing is edited.
    QTest::newRow("read-only field")
        << QByteArray("OutlinedTextField { objectName: 'control'; label: 'Kod'; readOnly: true\n"
                      "  text: 'Anna' }")
        << "Kod" << false << false << "Anna";
  }
  void textFieldsAreReadAndSetThroughTheTree() {
    QFETCH(QByteArray, qml);
    QFETCH(QString, name);
    QFETCH(bool, password);
    QFETCH(bool, editable);
    QFETCH(QString, shown);
    QmlWindow w(qml);
    auto *field = w.find<QQuickItem>("control");
    QAccessibleInterface *iface = test::accessibleOf(field);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(bool(iface->state().passwordEdit), password);
    QCOMPARE(bool(iface->state().editable), editable);
    // A read-only field has no editing interface at all, so a screen reader is not offered an edit
    // that would then be refused.
    QCOMPARE(iface->editableTextInterface() != nullptr, editable);
    // Replaces from 0 to the current length, so the outcome does not depend on what the field held
    // before.
    if (editable)
      iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(),
                                                  QStringLiteral("Anna"));
    // The field itself holds the real text, also for the password. Only the two readings through
    // the tree below give the mask, once as text and once as the value.
    QCOMPARE(field->property("text").toString(), QStringLiteral("Anna"));
    QCOMPARE(iface->textInterface()->text(0, -1), shown);
    QCOMPARE(iface->text(QAccessible::Value), shown);
    QVERIFY(iface->parent()); // on the tree under the window
    QVERIFY(test::accessibleNodes(w.window.get()).contains(iface));
  }

  // A message on the bar is an alert to a screen reader, which speaks it
  // when it shows: the alert is shown with the bar, and hidden and shown
  // again at once for each message that follows in it (offscreen there is
  // no bridge to send the events; the screen-reader suite hears them).
  void aShownMessageIsAnAlertShownAgainForTheNext() {
    QmlWindow w("Item { anchors.fill: parent\n"
                "  MessageBarHost {} }");
    QVERIFY(w.window);
    auto *announcement = findItem(w.window->contentItem(), QStringLiteral("messageAnnouncement"));
    QAccessibleInterface *alert = test::accessibleOf(announcement);
    QVERIFY(alert);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QVERIFY(alert->state().invisible);
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("Rezerwacja zaakceptowana"), QColor("#4CAF50"));
    // Waits behind the first message, so that the alert can later pass from one to the other
    // without the bar going away between them.
    bar->show(QStringLiteral("❌ Błąd synchronizacji: offline"), QColor("#F44336"));
    QTRY_VERIFY(!alert->state().invisible);
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Rezerwacja zaakceptowana"));
    // Created only now, when the alert is already visible, so the first appearance is not counted.
    // The two changes expected later are one hide and one show.
    QSignalSpy toggled(announcement, &QQuickItem::visibleChanged);
    bar->hide(); // the next one follows in the same bar
    // Checked without waiting: the name and both visibility changes have to be in place when
    // hide() returns. The alert reads the whole message, emoji included.
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("❌ Błąd synchronizacji: offline"));
    QCOMPARE(toggled.size(), 2);
    QVERIFY(!alert->state().invisible);
    bar->clear();
    QTRY_VERIFY(alert->state().invisible);
  }

  void confirmDialogAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("action button") << "action" << true;
    QTest::newRow("decline button") << "decline" << false;
    QTest::newRow("action, pressed by a screen reader") << "action by the tree" << true;
    QTest::newRow("decline, pressed by a screen reader") << "decline by the tree" << false;
    // Return presses the button Tab reached, not the dialog's main answer.
    QTest::newRow("decline, reached by Tab, Return") << "decline by the keys" << false;
    QTest::newRow("escape") << "escape" << false;
    // The press lands at (5, 5), in the corner of the 800 × 600 window, which the dialog does not
    // cover.
    QTest::newRow("press outside") << "outside" << false;
  }
  void confirmDialogAnswers() {
    QFETCH(QString, how);
    QFETCH(bool, yes);
    // Every answer is appended to a list and not kept as a single value, so a dialog that answers
    // twice is caught.
    QmlWindow w("property var answers: []\n"
                "ConfirmDialog { objectName: 'dialog'; title: 'Usuń klienta'\n"
                "  message: 'Czy na pewno?'; actionText: 'Usuń'; actionColor: '#E53935'\n"
                "  onAnswered: yes => answers.push(yes) }");
    QVERIFY(w.window);
    QObject *dialog = w.find("dialog");
    QVariantList callbackAnswers;
    // Called by name, since the dialog's type is known only to QML. The wait that follows is for
    // "opened", which turns true only once the opening transition is over.
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());

    // Called through QQuickWindow, this is the window's root item. It holds the popup layer as
    // well as the page, so a search from here reaches the dialog's buttons.
    auto *overlay = w.window->contentItem();
    // Picks the input from the row's text. Any text that no branch knows falls through to the
    // press outside, so a misspelt row would silently test that instead.
    if (how == QLatin1String("decline by the keys")) {
      QQuickItem *decline = findItem(overlay, QStringLiteral("confirmDecline"));
      // At most four Tabs, so a button that never gets the keys fails the check below and does not
      // loop for ever.
      for (int i = 0; i < 4 && !decline->hasActiveFocus(); ++i)
        QTest::keyClick(w.window.get(), Qt::Key_Tab);
      QVERIFY(decline->hasActiveFocus());
      QVERIFY(ringOn(decline));
      QTest::keyClick(w.window.get(), Qt::Key_Return);
    } else if (how.endsWith(QLatin1String(" by the tree")))
      test::pressAccessible(test::accessibleOf(findItem(
          overlay, how.startsWith(QLatin1String("action")) ? QStringLiteral("confirmAction")
                                                           : QStringLiteral("confirmDecline"))));
    else if (how == QLatin1String("action"))
      w.click(findItem(overlay, QStringLiteral("confirmAction")));
    else if (how == QLatin1String("decline"))
      w.click(findItem(overlay, QStringLiteral("confirmDecline")));
    else if (how == QLatin1String("escape"))
      QTest::keyClick(w.window.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(5, 5));

    QTRY_VERIFY(!dialog->property("visible").toBool());
    const QVariantList answers = w.window->property("answers").toList();
    // Exactly one answer per question. If a button reported its answer and the closing then added
    // a "no" of its own, the list would hold two entries.
    QCOMPARE(answers, QVariantList{yes});
  }

  // Opens the same dialog twice. The first question is answered yes; the second is dismissed with
  // Escape and has to give no, which it would not if the earlier yes were still remembered.
  void confirmDialogStartsEveryQuestionAtNo() {
    QmlWindow w("property var answers: []\n"
                "ConfirmDialog { objectName: 'dialog'; onAnswered: yes => answers.push(yes) }");
    QObject *dialog = w.find("dialog");
    auto *overlay = w.window->contentItem();
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    w.click(findItem(overlay, QStringLiteral("confirmAction")));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(w.window->property("answers").toList(), QVariantList({true, false}));
  }

  void initial_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("plain") << "anna Nowak"
                           << "A";
    // The first letter is raised by Unicode rules, not just within a to z.
    QTest::newRow("polish letter") << "łukasz"
                                   << "Ł";
    // A name without any character still gets something to draw.
    QTest::newRow("empty") << ""
                           << "?";
    // The name is not trimmed: the first character counts even when it is a space, and the result
    // is then that space.
    QTest::newRow("leading space kept") << " Ola"
                                        << " ";
    // This letter takes two UTF-16 units, so taking a single QChar would give half a character.
    QTest::newRow("outside the basic plane") << "𝒜lex"
                                             << "𝒜";
  }
  void initial() {
    QFETCH(QString, name);
    QFETCH(QString, letter);
    QCOMPARE(DisplayText::initial(name), letter);
  }

  void providerErrorLine() {
    QCOMPARE(DisplayText::providerError(QStringLiteral("Bad state: closed")),
             QStringLiteral("Error: Bad state: closed"));
  }

  // A card inside a scrolled list keeps sampling the backdrop behind it.
  void trackerFollowsScrolledAncestors() {
    // The card's place is the sum of its ancestors' offsets: the list stands at y 100 and the card
    // at (30, 500) inside it, which makes (30, 600) against the backdrop.
    QmlWindow w("Rectangle { id: backdrop; objectName: 'backdrop'; anchors.fill: parent }\n"
                "Flickable { objectName: 'list'; y: 100; width: 400; height: 300\n"
                "  contentHeight: 2000\n"
                "  Item { objectName: 'card'; x: 30; y: 500; width: 50; height: 50 } }");
    auto *backdrop = w.find<QQuickItem>("backdrop");
    auto *card = w.find<QQuickItem>("card");
    auto *list = w.find<QQuickItem>("list");
    // Declared after the window, so it is destroyed first, while the items it follows still exist.
    ScenePositionTracker tracker;
    tracker.setItem(card);
    tracker.setRelativeTo(backdrop);
    QCOMPARE(tracker.position(), QPointF(30, 600));
    // Attached after the set-up, so only the two movements below are counted.
    QSignalSpy moved(&tracker, &ScenePositionTracker::positionChanged);
    // Scrolling moves the list's content and leaves the card's own x and y as they were. Watching
    // the card alone would miss this; 600 - 200 gives 400. Moving the list by 10 next is a change
    // further up the chain, and turns 30 into 40.
    list->setProperty("contentY", 200);
    QCOMPARE(tracker.position(), QPointF(30, 400));
    list->setX(10);
    QCOMPARE(tracker.position(), QPointF(40, 400));
    // One signal for each real movement: a missed one would leave the backdrop sample stale, and
    // an extra one would mean needless updates.
    QCOMPARE(moved.size(), 2);
  }

  // The lookup starts from an item nested inside the page, not from the page itself, so it has to
  // climb through several parents to the stack. An item with no stack above it gives null, which
  // callers have to expect.
  void pageNavigatorFindsTheStack() {
    QmlWindow w("StackView { objectName: 'stack'; anchors.fill: parent\n"
                "  initialItem: Item { Item { objectName: 'deep' } } }\n"
                "Item { objectName: 'outside' }");
    auto *deep = findItem(w.window->contentItem(), QStringLiteral("deep"));
    QVERIFY(deep);
    QCOMPARE(PageNavigator::stackOf(deep), w.find<QQuickItem>("stack"));
    QCOMPARE(PageNavigator::stackOf(w.find<QQuickItem>("outside")), nullptr);
  }
};

// Runs the private slots as tests, each paired with the slot of the same name ending in _data
// where there is one. The class is defined in this source file, so the code moc generates for it
// has to be included below.
QTEST_MAIN(SharedControlsTest)
#include "tst_shared_controls.moc"
