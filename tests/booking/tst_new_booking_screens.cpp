// The new-booking dialog offscreen over a real store, from the week view's
// empty hour, the title bar and the client's profile: the booking's block
// appears in the week, a series of 4 with one clash skips it, and the dialog
// is reached and worked with the keyboard.
#include "../calendar/calendar_store.h"
#include "database/calendar_store.h"
#include "features/calendar/booking/new_booking_form.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "support/calendar_screen_fixture.h"
#include "support/message_log.h"

#include <QAccessible>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A week ahead of the tests' today (the pickers start at today).
QDate weekAhead() {
  // The Monday after next, which is 14 days away on a Monday and 8 on a Sunday. The week shown
  // therefore lies wholly in the future whatever day the tests run.
  return CalendarDates::weekStart(QDate::currentDate()).addDays(14);
}

QString accessibleName(QObject *object) {
  // An item that is missing or has no accessible interface gives an empty name, which then shows
  // up as a difference in the list of names.
  QAccessibleInterface *iface = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
  return iface ? iface->text(QAccessible::Name) : QString();
}

bool ringShownIn(QQuickItem *item) {
  // An item may hold several rings below it; one visible ring is enough.
  for (QQuickItem *ring : within(item, QStringLiteral("focusRing")))
    if (ring->isVisible())
      return true;
  return false;
}

} // namespace

