// The calendar driven by key events inside the real main screen, offscreen,
// over a store on a temporary file: the month grid's and the small
// calendar's arrows, Page Up / Page Down and Home, the week view's arrows
// and Return, the Tab order of the screen, its dialogs and the booking page,
// and what a screen reader finds there (names, roles, presses).
#include "../calendar/calendar_store.h"
#include "core/ui/message_bar.h"
#include "core/ui/picker_dates.h"
#include "database/calendar_store.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "support/calendar_screen_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <functional>

using namespace vantrel;
using namespace vantrel::test;

namespace {

QAccessibleInterface *accessibleOf(QObject *object) {
  return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}
QString accessibleName(QObject *object) {
  QAccessibleInterface *iface = accessibleOf(object);
  return iface ? iface->text(QAccessible::Name) : QString();
}
QList<QAccessibleInterface *> accessibleNodes(QAccessibleInterface *root) {
  QList<QAccessibleInterface *> nodes;
  if (!root)
    return nodes;
  nodes << root;
  for (int i = 0; i < root->childCount(); ++i)
    nodes << accessibleNodes(root->child(i));
  return nodes;
}
// What a coach acts on: a control's role or an action besides the focus.
bool isControl(QAccessibleInterface *iface) {
  static const QSet<QAccessible::Role> roles = {
      QAccessible::Button,   QAccessible::CheckBox,     QAccessible::RadioButton,
      QAccessible::ComboBox, QAccessible::EditableText, QAccessible::SpinBox,
      QAccessible::ListItem, QAccessible::PageTab,      QAccessible::Cell};
  if (roles.contains(iface->role()))
    return true;
  if (QAccessibleActionInterface *actions = iface->actionInterface())
    for (const QString &action : actions->actionNames())
      if (action != QAccessibleActionInterface::setFocusAction())
        return true;
  return false;
}
// The shown controls without a name, by role and object name.
QStringList unnamedControls(QQuickWindow *window) {
  QStringList unnamed;
  for (QAccessibleInterface *node : accessibleNodes(accessibleOf(window))) {
    if (node->state().invisible || !isControl(node) || !node->text(QAccessible::Name).isEmpty())
      continue;
    QObject *object = node->object();
    unnamed << QStringLiteral("role %1 %2 %3")
                   .arg(int(node->role()))
                   .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
                        object ? object->objectName() : QString());
  }
  return unnamed;
}
void pressAccessible(QObject *object) {
  QAccessibleInterface *iface = accessibleOf(object);
  QVERIFY(iface && iface->actionInterface());
  QVERIFY(
      iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Whether the item lies inside its window and every clipping ancestor: a
// list or page scrolled past it hides it, and its ring.
bool inSight(QQuickItem *item) {
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  for (QQuickItem *up = item->parentItem(); up; up = up->parentItem())
    if (up->clip() && !up->mapRectToScene(QRectF(0, 0, up->width(), up->height())).contains(box))
      return false;
  return item->window() && QRectF(QPointF(0, 0), item->window()->size()).contains(box);
}

bool ringShownIn(QQuickItem *item) {
  for (QQuickItem *ring : within(item, QStringLiteral("focusRing")))
    if (ring->isVisible())
      return true;
  return false;
}

const QDate december(2026, 12, 1);

} // namespace

class CalendarKeysTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  QQuickItem *focusItem() { return screen().window()->activeFocusItem(); }
  QString focusedName() { return accessibleName(focusItem()); }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(screen().window(), Qt::Key(key), modifiers);
  }
  void keys(const QList<int> &list) {
    for (const int k : list)
      key(k);
  }
  QString visibleText(const QString &name) {
    QQuickItem *item = visibleItem(name);
    return item ? item->property("text").toString() : QString();
  }
  // The names of what has the keys after each of `count` presses of Tab
  // (Shift+Tab when `back`), each marked when out of sight.
  QStringList tabThrough(int count, bool back = false) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
      key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
      names << focusedName() + (focusItem() && !inSight(focusItem())
                                    ? QStringLiteral(" (out of sight)")
                                    : QString());
      if (qEnvironmentVariableIsSet("TABDEBUG") && focusItem())
        qInfo() << focusItem()->metaObject()->className() << focusItem()->objectName()
                << focusedName();
    }
    return names;
  }
  // Gives the keys to the item named `name`, as Tab would.
  void focus(const QString &name) {
    QQuickItem *item = nullptr;
    QTRY_VERIFY((item = visibleItem(name)));
    scrollIntoView(item);
    item->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(item->hasActiveFocus());
  }
  // The month grid's cursor cell, with the keys.
  void focusGrid() {
    QQuickItem *cursor = nullptr;
    QTRY_VERIFY((cursor = [&]() -> QQuickItem * {
      for (QQuickItem *c : screen().items(QStringLiteral("dayCell")))
        if (c->property("atCursor").toBool() && c->isVisible())
          return c;
      return nullptr;
    }()));
    cursor->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cursor->hasActiveFocus());
  }
  // The small calendar's cursor cell, with the keys.
  void focusMiniCalendar() {
    QQuickItem *cell = nullptr;
    QTRY_VERIFY((cell = firstWhere(visibleItem(QStringLiteral("miniCalendar")), [](QQuickItem *c) {
                   return c->property("atCursor").toBool();
                 })));
    cell->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cell->hasActiveFocus());
  }
  static QQuickItem *firstWhere(QQuickItem *root, const std::function<bool(QQuickItem *)> &test) {
    if (!root)
      return nullptr;
    if (test(root))
      return root;
    for (QQuickItem *child : root->childItems())
      if (QQuickItem *found = firstWhere(child, test))
        return found;
    return nullptr;
  }
  QDate selectedWeek() {
    return CalendarProviders::instance()->selectedWeekProvider()->value().date();
  }
  bool dayDialogShown() { return visibleItem(QStringLiteral("dayDialogDate")) != nullptr; }

  // The week of 14 December 2026: Monday 09:00 and 10:00 (side by side
  // with a long one), Wednesday 12:00, Friday 08:00.
  void addWeekBookings() {
    addClientRow(screen(), QStringLiteral("client_ola"), QStringLiteral("Ola Wiśniewska"));
    addBooking(screen(), {.id = "mon9", .start = at(2026, 12, 14, 9), .minutes = 120});
    addBooking(screen(), {.id = "mon10",
                          .start = at(2026, 12, 14, 10),
                          .status = "accepted",
                          .clientId = "client_ola"});
    addBooking(screen(), {.id = "wed12", .start = at(2026, 12, 16, 12), .status = "rejected"});
    addBooking(screen(), {.id = "fri8", .start = at(2026, 12, 18, 8)});
  }
  void showWeek() {
    showCalendar(CalendarDates::midnight(QDate(2026, 12, 14)));
    clickVisible(QStringLiteral("weekViewButton"));
    QTRY_COMPARE(
        within(visibleItem(QStringLiteral("weekDays")), QStringLiteral("weekBooking")).size(), 4);
    settle();
  }

