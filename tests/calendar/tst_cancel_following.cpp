// "Anuluj także kolejne": which of a client's later bookings it cancels, the
// open one staying, the question that names them, and the page that asks it.
#include "calendar_store.h"
#include "database/calendar_store.h"
#include "features/calendar/detail/booking_detail_view.h"
#include "features/calendar/detail/following_text.h"
#include "features/calendar/shared/calendar_commands.h"
#include "support/calendar_screen_fixture.h"
#include "support/message_log.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Follows the cancelling of a client's later bookings from the store call that rewrites rows,
// through the detail view and the command it feeds, up to the page clicked as a user would. Each
// test gets its own screen from init(), with a second client beside the usual rows. The cancelling
// tests add the same open booking and differ in the bookings around it. Ids travel from the view's
// followingIds to the command, so the view has to be loaded before the command is given them.
// Results are read back from the store through booking(), not from the view.
class CancelFollowingTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  // The command ends, and succeeds (it deletes itself soon after).
  static bool finishedWell(PendingCommand *command) {
    // The wait counts only signals that come after it begins, so a command that had already ended
    // would be reported as failed here. The command is not touched after the wait, because it may
    // be gone by then; only the spy's recorded arguments are read.
    QSignalSpy finished(command, &PendingCommand::finished);
    return finished.wait(5000) && finished.at(0).at(0).toBool();
  }

  // The CalendarStore is a temporary that is gone before the wait starts, so the future has to
  // complete without it. Callers dereference the result unchecked, so the id must be that of a row
  // the test has added.
  std::optional<Booking> booking(const QString &id) {
    auto future = CalendarStore(screen().database()).getBooking(id);
    waitFor(future);
    return future.result();
  }

  // The open booking: Anna's, accepted, Monday 16 March 2026 at 10:00, two
  // weeks before the clocks go forward (this runs in Warsaw's zone).
  void addOpenBooking() {
    addBooking(screen(), {.id = "open", .start = at(2026, 3, 16, 10), .status = "accepted"});
  }

