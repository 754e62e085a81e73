// Every dialog of the program, opened the way the coach opens it over a real
// store: it opens on the one frame, Escape closes it and it is gone
// afterwards, Return does what its main action does, and either way the keys
// go back to the item that had them when it opened. Tab goes round its named
// controls in reading order and Shift+Tab back.
//
// With VANTREL_GRAB_DIR naming a folder, each dialog is saved there as it
// opens (a PNG named after its row), to compare looks.
#include "backend_helpers.h"
#include "calendar_store.h"
#include "core/commands/command_gate.h"
#include "core/settings/app_settings.h"
#include "core/ui/dialog_opener.h"
#include "core/ui/message_bar.h"
#include "database/calendar_store.h"
#include "database/questionnaire_seed.h"
#include "database/questionnaire_store.h"
#include "features/calendar/setup/work_hours_form.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/coach_main_screen/coach_main_screen_providers.h"
#include "features/data_safety/damaged_database_controller.h"
#include "features/data_safety/data_safety.h"
#include "features/providers/coach_providers.h"
#include "features/settings/questionnaire_editor_providers.h"
#include "services/supabase_service.h"
#include "services/update_service.h"
#include "support/calendar_screen_fixture.h"
#include "support/loopback_server.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace vantrel;
using namespace vantrel::test;

namespace {

QByteArray manifest(const QString &version) {
  return QStringLiteral(R"({"version":"%1","build":7,"releaseDate":"2026-01-10",)"
                        R"("downloadUrl":"http://127.0.0.1:9/coach.zip",)"
                        R"("changelog":["Szybszy kalendarz","Nowe okna"]})")
      .arg(version)
      .toUtf8();
}

// A well-formed minisign public key line; nothing is verified against it here.
QString somePublicKey() {
  // The layout is two algorithm letters, an 8-byte key id and a 32-byte key: 42 bytes, which
  // base64 turns into 56 characters with no padding. Another length would no longer be a
  // well-formed key.
  return QString::fromLatin1(
      (QByteArray("Ed") + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());
}

// Made from the one frame: ThemedDialog itself or a type built on it.
bool madeFromTheFrame(const QObject *dialog) {
  // The QML engine names a type after its file plus a number that differs between runs, so only
  // the part before the number is compared. Walking up the superclasses is what lets a type built
  // on ThemedDialog pass as well.
  for (const QMetaObject *type = dialog->metaObject(); type; type = type->superClass())
    if (QByteArray(type->className()).startsWith("ThemedDialog_QMLTYPE"))
      return true;
  return false;
}

// The Monday of the week two weeks from now whose next day is in the same
// month: in the pickers' range (from today) with a neighbour to pick.
QDate pickableMonday() {
  QDate day = QDate::currentDate().addDays(14);
  // Back to the Monday of that week, at most six days, so the result still lies at least eight
  // days ahead. A Wednesday the 28th gives 28 + 1 - 3 = 26.
  day = day.addDays(1 - day.dayOfWeek());
  // The "date" and "end date" rows click the day numbered day() + 1 in the month shown, so that
  // day has to exist even in a February of 28 days. In a month of 31 days, Monday the 26th moves
  // on to the 2nd of the next month.
  while (day.day() > 25)
    day = day.addDays(7);
  return day;
}

// Day and month carry no leading zero, so the 5th of March starts "5.3.". The date rows compare
// this with the text of the date boxes character by character.
QString shortDate(const QDate &day) {
  return QStringLiteral("%1.%2.%3").arg(day.day()).arg(day.month()).arg(day.year());
}

} // namespace

// Runs one data-driven test over every row of cases(), plus one test of a dialog that has no
// window to open in. For each row init() starts a loopback gateway, points the settings at it,
// starts the screen and signs in; cleanup() takes it all down. everyDialog() then runs the row's
// `show` once and its `open` twice, ending the first opening with Escape and the second with
// Return. The opening helpers record in m_returnTo the item that should get the keys back, and
// window() makes the same helpers work on the main screen and on the damaged-file page.
class DialogsTest : public QObject, public CalendarScreenFixture {
  Q_OBJECT

  struct Case {
    // The dialog's name: its own, or its content's.
    QString dialog;
    // The screen it opens from, and anything opened on the way to it.
    std::function<void()> show;
    // What the coach does to open it.
    std::function<void()> open;
    // What the coach enters before pressing Return, if anything.
    std::function<void()> enter;
    // What Return did.
    std::function<void()> returned;
  };

  // Answers for both the backend and the version manifest. It has to exist before the settings are
  // filled in, since they take its address, and cleanup() lets it go only after the screen and the
  // services have been taken down.
  std::unique_ptr<LoopbackServer> m_gateway;
  // The item the keys should come back to.
  QPointer<QQuickItem> m_returnTo;
  // The damaged-file page, a window of its own.
  std::unique_ptr<QTemporaryDir> m_damagedDir;
  // Handed to the page as its `controller` property, so it has to outlive the page and the engine;
  // cleanup() resets it after both.
  std::unique_ptr<DamagedDatabaseController> m_damaged;
  // Used by the damaged-file page alone, which is loaded without the calendar fixture's screen.
  std::unique_ptr<QQmlEngine> m_pageEngine;
  // Set only by showDamagedPage(). While it is set, window() and with it every helper works on
  // that page; once cleanup() deletes the page it reads null again and they go back to the
  // fixture's screen.
  QPointer<QQuickWindow> m_page;
  // Made in a row's `enter` and read in its `returned`, so it has to live outside both lambdas.
  // Starting it before Return is pressed means the signal cannot be missed.
  std::unique_ptr<QSignalSpy> m_spy;

