// The calendar inside the real main screen, offscreen, over a store on a
// temporary file: the grid's dots, the day dialog, the booking detail page
// with its clash warnings and its decisions, and the messages they leave.
#include "calendar_store.h"
#include "core/ui/message_bar.h"
#include "database/calendar_store.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "support/calendar_screen_fixture.h"
#include "support/message_log.h"

#include <QQuickWindow>
#include <QTest>
#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

// Each test writes its rows first, then opens the calendar, drives it with the mouse through items
// found by object name, and checks both what is drawn and what the store holds. The screen loads
// and saves asynchronously, so the first look at a new state uses a QTRY_ macro, which polls, and
// plain compares follow once that state is there. The helpers above the slots are ordinary
// methods, so Qt Test does not run them as tests. QObject has to stay the first base, as moc
// requires.
class CalendarScreensTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  // The calendar section on December 2026.
  void showCalendar() {
    // The qualified name is needed: this method hides the fixture's showCalendar, and a bare call
    // would not reach it.
    CalendarScreenFixture::showCalendar(at(2026, 12, 1));
    // In a helper, a failed QTRY_VERIFY leaves only the helper. The test is marked as failed but
    // carries on with its next line.
    QTRY_VERIFY(screen().item(QStringLiteral("calendarScreen")));
    QTRY_VERIFY(screen().item(QStringLiteral("monthGrid")) &&
                screen().item(QStringLiteral("monthGrid"))->isVisible());
  }

  QList<QColor> dotColors(const QDate &day) {
    QList<QColor> colors;
    for (QQuickItem *dot : within(cell(day), QStringLiteral("bookingDot")))
      colors << dot->property("color").value<QColor>();
    return colors;
  }

  // A missing item gives a null string, so a compare with expected text fails with a readable
  // message instead of crashing.
  QString text(const QString &name) {
    QQuickItem *item = screen().item(name);
    return item ? item->property("text").toString() : QString();
  }

  void openDay(const QDate &day) {
    QVERIFY(cell(day));
    screen().click(cell(day));
    // Either the dialog or its date label being visible counts as open.
    QTRY_VERIFY(visibleItem(QStringLiteral("dayDetailDialog")) ||
                visibleItem(QStringLiteral("dayDialogDate")));
    settle();
  }

  void openBooking(const QDate &day, const QString &id) {
    openDay(day);
    chooseTile(id);
  }

  // Clicks the open day dialog's tile of booking `id`.
  void chooseTile(const QString &id) {
    QQuickItem *tile = nullptr;
    // The search is the macro's condition, so it is repeated on each poll until the tile exists
    // and reports itself shown. The tile found last stays in the variable for the click.
    QTRY_VERIFY((tile = [&]() -> QQuickItem * {
      for (QQuickItem *t :
           within(screen().window()->contentItem(), QStringLiteral("dayBookingTile")))
        if (t->property("bookingId").toString() == id && t->property("shown").toBool())
          return t;
      return nullptr;
    }()));
    screen().click(tile);
    // The status label belongs to the detail page, so its appearance tells that the page has
    // opened.
    QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
    settle();
  }

  // Reads the row from the database through a store of its own, so a test sees what was saved and
  // not what the screen believes. Tests use the result without checking it, so the id has to
  // exist.
  std::optional<Booking> booking(const QString &id) {
    auto future = CalendarStore(screen().database()).getBooking(id);
    waitFor(future);
    return future.result();
  }

  // Drawn: its handle is not faded out.
  static bool barShown(QQuickItem *bar) {
    // isVisible() stays true for a bar that has faded out; the opacity of its handle tells the two
    // apart.
    auto *handle = bar->property("contentItem").value<QQuickItem *>();
    return bar->isVisible() && handle && handle->opacity() > 0;
  }
  // Drags `view`'s content up by `distance` with the mouse.
  void dragUp(QQuickItem *view, qreal distance) {
    // The press lands in the middle of the view, 10 pixels above its lower edge. Dragging by the
    // view's full height therefore ends 10 pixels above its top, outside the view, while the mouse
    // is still held.
    QQuickWindow *window = screen().window();
    const QPointF start = view->mapToScene(QPointF(view->width() / 2, view->height() - 10));
    QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
    // Ten even moves, 16 ms apart, make a real drag: for 300 pixels the pointer travels 30 at a
    // time. A single jump from press to release would give the view no movement to follow.
    for (int step = 1; step <= 10; ++step)
      QTest::mouseMove(window, (start - QPointF(0, distance * step / 10)).toPoint(), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (start - QPointF(0, distance)).toPoint(), 16);
  }

  void pageClosed() { QTRY_VERIFY(!visibleItem(QStringLiteral("bookingDetailScreen"))); }

