// The shared pieces every screen uses: the message bar service and its
// hosts, the confirmation dialog, the avatar letter, the backdrop position
// tracker and the page-stack lookup.
#include "core/ui/display_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/page_navigator.h"
#include "core/ui/scene_position_tracker.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace vantrel;

namespace {
using vantrel::test::findItem;
// A window built from QML text in the program's module.
struct QmlWindow {
  // Members are destroyed in reverse order, so the window goes before the engine its QML objects
  // depend on. Keep the engine first.
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  // The body is pasted inside the ApplicationWindow, so a property declared at its top level
  // belongs to the window and can be read from there. If the QML fails to load, the window stays
  // null and the reason is logged, so check it before using find().
  explicit QmlWindow(const QByteArray &body) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                      "import Vantrel\nApplicationWindow { width: 800; height: 600; visible: "
                      "true\n" +
                          body + "\n}\n",
                      QUrl(QStringLiteral("qrc:/shared_controls_test.qml")));
    // The created window outlives the local component and is owned by this pointer.
    window.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!window)
      qWarning().noquote() << component.errorString();
    else
      QTest::qWaitForWindowExposed(window.get());
  }
  // Searches the QObject tree by objectName, and gives null when nothing of that name and type
  // exists.
  template <class T = QObject> T *find(const char *name) const {
    return window->findChild<T *>(QLatin1String(name));
  }
  void click(QQuickItem *item) const { test::clickItem(item); }
};

} // namespace

class SharedControlsTest : public QObject {
  Q_OBJECT

private slots:
  // Runs before every test and every data row. The message bar is one shared instance, so a
  // message left by an earlier test would otherwise still be showing.
  void init() { MessageBar::instance()->hide(); }