private slots:
  void init() {
    startScreen();
    addUsualRows(screen());
    addClientRow(screen(), QStringLiteral("client_bartek"), QStringLiteral("Bartek Lis"));
  }
  void cleanup() { stopScreen(); }

  // One other booking per case and whether it is cancelled.
  void onlyLaterAcceptedOnesOfTheSameClientWeekdayAndTime_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<bool>("cancelled");
    const QString anna = QStringLiteral("client_anna");
    QTest::newRow("a week later") << at(2026, 3, 23, 10) << "accepted" << anna << true;
    // Warsaw goes from UTC+1 to UTC+2 on 29 March, so 10:00 is 09:00 UTC on the 16th but 08:00 UTC
    // on the 30th. A match made by adding whole weeks of milliseconds would miss this row; the
    // local weekday and clock time have to be compared.
    QTest::newRow("after the clocks change") << at(2026, 3, 30, 10) << "accepted" << anna << true;
    QTest::newRow("ten weeks later") << at(2026, 5, 25, 10) << "accepted" << anna << true;
    // Same weekday and hour as the open booking, so only its earlier date keeps it out.
    QTest::newRow("a week earlier") << at(2026, 3, 9, 10) << "accepted" << anna << false;
    QTest::newRow("same day, later hour") << at(2026, 3, 16, 12) << "accepted" << anna << false;
    // Minutes count too: 10:30 is another series than 10:00.
    QTest::newRow("half an hour later") << at(2026, 3, 23, 10, 30) << "accepted" << anna << false;
    QTest::newRow("the next Tuesday") << at(2026, 3, 24, 10) << "accepted" << anna << false;
    QTest::newRow("another client")
        << at(2026, 3, 23, 10) << "accepted" << QStringLiteral("client_bartek") << false;
    // From here the slot is the one "a week later" cancels, so the status alone decides.
    QTest::newRow("pending") << at(2026, 3, 23, 10) << "pending" << anna << false;
    QTest::newRow("completed") << at(2026, 3, 23, 10) << "completed" << anna << false;
  }
  void onlyLaterAcceptedOnesOfTheSameClientWeekdayAndTime() {
    QFETCH(QDateTime, start);
    QFETCH(QString, status);
    QFETCH(QString, clientId);
    QFETCH(bool, cancelled);
    addOpenBooking();
    addBooking(screen(), {.id = "other", .start = start, .status = status, .clientId = clientId});
    const QDateTime now = at(2026, 3, 10, 8);
    // The store's clock is fixed before the command runs, so the updatedAt it writes can be
    // compared exactly with now.
    screen().database().setClock([now] { return now.toMSecsSinceEpoch(); });

    BookingDetailView view;
    QSignalSpy following(&view, &BookingDetailView::followingChanged);
    view.setBookingId(QStringLiteral("open"));
    QTRY_COMPARE(view.state(), BookingDetailView::Shown);
    // Polled, because the list may arrive after the state has become Shown.
    QTRY_COMPARE(view.followingIds(), cancelled ? QStringList{"other"} : QStringList{});

    PendingCommand *command = CalendarCommands::instance()->cancelFollowing(view.followingIds());
    // In the cases where nothing matches, the command was given an empty list, and it must still
    // report success.
    QVERIFY(finishedWell(command));
    // The open one stays: the Part's own "Anuluj" is there for it.
    QCOMPARE(booking(QStringLiteral("open"))->status(), QStringLiteral("accepted"));
    QCOMPARE(booking(QStringLiteral("open"))->updatedAt(), std::nullopt);
    // Copied out of the optional, since the temporary that booking() returns ends with this
    // statement.
    const Booking other = *booking(QStringLiteral("other"));
    QCOMPARE(other.status(), cancelled ? QStringLiteral("cancelled") : status);
    // A row that was not cancelled must have no update time either, which shows it was not
    // rewritten with its old status.
    QCOMPARE(other.updatedAt(), cancelled ? std::optional<QDateTime>(now) : std::nullopt);
  }

  // A booking that stopped being accepted between the question and the
  // answer is left as it is; the others still go, in one transaction.
  void onlyThoseStillAcceptedAreCancelled() {
    addOpenBooking();
    addBooking(screen(), {.id = "w2", .start = at(2026, 3, 23, 10), .status = "completed"});
    addBooking(screen(), {.id = "w3", .start = at(2026, 3, 30, 10), .status = "accepted"});
    auto cancelled =
        CalendarStore(screen().database()).cancelAcceptedBookings({"open", "w2", "w3", "unknown"});
    QVERIFY(waitFor(cancelled));
    // "open" and "w3" make the two. The completed "w2" and the id without a row are passed over
    // without failing the call. "open" goes as well, because this call cancels whatever accepted
    // ids it is given; keeping the open booking out is up to whoever builds the list.
    QCOMPARE(cancelled.result(), 2);
    QCOMPARE(booking(QStringLiteral("w2"))->status(), QStringLiteral("completed"));
    QCOMPARE(booking(QStringLiteral("w3"))->status(), QStringLiteral("cancelled"));
  }

  // The count's Polish forms: the question's "kolejna/kolejne/kolejnych"
  // and total, and the message's accusative.
  void textsTakeThePolishFormOfTheirNumber_data() {
    QTest::addColumn<int>("following");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("done");
    const auto ask = [](const char *count) {
      return QStringLiteral("Anulowane zostaną kolejne rezerwacje tego klienta w poniedziałki o "
                            "10:00: ") +
             QString::fromUtf8(count) + QStringLiteral(". Ta rezerwacja zostaje.");
    };
    // One takes the singular, 2 to 4 "rezerwacje" and 5 onwards "rezerwacji". The teens follow 5,
    // so 12 does not go with 2, while 22 does.
    QTest::newRow("1") << 1 << ask("1 rezerwacja") << "Anulowano 1 rezerwację";
    QTest::newRow("3") << 3 << ask("3 rezerwacje") << "Anulowano 3 rezerwacje";
    QTest::newRow("5") << 5 << ask("5 rezerwacji") << "Anulowano 5 rezerwacji";
    QTest::newRow("12") << 12 << ask("12 rezerwacji") << "Anulowano 12 rezerwacji";
    QTest::newRow("22") << 22 << ask("22 rezerwacje") << "Anulowano 22 rezerwacje";
  }
  void textsTakeThePolishFormOfTheirNumber() {
    QFETCH(int, following);
    QFETCH(QString, question);
    QFETCH(QString, done);
    QCOMPARE(following_text::question(following, at(2026, 3, 16, 10)), question);
    QCOMPARE(following_text::done(following), done);
  }

  void weekdaysAreNamedAsASeriesMeets() {
    QStringList days;
    // 16 to 22 March run from Monday to Sunday. Counted from 0, words 6 and 7 of the question are
    // the preposition and the weekday, so rewording its beginning moves them.
    for (int d = 0; d < 7; ++d)
      days << following_text::question(2, at(2026, 3, 16 + d, 7, 5)).section(u' ', 6, 7);
    QCOMPARE(days, QStringList({"w poniedziałki", "we wtorki", "w środy", "w czwartki", "w piątki",
                                "w soboty", "w niedziele"}));
  }

  // On the page: the button below the decisions only while later ones
  // exist; its question names them; yes cancels them, and the open one and
  // its page stay, the button gone.
  void thePageAsksThenCancelsAll() {
    addOpenBooking();
    addBooking(screen(), {.id = "alone", .start = at(2026, 3, 17, 9), .status = "accepted"});
    // Gives w1 on 23 March, w2 on 30 March and w3 on 6 April. addDays keeps 10:00 local time
    // across the clock change, so all three match.
    for (int week = 1; week <= 3; ++week)
      addBooking(screen(), {.id = QStringLiteral("w%1").arg(week),
                            .start = at(2026, 3, 16, 10).addDays(7 * week),
                            .status = "accepted"});
    showCalendar(at(2026, 3, 16));
    // As a day tile or week block opens it.
    auto openPage = [this](const QString &id) {
      QVERIFY(QMetaObject::invokeMethod(screen().item(QStringLiteral("calendarScreen")),
                                        "openBooking", Q_ARG(QString, id)));
      QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
      settle();
    };

    openPage(QStringLiteral("alone"));
    QVERIFY(visibleItem(QStringLiteral("cancelBookingButton")));
    // Absence can't be polled: a check that the button is hidden would pass at once, before the
    // later bookings had been looked up. The pause gives a wrongly shown button time to appear.
    QTest::qWait(200);
    QVERIFY(!visibleItem(QStringLiteral("cancelFollowingButton")));
    clickVisible(QStringLiteral("bookingBackButton"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("bookingDetailScreen")));
    settle();

    openPage(QStringLiteral("open"));
    clickVisible(QStringLiteral("cancelFollowingButton"));
    settle();
    QQuickItem *message = nullptr;
    QTRY_VERIFY((message = visibleItem(QStringLiteral("confirmMessage"))));
    QCOMPARE(message->property("text").toString(),
             following_text::question(3, at(2026, 3, 16, 10)));
    // Created before the click, so it is already there when the message comes.
    MessageLog log;
    clickVisible(QStringLiteral("confirmAction"));
    QVERIFY(log.waitForText(QStringLiteral("Anulowano 3 rezerwacje")));
    for (const char *id : {"w1", "w2", "w3"})
      QTRY_COMPARE(booking(QString::fromLatin1(id))->status(), QStringLiteral("cancelled"));
    QCOMPARE(booking(QStringLiteral("open"))->status(), QStringLiteral("accepted"));
    QCOMPARE(booking(QStringLiteral("alone"))->status(), QStringLiteral("accepted"));
    QVERIFY(visibleItem(QStringLiteral("bookingDetailScreen")));
    QTRY_VERIFY(!visibleItem(QStringLiteral("cancelFollowingButton")));
  }
};

QTEST_MAIN(CancelFollowingTest)
#include "tst_cancel_following.moc"