private slots:
  // Runs before each test and before each row of a data table, so no booking or decision carries
  // over to the next. The rows go in after the start because they are written through the running
  // fixture.
  void init() {
    startScreen();
    addUsualRows(screen());
  }
  // Qt Test calls this after a failed test too, so a check that returns early still has its screen
  // stopped.
  void cleanup() { stopScreen(); }

  void busyDaysShowThreeDotsAndTheRest() {
    // Five bookings are two more than the three dots a cell draws, hence the "+2" below.
    for (int i = 0; i < 5; ++i)
      addBooking(screen(),
                 {.id = QStringLiteral("busy%1").arg(i), .start = at(2026, 12, 14, 8 + i)});
    // Exactly three is the edge: all get a dot and no "+" text may appear. Being cancelled, they
    // also stay out of the pending count, which remains 5.
    for (int i = 0; i < 3; ++i)
      addBooking(screen(), {.id = QStringLiteral("three%1").arg(i),
                            .start = at(2026, 12, 15, 8 + i),
                            .status = "cancelled"});
    showCalendar();
    QCOMPARE(text(QStringLiteral("monthTitle")), QStringLiteral("grudnia 2026"));
    QTRY_COMPARE(dotColors(QDate(2026, 12, 14)).size(), 3);
    QCOMPARE(within(cell(QDate(2026, 12, 14)), QStringLiteral("moreBookings"))
                 .value(0)
                 ->property("text")
                 .toString(),
             QStringLiteral("+2"));
    QCOMPARE(dotColors(QDate(2026, 12, 15)).size(), 3);
    // Cancelled dots are half transparent: alpha 0x80 is 128.
    QCOMPARE(dotColors(QDate(2026, 12, 15))[0].alpha(), 128);
    QVERIFY(within(cell(QDate(2026, 12, 15)), QStringLiteral("moreBookings")).isEmpty());
    // Five pending: the bell and the top bar's badge.
    QTRY_COMPARE(text(QStringLiteral("pendingBellCount")), QStringLiteral("5"));
    QVERIFY(visibleItem(QStringLiteral("pendingBell")));
  }

  void noPendingBookingNoBell() {
    addBooking(screen(), {.id = "done", .start = at(2026, 12, 14, 8), .status = "completed"});
    showCalendar();
    // Waiting for the dot first proves that the bookings have loaded; before that, a missing bell
    // would mean nothing.
    QTRY_COMPARE(dotColors(QDate(2026, 12, 14)).size(), 1);
    QVERIFY(!visibleItem(QStringLiteral("pendingBell")));
    QCOMPARE(text(QStringLiteral("calendarTitle")), QStringLiteral("Kalendarz"));
  }

  // Follows one booking through acceptance and checks each place that shows it: the detail page,
  // the message, the grid's dot, the bell and the badge. The second booking stays pending, so the
  // counts must fall from 2 to 1 and not vanish.
  void acceptingRecoloursTheGridAndLowersTheCounts() {
    addBooking(screen(),
               {.id = "b1", .start = at(2026, 12, 14, 10), .minutes = 90, .clientNote = "Kolano"});
    addBooking(screen(), {.id = "b2", .start = at(2026, 12, 14, 12)});
    showCalendar();
    QTRY_COMPARE(text(QStringLiteral("pendingBellCount")), QStringLiteral("2"));
    QTRY_COMPARE(visibleItem(QStringLiteral("pendingBadge"))->property("text").toString(),
                 QStringLiteral("2"));
    QCOMPARE(dotColors(QDate(2026, 12, 14)),
             QList<QColor>({QColor(0xFF, 0x98, 0x00), QColor(0xFF, 0x98, 0x00)}));

    openBooking(QDate(2026, 12, 14), QStringLiteral("b1"));
    QCOMPARE(text(QStringLiteral("statusLabel")), QStringLiteral("Oczekuje na akceptacje"));
    QCOMPARE(visibleItem(QStringLiteral("dateRow"))->property("value").toString(),
             QStringLiteral("poniedziałek, 14 grudnia 2026"));
    QCOMPARE(visibleItem(QStringLiteral("timeRow"))->property("value").toString(),
             QStringLiteral("10:00 - 11:30"));
    QCOMPARE(visibleItem(QStringLiteral("durationRow"))->property("value").toString(),
             QStringLiteral("90 minut"));
    QVERIFY(visibleItem(QStringLiteral("clientNoteCard")));
    // Parts with nothing to show are left out: there is no coach note and no update yet, and
    // cancelling is not offered for a pending booking.
    QVERIFY(!visibleItem(QStringLiteral("coachNoteCard")));
    QVERIFY(!visibleItem(QStringLiteral("updatedText")));
    QVERIFY(!visibleItem(QStringLiteral("cancelBookingButton")));
    // The pink gym colours its card.
    QQuickItem *gymCard = visibleItem(QStringLiteral("gymCard"));
    QVERIFY(gymCard);
    QCOMPARE(within(gymCard, QStringLiteral("cardTitle"))[0]->property("color").value<QColor>(),
             QColor(0xE9, 0x1E, 0x63));
    QVERIFY(!within(gymCard, QStringLiteral("cardAccentBar")).isEmpty());

    // The log is created before the click that causes the message, an order the other message
    // tests keep as well.
    MessageLog log(MessageLog::Pace::KeepTime);
    clickVisible(QStringLiteral("acceptButton"));
    pageClosed();
    const auto accepted = log.waitForText(QStringLiteral("Rezerwacja zaakceptowana"));
    QVERIFY(accepted);
    QCOMPARE(accepted->color, QColor(0x4C, 0xAF, 0x50));
    // The log proves that the message was sent; this proves that the bar is on the screen.
    QTRY_VERIFY(visibleItem(QStringLiteral("messageBar")));
    // Asks for one green dot among the day's dots, since the other booking keeps its orange one.
    QTRY_VERIFY(dotColors(QDate(2026, 12, 14)).contains(QColor(0x4C, 0xAF, 0x50)));
    QTRY_COMPARE(text(QStringLiteral("pendingBellCount")), QStringLiteral("1"));
    QTRY_COMPARE(visibleItem(QStringLiteral("pendingBadge"))->property("text").toString(),
                 QStringLiteral("1"));

    // Opened again, the page shows the new status and its actions.
    openBooking(QDate(2026, 12, 14), QStringLiteral("b1"));
    QCOMPARE(text(QStringLiteral("statusLabel")), QStringLiteral("Zaakceptowane"));
    QVERIFY(visibleItem(QStringLiteral("cancelBookingButton")));
    // This was absent before the decision, so it shows that accepting recorded an update time.
    QVERIFY(visibleItem(QStringLiteral("updatedText")));
  }

  void acceptNote_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("stored");
    // An empty field means "no new note" and must not wipe the stored one.
    QTest::newRow("empty keeps the old note") << QString() << std::optional<QString>("stara");
    // The text is not trimmed, so a single space replaces the old note.
    QTest::newRow("a space is a note") << QStringLiteral(" ") << std::optional<QString>(" ");
  }
  void acceptNote() {
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, stored);
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10), .coachNote = "stara"});
    showCalendar();
    openBooking(QDate(2026, 12, 14), QStringLiteral("b1"));
    // The field opens empty although the booking already has a note.
    QCOMPARE(visibleItem(QStringLiteral("noteField"))->property("text").toString(), QString());
    visibleItem(QStringLiteral("noteField"))->setProperty("text", typed);
    clickVisible(QStringLiteral("acceptButton"));
    pageClosed();
    // The page may close before the write is done, so the status is polled. The note is then read
    // without waiting, so it has to be in place by the time the status is.
    QTRY_COMPARE(booking(QStringLiteral("b1"))->status(), QStringLiteral("accepted"));
    QCOMPARE(booking(QStringLiteral("b1"))->coachNote(), stored);
  }

  // A helper among the test slots: Qt Test runs only slots that return void, so this one is not
  // taken for a test.
  QStringList clashLines() {
    QStringList lines;
    for (QQuickItem *line :
         within(visibleItem(QStringLiteral("clashBox")), QStringLiteral("clashLine")))
      lines << line->property("text").toString();
    return lines;
  }

  // Overlapping an accepted booking of its gym and running past the working
  // day (the default schedule: 08:00-20:00 on weekdays): the box above the
  // note names both, and accepting still goes through.
  void clashingPendingBookingShowsTheBox() {
    addBooking(screen(), {.id = "held", .start = at(2026, 12, 14, 19), .status = "accepted"});
    // From 19:30 to 20:30 it shares half an hour with the booking held until 20:00 and ends 30
    // minutes after the working day, so one booking sets off both warnings.
    addBooking(screen(), {.id = "asked", .start = at(2026, 12, 14, 19, 30)});
    showCalendar();
    openBooking(QDate(2026, 12, 14), QStringLiteral("asked"));
    // The whole list is compared, so the order counts too: the overlap comes before the working
    // hours.
    const QStringList expected{
        QStringLiteral("Nakłada się na zaakceptowaną rezerwację: Anna Nowak, 19:00 - 20:00"),
        QStringLiteral("Koniec o 20:30 poza godzinami pracy (Poniedziałek, 08:00-20:00)"),
    };
    QTRY_COMPARE(clashLines(), expected);
    QQuickItem *box = visibleItem(QStringLiteral("clashBox"));
    QCOMPARE(within(box, QStringLiteral("clashTitle"))[0]->property("text").toString(),
             QStringLiteral("Uwaga: możliwy konflikt"));
    QCOMPARE(box->property("border").value<QObject *>()->property("color").value<QColor>(),
             QColor(0xFF, 0x98, 0x00));
    // Above the note field, below the cards.
    QQuickItem *note = visibleItem(QStringLiteral("noteField"));
    // Scene coordinates are used because the items may have different parents, and their own y
    // values could not be compared. The lower edge of the box must not pass the top of the note
    // field.
    QVERIFY(box->mapToScene(QPointF(0, box->height())).y() <= note->mapToScene(QPointF()).y());
    QVERIFY(box->mapToScene(QPointF()).y() >=
            visibleItem(QStringLiteral("bookingCard"))->mapToScene(QPointF(0, 0)).y());

    MessageLog log;
    clickVisible(QStringLiteral("acceptButton"));
    pageClosed();
    QVERIFY(log.waitForText(QStringLiteral("Rezerwacja zaakceptowana")));
    QTRY_COMPARE(booking(QStringLiteral("asked"))->status(), QStringLiteral("accepted"));
  }

  // A blocked slot's long reason sits under the rest of its line, two lines
  // at most and cut with an ellipsis; the line is read out whole.
  void aLongReasonTakesTwoLinesAtMost() {
    // 20 times 26 characters plus "koniec" make 526, far more than two lines of the box hold.
    const QString reason = QString::fromUtf8("Urlop w górach z rodziną, ").repeated(20) + "koniec";
    // The slot has to be stored before the calendar opens, hence the wait.
    waitFor(CalendarStore(screen().database())
                .insertBlockedSlot(BlockedSlotsCompanion::insert(
                    QStringLiteral("away"), at(2026, 12, 14, 10), at(2026, 12, 14, 12), reason)));
    addBooking(screen(), {.id = "asked", .start = at(2026, 12, 14, 10, 30)});
    showCalendar();
    openBooking(QDate(2026, 12, 14), QStringLiteral("asked"));
    const QString line =
        QStringLiteral("Nakłada się na zablokowany czas: %1, 10:00 - 12:00").arg(reason);
    QTRY_COMPARE(clashLines(), QStringList{line});
    QQuickItem *box = visibleItem(QStringLiteral("clashBox"));
    // The drawn text is split in two: a heading without the reason, and the reason below it. The
    // line checked above carries both in one sentence.
    QCOMPARE(within(box, QStringLiteral("clashHeading"))[0]->property("text").toString(),
             QStringLiteral("Nakłada się na zablokowany czas: 10:00 - 12:00"));
    QQuickItem *shown = within(box, QStringLiteral("clashReason")).value(0);
    QVERIFY(shown);
    QCOMPARE(shown->property("text").toString(), reason);
    // A Text item keeps its full text even when it is cut, so the compare above cannot show the
    // cut; the line count and the truncated flag do.
    QCOMPARE(shown->property("lineCount").toInt(), 2);
    QVERIFY(shown->property("truncated").toBool());
  }

  void noBoxWithoutAClashOrForOtherStatuses_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QDateTime>("start");
    // The accepted booking ends at 11:00, the moment this one starts. Touching ends are not an
    // overlap.
    QTest::newRow("pending in working hours, touching the accepted one")
        << "pending" << at(2026, 12, 14, 11);
    // This one does overlap, from 10:30 to 11:00, but it is already accepted, and the box is for
    // pending bookings.
    QTest::newRow("accepted over the other") << "accepted" << at(2026, 12, 14, 10, 30);
    QTest::newRow("rejected on a Saturday night") << "rejected" << at(2026, 12, 19, 22);
  }
  void noBoxWithoutAClashOrForOtherStatuses() {
    QFETCH(QString, status);
    QFETCH(QDateTime, start);
    addBooking(screen(), {.id = "held", .start = at(2026, 12, 14, 10), .status = "accepted"});
    addBooking(screen(), {.id = "b1", .start = start, .status = status});
    showCalendar();
    openBooking(start.date(), QStringLiteral("b1"));
    // The lists behind the box have arrived; the box follows them at once.
    CalendarProviders *calendar = CalendarProviders::instance();
    QTRY_VERIFY(calendar->monthBookings(start.date())->hasValue() &&
                calendar->blockedSlotsProvider()->hasValue() &&
                calendar->workSchedulesProvider()->hasValue() &&
                calendar->gymsProvider()->hasValue() &&
                CoachProviders::instance()->clientsProvider()->hasValue());
    // With no schedule loaded there would be no working hours to break, and a missing box would
    // prove nothing about that rule.
    QVERIFY(!calendar->workSchedulesProvider()->value().value<QList<WorkSchedule>>().isEmpty());
    QVERIFY(!visibleItem(QStringLiteral("clashBox")));
    QVERIFY(within(screen().window()->contentItem(), QStringLiteral("clashLine")).isEmpty());
  }

  // The two dialogs word their way out differently, so the table names the expected label along
  // with the button that opens the dialog.
  void declinedConfirmationsChangeNothing_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("decline");
    QTest::newRow("reject, Anuluj") << "pending"
                                    << "rejectButton"
                                    << "Anuluj";
    QTest::newRow("cancel, Nie") << "accepted"
                                 << "cancelBookingButton"
                                 << "Nie";
  }
  void declinedConfirmationsChangeNothing() {
    QFETCH(QString, status);
    QFETCH(QString, button);
    QFETCH(QString, decline);
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10), .status = status});
    showCalendar();
    openBooking(QDate(2026, 12, 14), QStringLiteral("b1"));
    clickVisible(button);
    QQuickItem *declineButton = nullptr;
    // The dialog appears some time after the click; the assignment inside the condition keeps the
    // button once it is there.
    QTRY_VERIFY((declineButton = visibleItem(QStringLiteral("confirmDecline"))));
    QCOMPARE(declineButton->property("text").toString(), decline);
    settle();
    screen().click(declineButton);
    QTRY_VERIFY(!visibleItem(QStringLiteral("confirmDecline")));
    settle();
    // Declining closes the dialog alone and leaves the user on the booking's page.
    QVERIFY(visibleItem(QStringLiteral("bookingDetailScreen")));
    QCOMPARE(booking(QStringLiteral("b1"))->status(), status);
    // The status alone would not reveal a write that stored the same value again; the absent
    // update time does.
    QCOMPARE(booking(QStringLiteral("b1"))->updatedAt(), std::nullopt);
  }

  // Each row names the starting status that offers the button, the status it must lead to, and the
  // message with its colour.
  void confirmedDecisions_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QColor>("color");
    QTest::newRow("reject") << "pending"
                            << "rejectButton"
                            << "rejected"
                            << "Rezerwacja odrzucona" << QColor(0xF4, 0x43, 0x36);
    QTest::newRow("cancel") << "accepted"
                            << "cancelBookingButton"
                            << "cancelled"
                            << "Rezerwacja anulowana" << QColor(0xFF, 0x98, 0x00);
    QTest::newRow("complete") << "accepted"
                              << "completeButton"
                              << "completed"
                              << "Trening zakonczony" << QColor(0x21, 0x96, 0xF3);
  }
  void confirmedDecisions() {
    QFETCH(QString, status);
    QFETCH(QString, button);
    QFETCH(QString, result);
    QFETCH(QString, message);
    QFETCH(QColor, color);
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10), .status = status});
    showCalendar();
    openBooking(QDate(2026, 12, 14), QStringLiteral("b1"));
    MessageLog log;
    clickVisible(button);
    // Completing acts on the first click; rejecting and cancelling wait for a second one in the
    // confirmation dialog.
    if (button != u"completeButton") {
      settle();
      clickVisible(QStringLiteral("confirmAction"));
    }
    pageClosed();
    const auto decided = log.waitForText(message);
    // On failure the messages that did arrive are printed, which tells a wrong text from none at
    // all.
    QVERIFY2(decided, qPrintable(log.texts().join(u'|')));
    QCOMPARE(decided->color, color);
    QTRY_COMPARE(booking(QStringLiteral("b1"))->status(), result);
  }

  void deletedClientIsUnknown() {
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10)});
    // The booking stays behind with a client id that leads nowhere, and the calendar must still
    // show it.
    screen().exec(QStringLiteral("DELETE FROM clients WHERE id = 'client_anna'"));
    showCalendar();
    openDay(QDate(2026, 12, 14));
    QTRY_COMPARE(visibleItem(QStringLiteral("tileClientName"))->property("text").toString(),
                 QStringLiteral("Nieznany klient"));
    QCOMPARE(text(QStringLiteral("dayDialogCountText")), QStringLiteral("1 zajęcia"));
    chooseTile(QStringLiteral("b1"));
    // The detail page says "Nieznany" where the tile says "Nieznany klient". With no client there
    // is no email or phone, and those rows are left out instead of standing empty.
    QCOMPARE(visibleItem(QStringLiteral("clientNameRow"))->property("value").toString(),
             QStringLiteral("Nieznany"));
    QVERIFY(!visibleItem(QStringLiteral("clientEmailRow")));
    QVERIFY(!visibleItem(QStringLiteral("clientPhoneRow")));
  }

  void dayDialogHeaderAndOrder() {
    // Inserted as noon, eight, ten, so a list that merely kept the order of insertion would fail.
    addBooking(screen(), {.id = "noon", .start = at(2026, 12, 14, 12)});
    addBooking(screen(), {.id = "eight", .start = at(2026, 12, 14, 8)});
    addBooking(screen(), {.id = "ten", .start = at(2026, 12, 14, 10)});
    showCalendar();
    openDay(QDate(2026, 12, 14));
    QCOMPARE(text(QStringLiteral("dayDialogWeekday")), QStringLiteral("poniedziałek"));
    QCOMPARE(text(QStringLiteral("dayDialogDate")), QStringLiteral("14 grudnia 2026"));
    QCOMPARE(text(QStringLiteral("dayDialogCountText")), QStringLiteral("3 zajęć"));
    QStringList order;
    QTRY_COMPARE(within(screen().window()->contentItem(), QStringLiteral("dayBookingTile")).size(),
                 3);
    auto tiles = within(screen().window()->contentItem(), QStringLiteral("dayBookingTile"));
    // The search need not return tiles from top to bottom, so they are sorted by position to
    // compare the order the user sees.
    std::sort(tiles.begin(), tiles.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    for (QQuickItem *tile : tiles)
      order << tile->property("bookingId").toString();
    QCOMPARE(order, QStringList({"eight", "ten", "noon"}));
  }

  // A busy day's list scrolls and keeps its scroll bar in sight; a quiet
  // day's fits and shows none.
  void theDayListShowsWhereItIs_data() {
    QTest::addColumn<int>("bookings");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("two bookings fit") << 2 << false;
    QTest::newRow("twelve bookings scroll") << 12 << true;
  }
  // Both rows check the bar; the scrolling itself is tried on the long list alone. Bookings start
  // an hour apart from 6:00, so twelve of them run up to a start at 17:00 and stay within the day.
  void theDayListShowsWhereItIs() {
    QFETCH(int, bookings);
    QFETCH(bool, scrolls);
    for (int i = 0; i < bookings; ++i)
      addBooking(screen(), {.id = QStringLiteral("b%1").arg(i), .start = at(2026, 12, 14, 6 + i)});
    showCalendar();
    openDay(QDate(2026, 12, 14));
    QQuickItem *list = visibleItem(QStringLiteral("dayDialogList"));
    QVERIFY(list);
    QTRY_VERIFY(!within(list, QStringLiteral("dayBookingTile")).isEmpty());
    // The bar is judged after all the tiles report themselves shown, when the list has its final
    // content.
    QTRY_VERIFY(std::ranges::all_of(within(list, QStringLiteral("dayBookingTile")),
                                    [](QQuickItem *t) { return t->property("shown").toBool(); }));
    QQuickItem *bar = screen().item(QStringLiteral("dayDialogScrollBar"));
    QVERIFY(bar);
    QTRY_COMPARE(barShown(bar), scrolls);
    if (!scrolls)
      return;

    wheelItem(list, -2);
    QTRY_VERIFY_WITH_TIMEOUT(list->property("contentY").toReal() > 0, 1000);
    // Dragged to its end, the bar shows the end. A loaded machine may take a
    // drag as a slow one that moves less, so it drags until there.
    for (int i = 0; i < 5 && !list->property("atYEnd").toBool(); ++i) {
      dragUp(list, list->height());
      // Gives the list time to come to rest before its end is tested again.
      QTest::qWait(200);
    }
    QTRY_VERIFY(list->property("atYEnd").toBool());
    // Position and size are fractions of the whole content, so at the end they add up to 1; the
    // margin allows for rounding.
    QTRY_VERIFY(bar->property("position").toReal() + bar->property("size").toReal() > 0.99);
    QVERIFY(barShown(bar));
  }

  // 30 November is the first cell of December's grid, as 1 December 2026 is a Tuesday. The grid
  // shows bookings of its own month, so this one has no dot and its day opens as an empty one.
  void neighbouringMonthsDayOpensEmpty() {
    addBooking(screen(), {.id = "november", .start = at(2026, 11, 30, 10)});
    showCalendar();
    QVERIFY(dotColors(QDate(2026, 11, 30)).isEmpty());
    openDay(QDate(2026, 11, 30));
    QVERIFY(visibleItem(QStringLiteral("dayDialogEmpty")));
    QVERIFY(!visibleItem(QStringLiteral("dayDialogCount")));
  }

  void wholeDayBlockWritesItsRow() {
    showCalendar();
    openDay(QDate(2026, 12, 16));
    QVERIFY(visibleItem(QStringLiteral("dayDialogEmpty")));
    MessageLog log;
    clickVisible(QStringLiteral("blockDayButton"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("dayDialogDate")));
    const auto blockedDay = log.waitForText(QStringLiteral("Zablokowano cały dzień 16 grudnia"));
    QVERIFY(blockedDay);
    QCOMPARE(blockedDay->color, QColor(0x4C, 0xAF, 0x50));
    // Read from the provider the calendar itself uses, so the check also covers the new row
    // reaching the screen's data.
    StreamValue *blocked = CalendarProviders::instance()->blockedSlotsProvider();
    QTRY_COMPARE(blocked->value().value<QList<BlockedSlot>>().size(), 1);
    const BlockedSlot slot = blocked->value().value<QList<BlockedSlot>>()[0];
    QCOMPARE(slot.startTime(), at(2026, 12, 16));
    // The block ends at 23:59 of the same day and not at the next midnight; code that compares
    // whole days has to expect that.
    QCOMPARE(slot.endTime(), at(2026, 12, 16, 23, 59));
    QCOMPARE(slot.reason(), std::optional<QString>("Dzień wolny"));
  }

  void failingWriteShowsRedMessage() {
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 14, 10)});
    showCalendar();
    openBooking(QDate(2026, 12, 14), QStringLiteral("b1"));
    // A trigger that refuses every change to the booking.
    screen().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON bookings "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    MessageLog log;
    clickVisible(QStringLiteral("acceptButton"));
    pageClosed();
    // The decision's own message is seen first, then the failure.
    const auto failed = log.waitForPrefix(QStringLiteral("Błąd: "));
    QVERIFY2(failed, qPrintable(log.texts().join(u'|')));
    // The success message does not wait for the write, so both messages appear, in this order.
    QCOMPARE(log.texts().first(), QStringLiteral("Rezerwacja zaakceptowana"));
    QVERIFY(failed->text.contains(QStringLiteral("disk full")));
    QCOMPARE(failed->color, QColor(0xF4, 0x43, 0x36));
    // The refused update leaves the row as it was, and the dot must be orange to match.
    QCOMPARE(booking(QStringLiteral("b1"))->status(), QStringLiteral("pending"));
    QTRY_VERIFY(dotColors(QDate(2026, 12, 14)) == QList<QColor>({QColor(0xFF, 0x98, 0x00)}));
  }
};

// Qt Quick windows and mouse events need a GUI application, so this is the full main and not the
// guiless one.
QTEST_MAIN(CalendarScreensTest)
#include "tst_calendar_screens.moc"