private slots:
  void initTestCase() { QAccessible::setActive(true); }
  void init() {
    startScreen();
    addUsualRows(screen());
    MessageBar::instance()->clear();
  }
  void cleanup() { stopScreen(); }

  // --- the month grid ---------------------------------------------------------------------

  // The cursor starts on the shown month's first day (today is in another
  // month); each key's move is read where the keys land, and a move off the
  // month shows the month reached.
  void theGridsKeysMoveItsCursor_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("title");
    QTest::newRow("Right: the next day, with its booking")
        << QList<int>{Qt::Key_Right} << "środa, 2 grudnia 2026, 1 rezerwacja: 1 oczekująca"
        << "grudnia 2026";
    QTest::newRow("Down twice: two weeks on")
        << QList<int>{Qt::Key_Down, Qt::Key_Down} << "wtorek, 15 grudnia 2026, brak rezerwacji"
        << "grudnia 2026";
    QTest::newRow("Left off the first day: November shown")
        << QList<int>{Qt::Key_Left} << "poniedziałek, 30 listopada 2026, brak rezerwacji"
        << "listopada 2026";
    QTest::newRow("Up: a week back into November")
        << QList<int>{Qt::Key_Up} << "wtorek, 24 listopada 2026, brak rezerwacji"
        << "listopada 2026";
    QTest::newRow("Page Down: January")
        << QList<int>{Qt::Key_PageDown} << "piątek, 1 stycznia 2027, brak rezerwacji"
        << "stycznia 2027";
    QTest::newRow("Page Up, then Right") << QList<int>{Qt::Key_PageUp, Qt::Key_Right}
                                         << "poniedziałek, 2 listopada 2026, brak rezerwacji"
                                         << "listopada 2026";
  }
  void theGridsKeysMoveItsCursor() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, reached);
    QFETCH(QString, title);
    addBooking(screen(), {.id = "b2", .start = at(2026, 12, 2, 10)});
    showCalendar(CalendarDates::midnight(december));
    QQuickItem *grid = visibleItem(QStringLiteral("monthGridKeys"));
    QVERIFY(!ringShownIn(grid)); // no ring before the keys come
    focusGrid();
    QCOMPARE(focusedName(), QStringLiteral("wtorek, 1 grudnia 2026, brak rezerwacji"));
    this->keys(keys);
    QTRY_COMPARE(focusedName(), reached);
    QCOMPARE(visibleText(QStringLiteral("monthTitle")), title);
    QVERIFY(ringShownIn(focusItem()));
    // The month shown is the one the month buttons would store.
    const QDate shown = CalendarProviders::instance()->selectedWeekProvider()->value().date();
    QCOMPARE(shown.day(), 1);
    QCOMPARE(CalendarDates::monthTitle(shown), title);
  }

  void homeGoesToToday() {
    showCalendar(CalendarDates::midnight(december));
    focusGrid();
    key(Qt::Key_Home);
    const QDate today = QDate::currentDate();
    QTRY_VERIFY(focusedName().startsWith(CalendarDates::fullDate(CalendarDates::midnight(today))));
    QCOMPARE(visibleText(QStringLiteral("monthTitle")), CalendarDates::monthTitle(today));
    QCOMPARE(selectedWeek(), CalendarDates::monthStart(today));
  }

  // Return, Enter and Space open the cursor's day with its bookings, as a
  // click does; Escape closes it and the keys come back to the day.
  void theKeysOpenTheCursorsDay_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void theKeysOpenTheCursorsDay() {
    QFETCH(int, key);
    addBooking(screen(), {.id = "b2", .start = at(2026, 12, 2, 10)});
    showCalendar(CalendarDates::midnight(december));
    focusGrid();
    this->key(Qt::Key_Right);
    this->key(key);
    QTRY_VERIFY(dayDialogShown());
    settle();
    QCOMPARE(visibleText(QStringLiteral("dayDialogDate")), QStringLiteral("2 grudnia 2026"));
    QTRY_COMPARE(within(screen().window()->contentItem(), QStringLiteral("dayBookingTile")).size(),
                 1);
    this->key(Qt::Key_Escape);
    QTRY_VERIFY(!dayDialogShown());
    settle();
    QTRY_COMPARE(focusedName(),
                 QStringLiteral("środa, 2 grudnia 2026, 1 rezerwacja: 1 oczekująca"));
  }

  // A screen reader finds the days as table cells of the month's table and
  // presses one as a click does.
  void aScreenReaderReadsAndPressesTheDays() {
    addBooking(screen(), {.id = "b2", .start = at(2026, 12, 2, 10), .status = "accepted"});
    showCalendar(CalendarDates::midnight(december));
    QQuickItem *grid = visibleItem(QStringLiteral("monthGridKeys"));
    QCOMPARE(accessibleOf(grid)->role(), QAccessible::Table);
    QCOMPARE(accessibleName(grid), QStringLiteral("grudnia 2026"));
    QQuickItem *day = nullptr;
    QTRY_VERIFY((day = cell(QDate(2026, 12, 2))) &&
                accessibleName(day).endsWith(QStringLiteral("1 zaakceptowana")));
    QCOMPARE(accessibleOf(day)->role(), QAccessible::Cell);
    pressAccessible(day);
    QTRY_VERIFY(dayDialogShown());
    QCOMPARE(visibleText(QStringLiteral("dayDialogDate")), QStringLiteral("2 grudnia 2026"));
  }

  // --- the small month calendar -----------------------------------------------------------

  void theSmallCalendarsKeysMoveItsCursor_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("page");
    // The selected week is that of Monday 2 March 2026, where the cursor starts.
    QTest::newRow("Right") << QList<int>{Qt::Key_Right} << "wtorek, 3 marca 2026"
                           << "marzec 2026";
    QTest::newRow("Left twice: into February's page")
        << QList<int>{Qt::Key_Left, Qt::Key_Left} << "sobota, 28 lutego 2026"
        << "luty 2026";
    QTest::newRow("Down: a week on") << QList<int>{Qt::Key_Down} << "poniedziałek, 9 marca 2026"
                                     << "marzec 2026";
    QTest::newRow("Page Down: April") << QList<int>{Qt::Key_PageDown} << "czwartek, 2 kwietnia 2026"
                                      << "kwiecień 2026";
    QTest::newRow("Page Up: February")
        << QList<int>{Qt::Key_PageUp} << "poniedziałek, 2 lutego 2026"
        << "luty 2026";
  }
  void theSmallCalendarsKeysMoveItsCursor() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, reached);
    QFETCH(QString, page);
    showCalendar(at(2026, 3, 2));
    focusMiniCalendar();
    QCOMPARE(focusedName(), QStringLiteral("poniedziałek, 2 marca 2026"));
    this->keys(keys);
    QTRY_COMPARE(focusedName(), reached);
    QCOMPARE(visibleText(QStringLiteral("miniCalendarTitle")), page);
    QVERIFY(ringShownIn(focusItem()));
    // Moving and paging select nothing.
    QCOMPARE(selectedWeek(), QDate(2026, 3, 2));
    QCOMPARE(visibleText(QStringLiteral("monthTitle")), QStringLiteral("marca 2026"));
  }

  void theSmallCalendarsHomeGoesToToday() {
    showCalendar(at(2026, 3, 2));
    focusMiniCalendar();
    key(Qt::Key_Home);
    const QDate today = QDate::currentDate();
    QTRY_COMPARE(focusedName(), PickerDates::longDate(today));
    QCOMPARE(visibleText(QStringLiteral("miniCalendarTitle")), PickerDates::monthTitle(today));
  }

  // Return, Enter or Space select the cursor's week, as a tap does: its
  // Monday is stored and the grid shows that Monday's month.
  void theSmallCalendarsKeysSelectAWeek() {
    showCalendar(at(2026, 3, 2));
    focusMiniCalendar();
    keys({Qt::Key_Left, Qt::Key_Return}); // Sunday 1 March: the week from 23 February
    QTRY_COMPARE(selectedWeek(), QDate(2026, 2, 23));
    QTRY_COMPARE(visibleText(QStringLiteral("monthTitle")), QStringLiteral("lutego 2026"));
    // The small calendar follows the selection to February.
    QCOMPARE(focusedName(), QStringLiteral("poniedziałek, 23 lutego 2026"));
    QCOMPARE(visibleText(QStringLiteral("miniCalendarTitle")), QStringLiteral("luty 2026"));
    keys({Qt::Key_Down, Qt::Key_Space}); // 2 March
    QTRY_COMPARE(selectedWeek(), QDate(2026, 3, 2));
    keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter});
    QTRY_COMPARE(selectedWeek(), QDate(2026, 3, 16));
    QAccessibleInterface *selectedDay = accessibleOf(focusItem());
    QVERIFY(selectedDay->state().selected);
  }

  // --- the week view ----------------------------------------------------------------------

  // Tab brings the keys to the week's first booking; the arrows go among
  // the bookings, each read by client, day, time and status.
  void theWeeksArrowsGoAmongItsBookings() {
    addWeekBookings();
    showWeek();
    QQuickItem *week = visibleItem(QStringLiteral("weekDays"));
    QCOMPARE(accessibleName(week),
             QStringLiteral("Rezerwacje: ") + visibleText(QStringLiteral("weekTitle")));
    focus(QStringLiteral("weekDays"));
    const QString mon9 =
        QStringLiteral("Anna Nowak, poniedziałek 14 grudnia, 09:00 - 11:00, Oczekuje");
    const QString mon10 =
        QStringLiteral("Ola Wiśniewska, poniedziałek 14 grudnia, 10:00 - 11:00, Zaakceptowane");
    const QString wed12 = QStringLiteral("Anna Nowak, środa 16 grudnia, 12:00 - 13:00, Odrzucone");
    const QString fri8 = QStringLiteral("Anna Nowak, piątek 18 grudnia, 08:00 - 09:00, Oczekuje");
    QCOMPARE(focusedName(), mon9);
    QVERIFY(ringShownIn(focusItem()));
    QCOMPARE(accessibleOf(focusItem())->role(), QAccessible::ListItem);
    const QList<std::pair<int, QString>> steps{
        {Qt::Key_Down, mon10}, {Qt::Key_Down, mon10}, {Qt::Key_Right, wed12},
        {Qt::Key_Right, fri8}, {Qt::Key_Right, fri8}, {Qt::Key_Left, wed12},
        {Qt::Key_Left, mon10}, {Qt::Key_Up, mon9},    {Qt::Key_Up, mon9}};
    for (const auto &[k, name] : steps) {
      key(k);
      QCOMPARE(focusedName(), name);
    }
  }

  // Return, Enter and Space open the cursor's booking; the page decides
  // it, and the keys come back to the week on the same booking.
  void theWeeksKeysOpenABooking_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void theWeeksKeysOpenABooking() {
    QFETCH(int, key);
    addWeekBookings();
    showWeek();
    focus(QStringLiteral("weekDays"));
    this->key(Qt::Key_Right);
    this->key(Qt::Key_Right);
    QVERIFY(focusedName().startsWith(QStringLiteral("Anna Nowak, piątek 18 grudnia")));
    this->key(key);
    QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
    settle();
    QCOMPARE(visibleText(QStringLiteral("statusLabel")), QStringLiteral("Oczekuje na akceptacje"));
    clickVisible(QStringLiteral("acceptButton"));
    QTRY_VERIFY(!visibleItem(QStringLiteral("bookingDetailScreen")));
    auto read = CalendarStore(screen().database()).getBooking(QStringLiteral("fri8"));
    waitFor(read);
    QCOMPARE(read.result()->status(), QStringLiteral("accepted"));
    settle();
    focus(QStringLiteral("weekDays"));
    QTRY_COMPARE(focusedName(),
                 QStringLiteral("Anna Nowak, piątek 18 grudnia, 08:00 - 09:00, Zaakceptowane"));
  }

  // Page Up / Page Down page the week and Home goes to this week; the
  // cursor starts on the new week's first booking.
  void theWeeksPageKeysPageIt() {
    addWeekBookings();
    addBooking(screen(), {.id = "next", .start = at(2026, 12, 22, 15)});
    showWeek();
    focus(QStringLiteral("weekDays"));
    key(Qt::Key_PageDown);
    QTRY_COMPARE(selectedWeek(), QDate(2026, 12, 21));
    QTRY_COMPARE(focusedName(),
                 QStringLiteral("Anna Nowak, wtorek 22 grudnia, 15:00 - 16:00, Oczekuje"));
    key(Qt::Key_PageUp);
    key(Qt::Key_PageUp);
    QTRY_COMPARE(selectedWeek(), QDate(2026, 12, 7));
    // A week without bookings keeps the keys on the week itself, ringed.
    QTRY_COMPARE(focusItem(), visibleItem(QStringLiteral("weekDays")));
    QTRY_VERIFY(ringShownIn(focusItem()));
    key(Qt::Key_Home);
    QTRY_COMPARE(selectedWeek(), CalendarDates::weekStart(QDate::currentDate()));
  }

  // --- Tab order --------------------------------------------------------------------------

  // Tab goes through the calendar in reading order: the header's bell, the
  // small calendar, the set-up column, the view's header and the grid's
  // day (or the week's first booking), then "Zablokuj czas"; Shift+Tab comes
  // back the same way.
  void tabGoesThroughTheCalendarInReadingOrder_data() {
    QTest::addColumn<bool>("week");
    QTest::addColumn<QString>("miniDay");
    QTest::addColumn<QStringList>("view");
    QTest::newRow("month") << false << "wtorek, 1 grudnia 2026"
                           << QStringList{"Miesiąc",
                                          "Tydzień",
                                          "Nowa rezerwacja",
                                          "Dzisiaj",
                                          "Poprzedni miesiąc",
                                          "Następny miesiąc",
                                          "wtorek, 1 grudnia 2026, brak rezerwacji"};
    QTest::newRow("week") << true << "poniedziałek, 14 grudnia 2026"
                          << QStringList{"Miesiąc",
                                         "Tydzień",
                                         "Nowa rezerwacja",
                                         "Dzisiaj",
                                         "Poprzedni tydzień",
                                         "Następny tydzień",
                                         "Anna Nowak, poniedziałek 14 grudnia, 09:00 - 11:00, "
                                         "Oczekuje"};
  }
  void tabGoesThroughTheCalendarInReadingOrder() {
    QFETCH(bool, week);
    QFETCH(QString, miniDay);
    QFETCH(QStringList, view);
    addWeekBookings();
    waitFor(CalendarStore(screen().database()).initializeDefaultWorkSchedule());
    if (week)
      showWeek();
    else
      showCalendar(CalendarDates::midnight(december));
    QTRY_VERIFY(visibleItem(QStringLiteral("pendingBell")));
    QTRY_VERIFY(visibleItem(QStringLiteral("slotTypeLine0")));
    QTRY_VERIFY(visibleItem(QStringLiteral("workDayGym1")));
    QTest::qWait(100);
    QStringList order{"Oczekujące rezerwacje", "Poprzedni miesiąc", "Następny miesiąc", miniDay};
    for (const QString &day :
         {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"}) {
      order << QStringLiteral("Dzień pracy: ") + day;
      if (day != QStringLiteral("Sobota") && day != QStringLiteral("Niedziela"))
        order << QStringLiteral("Godziny pracy: ") + day + QStringLiteral(" 08:00-20:00")
              << QStringLiteral("Siłownia: ") + day;
    }
    order << "Dodaj siłownię"
          << "Więcej opcji: Centrum"
          << "Centrum"
          << "Trening personalny, 60 min + 15 min przerwa"
          << "Więcej opcji: Trening personalny"
          << "Dodaj typ" << view << "Zablokuj czas";
    focus(QStringLiteral("pendingBellButton"));
    QStringList forward{focusedName()};
    forward << tabThrough(int(order.size()) - 1);
    QCOMPARE(forward, order);
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    back.removeFirst();
    QCOMPARE(tabThrough(int(back.size()), true), back);
  }

  // A set-up column longer than the window scrolls to what Tab reaches.
  void theSidebarScrollsToTheKeys() {
    for (int i = 0; i < 12; ++i)
      addGymRow(screen(), QStringLiteral("gym_%1").arg(i), QStringLiteral("Siłownia %1").arg(i),
                std::nullopt, std::nullopt);
    showCalendar(CalendarDates::midnight(december));
    QTRY_VERIFY(visibleItem(QStringLiteral("slotTypeLine0")));
    QQuickItem *scroll = visibleItem(QStringLiteral("calendarSidebarScroll"));
    QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());
    focus(QStringLiteral("addGymButton"));
    // The thirteen gyms (each its "…" and its box) and the slot type, each in
    // sight when reached.
    const QStringList reached = tabThrough(27);
    QCOMPARE(reached.last(), QStringLiteral("Trening personalny, 60 min + 15 min przerwa"));
    for (const QString &name : reached)
      QVERIFY2(!name.endsWith(QStringLiteral("(out of sight)")), qPrintable(name));
    QVERIFY(scroll->property("contentY").toReal() > 0);
  }

  // Each dialog and the booking page, opened by the keys, take Tab in
  // reading order and keep it inside while open; Escape closes a dialog.
  void tabGoesThroughEachDialogInReadingOrder_data() {
    QTest::addColumn<QString>("opener"); // pressed with Space
    QTest::addColumn<QStringList>("order");
    QTest::newRow("day") << "cell"
                         << QStringList{"Zamknij", "Anna Nowak, 10:00 - 11:00, Oczekuje",
                                        "Zablokuj godziny", "Zablokuj cały dzień"};
    QTest::newRow("block time") << "blockTimeButton"
                                << QStringList{"Data 1.12.2026", "Do dnia Tylko ten dzień",
                                               "Od 09:00",       "Do 10:00",
                                               "Urlop",          "Wizyta lekarska",
                                               "Trening własny", "Przerwa",
                                               "Prywatne",       "Powód (opcjonalnie)",
                                               "Anuluj",         "Zablokuj"};
    QTest::newRow("add gym") << "addGymButton"
                             << QStringList{"Nazwa siłowni", "Adres (opcjonalnie)",
                                            "Cyjan",         "Niebieski",
                                            "Zielony",       "Pomarańczowy",
                                            "Fioletowy",     "Czerwony",
                                            "Różowy",        "Morski",
                                            "Anuluj",        "Dodaj"};
    QTest::newRow("slot type") << "slotTypeButton0"
                               << QStringList{"Mniej: Długość treningu (min)",
                                              "Więcej: Długość treningu (min)",
                                              "Mniej: Przerwa po treningu (min)",
                                              "Więcej: Przerwa po treningu (min)",
                                              "Anuluj",
                                              "Zapisz"};
    QTest::newRow("work hours") << "workHoursButton1"
                                << QStringList{"Od 08:00", "Do 20:00", "Anuluj", "Zapisz"};
  }
  void tabGoesThroughEachDialogInReadingOrder() {
    QFETCH(QString, opener);
    QFETCH(QStringList, order);
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 1, 10)});
    waitFor(CalendarStore(screen().database()).initializeDefaultWorkSchedule());
    showCalendar(CalendarDates::midnight(december));
    QTRY_VERIFY(visibleItem(QStringLiteral("slotTypeLine0")));
    if (opener == QStringLiteral("cell"))
      focusGrid();
    else
      focus(opener);
    key(Qt::Key_Space);
    QTRY_VERIFY(transitionsDone());
    QTest::qWait(100); // the tiles' details are in
    settle();
    QCOMPARE(tabThrough(int(order.size())), order);
    QCOMPARE(tabThrough(1), QStringList{order.first()}); // round inside the dialog
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    QCOMPARE(tabThrough(int(back.size()), true), back);
    key(Qt::Key_Escape);
    settle();
    QTRY_VERIFY(!visibleItem(QStringLiteral("setupDialogTitle")) && !dayDialogShown() &&
                !visibleItem(QStringLiteral("blockSave")));
  }

  // The booking page, opened from the day dialog by the keys: back, the
  // note, then the decisions; Tab leaves the note rather than typing.
  void tabGoesThroughTheBookingPage() {
    addBooking(screen(), {.id = "b1", .start = at(2026, 12, 1, 10)});
    showCalendar(CalendarDates::midnight(december));
    focusGrid();
    key(Qt::Key_Return);
    QTRY_VERIFY(dayDialogShown());
    settle();
    tabThrough(2);
    QCOMPARE(focusedName(), QStringLiteral("Anna Nowak, 10:00 - 11:00, Oczekuje"));
    key(Qt::Key_Return);
    QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
    settle();
    const QStringList order{"Wstecz", "Notatka dla klienta (opcjonalnie)", "Odrzuc", "Akceptuj"};
    QStringList seen = tabThrough(int(order.size()));
    QCOMPARE(seen, order);
    QCOMPARE(visibleItem(QStringLiteral("noteField"))->property("text").toString(), QString());
    QStringList back = order.mid(0, 3);
    std::reverse(back.begin(), back.end());
    QCOMPARE(tabThrough(3, true), back);
  }

  // --- what a screen reader finds ---------------------------------------------------------

  // Every control shown on the calendar, the week view, the day dialog and
  // the booking page has a name.
  void everyControlIsNamed_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("month") << "month";
    QTest::newRow("week") << "week";
    QTest::newRow("day dialog") << "day";
    QTest::newRow("booking page") << "booking";
  }
  void everyControlIsNamed() {
    QFETCH(QString, where);
    addWeekBookings();
    waitFor(CalendarStore(screen().database()).initializeDefaultWorkSchedule());
    if (where == QStringLiteral("week")) {
      showWeek();
    } else {
      showCalendar(CalendarDates::midnight(QDate(2026, 12, 14)));
      QTRY_VERIFY(visibleItem(QStringLiteral("slotTypeLine0")));
    }
    if (where == QStringLiteral("day") || where == QStringLiteral("booking")) {
      screen().click(cell(QDate(2026, 12, 14)));
      QTRY_VERIFY(dayDialogShown());
      settle();
    }
    if (where == QStringLiteral("booking")) {
      QQuickItem *tile = nullptr;
      QTRY_VERIFY((tile = visibleItem(QStringLiteral("dayBookingTileKeys"))));
      pressAccessible(tile);
      QTRY_VERIFY(visibleItem(QStringLiteral("statusLabel")));
      settle();
    }
    QTest::qWait(100);
    const QStringList unnamed = unnamedControls(screen().window());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
  }

  // A screen reader's press acts as a click: on "Dzisiaj", on a work day's
  // box (which asks the store), on its hours (which open their dialog), on
  // a reason chip, which then reads as checked.
  void aScreenReadersPressActsAsAClick() {
    waitFor(CalendarStore(screen().database()).initializeDefaultWorkSchedule());
    showCalendar(CalendarDates::midnight(december));
    pressAccessible(visibleItem(QStringLiteral("todayButton")));
    QTRY_COMPARE(selectedWeek(), CalendarDates::monthStart(QDate::currentDate()));
    QQuickItem *saturday = nullptr;
    QTRY_VERIFY((saturday = visibleItem(QStringLiteral("workDayBox6"))));
    QVERIFY(!accessibleOf(saturday)->state().checked);
    QAccessibleInterface *box = accessibleOf(saturday);
    QVERIFY(
        box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(saturday->property("checked").toBool());
    auto schedules = CalendarStore(screen().database()).getAllWorkSchedules();
    waitFor(schedules);
    const auto stored = schedules.result();
    QVERIFY(std::any_of(stored.cbegin(), stored.cend(), [](const WorkSchedule &day) {
      return day.dayOfWeek() == 6 && day.isWorkDay();
    }));
    QQuickItem *hours = nullptr;
    QTRY_VERIFY((hours = visibleItem(QStringLiteral("workHoursButton1"))));
    pressAccessible(hours);
    QTRY_VERIFY(visibleItem(QStringLiteral("workHoursStart")));
    QCOMPARE(visibleText(QStringLiteral("setupDialogTitle")),
             QStringLiteral("Godziny pracy - Poniedziałek"));
    key(Qt::Key_Escape);
    settle();
    QTRY_VERIFY(!visibleItem(QStringLiteral("workHoursStart")));
    clickVisible(QStringLiteral("blockTimeButton"));
    QTRY_VERIFY(visibleItem(QStringLiteral("blockSave")));
    settle();
    QQuickItem *chip = visibleItem(QStringLiteral("reasonChip_Urlop"));
    QQuickItem *chipKeys = chip->childItems().value(chip->childItems().size() - 1);
    QCOMPARE(accessibleOf(chipKeys)->role(), QAccessible::CheckBox);
    QVERIFY(!accessibleOf(chipKeys)->state().checked);
    pressAccessible(chipKeys);
    QTRY_COMPARE(visibleText(QStringLiteral("blockReasonField")), QStringLiteral("Urlop"));
    QVERIFY(accessibleOf(chipKeys)->state().checked);
  }
};

QTEST_MAIN(CalendarKeysTest)
#include "tst_calendar_keys.moc"
