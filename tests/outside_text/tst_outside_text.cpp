// What clients typed, on every screen that shows it, over a real store: drawn
// literally as plain text, no image fetched from the address it names (a
// loopback server that must see no request), and a megabyte of it shown in
// part at once, the whole on demand.
#include "../calendar/calendar_store.h"
#include "core/ui/display_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/text_pieces_model.h"
#include "database/calendar_store.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "support/calendar_screen_fixture.h"
#include "support/loopback_server.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Puts markup with image addresses into a client's name, e-mail, phone, notes and answers, then
// opens the real screens on that store and inspects the items they draw. The tests insert their
// rows first, then open a screen and call shownLiterally, which looks for the exact text, for
// requests at the server and for the format of the text items. Two further tests time how soon a
// frame with a very long text appears. The server, the three strings and the screen are made anew
// for each test, so a request seen belongs to the test that is running.
const QDate kDay(2026, 12, 14);

// The classes behind Text and TextEdit are private to Qt Quick, so they are matched by name;
// inherits() accepts types derived from them as well. TextInput is left out: it has no textFormat
// and does not interpret markup.
bool isTextItem(QQuickItem *item) {
  return item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
}

// Walks the tree of visual children depth first and takes hidden items too; callers that care
// about visibility filter the result.
void collectTexts(QQuickItem *item, QList<QQuickItem *> &found) {
  if (isTextItem(item))
    found << item;
  for (QQuickItem *child : item->childItems())
    collectTexts(child, found);
}

// Names an item for a failure message by the object names from the outermost ancestor inwards,
// skipping unnamed ones, as in outer/inner "text". The text is cut at 80 characters because it can
// be a megabyte long.
QString describe(QQuickItem *item) {
  QString path;
  for (QQuickItem *i = item; i; i = i->parentItem())
    if (!i->objectName().isEmpty())
      path = i->objectName() + (path.isEmpty() ? QString() : QStringLiteral("/") + path);
  return path + QStringLiteral(" \"") + item->property("text").toString().left(80) +
         QStringLiteral("\"");
}

} // namespace