// The tests act through clicks and keys on the real window, then check both what the dialog shows
// and what is in the database. Most steps wait for their result, because lists, clashes and saves
// arrive later than the click that asks for them.
class NewBookingScreensTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  QVariant scalar(const QString &sql) {
    QVariant value;
    const QString name = QStringLiteral("booking-probe");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(screen().databasePath());
      if (db.open()) {
        QSqlQuery query(db);
        if (query.exec(sql) && query.next())
          value = query.value(0);
      }
    }
    QSqlDatabase::removeDatabase(name);
    return value;
  }
  NewBookingForm *openForm() {
    NewBookingForm *form = nullptr;
    // The form exists before its lists are filled, so Anna's row is waited for next; a click on a
    // client before that would find nothing. The lambdas hold the macros, which return without a
    // value.
    [&] { QTRY_VERIFY((form = screen().window()->findChild<NewBookingForm *>())); }();
    [&] { QTRY_VERIFY(visibleItem(QStringLiteral("bookingClient_client_anna"))); }();
    settle();
    // The form goes away with the dialog after a save, so the pointer must not be used from then
    // on.
    return form;
  }
  void showWeek(const QDate &monday) {
    showCalendar(CalendarDates::midnight(monday));
    clickVisible(QStringLiteral("weekViewButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("weekCalendarView")));
    // Its days are made a moment later on a loaded machine.
    QTRY_VERIFY(visibleItem(QStringLiteral("weekDays")));
    settle();
  }
  QList<QQuickItem *> weekBlocks() {
    // Looked up anew at each call, so that a QTRY around it sees blocks made since the last try.
    return within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBooking"));
  }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(screen().window(), Qt::Key(key), modifiers);
  }
  QQuickItem *focusItem() { return screen().window()->activeFocusItem(); }

private slots:
  // Anna and Ola, Centrum, the default slot type and the seeded schedule
  // (Monday to Friday, 08:00-20:00).
  void init() {
    startScreen();
    addUsualRows(screen());
    addClientRow(screen(), QStringLiteral("client_ola"), QStringLiteral("Ola Wiśniewska"));
    QVERIFY(waitFor(CalendarStore(screen().database()).initializeDefaultWorkSchedule()));
  }
  void cleanup() { stopScreen(); }

  void aBookingFromAnEmptyHourAppearsInTheWeek() {
    MessageLog log;
    showWeek(weekAhead());
    QVERIFY(weekBlocks().isEmpty());
    // Thursday 10:30 on the 08:00-20:00 axis.
    QQuickItem *days = visibleItem(QStringLiteral("weekDays"));
    QVERIFY(days);
    // The middle of the fourth of seven columns is Thursday. Down the 12-hour axis, 2.5 / 12 is
    // two and a half hours after 08:00, so 10:30.
    const QPointF at(3.5 * days->width() / 7, 2.5 / 12 * days->height());
    QTest::mouseClick(screen().window(), Qt::LeftButton, {}, days->mapToScene(at).toPoint());
    QTRY_VERIFY(visibleItem(QStringLiteral("slotMenuBook")));
    QVERIFY(visibleItem(QStringLiteral("slotMenuBlock")));
    settle();
    clickVisible(QStringLiteral("slotMenuBook"));

    NewBookingForm *form = openForm();
    const QDate thursday = weekAhead().addDays(3);
    QCOMPARE(form->date().date(), thursday);
    // The click was at 10:30, but the booking starts at the full hour it falls in and takes the 60
    // minutes of the default slot type.
    QCOMPARE(form->startText(), QStringLiteral("10:00"));
    QCOMPARE(form->endText(), QStringLiteral("11:00"));
    QCOMPARE(form->gymId(), QStringLiteral("gym_centrum"));
    clickVisible(QStringLiteral("bookingClient_client_anna"));
    QTRY_COMPARE(visibleItem(QStringLiteral("bookingChosenClient"))->property("text").toString(),
                 QStringLiteral("Wybrany: Anna Nowak"));
    QVERIFY(!visibleItem(QStringLiteral("bookingClashBox")));
    clickVisible(QStringLiteral("bookingSave"));

    // The text is compared up to the weekday only, as the date after it depends on the day of the
    // run.
    QVERIFY(log.waitForPrefix(QStringLiteral("Zarezerwowano trening: Anna Nowak, Czw ")));
    QTRY_COMPARE(weekBlocks().size(), 1);
    QQuickItem *block = weekBlocks().first();
    // The store was empty before, so the single row is the booking just saved, and the block in
    // the week must carry its id.
    QCOMPARE(block->property("blockId").toString(),
             scalar(QStringLiteral("SELECT id FROM bookings")).toString());
    QCOMPARE(block->property("blockColor").value<QColor>(), QColor(0x4C, 0xAF, 0x50));
    QTRY_VERIFY(!screen().window()->findChild<NewBookingForm *>());
  }

  void aSeriesOfFourSkipsItsClashingWeek() {
    const QDate monday = weekAhead();
    // Two weeks after the shown Monday is the third booking of the series. The dialog starts at
    // 09:00, so 09:30 falls inside that 60-minute booking.
    addBooking(screen(), {.id = "taken",
                          .start = QDateTime(monday.addDays(14), QTime(9, 30)),
                          .status = "accepted",
                          .clientId = "client_ola"});
    MessageLog log;
    showCalendar(CalendarDates::midnight(monday));
    clickVisible(QStringLiteral("newBookingButton"));
    NewBookingForm *form = openForm();
    QCOMPARE(form->date().date(), monday);
    clickVisible(QStringLiteral("bookingClient_client_anna"));
    clickVisible(QStringLiteral("bookingRepeat"));
    QTRY_COMPARE(visibleItem(QStringLiteral("bookingCountText"))->property("text").toString(),
                 QStringLiteral("4 treningi"));
    QTRY_VERIFY(visibleItem(QStringLiteral("bookingClashBox")));
    QCOMPARE(visibleItem(QStringLiteral("bookingClashSummary"))->property("text").toString(),
             QStringLiteral("Kolizje w 1 z 4 tygodni"));
    // With a clash the button says that it saves anyway, and skipping is a button of its own, so
    // both choices are open to the coach.
    QCOMPARE(visibleItem(QStringLiteral("bookingSave"))->property("text").toString(),
             QStringLiteral("Zapisz mimo to"));
    QTRY_COMPARE(screen().items(QStringLiteral("bookingClashRow")).size(), 1);
    clickVisible(QStringLiteral("bookingSkipClashing"));

    QVERIFY(log.waitForPrefix(QStringLiteral("Zarezerwowano 3 treningi: Anna Nowak")));
    // Ola's booking is in the table as well, so the count is limited to Anna: four weeks less the
    // one skipped.
    QTRY_COMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM bookings WHERE client_id = 'client_anna'"))
            .toInt(),
        3);
    // Three rows alone don't tell which week was left out. This looks for Anna at 09:00 in the
    // third week, in seconds since the epoch as the column stores it.
    const qint64 skipped = QDateTime(monday.addDays(14), QTime(9, 0)).toSecsSinceEpoch();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM bookings WHERE client_id = "
                                   "'client_anna' AND start_time = %1")
                        .arg(skipped))
                 .toInt(),
             0);
  }

  // From the profile, the client is chosen already.
  void theProfileBooksItsClient() {
    QVERIFY(waitFor(CalendarStore(screen().database()).initializeDefaultSlotTypes()));
    MessageLog log;
    // Set before the main screen is shown, so that it opens with the client tiles searched for
    // below.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
    QVERIFY(screen().show("CoachMainScreen {}"));
    QQuickItem *tile = nullptr;
    // QTRY_VERIFY evaluates its argument again at each try, so the lambda searches the tiles anew
    // until Ola's is there. She is found by id, which doesn't depend on how the tiles are sorted.
    QTRY_VERIFY((tile = [this]() -> QQuickItem * {
      for (QQuickItem *t : within(screen().window()->contentItem(), QStringLiteral("clientTile")))
        if (t->property("client").value<Client>().id() == QLatin1String("client_ola"))
          return t;
      return nullptr;
    }()));
    screen().click(tile);
    QTRY_VERIFY(visibleItem(QStringLiteral("clientProfileScreen")));
    settle();
    clickVisible(QStringLiteral("bookTrainingButton"));
    NewBookingForm *form = openForm();
    QCOMPARE(form->clientId(), QStringLiteral("client_ola"));
    QCOMPARE(visibleItem(QStringLiteral("bookingChosenClient"))->property("text").toString(),
             QStringLiteral("Wybrany: Ola Wiśniewska"));
  }

  // Every control is a named Tab stop with its ring, in reading order; the
  // arrows choose a client, Space turns the series on, Return saves.
  void theDialogWorksFromTheKeyboard() {
    MessageLog log;
    showCalendar(CalendarDates::midnight(weekAhead()));
    QQuickItem *button = nullptr;
    QTRY_VERIFY((button = visibleItem(QStringLiteral("newBookingButton"))));
    // The focus must go to the item that takes the keys, which may be a child of the named button.
    // If children exist but none is a Tab stop, this stays null and the check below fails.
    QQuickItem *keys = button->childItems().isEmpty() ? button : nullptr;
    for (QQuickItem *child : button->childItems())
      if (child->activeFocusOnTab())
        keys = child;
    QVERIFY(keys);
    QCOMPARE(accessibleName(keys), QStringLiteral("Nowa rezerwacja"));
    // The reason matters: Qt Quick Controls show their visual focus for Tab and shortcut reasons,
    // not for a focus set by mouse or plain code.
    keys->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    openForm();

    QQuickItem *search = visibleItem(QStringLiteral("bookingClientSearch"));
    search->forceActiveFocus(Qt::TabFocusReason);
    QStringList names;
    QStringList ringless;
    // Ten stops from the search field to the save button. Each name is read before Tab moves on,
    // so the first is the search field itself.
    for (int i = 0; i < 10; ++i) {
      names << accessibleName(focusItem());
      // The style's fields and buttons show their focus themselves.
      const bool styled =
          focusItem()->inherits("QQuickTextField") || focusItem()->inherits("QQuickButton");
      // Names are collected rather than failing at the first, so one run lists every stop without
      // a ring.
      if (!styled && !ringShownIn(focusItem()))
        ringless << names.last();
      key(Qt::Key_Tab);
    }
    QCOMPARE(names, (QStringList{"Szukaj klienta", "Klienci", "Notatka (opcjonalnie)",
                                 "Data " + QStringLiteral("Pon ") +
                                     QStringLiteral("%1.%2.%3")
                                         .arg(weekAhead().day())
                                         .arg(weekAhead().month())
                                         .arg(weekAhead().year()),
                                 "Od 09:00", "Trening personalny, 60 min", "Centrum",
                                 "Powtarzaj co tydzień", "Anuluj", "Zarezerwuj"}));
    QCOMPARE(ringless, QStringList());

    // Typing filters; Down goes on to the list and chooses as it moves.
    search->forceActiveFocus(Qt::TabFocusReason);
    // "wisn" must find "Wiśniewska", so the filter ignores case and Polish accents. The letters
    // are sent as text with no key code, as only the text matters to the field.
    for (const QChar c : QStringLiteral("wisn"))
      QTest::sendKeyEvent(QTest::Click, screen().window(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    // Waits for the filter before pressing Down, so that Ola is the only client the arrows can
    // reach.
    QTRY_COMPARE(screen().window()->findChild<NewBookingForm *>()->clients()->count(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    NewBookingForm *form = screen().window()->findChild<NewBookingForm *>();
    QTRY_COMPARE(form->clientId(), QStringLiteral("client_ola"));

    QQuickItem *repeat = visibleItem(QStringLiteral("bookingRepeat"));
    // The named item only wraps the control; its last child is the one that takes the focus and
    // Space.
    repeat->childItems().last()->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QTRY_VERIFY(form->repeats());
    // The focus is still on the repeat control, so Return must save from there and not only from
    // the save button. Waiting for repeats() first makes sure that a series is saved.
    key(Qt::Key_Return);
    QVERIFY(log.waitForPrefix(QStringLiteral("Zarezerwowano 4 treningi: Ola Wiśniewska")));
    QTRY_COMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM bookings")).toInt(), 4);
  }
};

QTEST_MAIN(NewBookingScreensTest)
#include "tst_new_booking_screens.moc"