  // Helpers ask for the window through here each time instead of keeping it, because which one it
  // is depends on the row.
  QQuickWindow *window() { return m_page ? m_page.data() : screen().window(); }
  // Null when nothing of that name is found, as value(0) of an empty list is. Callers therefore
  // poll it with QTRY_VERIFY until the item turns up.
  QQuickItem *shownItem(const QString &name) {
    return within(window()->contentItem(), name).value(0);
  }
  // A missing item reads as an empty text, so a caller can poll with QTRY_COMPARE while the item
  // is still being made.
  QString textOf(const QString &name) {
    QQuickItem *item = shownItem(name);
    return item ? item->property("text").toString() : QString();
  }
  // Waits until no popup is part way through opening or closing and no stack view is changing
  // pages. Clicks and keys sent during such a transition could land on an item that is still
  // moving or not yet taking input.
  void waitForQuiet() {
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
          // The children are collected anew at each poll, since popups come and go while it waits.
          for (QObject *object : window()->findChildren<QObject *>()) {
            // A popup is `visible` from the start of its enter transition to the end of its exit
            // transition, but `opened` only between the two. The values differ exactly while it is
            // moving.
            if (object->inherits("QQuickPopup") &&
                object->property("visible").toBool() != object->property("opened").toBool())
              return false;
            // A page being pushed, such as the client profile, keeps its stack view busy until it
            // is in place.
            if (object->inherits("QQuickStackView") && object->property("busy").toBool())
              return false;
          }
          return true;
        }(),
        15000);
  }

  // The open dialog of that name.
  QObject *openDialog(const QString &name) {
    // Goes through the object tree, because a popup is a QObject and not an item under the
    // window's content. Several can be open at once, a time picker over the block-time dialog for
    // instance, so the name decides which one is meant.
    for (QObject *object : window()->findChildren<QObject *>()) {
      if (!object->inherits("QQuickPopup") && !object->inherits("QQuickAbstractDialog"))
        continue;
      // A dialog that is closing or closed no longer counts, even if the object still exists. Rows
      // that wait for !openDialog(...) therefore check closing, while everyDialog() checks the
      // deletion by itself.
      if (!object->property("opened").toBool())
        continue;
      auto *content = object->property("contentItem").value<QQuickItem *>();
      // Some names sit on the dialog and others on an item inside its content, so either one will
      // do.
      if (object->objectName() == name || (content && findItem(content, name)))
        return object;
    }
    return nullptr;
  }

  // The names of what Tab reaches in `dialog` from where the keys are when
  // it opens, once round (at most 40 presses), each checked to lie in the
  // dialog and to carry a name; Shift+Tab must give them back in reverse.
  QStringList tabRound(QObject *dialog) {
    // The background gives the drawn area of the dialog in scene coordinates, the same ones the
    // focused items are mapped to below.
    auto *background = dialog->property("background").value<QQuickItem *>();
    const QRectF box =
        background ? background->mapRectToScene(background->boundingRect()) : QRectF();
    QStringList names;
    QList<QQuickItem *> reached;
    // The limit ends the round even if the keys never return to their first stop. What goes wrong
    // is written into the list of names instead of failing here, so that the message in
    // everyDialog() shows the whole round.
    for (int i = 0; i < 40; ++i) {
      QTest::keyClick(window(), Qt::Key_Tab);
      QQuickItem *focused = window()->activeFocusItem();
      // Coming back to the first item reached completes the round; that item is not listed twice.
      if (!focused || (!reached.isEmpty() && focused == reached.first()))
        break;
      // A repeat of anything but the first item is a loop inside the round: A, B, C, B would go on
      // for ever without reaching A.
      if (reached.contains(focused)) {
        names << QStringLiteral("(Tab stuck)");
        break;
      }
      reached << focused;
      // Only the centre has to lie inside, with two pixels to spare, so a control whose edge or
      // focus ring touches the border still passes.
      const QRectF at = focused->mapRectToScene(focused->boundingRect());
      QString name = accessibleNameAround(focused);
      if (!box.adjusted(-2, -2, 2, 2).contains(at.center()))
        name += QStringLiteral(" (outside the dialog)");
      names << (name.isEmpty() ? QStringLiteral("(no name: %1)").arg(focused->objectName()) : name);
    }
    // After a full round the keys are on the first item again, so the first Shift+Tab has to land
    // on the last one. For A, B, C the keys start on A and must go to C, B and then A.
    for (qsizetype i = reached.size() - 1; i >= 0; --i) {
      QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
      if (window()->activeFocusItem() != reached[i]) {
        names << QStringLiteral("(Shift+Tab goes elsewhere)");
        break;
      }
    }
    return names;
  }
  // The round as `expected` reads, from the control it starts with.
  static bool readsAs(QStringList round, const QStringList &expected) {
    // Turns one expected name into a regular expression. Escaping would also change the angle
    // brackets of a placeholder, so placeholders become plain words first and patterns afterwards:
    // "Data <date>" ends up matching "Data 5.3.2030". The minutes in <time> are optional because
    // it stands both for an hour alone, "09", and for a full time, "09:00".
    const auto pattern = [](QString entry) {
      // Placeholders as words that escaping leaves alone.
      entry.replace(QStringLiteral("<date>"), QStringLiteral("PLACEDATE"))
          .replace(QStringLiteral("<day>"), QStringLiteral("PLACEDAY"))
          .replace(QStringLiteral("<time>"), QStringLiteral("PLACETIME"));
      QString text = QRegularExpression::escape(entry);
      text.replace(QStringLiteral("PLACEDATE"), QStringLiteral("\\d{1,2}\\.\\d{1,2}\\.\\d{4}"))
          .replace(QStringLiteral("PLACEDAY"), QStringLiteral(".+"))
          .replace(QStringLiteral("PLACETIME"), QStringLiteral("\\d{2}(:\\d{2})?"));
      // The whole name has to match. "Dodaj" does not accept "Dodaj klienta", and a fixed name
      // followed by "(outside the dialog)" fails too.
      return QRegularExpression(QRegularExpression::anchoredPattern(text));
    };
    // An empty expectation is refused, so a row added to cases() without an entry in tabOrders()
    // fails instead of passing unchecked.
    if (round.size() != expected.size() || expected.isEmpty())
      return false;
    const QRegularExpression first = pattern(expected.first());
    // The round starts one stop after whatever had the keys when the dialog opened, so its first
    // entry depends on the initial focus. The place of the first expected control is looked up
    // here.
    const auto start = std::find_if(round.begin(), round.end(), [&](const QString &name) {
      return first.match(name).hasMatch();
    });
    if (start == round.end())
      return false;
    // If "Imię i nazwisko" had the keys, the round reads "Email", ..., "Dodaj klienta", "Imię i
    // nazwisko"; rotating puts the name field back in front, and the order can be compared entry
    // by entry.
    std::rotate(round.begin(), start, round.end());
    for (qsizetype i = 0; i < round.size(); ++i)
      if (!pattern(expected[i]).match(round[i]).hasMatch())
        return false;
    return true;
  }
  // What Tab reaches in each dialog, in reading order from its first
  // control (<date>, <day> and <time> stand for what the day it runs gives).
  static QMap<QString, QStringList> tabOrders() {
    // The keys are the row names of cases(). The round is taken before a row's `enter` runs, so
    // the values inside the names, such as "Od 09:00", are the ones the dialog opens with. Rows
    // sharing a dialog still need their own entry: "gym" ends in "Dodaj" where "edit gym" ends in
    // "Zapisz".
    return {
        {"add client",
         {"Imię i nazwisko", "Email", "Wygeneruj kod parowania", "Anuluj", "Dodaj klienta"}},
        {"add field",
         {"Sekcja", "Etykieta", "Tekst", "Liczba", "Wybór", "Wielokrotny wybór", "Suwak", "Tak/Nie",
          "Pole wymagane", "Anuluj", "Dodaj"}},
        {"add slot type",
         {"Nazwa", "Mniej: Długość treningu (min)", "Więcej: Długość treningu (min)",
          "Mniej: Przerwa po treningu (min)", "Więcej: Przerwa po treningu (min)", "Anuluj",
          "Dodaj"}},
        {"archive", {"Anuluj", "Archiwizuj"}},
        {"block end time", {"Godzina 10", "Minuty 00", "Anuluj", "OK"}},
        {"block start time", {"Godzina 09", "Minuty 00", "Anuluj", "OK"}},
        {"block time",
         {"Data <date>", "Do dnia Tylko ten dzień", "Od 09:00", "Do 10:00", "Urlop",
          "Wizyta lekarska", "Trening własny", "Przerwa", "Prywatne", "Powód (opcjonalnie)",
          "Anuluj", "Zablokuj"}},
        {"block time from the day",
         {"Data <date>", "Do dnia Tylko ten dzień", "Od 09:00", "Do 10:00", "Urlop",
          "Wizyta lekarska", "Trening własny", "Przerwa", "Prywatne", "Powód (opcjonalnie)",
          "Anuluj", "Zablokuj"}},
        {"book training",
         {"Szukaj klienta", "Ola Lis", "Notatka (opcjonalnie)", "Data <day>", "Od <time>",
          "Trening personalny, 60 min", "Powtarzaj co tydzień", "Anuluj", "Zarezerwuj"}},
        {"booking start time", {"Godzina <time>", "Minuty 00", "Anuluj", "OK"}},
        {"cancel", {"Nie", "Tak, anuluj"}},
        {"copies", {"Zamknij"}},
        {"date", {"Następny miesiąc", "<day>", "Anuluj", "OK"}},
        {"day", {"Zamknij", "Zablokuj godziny", "Zablokuj cały dzień"}},
        {"delete client", {"Anuluj", "Usuń"}},
        {"delete field", {"Anuluj", "Usuń"}},
        {"edit field", {"Etykieta", "Pole wymagane", "Anuluj", "Zapisz"}},
        {"end date", {"Następny miesiąc", "<day>", "Anuluj", "OK"}},
        {"edit gym",
         {"Nazwa siłowni", "Adres (opcjonalnie)", "Cyjan", "Niebieski", "Zielony", "Pomarańczowy",
          "Fioletowy", "Czerwony", "Różowy", "Morski", "Anuluj", "Zapisz"}},
        {"gym in use", {"Oznacz jako nieaktywną", "Zamknij"}},
        {"gym",
         {"Nazwa siłowni", "Adres (opcjonalnie)", "Cyjan", "Niebieski", "Zielony", "Pomarańczowy",
          "Fioletowy", "Czerwony", "Różowy", "Morski", "Anuluj", "Dodaj"}},
        {"invite", {"Generuj kod", "Zamknij"}},
        {"new booking",
         {"Szukaj klienta", "Klienci", "Notatka (opcjonalnie)", "Data <day>", "Od <time>",
          "Trening personalny, 60 min", "Centrum", "Powtarzaj co tydzień", "Anuluj", "Zarezerwuj"}},
        {"remove gym", {"Anuluj", "Usuń"}},
        {"reject", {"Anuluj", "Odrzuc"}},
        {"restore", {"Anuluj", "Przywróć"}},
        {"sign out", {"Anuluj", "Wyloguj"}},
        {"slot type",
         {"Mniej: Długość treningu (min)", "Więcej: Długość treningu (min)",
          "Mniej: Przerwa po treningu (min)", "Więcej: Przerwa po treningu (min)", "Anuluj",
          "Zapisz"}},
        {"start empty", {"Anuluj", "Zacznij od pustej bazy"}},
        {"update", {"Później", "Aktualizuj"}},
        {"whole note", {"Zamknij"}},
        {"work end time", {"Godzina 17", "Minuty 00", "Anuluj", "OK"}},
        {"work hours", {"Od 09:00", "Do 17:00", "Anuluj", "Zapisz"}},
        {"work start time", {"Godzina 09", "Minuty 00", "Anuluj", "OK"}},
    };
  }
  // The name a screen reader reads for the focused item: its own, or that
  // of the control it is part of (a field's text input).
  static QString accessibleNameAround(QQuickItem *item) {
    // The keys often sit on an inner text input that has no name of its own, so the search climbs
    // to the nearest ancestor with a name. If none has one the result is empty, and tabRound()
    // lists the item by its object name instead.
    for (QQuickItem *up = item; up; up = up->parentItem()) {
      if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(up)) {
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty())
          return name;
      }
    }
    return {};
  }

  // Reaches `name` as Tab would and presses Space on it: the keyboard's way
  // to open something. With `keysComeBack` the keys should return to it.
  void press(const QString &name, bool keysComeBack = true) {
    QQuickItem *item = nullptr;
    // The lookup is inside the condition, so it is repeated at each poll and finds an item that is
    // created a little later.
    QTRY_VERIFY2((item = shownItem(name)), qPrintable(name));
    scrollIntoView(item);
    QQuickItem *target = item;
    // The name may belong to a wrapper that Tab passes over. The first visible direct child that
    // takes Tab then stands in for it; if there is none, the item itself is tried and the check
    // below decides.
    if (!target->activeFocusOnTab()) {
      for (QQuickItem *child : item->childItems()) {
        if (child->activeFocusOnTab() && child->isVisible()) {
          target = child;
          break;
        }
      }
    }
    // The Tab reason gives the control the focus a keyboard user would give it, which controls can
    // tell apart from focus given by the mouse.
    target->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasActiveFocus());
    // Records the item that really took the keys, which may be the child found above. A caller
    // passes false when the button goes away with its own dialog, so that the item recorded
    // earlier stays the one to return to.
    if (keysComeBack)
      m_returnTo = target;
    QTest::keyClick(window(), Qt::Key_Space);
  }
  // Clicks `name`, which the keys do not reach, while `holder` has them:
  // they should come back to `holder`.
  void clickWhileFocused(const QString &name, const QString &holder) {
    QQuickItem *keys = nullptr;
    QTRY_VERIFY((keys = shownItem(holder)));
    // `holder` gets the keys before the click, because what has them when the dialog opens is what
    // they should go back to.
    keys->forceActiveFocus(Qt::TabFocusReason);
    m_returnTo = keys;
    QQuickItem *item = nullptr;
    QTRY_VERIFY2((item = shownItem(name)), qPrintable(name));
    // The click goes to a position in the window, so the item has to be scrolled into view first.
    scrollIntoView(item);
    screen().click(item);
  }
  void typeInto(const QString &name, const QString &text) {
    QQuickItem *field = nullptr;
    QTRY_VERIFY((field = shownItem(name)));
    field->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasActiveFocus());
    // Each character is sent as the text of a key event with no particular key. Letters such as
    // "ó" and "ą" can be typed that way, although they have no plain key code. The text goes in at
    // the cursor and replaces nothing unless something is selected.
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  void waitForDialog(const QString &name) {

    // openDialog() finds the dialog only once its enter transition is over; waitForQuiet() then
    // covers any other popup or page still moving, such as a menu on its way out.
    QTRY_VERIFY2(openDialog(name), qPrintable(name));
    waitForQuiet();
  }

  // One value from the store's file, read on a connection of its own.
  QVariant scalar(const QString &sql) {
    // Stays an invalid QVariant if the file cannot be opened, the query fails or no row is found,
    // and then reads as 0 or an empty string. A separate connection sees only what has been
    // committed, so a match shows that the change was really saved.
    QVariant value;
    const QString name = QStringLiteral("dialogs-probe");
    {
      // The inner block ends the life of the query and of the database handle before
      // removeDatabase(), which warns about a connection still in use when either is alive.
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

  // Shortcuts (Return) reach only the active window.
  void activate() {
    // Key events from QTest are sent straight to the window, but a shortcut is matched only while
    // its window is active. Without this, Return could do nothing.
    window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window()));
  }
  void showSection(int index) {
    // The section is chosen before the screen is made, so it opens there directly. The rows use 1
    // for the clients, 2 for the calendar and 5 for the settings.
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(index);
    QVERIFY(screen().show("CoachMainScreen {}"));
    activate();
    QTRY_VERIFY(shownItem(QStringLiteral("mainScreenPage")));
    // The version check has said its word.
    QTRY_VERIFY(!MainScreenProviders::instance()->isCheckingUpdateProvider()->value());
    waitForQuiet();
  }
  void showWeek() {
    // The week is set before the calendar is shown. The date rows click a day by its number alone,
    // so the pickers have to open in the month of pickableMonday().
    CalendarProviders::instance()->selectedWeekProvider()->setValue(pickableMonday().startOfDay());
    showSection(2);
    QTRY_VERIFY(shownItem(QStringLiteral("monthGrid")));
  }
  // The `show` step of the pickers that open on top of this dialog. The press records
  // blockTimeButton in m_returnTo, but the picker's own `open` replaces it with the box that was
  // pressed.
  void openBlockTime() {
    showWeek();
    press(QStringLiteral("blockTimeButton"));
    waitForDialog(QStringLiteral("blockTimeDialog"));
  }
  void openWorkHours() {
    // Weekday 4 gets known hours, so that the line workHours4 has something to show and the names
    // in tabOrders(), "Od 09:00" and "Do 17:00", hold. The upsert works whether or not the row is
    // there already.
    QVERIFY(
        waitFor(CalendarStore(screen().database())
                    .upsertWorkSchedule(WorkSchedulesCompanion{.id = QStringLiteral("schedule_4"),
                                                               .dayOfWeek = qint64(4),
                                                               .startTime = QStringLiteral("09:00"),
                                                               .endTime = QStringLiteral("17:00"),
                                                               .isWorkDay = true})));
    showWeek();
    clickWhileFocused(QStringLiteral("workHours4"), QStringLiteral("blockTimeButton"));
    waitForDialog(QStringLiteral("editWorkHoursDialog"));
  }
  void openProfile() {
    // The client is stored before the section is shown, so that its tile is there to click. The
    // "book training" row later looks for the booking under this same name.
    screen().addClient(QStringLiteral("Ola Lis"));
    showSection(1);
    QQuickItem *tile = nullptr;
    QTRY_VERIFY((tile = shownItem(QStringLiteral("clientTile"))));
    screen().click(tile);
    QTRY_VERIFY(shownItem(QStringLiteral("clientProfileScreen")));
    waitForQuiet();
  }
  void chooseFromMenu(const QString &button, const QString &entry) {
    // The keys are expected back on the menu's button: the entry chosen below disappears with the
    // menu.
    press(button);
    QTRY_VERIFY(shownItem(entry));
    // The entry exists before the menu has finished opening, so the click waits until it stands
    // still.
    waitForQuiet();
    screen().click(shownItem(entry));
  }
  void showEditor() {
    QVERIFY(waitFor(QuestionnaireSeed::seedDefaultTemplate(screen().database())));
    auto seeded = QuestionnaireStore(screen().database()).getDefaultTemplate();
    QVERIFY(waitFor(seeded));
    // Adds one field with a known key beside the seeded ones; "edit field" and "delete field" work
    // on it and find it in the database by that key.
    QVERIFY(
        waitFor(QuestionnaireStore(screen().database())
                    .addQuestionnaireField(seeded.result()->id(), QStringLiteral("custom_1"),
                                           QStringLiteral("Ulubiony sport"), QStringLiteral("text"),
                                           std::nullopt, QStringLiteral("goals"), false)));
    // The editor is shown alone, without the main screen around it, so the `show` steps that go
    // through showSection() do not apply here.
    QVERIFY(screen().show("QuestionnaireEditorScreen {}"));
    activate();
    QTRY_VERIFY(shownItem(QStringLiteral("fieldListItem_custom_1")));
    waitForQuiet();
  }
  QString customFieldLabel() {
    return scalar(QStringLiteral("SELECT label FROM questionnaire_fields "
                                 "WHERE field_key = 'custom_1'"))
        .toString();
  }
  void pressInRow(const QString &row, const QString &button) {
    QQuickItem *item = nullptr;
    QTRY_VERIFY((item = shownItem(row)));
    // The button is looked up inside the row, since shownItem(button) would give the first of that
    // name on the whole screen, which may belong to another field.
    QQuickItem *target = within(item, button).value(0);
    QVERIFY(target);
    scrollIntoView(target);
    target->forceActiveFocus(Qt::TabFocusReason);
    m_returnTo = target;
    QTest::keyClick(window(), Qt::Key_Space);
  }
  // Goes the way the coach does: the calendar, the day's cell, the booking's tile. The status
  // decides which actions are offered: the rows use "pending" to reject and "accepted" to cancel.
  void openBooking(const QString &status) {
    addUsualRows(screen());
    // The note is 8 characters repeated 400 times, 3200 in all, long enough for the button that
    // shows it whole, which the "whole note" row presses.
    addBooking(screen(),
               BookingRow{.id = QStringLiteral("b1"),
                          .start = pickableMonday().startOfDay().addSecs(10 * 3600),
                          .status = status,
                          .clientNote = QString(QStringLiteral("Kolano. ")).repeated(400)});
    showWeek();
    QTRY_VERIFY(cell(pickableMonday()));
    screen().click(cell(pickableMonday()));
    waitForDialog(QStringLiteral("dayDetailDialog"));
    QQuickItem *tile = nullptr;
    QTRY_VERIFY((tile = shownItem(QStringLiteral("dayBookingTile"))));
    // The tile is clicked only once its own `shown` property is true; finding the item is not
    // enough.
    QTRY_VERIFY(tile->property("shown").toBool());
    screen().click(tile);
    QTRY_VERIFY(shownItem(QStringLiteral("statusLabel")));
    waitForQuiet();
  }
  QString bookingStatus() {
    return scalar(QStringLiteral("SELECT status FROM bookings WHERE id = 'b1'")).toString();
  }
  void showDamagedPage() {
    m_damagedDir = std::make_unique<QTemporaryDir>();
    const QString path = m_damagedDir->filePath(QStringLiteral("coach.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An SQLite file starts with a fixed header, which this text lacks, so the file cannot be read
    // as a database whatever its size.
    file.write(QByteArray("to nie jest baza\n").repeated(300));
    file.close();
    m_damaged = std::make_unique<DamagedDatabaseController>(path);
    m_pageEngine = std::make_unique<QQmlEngine>();
    m_pageEngine->addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(m_pageEngine.get());
    component.setData("import Vantrel\nimport Vantrel.DataSafety\nDamagedDatabasePage {}\n",
                      QUrl());
    // The controller is set while the page is being created, so bindings that use it see it from
    // the start. The caller owns the result, which is why cleanup() deletes the page.
    QObject *page = component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(m_damaged.get())}});
    QVERIFY2(page, qPrintable(component.errorString()));
    // The root of the page is itself a window, unlike the screens the fixture shows, so it can
    // serve as window() directly.
    m_page = qobject_cast<QQuickWindow *>(page);
    QVERIFY(m_page);
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    activate();
  }
  void signIn() {
    // Needs the gateway's settings to be current already, because the token request goes there.
    // The handler in init() answers that path whatever the credentials are.
    QVERIFY(waitFor(SupabaseService::initialize()));
    auto signedIn = SupabaseService::signIn(QStringLiteral("coach@example.test"),
                                            QStringLiteral("Secret-pass-1"));
    QVERIFY(waitFor(signedIn));
    QVERIFY(SupabaseService::currentUser());
  }

  // One entry per dialog, keyed by the row name that tabOrders() and the saved pictures use too.
  // The lambdas run later, `open` twice, so it has to work again from the state Escape leaves
  // behind. What `returned` checks is the outcome after both openings.
  QMap<QString, Case> cases() {
    QMap<QString, Case> all;
    // --- the calendar ---------------------------------------------------------------
    all["day"] = {
        "dayDetailDialog",
        [this] { showWeek(); },
        [this] { clickWhileFocused(QStringLiteral("dayCell"), QStringLiteral("blockTimeButton")); },
        {},
        [this] { QTRY_VERIFY(!openDialog(QStringLiteral("dayDetailDialog"))); }};
    // Made from the day dialog as it closes: the keys go back to where they
    // were before the day dialog.
    all["block time from the day"] = {
        "blockTimeDialog",
        [this] { showWeek(); },
        [this] {
          // The holder is set here once, and the press below leaves it alone: blockHoursButton
          // goes away with the day dialog and could not take the keys back.
          clickWhileFocused(QStringLiteral("dayCell"), QStringLiteral("blockTimeButton"));
          waitForDialog(QStringLiteral("dayDetailDialog"));
          press(QStringLiteral("blockHoursButton"), false);
        },
        {},
        [this] { QTRY_COMPARE(scalar("SELECT COUNT(*) FROM blocked_slots").toInt(), 1); }};
    // A count of exactly 1 after two openings also shows that the one ended with Escape saved
    // nothing. The other rows that count rows or requests rely on the same thing.
    all["block time"] = {
        "blockTimeDialog",
        [this] { showWeek(); },
        [this] { press(QStringLiteral("blockTimeButton")); },
        {},
        [this] { QTRY_COMPARE(scalar("SELECT COUNT(*) FROM blocked_slots").toInt(), 1); }};
    all["date"] = {"datePickerDialog", [this] { openBlockTime(); },
                   [this] { press(QStringLiteral("blockDateBox")); },
                   [this] {
                     // The neighbour of the Monday is picked because the dialog starts from that
                     // week; a text equal to the day after then proves the choice was taken over.
                     // For Monday the 12th this clicks datePickerDay13.
                     screen().click(shownItem(
                         QStringLiteral("datePickerDay%1").arg(pickableMonday().day() + 1)));
                   },
                   [this] {
                     QTRY_COMPARE(textOf(QStringLiteral("blockDateText")),
                                  shortDate(pickableMonday().addDays(1)));
                   }};
    all["end date"] = {"endDatePickerDialog", [this] { openBlockTime(); },
                       [this] { press(QStringLiteral("blockEndDateBox")); },
                       [this] {
                         // The end date starts as "Tylko ten dzień", so any date in the box comes
                         // from this pick. The day after the Monday is the earliest that makes a
                         // range.
                         screen().click(shownItem(
                             QStringLiteral("datePickerDay%1").arg(pickableMonday().day() + 1)));
                       },
                       [this] {
                         QTRY_COMPARE(textOf(QStringLiteral("blockEndDateText")),
                                      shortDate(pickableMonday().addDays(1)));
                       }};
    // The hours start at index 0, so index 13 is 13 o'clock, and with the minutes left at 00 the
    // box should read 13:00. That differs from the 09:00, 10:00 and 17:00 the pickers start from.
    // The rows copy this lambda, since the local one is gone once cases() returns.
    const auto hourTo13 = [this] {
      QTRY_VERIFY(shownItem(QStringLiteral("timePickerHour")));
      shownItem(QStringLiteral("timePickerHour"))->setProperty("currentIndex", 13);
    };
    all["block start time"] = {
        "timePickerDialog", [this] { openBlockTime(); },
        [this] { press(QStringLiteral("blockStartBox")); }, hourTo13,
        [this] { QTRY_COMPARE(textOf(QStringLiteral("blockStartBoxText")), "13:00"); }};
    all["block end time"] = {
        "timePickerDialog", [this] { openBlockTime(); },
        [this] { press(QStringLiteral("blockEndBox")); }, hourTo13,
        [this] { QTRY_COMPARE(textOf(QStringLiteral("blockEndBoxText")), "13:00"); }};
    all["work hours"] = {
        "editWorkHoursDialog",
        [this] {
          // The same schedule as in openWorkHours(), but the dialog is left closed: opening it is
          // this row's own `open` step, which has to run twice.
          QVERIFY(waitFor(
              CalendarStore(screen().database())
                  .upsertWorkSchedule(WorkSchedulesCompanion{.id = QStringLiteral("schedule_4"),
                                                             .dayOfWeek = qint64(4),
                                                             .startTime = QStringLiteral("09:00"),
                                                             .endTime = QStringLiteral("17:00"),
                                                             .isWorkDay = true})));
          showWeek();
        },
        [this] {
          clickWhileFocused(QStringLiteral("workHours4"), QStringLiteral("blockTimeButton"));
        },
        [this] {
          // Sets the start on the form directly, since the time picker has its own row. Only the
          // start changes, so 09:00 should be stored as 10:00.
          openDialog(QStringLiteral("editWorkHoursDialog"))
              ->findChild<WorkHoursForm *>()
              ->setStart(10, 0);
        },
        [this] {
          QTRY_COMPARE(
              scalar("SELECT start_time FROM work_schedules WHERE day_of_week = 4").toString(),
              "10:00");
        }};
    all["work start time"] = {
        "timePickerDialog", [this] { openWorkHours(); },
        [this] { press(QStringLiteral("workHoursStart")); }, hourTo13,
        [this] { QTRY_COMPARE(textOf(QStringLiteral("workHoursStartText")), "13:00"); }};
    all["work end time"] = {
        "timePickerDialog", [this] { openWorkHours(); },
        [this] { press(QStringLiteral("workHoursEnd")); }, hourTo13,
        [this] { QTRY_COMPARE(textOf(QStringLiteral("workHoursEndText")), "13:00"); }};
    all["gym"] = {
        "addGymDialog", [this] { showWeek(); }, [this] { press(QStringLiteral("addGymButton")); },
        [this] { typeInto(QStringLiteral("gymNameField"), QStringLiteral("Park")); },
        [this] {
          QTRY_COMPARE(scalar("SELECT COUNT(*) FROM gyms WHERE name = 'Park'").toInt(), 1);
        }};
    all["slot type"] = {
        "editSlotTypeDialog", [this] { showWeek(); },
        [this] {
          // The slot types reach the page some time after it is shown, so the first line is waited
          // for before it is clicked.
          QTRY_VERIFY(shownItem(QStringLiteral("slotTypeLine0")));
          clickWhileFocused(QStringLiteral("slotTypeLine0"), QStringLiteral("blockTimeButton"));
        },
        [this] { screen().click(shownItem(QStringLiteral("slotDurationPlus"))); },
        [this] { QTRY_COMPARE(scalar("SELECT duration_minutes FROM slot_types").toInt(), 75); }};
    // The client has to be chosen before Return can book anything. The check also asks for the
    // status "accepted": a booking made by the coach does not wait to be confirmed.
    all["new booking"] = {
        "newBookingDialog",
        [this] {
          addUsualRows(screen());
          showWeek();
        },
        [this] { press(QStringLiteral("newBookingButton")); },
        [this] { screen().click(shownItem(QStringLiteral("bookingClient_client_anna"))); },
        [this] {
          QTRY_COMPARE(scalar("SELECT COUNT(*) FROM bookings WHERE client_id = 'client_anna' "
                              "AND status = 'accepted'")
                           .toInt(),
                       1);
        }};
    all["booking start time"] = {
        "timePickerDialog",
        [this] {
          showWeek();
          press(QStringLiteral("newBookingButton"));
          waitForDialog(QStringLiteral("newBookingDialog"));
        },
        [this] { press(QStringLiteral("bookingStartBox")); }, hourTo13,
        [this] { QTRY_COMPARE(textOf(QStringLiteral("bookingStartBoxText")), "13:00"); }};
    // --- the set-up's corrections, from a line's menu ----------------------------------
    const auto gymInUse = [this] {
      // Shared by rows that need a gym with a booking. Its absence is what separates "remove gym",
      // where a question is asked, from "gym in use", where the removal is refused.
      addGymRow(screen(), QStringLiteral("gym_centrum"), QStringLiteral("Centrum"), {}, {});
      addBooking(screen(), {.id = QStringLiteral("b1"), .start = pickableMonday().startOfDay()});
    };
    // Opens the dialog of the "gym" row on an existing gym. The typed text is expected at the end
    // of the current name: "Park" and " Zdrój" give "Park Zdrój".
    all["edit gym"] = {
        "addGymDialog",
        [this] {
          addGymRow(screen(), QStringLiteral("gym_x"), QStringLiteral("Park"), {}, {});
          showWeek();
        },
        [this] { chooseFromMenu(QStringLiteral("gymOptions0"), QStringLiteral("setupMenuEdit")); },
        [this] { typeInto(QStringLiteral("gymNameField"), QStringLiteral(" Zdrój")); },
        [this] {
          QTRY_COMPARE(scalar("SELECT name FROM gyms").toString(), QStringLiteral("Park Zdrój"));
        }};
    all["remove gym"] = {
        "removeSetupQuestion",
        [this] {
          addGymRow(screen(), QStringLiteral("gym_x"), QStringLiteral("Park"), {}, {});
          showWeek();
        },
        [this] {
          chooseFromMenu(QStringLiteral("gymOptions0"), QStringLiteral("setupMenuRemove"));
        },
        {},
        [this] { QTRY_COMPARE(scalar("SELECT COUNT(*) FROM gyms").toInt(), 0); }};
    all["gym in use"] = {"refusalDialog",
                         [this, gymInUse] {
                           gymInUse();
                           showWeek();
                         },
                         [this] {
                           chooseFromMenu(QStringLiteral("gymOptions0"),
                                          QStringLiteral("setupMenuRemove"));
                         },
                         {},
                         [this] {
                           // Return only closes the refusal. The gym must still be active
                           // afterwards, so the dialog's other button, "Oznacz jako nieaktywną",
                           // was not the one pressed.
                           QTRY_VERIFY(!openDialog(QStringLiteral("refusalDialog")));
                           QCOMPARE(scalar("SELECT is_active FROM gyms").toInt(), 1);
                         }};
    // The same dialog as in "slot type", this time for a new type: it has a name field, which is
    // filled in here, as tabOrders() shows.
    all["add slot type"] = {
        "editSlotTypeDialog", [this] { showWeek(); },
        [this] { press(QStringLiteral("addSlotTypeButton")); },
        [this] { typeInto(QStringLiteral("slotTypeNameField"), QStringLiteral("Rozciąganie")); },
        [this] {
          QTRY_COMPARE(scalar("SELECT COUNT(*) FROM slot_types WHERE name = 'Rozciąganie'").toInt(),
                       1);
        }};
    // --- clients ---------------------------------------------------------------------
    all["add client"] = {
        "addClientDialog", [this] { showSection(1); },
        [this] { press(QStringLiteral("addClientButton")); },
        [this] { typeInto(QStringLiteral("nameField"), QString::fromUtf8("Ewa Bąk")); },
        [this] { QTRY_COMPARE(scalar("SELECT COUNT(*) FROM clients").toInt(), 1); }};
    all["delete client"] = {
        "deleteClientDialog",
        [this] {
          screen().addClient(QStringLiteral("Ola Lis"));
          showSection(1);
        },
        [this] {
          chooseFromMenu(QStringLiteral("clientMenuButton"), QStringLiteral("menuDelete"));
        },
        {},
        [this] { QTRY_COMPARE(scalar("SELECT COUNT(*) FROM clients").toInt(), 0); }};
    all["invite"] = {"inviteClientDialog",
                     [this] { openProfile(); },
                     [this] {
                       chooseFromMenu(QStringLiteral("profileMenuButton"),
                                      QStringLiteral("menuInvite"));
                     },
                     {},
                     [this] { QTRY_VERIFY(!openDialog(QStringLiteral("inviteClientDialog"))); }};
    all["archive"] = {"archiveClientDialog",
                      [this] { openProfile(); },
                      [this] {
                        chooseFromMenu(QStringLiteral("profileMenuButton"),
                                       QStringLiteral("menuArchive"));
                      },
                      {},
                      [this] { QTRY_COMPARE(scalar("SELECT is_active FROM clients").toInt(), 0); }};
    all["book training"] = {
        "newBookingDialog",
        [this] {
          // The booking needs a slot type to choose, and these have to be in place before the
          // dialog opens. The client comes from the profile, so the row has nothing to enter.
          QVERIFY(waitFor(CalendarStore(screen().database()).initializeDefaultSlotTypes()));
          openProfile();
        },
        [this] { press(QStringLiteral("bookTrainingButton")); },
        {},
        [this] {
          QTRY_COMPARE(scalar("SELECT COUNT(*) FROM bookings b JOIN clients c ON c.id = "
                              "b.client_id WHERE c.name = 'Ola Lis'")
                           .toInt(),
                       1);
        }};
    // --- settings --------------------------------------------------------------------
    all["sign out"] = {
        "signOutDialog",
        [this] { showSection(5); },
        [this] { press(QStringLiteral("signOutButton")); },
        {},
        [this] { QTRY_COMPARE(m_gateway->requestsTo("/auth/v1/logout").size(), 1); }};
    all["copies"] = {"restoreBackupDialog",
                     [this] { showSection(5); },
                     [this] {
                       clickWhileFocused(QStringLiteral("tile_restoreBackup"),
                                         QStringLiteral("signOutButton"));
                     },
                     {},
                     [this] { QTRY_VERIFY(!openDialog(QStringLiteral("restoreBackupDialog"))); }};
    all["restore"] = {
        "restoreConfirmDialog",
        [this] {
          // The spy is made before the copy is started, so the report cannot slip by. Only after
          // it has arrived is there a copy for the list to show.
          QSignalSpy reported(DataSafety::instance(), &DataSafety::reported);
          DataSafety::instance()->backupNow();
          QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 1, 10000);
          showSection(5);
          clickWhileFocused(QStringLiteral("tile_restoreBackup"), QStringLiteral("signOutButton"));
          waitForDialog(QStringLiteral("restoreBackupDialog"));
        },
        [this] {
          QQuickItem *row = nullptr;
          // The rows of a list view are children of its content item, not of the list. They are
          // made a little after the dialog opens and their names end differently for each copy, so
          // each poll looks for the first one by prefix.
          QTRY_VERIFY((row = [this]() -> QQuickItem * {
            for (QQuickItem *item : within(window()->contentItem(), QStringLiteral("backupList")))
              for (QQuickItem *child :
                   item->property("contentItem").value<QQuickItem *>()->childItems())
                if (child->objectName().startsWith(QStringLiteral("backup_")))
                  return child;
            return nullptr;
          }()));
          // Return on a copy chooses it, rather than closing the list.
          row->forceActiveFocus(Qt::TabFocusReason);
          // The list stays open underneath, so Escape on the question should give the keys back to
          // this row, and the second `open` finds it there again.
          m_returnTo = row;
          QTest::keyClick(window(), Qt::Key_Return);
        },
        [this] {
          // Started only now, after the report of the copy made in `show` has gone by, so the
          // single report awaited below is that of the restore.
          m_spy = std::make_unique<QSignalSpy>(DataSafety::instance(), &DataSafety::reported);
        },
        [this] {
          QTRY_COMPARE_WITH_TIMEOUT(m_spy->size(), 1, 10000);
          QCOMPARE(m_spy->at(0).at(1).toBool(), false); // not failed
        }};
    // --- the questionnaire editor ----------------------------------------------------
    all["add field"] = {"addFieldDialog", [this] { showEditor(); },
                        [this] { press(QStringLiteral("addFieldButton")); },
                        [this] { typeInto(QStringLiteral("labelFieldInput"), "Pies"); },
                        [this] {
                          QTRY_COMPARE(scalar("SELECT COUNT(*) FROM questionnaire_fields "
                                              "WHERE label = 'Pies'")
                                           .toInt(),
                                       1);
                        }};
    all["edit field"] = {
        "_EditFieldDialog", [this] { showEditor(); },
        [this] { pressInRow(QStringLiteral("fieldListItem_custom_1"), "editButton"); },
        [this] {
          // End moves the cursor behind the existing label, so that " nowy" is added to "Ulubiony
          // sport" and does not land somewhere inside it.
          QQuickItem *field = shownItem(QStringLiteral("labelFieldInput"));
          field->forceActiveFocus();
          QTest::keyClick(window(), Qt::Key_End);
          typeInto(QStringLiteral("labelFieldInput"), QStringLiteral(" nowy"));
        },
        [this] { QTRY_COMPARE(customFieldLabel(), QStringLiteral("Ulubiony sport nowy")); }};
    all["delete field"] = {
        "deleteFieldDialog",
        [this] { showEditor(); },
        [this] { pressInRow(QStringLiteral("fieldListItem_custom_1"), "deleteButton"); },
        {},
        [this] {
          QTRY_COMPARE(scalar("SELECT COUNT(*) FROM questionnaire_fields "
                              "WHERE field_key = 'custom_1'")
                           .toInt(),
                       0);
        }};
    // --- a booking ---------------------------------------------------------------------
    all["reject"] = {"rejectQuestion",
                     [this] { openBooking(QStringLiteral("pending")); },
                     [this] { press(QStringLiteral("rejectButton")); },
                     {},
                     [this] { QTRY_COMPARE(bookingStatus(), QStringLiteral("rejected")); }};
    all["cancel"] = {"cancelQuestion",
                     [this] { openBooking(QStringLiteral("accepted")); },
                     [this] { press(QStringLiteral("cancelBookingButton")); },
                     {},
                     [this] { QTRY_COMPARE(bookingStatus(), QStringLiteral("cancelled")); }};
    all["whole note"] = {"fullTextDialog",
                         [this] { openBooking(QStringLiteral("pending")); },
                         [this] { press(QStringLiteral("clientNoteFullButton")); },
                         {},
                         [this] { QTRY_VERIFY(!openDialog(QStringLiteral("fullTextDialog"))); }};
    // --- the main screen ---------------------------------------------------------------
    all["update"] = {"updateDialog",
                     [this] {
                       // Set before the settings are shown, since showSection() waits for the
                       // version check to finish and the check has to find the newer version.
                       m_gateway->route(QStringLiteral("/version-coach.json"),
                                        CannedResponse::raw(200, manifest("9.4.0")));
                       showSection(5);
                       QTRY_VERIFY(MainScreenProviders::instance()->updateInfoProvider()->value());
                     },
                     [this] {
                       clickWhileFocused(QStringLiteral("updateButton"),
                                         QStringLiteral("signOutButton"));
                     },
                     {},
                     [this] { QTRY_VERIFY(!textOf(QStringLiteral("updateStatus")).isEmpty()); }};
    // --- the damaged-file page ---------------------------------------------------------
    all["start empty"] = {"startEmptyConfirm", [this] { showDamagedPage(); },
                          [this] { press(QStringLiteral("startEmptyButton")); },
                          [this] {
                            // Made here because the controller to listen to exists only after
                            // `show` has run.
                            m_spy = std::make_unique<QSignalSpy>(
                                m_damaged.get(), &DamagedDatabaseController::recovered);
                          },
                          [this] { QTRY_COMPARE_WITH_TIMEOUT(m_spy->size(), 1, 10000); }};
    return all;
  }

  // The dialog as drawn, with a margin of what is under it; the pointer
  // is moved off first, so that nothing shows its hover.
  void grab(const QString &name, QObject *dialog) {
    const QString dir = qEnvironmentVariable("VANTREL_GRAB_DIR");
    if (dir.isEmpty())
      return;
    // Messages left on the bar would otherwise end up in the picture and differ from run to run.
    MessageBar::instance()->clear();
    QTest::mouseMove(window(), QPoint(window()->width() - 2, window()->height() - 2));
    // Leaves time for a fading hover or message to disappear before the window is captured.
    QTest::qWait(400);
    auto *background = dialog->property("background").value<QQuickItem *>();
    // The dialog's area is widened to whole pixels and then by 8 on each side. Without a
    // background the rectangle is null, and copying a null rectangle gives the whole window.
    const QRect drawn = background ? background->mapRectToScene(background->boundingRect())
                                         .toAlignedRect()
                                         .adjusted(-8, -8, 8, 8)
                                   : QRect();
    window()->grabWindow().copy(drawn).save(
        QDir(dir).filePath(QString(name).replace(' ', '-') + ".png"));
  }