// QObject has to stay the first base, as moc requires it for a class with Q_OBJECT.
class OutsideTextTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  std::unique_ptr<LoopbackServer> m_images;
  // A name that draws in bold with a picture fetched from the server, were
  // it taken for HTML; the e-mail and phone likewise.
  QString m_name, m_email, m_phone;

  // The tree is walked again on each call, because screens and dialogs create and destroy items;
  // the pointers are for immediate use.
  QList<QQuickItem *> textItems() {
    QList<QQuickItem *> found;
    collectTexts(screen().window()->contentItem(), found);
    return found;
  }
  // Compares the text property with the whole string, so a shortened or altered text does not
  // count. isVisible() also takes hidden ancestors into account.
  QList<QQuickItem *> showing(const QString &text) {
    QList<QQuickItem *> found;
    for (QQuickItem *item : textItems())
      if (item->isVisible() && item->property("text").toString() == text)
        found << item;
    return found;
  }

  // `text` is on the screen as written, every text item holding markup
  // draws it as plain text, and no picture was asked for.
  void shownLiterally(const QString &text) {
    // Retried, since a screen may still be loading its data when this is called.
    QTRY_VERIFY2(!showing(text).isEmpty(), qPrintable(text));
    QTest::qWait(150); // time for any request to reach the server
    QVERIFY2(m_images->requests.isEmpty(), qPrintable(m_images->requests.value(0).path));
    // Hidden items are checked too, as a rich text could fetch its picture without being seen.
    // Texts without "<img" are passed over, so a test whose markup has no picture must check the
    // format itself.
    for (QQuickItem *item : textItems())
      if (item->property("text").toString().contains(QStringLiteral("<img")))
        QVERIFY2(item->property("textFormat").toInt() == Qt::PlainText, qPrintable(describe(item)));
  }

  // The row must be in the store before a screen is opened. Its id is fixed, and addQuestionnaire
  // refers to it, so that one comes second.
  void addOutsideClient() {
    screen().exec(QStringLiteral("INSERT INTO clients (id, name, email, phone, invite_status) "
                                 "VALUES ('client_anna', ?, ?, ?, 'accepted')"),
                  {m_name, m_email, m_phone});
  }
  // A completed questionnaire with an unknown goal and the answers as given.
  void addQuestionnaire(const QString &goal, const QString &medications) {
    screen().exec(QStringLiteral("INSERT INTO client_questionnaires (id, client_id, completed_at, "
                                 "age, gender, height, weight, main_goal, medications) VALUES "
                                 "('q1', 'client_anna', 1741176000, 30, 'female', 170, 60, ?, ?)"),
                  {goal, medications});
  }

  void showSection(int index) {
    // The section is chosen before the main screen is created, so the screen opens on it directly.
    // The indexes follow the order of the sections: 1 is the clients, 3 the chat.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(index);
    QVERIFY(screen().show("CoachMainScreen {}"));
    // The version check's message is the main screen's own.
    QTest::qWaitFor([] { return MessageBar::instance()->text().contains(QStringLiteral("wersj")); },
                    3000);
    // The wait's result is not checked: if the message does not come within 3 seconds, the test
    // goes on. Clearing it afterwards keeps the bar out of the way of later steps.
    MessageBar::instance()->clear();
  }
  void openProfile() {
    showSection(1);
    QQuickItem *tile = nullptr;
    // The lookup sits inside the condition, so every retry searches again and the tile clicked is
    // the one found last.
    QTRY_VERIFY((tile = visibleItem(QStringLiteral("clientTile"))));
    screen().click(tile);
    QTRY_VERIFY(visibleItem(QStringLiteral("clientProfileScreen")));
    // Lets the screen come to rest, so that later clicks hit items in their final place.
    settle();
  }
  // Calls the screen's own function by name instead of clicking through the day dialog, so the
  // calendar must already be visible.
  void openBookingPage(const QString &id) {
    QMetaObject::invokeMethod(visibleItem(QStringLiteral("calendarScreen")), "openBooking",
                              Q_ARG(QString, id));
  }

  // Milliseconds from now to the first frame drawn once `ready` holds.
  qint64 msToFrameWhere(const std::function<void()> &act, const std::function<bool()> &ready) {
    QElapsedTimer timer;
    // -1 means that no such frame has come yet, and it is also what a caller gets after the time
    // limit; hence the callers check for >= 0.
    qint64 elapsed = -1;
    // Connected before the action, so its first frame is not missed. With this as context the
    // lambda runs in the test's thread, where ready() may look at items even if frames are drawn
    // in another.
    auto connection = connect(screen().window(), &QQuickWindow::frameSwapped, this, [&] {
      if (elapsed < 0 && ready())
        elapsed = timer.elapsed();
    });
    timer.start();
    act();
    QTest::qWaitFor([&] { return elapsed >= 0; }, 120000);
    // The lambda refers to local variables, so it must be cut off before they go out of scope.
    disconnect(connection);
    return elapsed;
  }