  // Only the text is passed, so duration and colour are the defaults. The short wait shows that
  // the message does not vanish at once, without sitting through all four seconds.
  void messageBarDefaultsToFourSeconds() {
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("Zapisano"));
    QVERIFY(bar->shown());
    QCOMPARE(bar->text(), QStringLiteral("Zapisano"));
    QCOMPARE(bar->duration(), 4000);
    QVERIFY(!bar->color().isValid()); // the host's theme colour
    QTest::qWait(300);
    QVERIFY(bar->shown());
  }

  void messageBarHidesAfterItsDuration() {
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("Krótko"), QColor("#F44336"), 150);
    QCOMPARE(bar->color(), QColor("#F44336"));
    QCOMPARE(bar->duration(), 150);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 1000);
  }

  // The second message starts at about 120 ms and runs to 320. The check at 240 falls after the
  // first one's end at 200, so it fails if the old timer is still running.
  void aNewMessageReplacesAndRestartsTheTimer() {
    MessageBar *bar = MessageBar::instance();
    bar->show(QStringLiteral("first"), QColor(), 200);
    // The serial keeps counting across tests, so it is compared with its value after the first
    // message and not with a fixed number.
    const int serial = bar->serial();
    QTest::qWait(120);
    bar->show(QStringLiteral("second"), QColor(), 200);
    QCOMPARE(bar->serial(), serial + 1);
    QTest::qWait(120); // the first message's time is over
    QVERIFY(bar->shown());
    QCOMPARE(bar->text(), QStringLiteral("second"));
    QCOMPARE(bar->color(), QColor()); // no colour carried over
    QTRY_VERIFY_WITH_TIMEOUT(!bar->shown(), 1000);
  }

  // Plain QObjects serve as hosts. The last one attached is active, and when it is destroyed the
  // one before it takes over. Detaching that one leaves none.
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

  // The host is never told directly: it follows the shared message bar, so each change is polled
  // for until it reaches the item.
  void hostShowsTheMessageInTheLookOfThePageOnTop() {
    QmlWindow w("Item { anchors.fill: parent\n"
                "  MessageBarHost {} }");
    QVERIFY(w.window);
    auto *barItem = findItem(w.window->contentItem(), QStringLiteral("messageBar"));
    QVERIFY(barItem);
    QVERIFY(!barItem->isVisible());
    MessageBar::instance()->show(QStringLiteral("Witaj"));
    QTRY_VERIFY(barItem->isVisible());
    QCOMPARE(barItem->property("color").value<QColor>(), QColor("#313033")); // light theme
    MessageBar::instance()->setDark(true); // the main screen's own page on top
    QTRY_COMPARE(barItem->property("color").value<QColor>(), QColor("#252550"));
    // The dark setting lives in the shared instance and init() only hides the message, so it has
    // to be put back here for later tests.
    MessageBar::instance()->setDark(false);
    // A colour given with the message wins over the theme's background.
    MessageBar::instance()->show(QStringLiteral("Błąd"), QColor("#F44336"));
    QTRY_COMPARE(barItem->property("color").value<QColor>(), QColor("#F44336"));
    MessageBar::instance()->hide();
    QTRY_VERIFY(!barItem->isVisible());
  }

  // Only the action button counts as yes; every other way of closing is a no.
  void confirmDialogAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("action button") << "action" << true;
    QTest::newRow("decline button") << "decline" << false;
    QTest::newRow("escape") << "escape" << false;
    QTest::newRow("press outside") << "outside" << false;
  }
  // Each row opens a new dialog, closes it in one way and reads the answers that the QML handler
  // collected in the window's list.
  void confirmDialogAnswers() {
    QFETCH(QString, how);
    QFETCH(bool, yes);
    QmlWindow w("property var answers: []\n"
                "ConfirmDialog { objectName: 'dialog'; title: 'Usuń klienta'\n"
                "  message: 'Czy na pewno?'; actionText: 'Usuń'; actionColor: '#E53935'\n"
                "  onAnswered: yes => answers.push(yes) }");
    QVERIFY(w.window);
    QObject *dialog = w.find("dialog");
    QVariantList callbackAnswers;
    QMetaObject::invokeMethod(dialog, "open");
    // A popup reports opened only once its enter transition has ended, so the click does not land
    // on a dialog that is still moving.
    QTRY_VERIFY(dialog->property("opened").toBool());

    // Popups are shown in the window's overlay and not where they are declared, so the buttons are
    // searched for from the window's root item.
    auto *overlay = w.window->contentItem();
    if (how == QLatin1String("action"))
      w.click(findItem(overlay, QStringLiteral("confirmAction")));
    else if (how == QLatin1String("decline"))
      w.click(findItem(overlay, QStringLiteral("confirmDecline")));
    else if (how == QLatin1String("escape"))
      QTest::keyClick(w.window.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(5, 5));

    // Visible stays true until the exit transition ends, so this waits for the dialog to be fully
    // gone.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    const QVariantList answers = w.window->property("answers").toList();
    // Comparing the whole list also catches a dialog that answers twice or not at all.
    QCOMPARE(answers, QVariantList{yes});
  }

  // The same dialog is used twice, first with yes and then with Escape. If the earlier yes were
  // remembered, the second answer would be true as well.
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

  // The letter is the first character in upper case, with a question mark for an empty name.
  // Nothing is trimmed, so a leading space comes back as the letter.
  void initial_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("plain") << "anna Nowak"
                           << "A";
    QTest::newRow("polish letter") << "łukasz"
                                   << "Ł";
    QTest::newRow("empty") << ""
                           << "?";
    QTest::newRow("leading space kept") << " Ola"
                                        << " ";
    // This letter takes two UTF-16 units, so taking just the first QChar would return half a
    // character.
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
    // The card starts at y 100 + 500 = 600 relative to the backdrop, which fills the window.
    QmlWindow w("Rectangle { id: backdrop; objectName: 'backdrop'; anchors.fill: parent }\n"
                "Flickable { objectName: 'list'; y: 100; width: 400; height: 300\n"
                "  contentHeight: 2000\n"
                "  Item { objectName: 'card'; x: 30; y: 500; width: 50; height: 50 } }");
    auto *backdrop = w.find<QQuickItem>("backdrop");
    auto *card = w.find<QQuickItem>("card");
    auto *list = w.find<QQuickItem>("list");
    ScenePositionTracker tracker;
    tracker.setItem(card);
    tracker.setRelativeTo(backdrop);
    QCOMPARE(tracker.position(), QPointF(30, 600));
    // The spy is attached after both items are set, so the signals of the setup are not counted.
    QSignalSpy moved(&tracker, &ScenePositionTracker::positionChanged);
    // Scrolling by 200 moves the list's content and not the card's own y: 600 - 200 = 400. The
    // position is read straight away, so the tracker has to be up to date without an event loop
    // turn.
    list->setProperty("contentY", 200);
    QCOMPARE(tracker.position(), QPointF(30, 400));
    // Moving the list itself shifts the card from 30 to 40, so moves of any ancestor tried here
    // count, not just scrolling.
    list->setX(10);
    QCOMPARE(tracker.position(), QPointF(40, 400));
    // One signal for each of the two moves.
    QCOMPARE(moved.size(), 2);
  }

  // The deep item sits inside the stack's page and not directly in the stack, so the lookup has to
  // climb through its parents. An item with no stack above it gives null.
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

// Real windows are created here, so this needs the GUI application that this macro sets up.
QTEST_MAIN(SharedControlsTest)
#include "tst_shared_controls.moc"