private slots:
  // Equal to the version in the manifest init() serves, so no update is on offer except in the row
  // that routes a newer one.
  void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("0.1.2")); }

  // The order matters: the gateway gives the addresses, the settings have to be current before the
  // services and providers are reset, and all of that comes before the screen starts. Signing in
  // comes last, through the gateway.
  void init() {
    m_gateway = std::make_unique<LoopbackServer>();
    // Answers by path alone. Anything not named gets one row whose auth_id, "u1", is the user of
    // the session given out above, so a lookup of the signed-in coach finds a match.
    m_gateway->setHandler([](const SeenRequest &request) {
      if (request.path == QLatin1String("/auth/v1/token"))
        return CannedResponse::json(
            200, sessionJson(QStringLiteral("u1"), QStringLiteral("coach@example.test")));
      if (request.path == QLatin1String("/auth/v1/logout"))
        return CannedResponse::raw(204, {});
      if (request.path == QLatin1String("/version-coach.json"))
        return CannedResponse::raw(200, manifest(QStringLiteral("0.1.2")));
      return CannedResponse::json(
          200, QJsonArray{QJsonObject{{"id", "c1"}, {"auth_id", "u1"}, {"email", "coach@x"}}});
    });
    AppSettings settings;
    settings.backendUrl = m_gateway->url().toString();
    settings.backendAnonKey = QStringLiteral("anon");
    settings.updateManifestUrl = m_gateway->url(QStringLiteral("/version-coach.json"));
    settings.updatePublicKey = somePublicKey();
    AppSettings::setCurrent(settings);
    UpdateService::resetEnvironment();
    SupabaseService::resetForTesting();
    QuestionnaireEditorProviders::resetForTesting();
    DataSafety::resetForTesting();
    // Cleared so that everyDialog() notices a row whose steps record no item for the keys to
    // return to.
    m_returnTo = nullptr;
    startScreen();
    signIn();
    MessageBar::instance()->clear();
  }
  // Takes things down in the reverse order of their use: the spy before what it listens to, the
  // page before its engine, both before the controller, and the controller before the folder its
  // file is in. The gateway goes after the screen and the services that talk to it.
  void cleanup() {
    m_spy.reset();
    // Deleting null does nothing, so rows without that page pass through here unchanged.
    delete m_page.data();
    m_pageEngine.reset();
    m_damaged.reset();
    m_damagedDir.reset();
    stopScreen();
    DataSafety::resetForTesting();
    QuestionnaireEditorProviders::resetForTesting();
    SupabaseService::resetForTesting();
    m_gateway.reset();
    MessageBar::instance()->clear();
  }

  // Qt Test asks for the rows before init() runs, so at this point there is neither a screen nor a
  // gateway. That works because cases() only builds lambdas; anything that needs either has to
  // stay inside them.
  void everyDialog_data() {
    QTest::addColumn<QString>("name");
    for (const QString &name : cases().keys())
      QTest::newRow(qPrintable(name)) << name;
  }
  void everyDialog() {
    QFETCH(QString, name);
    const Case c = cases().value(name);
    c.show();

    // Opened, on the frame; Escape closes it, and it is gone.
    c.open();
    waitForDialog(c.dialog);
    // A QPointer turns null when its object is deleted, which is how the check after Escape tells
    // a dialog that is gone from one merely hidden.
    QPointer<QObject> dialog = openDialog(c.dialog);
    QVERIFY(dialog);
    // Taken before Tab is pressed, so the picture shows the dialog as it opens, with its initial
    // focus.
    grab(name, dialog);
    QVERIFY2(madeFromTheFrame(dialog), dialog->metaObject()->className());
    QVERIFY(m_returnTo);
    // Tab goes round the dialog's named controls in reading order, inside
    // it; Shift+Tab goes back the same way.
    const QStringList round = tabRound(dialog);
    QVERIFY2(readsAs(round, tabOrders().value(name)),
             qPrintable(round.join(QStringLiteral(" | "))));
    QTest::keyClick(window(), Qt::Key_Escape);
    // Deletion may come only after the exit transition, so it is waited for. The keys are checked
    // once everything is quiet, when the focus has settled.
    QTRY_VERIFY(dialog.isNull());
    waitForQuiet();
    QCOMPARE(window()->activeFocusItem(), m_returnTo.data());

    // Opened again, afresh; Return does what its main action does.
    c.open();
    waitForDialog(c.dialog);
    dialog = openDialog(c.dialog);
    // An empty function tests as false; rows where Return needs no input leave `enter` out.
    if (c.enter)
      c.enter();
    QTest::keyClick(window(), Qt::Key_Return);
    c.returned();
  }

  // A dialog that could not be shown (its owner is in no window) is not
  // kept, and leaves the gate open for the next try.
  void aDialogThatCannotShowIsNotKept() {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent page(&engine);
    page.setData("import QtQuick\nimport Vantrel\n"
                 "Item {\n"
                 "  readonly property CommandGate gate: CommandGate {}\n"
                 "  readonly property Component dialog: Component { ThemedDialog {} }\n"
                 "}\n",
                 QUrl());
    // Declared after the engine and so destroyed before it, as objects made by an engine have to
    // be. The item is never put in a window, which is the condition this test needs.
    std::unique_ptr<QObject> owner(page.create());
    QVERIFY2(owner, qPrintable(page.errorString()));
    auto *gate = owner->property("gate").value<CommandGate *>();
    auto *dialog = owner->property("dialog").value<QQmlComponent *>();
    QVERIFY(gate && dialog);

    // The warning is expected here. Announcing it also makes it required: Qt Test fails the test
    // if the message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot find any window"));
    QCOMPARE(DialogOpener::instance()->open(gate, dialog, qobject_cast<QQuickItem *>(owner.get())),
             nullptr);
    // A gate still busy after a failed opening would block the next dialog opened through it.
    QVERIFY(!gate->busy());
    // Polled, because the rejected dialog may be deleted only when control returns to the event
    // loop.
    QTRY_VERIFY(std::none_of(owner->children().begin(), owner->children().end(),
                             [](QObject *child) { return child->inherits("QQuickPopup"); }));
  }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