private slots:
  void init() {
    // The server comes first because the strings below contain its address.
    m_images = std::make_unique<LoopbackServer>();
    m_name = QStringLiteral("<b>Anna</b><img src=\"%1\">").arg(m_images->url("/name.png"));
    m_email = QStringLiteral("<i>anna</i>@x.pl<img src=\"%1\">").arg(m_images->url("/mail.png"));
    m_phone = QStringLiteral("<u>501</u><img src=\"%1\">").arg(m_images->url("/phone.png"));
    startScreen();
  }
  void cleanup() {
    // The screen goes before the server, so no item is left that could still ask it for a picture.
    stopScreen();
    m_images.reset();
  }

  void clientsListAndDeleteConfirmation() {
    addOutsideClient();
    showSection(1);
    shownLiterally(m_name);
    shownLiterally(m_email);
    screen().click(visibleItem(QStringLiteral("clientMenuButton")));
    QTRY_VERIFY(visibleItem(QStringLiteral("menuDelete")));
    settle();
    screen().click(visibleItem(QStringLiteral("menuDelete")));
    QTRY_VERIFY(visibleItem(QStringLiteral("confirmMessage")));
    // The question and the name form one text, so the name's markup would affect the whole message
    // if it were interpreted.
    shownLiterally(QStringLiteral("Czy na pewno chcesz usunąć ") + m_name + QStringLiteral("?"));
  }

  void chatListAndHeader() {
    addOutsideClient();
    showSection(3);
    QQuickItem *tile = nullptr;
    QTRY_VERIFY((tile = visibleItem(QStringLiteral("conversationTile"))));
    shownLiterally(m_name);
    screen().click(tile);
    QTRY_VERIFY(visibleItem(QStringLiteral("chatHeaderName")));
    // Checked by object name, because the name in the conversation list alone would satisfy
    // shownLiterally.
    QCOMPARE(visibleItem(QStringLiteral("chatHeaderName"))->property("text").toString(), m_name);
    shownLiterally(m_name);
  }

  void profileAndBothQuestionnaireViews() {
    addOutsideClient();
    // The name serves as the goal and the phone as the medications, so both answers carry a
    // picture address. A goal the program does not know is expected to appear as it was given.
    addQuestionnaire(m_name, m_phone);
    openProfile();
    QCOMPARE(visibleItem(QStringLiteral("profileTitle"))->property("text").toString(), m_name);
    shownLiterally(m_email);
    shownLiterally(m_phone);
    QTRY_COMPARE(visibleItem(QStringLiteral("goalText"))->property("text").toString(), m_name);
    shownLiterally(m_name);
    screen().click(visibleItem(QStringLiteral("showFullQuestionnaireButton")));
    QTRY_VERIFY(visibleItem(QStringLiteral("questionnaireSheet")));
    settle();
    shownLiterally(m_phone); // the medications' row
    // The value is short, so the row offers no button for the whole text;
    // aLongAnswerShowsItsStartAtOnce covers the opposite case.
    QVERIFY(!visibleItem(QStringLiteral("rowValueFullButton")));
  }

  // The notes card and the edit dialog show the client's own texts as typed.
  void profileNotesAndTheEditDialog() {
    addOutsideClient();
    // The line break between the two parts must survive as well, since the whole string is
    // compared.
    const QString notes = m_name + QStringLiteral("\n") + m_email;
    screen().exec(QStringLiteral("UPDATE clients SET notes = ?, supabase_id = 'sb-anna'"), {notes});
    openProfile();
    shownLiterally(notes);
    screen().click(visibleItem(QStringLiteral("editButton")));
    QTRY_VERIFY(visibleItem(QStringLiteral("editClientDialog")));
    settle();
    shownLiterally(m_name);
    shownLiterally(m_email);
    shownLiterally(m_phone);
    shownLiterally(notes);
  }

  void dayDialogBookingPageAndWeek() {
    addOutsideClient();
    addGymRow(screen(), QStringLiteral("gym_centrum"), QStringLiteral("Centrum"), {}, {});
    waitFor(CalendarStore(screen().database()).initializeDefaultSlotTypes());
    // b1 runs from 10:00 to 11:00 and b2 from 10:30 to 11:30, so they overlap by half an hour and
    // b1's page has a clash to report.
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10, 0), .clientNote = m_phone});
    // Accepted at the same time: the pending one's clash names the client.
    addBooking(screen(), {.id = "b2", .start = at(2026, 12, 14, 10, 30), .status = "accepted"});
    showCalendar(at(2026, 12, 14));
    screen().click(cell(kDay));
    QTRY_VERIFY(visibleItem(QStringLiteral("tileClientName")));
    settle();
    shownLiterally(m_name);
    // The day dialog is closed and given time to go before the booking page opens, so its tile
    // cannot stand in for the page's texts.
    QTest::keyClick(screen().window(), Qt::Key_Escape);
    settle();

    openBookingPage(QStringLiteral("b1"));
    QTRY_VERIFY(visibleItem(QStringLiteral("clientNoteText")));
    settle();
    shownLiterally(m_name);
    shownLiterally(m_email);
    shownLiterally(m_phone);
    // The note holds the same string as the client's phone, so only the object name tells which of
    // the two is being checked.
    QCOMPARE(visibleItem(QStringLiteral("clientNoteText"))->property("text").toString(), m_phone);
    shownLiterally(QStringLiteral("Nakłada się na zaakceptowaną rezerwację: ") + m_name +
                   QStringLiteral(", 10:30 - 11:30"));
    screen().click(visibleItem(QStringLiteral("bookingBackButton")));
    QTRY_VERIFY(!visibleItem(QStringLiteral("bookingDetailScreen")));
    settle();

    clickVisible(QStringLiteral("weekViewButton"));
    // Both bookings have to be in the week view before the name is looked for.
    QTRY_COMPARE(
        within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBooking")).size(), 2);
    shownLiterally(m_name);
  }

  // A megabyte of markup in a note: the page's first frame comes at once
  // with the note's start, and the whole opens in a list of pieces.
  void aMegabyteNoteShowsItsStartAtOnce() {
    addOutsideClient();
    // 15 characters repeated 65,536 times make 983,040, without a single line break.
    const QString note = QStringLiteral("<b>notatka</b> ").repeated(1 << 16); // 1 MB
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10, 0), .clientNote = note});
    showCalendar(at(2026, 12, 14));
    // The calendar is ready before the clock starts, so the time measured is that of the booking
    // page.
    QTRY_VERIFY(cell(kDay));
    const qint64 toPage =
        msToFrameWhere([&] { openBookingPage(QStringLiteral("b1")); },
                       [&] { return visibleItem(QStringLiteral("clientNoteText")); });
    qInfo() << "page" << toPage << "ms";
    QVERIFY2(toPage >= 0 && toPage < 1000, qPrintable(QString::number(toPage)));
    settle();
    QQuickItem *shown = visibleItem(QStringLiteral("clientNoteText"));
    const DisplayText::Excerpt excerpt = DisplayText::block(note);
    QCOMPARE(shown->property("text").toString(), excerpt.text);
    // The one character beyond the limit is the ellipsis, U+2026, which marks the text as cut.
    QVERIFY(excerpt.text.size() <= DisplayText::blockLimit + 1);
    QVERIFY(excerpt.text.endsWith(QChar(0x2026)));
    // Checked here directly, because this note has no "<img" and shownLiterally would pass over
    // it.
    QCOMPARE(shown->property("textFormat").toInt(), int(Qt::PlainText));

    QQuickItem *full = visibleItem(QStringLiteral("clientNoteFullButton"));
    QVERIFY(full);
    QCOMPARE(full->property("text").toString(), QStringLiteral("Pokaż całość"));
    const qint64 toDialog =
        msToFrameWhere([&] { screen().click(full); },
                       [&] { return visibleItem(QStringLiteral("fullTextPiece")) != nullptr; });
    QVERIFY2(toDialog >= 0 && toDialog < 1000, qPrintable(QString::number(toDialog)));
    settle();
    QQuickItem *pieces = visibleItem(QStringLiteral("fullTextPieces"));
    const QStringList expected = TextPiecesModel::pieces(note);
    QCOMPARE(pieces->property("count").toInt(), int(expected.size()));
    // The list creates items for the pieces near the view alone; one item for each piece would
    // bring back the cost that the splitting avoids.
    QVERIFY(within(pieces, QStringLiteral("fullTextPiece")).size() < 20);
    // Jumping to the end must be quick too, and the last piece has to appear, which shows that the
    // text is complete to its end.
    const qint64 toEnd =
        msToFrameWhere([&] { QMetaObject::invokeMethod(pieces, "positionViewAtEnd"); },
                       [&] { return pieces->property("atYEnd").toBool(); });
    QVERIFY2(toEnd >= 0 && toEnd < 1000, qPrintable(QString::number(toEnd)));
    QTRY_VERIFY(!showing(expected.last()).isEmpty());
    QTest::keyClick(screen().window(), Qt::Key_Escape);
    QTRY_VERIFY(!visibleItem(QStringLiteral("fullTextPieces")));
    shownLiterally(excerpt.text);
  }

  // 900 KB in one answer: the full questionnaire opens at once with its start.
  void aLongAnswerShowsItsStartAtOnce() {
    addOutsideClient();
    // Here each repetition ends with a line break, so the splitting is also tried on text made of
    // short lines.
    const QString answer = QStringLiteral("<i>lek</i>\n").repeated(90 * 1024);
    addQuestionnaire(QStringLiteral("gain"), answer);
    openProfile();
    QQuickItem *button = nullptr;
    QTRY_VERIFY((button = visibleItem(QStringLiteral("showFullQuestionnaireButton"))));
    // The button for the whole text is shown when a value has been cut, so its first frame marks
    // the sheet as open with the shortened answer.
    const qint64 toSheet = msToFrameWhere(
        [&] { screen().click(button); },
        [&] { return visibleItem(QStringLiteral("rowValueFullButton")) != nullptr; });
    qInfo() << "sheet" << toSheet << "ms";
    QVERIFY2(toSheet >= 0 && toSheet < 1000, qPrintable(QString::number(toSheet)));
    settle();
    shownLiterally(DisplayText::block(answer).text);
    QQuickItem *full = visibleItem(QStringLiteral("rowValueFullButton"));
    // The row may lie below the visible part of the sheet, where a click at its position would
    // miss it.
    scrollIntoView(full);
    screen().click(full);
    QTRY_VERIFY(visibleItem(QStringLiteral("fullTextPiece")));
    // The dialog's list must hold as many pieces as the whole answer splits into, not those of the
    // excerpt.
    QCOMPARE(visibleItem(QStringLiteral("fullTextPieces"))->property("count").toInt(),
             int(TextPiecesModel::pieces(answer).size()));
  }
};

QTEST_MAIN(OutsideTextTest)
#include "tst_outside_text.moc"
