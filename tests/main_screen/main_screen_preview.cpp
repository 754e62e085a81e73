// Runs the program signed in to the local backend and saves one view as a
// PNG, for looking at it (not a test). Arguments: the view (up-to-date |
// editor-message | sign-out | update | narrow | clients | profile-filled |
// profile-empty | questionnaire-sheet | add-client | invite-client | calendar |
// work-hours | add-gym | slot-type | block-time | date-picker | time-picker |
// booking-clashes | block-range | week | calendar-gyms | red-message |
// green-message | plain-emoji-message | dashboard | add-field | restore-backup |
// cancel-following | cancel-following-question | phone-calendar | phone-calendar-dialog)
// and the PNG's path. Run it on a display (xvfb-run) so the effects are drawn.
#include "app/application.h"
#include "core/settings/app_settings.h"
#include "core/ui/message_bar.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "features/calendar/block/block_time_form.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/coach_main_screen/coach_main_screen_providers.h"
#include "features/providers/coach_providers.h"
#include "features/providers/phone_calendar.h"
#include "services/supabase_service.h"
#include "services/update_info.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

namespace {

// Gives null while the item does not exist. Callers pass the result straight to click or check it
// first, so a step that finds nothing is passed over.
QQuickItem *find(QQuickWindow *window, const QString &name) {
  return vantrel::test::findItem(window->contentItem(), name);
}

// A null item is ignored, so callers can hand over the result of find unchecked. A missing button
// then leaves the screen as it was and the run goes on to the picture.
void click(QQuickWindow *window, QQuickItem *item) {
  if (!item)
    return;
  // The mouse event takes window coordinates, so the item's own centre is mapped to the scene
  // first. An item of 200 by 40 whose corner is at (100, 50) is pressed at (200, 70). An item
  // scrolled outside the window would be pressed where the window has nothing, which is why
  // callers scroll to it beforehand.
  const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// Rows no screen of the program writes (clients with fixed ids, bookings),
// put into the program's own file beside its connection; values bound.
bool addRows(const QList<std::pair<QString, QVariantList>> &statements) {
  // The path arrives as a future, so its result is read after waitFor has succeeded; otherwise no
  // statement is run.
  auto path = vantrel::CoachProviders::instance()->databaseProvider().databasePath();
  if (!vantrel::test::waitFor(path))
    return false;
  // Declared outside the block below because the connection and its queries must be gone before
  // removeDatabase. Qt warns and breaks open queries if a connection is removed while a copy of it
  // still lives.
  bool ok = true;
  {
    // A connection with its own name leaves the default connection, and those opened under other
    // names, untouched.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
    db.setDatabaseName(path.result());
    ok = db.open();
    for (const auto &[sql, values] : statements) {
      QSqlQuery query(db);
      query.prepare(sql);
      // Positions count from 0 in the order of the question marks. An empty QVariant is bound as
      // NULL, which is how a booking gets no note.
      for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
      // The first failure stops the inserts: ok turns false, so later statements are prepared but
      // not run. Rows already inserted stay, since there is no transaction around the list. When
      // the file did not open, ok is false from the start and nothing runs.
      if (ok && !query.exec()) {
        qWarning() << query.lastError().text();
        ok = false;
      }
    }
  }
  // Frees the name, so another call can register a connection under it again.
  QSqlDatabase::removeDatabase(QStringLiteral("rows"));
  return ok;
}

// Today's pending booking of Anna from 19:30 to 20:30 over Marek's accepted
// one from 19:00, in gym Centrum: it overlaps and runs past the default
// working day.
void addClashingBooking() {
  // Times are built from the local date and clock time, then stored as seconds since the epoch.
  // With 3600 seconds added to each start, the accepted booking covers 19:00 to 20:00 and the
  // pending one 19:30 to 20:30, so they share the half hour from 19:30.
  const QDate today = QDate::currentDate();
  const qint64 held = QDateTime(today, QTime(19, 0)).toSecsSinceEpoch();
  const qint64 asked = QDateTime(today, QTime(19, 30)).toSecsSinceEpoch();
  // One text serves both bookings; gym and slot type are fixed in it, and the six placeholders
  // take id, client, start, end, status and note in that order.
  const QString booking = QStringLiteral(
      "INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, end_time, status, "
      "client_note) VALUES (?, ?, 'preview_gym', 'slot_default_60', ?, ?, ?, ?)");
  // The clients and the gym go in ahead of the bookings that name their ids. The slot type is not
  // inserted here: the bookings count on the store holding that id.
  addRows({
      {QStringLiteral("INSERT INTO clients (id, name, email, phone) VALUES (?, ?, ?, ?)"),
       {QStringLiteral("preview_anna"), QStringLiteral("Anna Nowak"),
        QStringLiteral("anna.nowak@example.com"), QStringLiteral("+48 501 234 567")}},
      {QStringLiteral("INSERT INTO clients (id, name, email) VALUES (?, ?, ?)"),
       {QStringLiteral("preview_marek"), QString::fromUtf8("Marek Zieliński"),
        QStringLiteral("marek@example.com")}},
      {QStringLiteral("INSERT INTO gyms (id, name, address, color) VALUES (?, ?, ?, ?)"),
       {QStringLiteral("preview_gym"), QStringLiteral("Centrum"), QStringLiteral("ul. Prosta 1"),
        QStringLiteral("#E91E63")}},
      {booking,
       {QStringLiteral("preview_held"), QStringLiteral("preview_marek"), held, held + 3600,
        QStringLiteral("accepted"), QVariant()}},
      {booking,
       {QStringLiteral("preview_asked"), QStringLiteral("preview_anna"), asked, asked + 3600,
        QStringLiteral("pending"), QString::fromUtf8("Proszę o trening nóg")}},
  });
}

// The demo bookings scripts/run writes (its tool, on this run's store: the
// same home), and Wednesday afternoon of this week blocked for a holiday.
bool addDemoWeek() {
  // The tool is found relative to this program's own folder, so it works from any current
  // directory but depends on the layout of the build tree. Forwarded channels let its output
  // appear among this program's own.
  QProcess demo;
  demo.setProcessChannelMode(QProcess::ForwardedChannels);
  demo.start(QCoreApplication::applicationDirPath() +
                 QStringLiteral("/../../tools/demo_bookings/demo_bookings"),
             {});
  // False covers a tool that could not start, one still running after 60 seconds and one that
  // ended with an error code; the blocked afternoon is then not written.
  if (!demo.waitForFinished(60000) || demo.exitCode() != 0)
    return false;
  // The week starts on Monday, so two days on is Wednesday: Monday the 6th gives the 8th. The
  // block runs from 13:00 to 16:00 local time on that day.
  const QDate wednesday = vantrel::CalendarDates::weekStart(QDate::currentDate()).addDays(2);
  return addRows(
      {{QStringLiteral(
            "INSERT INTO blocked_slots (id, start_time, end_time, reason) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("preview_holiday"), QDateTime(wednesday, QTime(13, 0)).toSecsSinceEpoch(),
         QDateTime(wednesday, QTime(16, 0)).toSecsSinceEpoch(), QStringLiteral("Urlop")}}});
}

// Opens that booking's detail page through the day dialog.
void openClashingBooking(QQuickWindow *window) {
  // Needs the calendar on screen and the rows of addClashingBooking in the store, as it looks for
  // today's cell and then for a tile with that booking's id.
  const QDate today = QDate::currentDate();
  // The day cells share one object name, so today's is picked by its date property.
  for (QQuickItem *cell :
       vantrel::test::findItems(window->contentItem(), QStringLiteral("dayCell")))
    if (cell->property("date").toDateTime().date() == today)
      click(window, cell);
  // The booking tiles are looked up after the dialog has had time to open; a search right after
  // the click could come back empty.
  QTest::qWait(800);
  // The day holds two bookings, so the id decides which opens: the pending one, not Marek's
  // accepted one.
  for (QQuickItem *tile :
       vantrel::test::findItems(window->contentItem(), QStringLiteral("dayBookingTile")))
    if (tile->property("bookingId").toString() == QLatin1String("preview_asked"))
      click(window, tile);
}

// Anna's accepted Monday 10:00 this week and the three Mondays after it.
void addWeeklySeries() {
  // Uses the same client and gym ids as addClashingBooking; main calls just one of the two in a
  // run.
  const QDate monday = vantrel::CalendarDates::weekStart(QDate::currentDate());
  const QString booking = QStringLiteral(
      "INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, end_time, status, "
      "client_note) VALUES (?, 'preview_anna', 'preview_gym', 'slot_default_60', ?, ?, "
      "'accepted', ?)");
  QList<std::pair<QString, QVariantList>> rows{
      {QStringLiteral("INSERT INTO clients (id, name, email, phone) VALUES (?, ?, ?, ?)"),
       {QStringLiteral("preview_anna"), QStringLiteral("Anna Nowak"),
        QStringLiteral("anna.nowak@example.com"), QStringLiteral("+48 501 234 567")}},
      {QStringLiteral("INSERT INTO gyms (id, name, address, color) VALUES (?, ?, ?, ?)"),
       {QStringLiteral("preview_gym"), QStringLiteral("Centrum"), QStringLiteral("ul. Prosta 1"),
        QStringLiteral("#E91E63")}}};
  // Weeks 0 to 3 add 0, 7, 14 and 21 days, giving the ids preview_series_0 to preview_series_3.
  // main opens the first by its id, so the numbering has to start at 0.
  for (int week = 0; week < 4; ++week) {
    // The start is worked out from date and clock time for each week instead of adding seconds to
    // the first one, so it stays at 10:00 local time across a change to or from summer time.
    const qint64 start = QDateTime(monday.addDays(7 * week), QTime(10, 0)).toSecsSinceEpoch();
    rows.append({booking,
                 {QStringLiteral("preview_series_%1").arg(week), start, start + 3600,
                  QString::fromUtf8("Trening co tydzień")}});
  }
  addRows(rows);
}

} // namespace

// Exit codes tell where a run stopped: 2 for missing arguments, 3 for settings that cannot be
// opened, 4 for a failed start, 5 for a failed sign-in, 1 for demo data that could not be written.
// A view name that matches no branch is not an error: the picture shows the screen as it stands
// after sign-in.
int main(int argc, char *argv[]) {
  // Declared first, so it is in place before anything of the program runs and is destroyed last,
  // after the engine and the application.
  vantrel::test::IsolatedHome home;
  // Qt takes the options it knows out of argc and argv here, so the count below sees what is left:
  // with "-platform xcb calendar out.png" the view is still argv[1] and the path argv[2].
  QGuiApplication app(argc, argv);
  vantrel::prepareApplication();
  if (argc < 3)
    return 2;
  const QString view = QString::fromLocal8Bit(argv[1]);

  QFile file(QStringLiteral(VANTREL_SOURCE_DIR "/.local/backend/settings.json"));
  // The environment variable, when set, replaces the path inside the source tree.
  if (qEnvironmentVariableIsSet("VANTREL_BACKEND_SETTINGS"))
    file.setFileName(qEnvironmentVariable("VANTREL_BACKEND_SETTINGS"));
  if (!file.open(QIODevice::ReadOnly))
    return 3;
  const QJsonObject backend = QJsonDocument::fromJson(file.readAll()).object();
  vantrel::AppSettings settings;
  settings.backendUrl = backend.value(QStringLiteral("url")).toString();
  settings.backendAnonKey = backend.value(QStringLiteral("anonKey")).toString();
  // A well-formed key, so the update view shows the prompt rather than the
  // missing-key message; nothing is downloaded or checked against it.
  settings.updatePublicKey =
      QString::fromLatin1((QByteArray("Ed") + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());
  // Has to come before startApplication and signIn, so that both run with the local backend's
  // address and key as the current settings.
  vantrel::AppSettings::setCurrent(settings);

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  if (!vantrel::test::waitFor(vantrel::startApplication(engine)))
    return 4;
  auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
  window->resize(1440, 900);
  const QJsonObject demo = backend.value(QStringLiteral("demo")).toObject();
  if (!vantrel::test::waitFor(
          vantrel::SupabaseService::signIn(demo.value(QStringLiteral("email")).toString(),
                                           demo.value(QStringLiteral("password")).toString())))
    return 5;
  // Signing in finishes before the main screen exists, so this polls for it, for at most Qt's
  // default of five seconds.
  QTest::qWaitFor([&] { return find(window, QStringLiteral("coachMainScreen")) != nullptr; });
  if (view == QLatin1String("up-to-date")) {
    // The version check has no manifest to read: its message shows at once.
    QTest::qWait(800);
    // Saved here, ahead of the longer wait below, because the message would be gone by then.
    window->grabWindow().save(QString::fromLocal8Bit(argv[2]));
    return 0;
  }
  QTest::qWait(2500); // the version check's own message comes and goes

  // Setting this value switches the section without a click on the navigation. The branches below
  // use 0 for the dashboard, 1 for clients, 2 for the calendar and 5 for settings.
  auto *index = vantrel::CoachProviders::instance()->selectedNavIndexProvider();
  if (view == QLatin1String("editor-message")) {
    index->setValue(5);
    QTest::qWait(500);
    click(window, find(window, QStringLiteral("tile_questionnaireEditor")));
    QTest::qWait(1200);
    // Shown once the editor has opened, so the bar lies over that page in the picture.
    vantrel::MessageBar::instance()->show(QStringLiteral("Pole dodane"));
  } else if (view == QLatin1String("sign-out")) {
    index->setValue(5);
    QTest::qWait(500);
    // Scrolls to the end so that the button lies inside the window when it is clicked. Content of
    // 1500 in a view of 900 gives 600; content of 700 would give -200, which qMax raises to 0.
    if (QQuickItem *scroller = find(window, QStringLiteral("settingsScroller")))
      scroller->setProperty(
          "contentY", qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
    QTest::qWait(300);
    click(window, find(window, QStringLiteral("signOutButton")));
  } else if (view == QLatin1String("dashboard")) {
    index->setValue(0);
  } else if (view == QLatin1String("add-field")) {
    index->setValue(5);
    QTest::qWait(500);
    click(window, find(window, QStringLiteral("tile_questionnaireEditor")));
    QTest::qWait(1200);
    click(window, find(window, QStringLiteral("addFieldButton")));
    QTest::qWait(500);
    click(window, find(window, QStringLiteral("typeTile_select")));
  } else if (view == QLatin1String("restore-backup")) {
    // Two copies: one taken now beside the one of the day.
    index->setValue(5);
    QTest::qWait(500);
    // Scrolls the named tile into view and returns it. Used as an argument of click, it has
    // scrolled and waited before click works out the tile's position. A missing tile comes back as
    // null, which click ignores.
    auto showTile = [&](const QString &name) {
      QQuickItem *scroller = find(window, QStringLiteral("settingsScroller"));
      QQuickItem *tile = find(window, name);
      if (!scroller || !tile)
        return tile;
      // Measured against the scrolled content and not the window, so the value does not depend on
      // how far the page is scrolled already. A tile at 640 sets contentY to 540 and ends up 100
      // below the top edge; one at 60 leaves the page at 0.
      const qreal y =
          tile->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, 0))
              .y();
      scroller->setProperty("contentY", qMax(0.0, y - 100));
      QTest::qWait(300);
      return tile;
    };
    click(window, showTile(QStringLiteral("tile_backupNow")));
    // Gives the new copy time to be written before the restore tile is opened.
    QTest::qWait(1500);
    click(window, showTile(QStringLiteral("tile_restoreBackup")));
  } else if (view == QLatin1String("update")) {
    vantrel::UpdateInfo info{
        QStringLiteral("0.2.0"),
        QStringLiteral("http://127.0.0.1:9/x.zip"),
        {QStringLiteral("Kalendarz rezerwacji"), QStringLiteral("Szybsze uruchamianie")}};
    // Set after the wait for the version check, so the button appears from these values without a
    // manifest.
    vantrel::MainScreenProviders::instance()->updateInfoProvider()->setValue(info);
    QTest::qWait(300);
    click(window, find(window, QStringLiteral("updateButton")));
  } else if (view.startsWith(QLatin1String("clients")) ||
             view.startsWith(QLatin1String("profile")) ||
             view == QLatin1String("questionnaire-sheet") || view == QLatin1String("add-client") ||
             view == QLatin1String("invite-client")) {
    // The clients section after a sync of the demo coach's clients.
    index->setValue(1);
    QTest::qWait(500);
    click(window, find(window, QStringLiteral("syncButton")));
    // The sync reports its end through the message bar, so a text starting with either emoji
    // counts as finished, success or failure alike. After 15 seconds the run goes on anyway.
    QTest::qWaitFor(
        [] {
          return vantrel::MessageBar::instance()->text().startsWith(QStringLiteral("✅")) ||
                 vantrel::MessageBar::instance()->text().startsWith(QStringLiteral("❌"));
        },
        15000);
    QTest::qWait(500);
    // A client with a filled questionnaire, or one without.
    auto openProfile = [&](bool filled) {
      // Reads the clients from the store, not from the screen, because whether a questionnaire
      // exists has to be asked of the store for each id.
      auto clients = vantrel::ClientStore(vantrel::CoachProviders::instance()->databaseProvider())
                         .getAllClients();
      vantrel::test::waitFor(clients);
      for (const vantrel::Client &client : clients.result()) {
        auto q =
            vantrel::QuestionnaireStore(vantrel::CoachProviders::instance()->databaseProvider())
                .getQuestionnaireForClient(client.id());
        vantrel::test::waitFor(q);
        // Passes over clients of the other kind: with filled false, a client who has a
        // questionnaire is skipped.
        if (q.result().has_value() != filled)
          continue;
        // The tile is matched by client id. If none carries it, the outer loop tries the next
        // client of the right kind; if there is none left, the list stays on screen.
        for (QQuickItem *tile :
             vantrel::test::findItems(window->contentItem(), QStringLiteral("clientTile")))
          if (tile->property("clientRow").value<vantrel::Client>().id() == client.id()) {
            click(window, tile);
            // The wait belongs to the opening: callers look for buttons on the profile page as
            // soon as this returns.
            QTest::qWait(1200);
            return;
          }
      }
    };
    if (view == QLatin1String("add-client")) {
      click(window, find(window, QStringLiteral("addClientButton")));
      QTest::qWait(500);
      // The text is set on the field directly, so no focus or key presses are needed.
      if (QQuickItem *name = find(window, QStringLiteral("nameField")))
        name->setProperty("text", QStringLiteral("Nowa Klientka"));
      if (QQuickItem *email = find(window, QStringLiteral("emailField")))
        email->setProperty("text", QStringLiteral("nowa@example.com"));
      click(window, find(window, QStringLiteral("generateCodeButton")));
    } else if (view != QLatin1String("clients")) {
      // Of the views that reach this line, profile-empty alone asks for a client without a
      // questionnaire; the sheet and the invitation start from a filled profile.
      openProfile(view != QLatin1String("profile-empty"));
      if (view == QLatin1String("questionnaire-sheet")) {
        click(window, find(window, QStringLiteral("showFullQuestionnaireButton")));
      } else if (view == QLatin1String("invite-client")) {
        // Three steps with a pause after the first two, since the menu entry and then the dialog's
        // button are looked up after the previous click has opened them.
        click(window, find(window, QStringLiteral("profileMenuButton")));
        QTest::qWait(500);
        click(window, find(window, QStringLiteral("menuInvite")));
        QTest::qWait(500);
        click(window, find(window, QStringLiteral("generateInviteButton")));
      }
    }
  } else if (view == QLatin1String("calendar") || view == QLatin1String("calendar-gyms") ||
             view == QLatin1String("work-hours") || view == QLatin1String("add-gym") ||
             view == QLatin1String("slot-type") || view == QLatin1String("block-time") ||
             view == QLatin1String("date-picker") || view == QLatin1String("time-picker") ||
             view == QLatin1String("booking-clashes") || view == QLatin1String("block-range")) {
    // The clash rows bring a gym: the work days get their drop-downs.
    if (view == QLatin1String("booking-clashes") || view == QLatin1String("calendar-gyms"))
      addClashingBooking();
    // The section is opened after the rows are in the store, so its first load finds them.
    index->setValue(2);
    QTest::qWait(1500);
    if (view == QLatin1String("work-hours")) {
      click(window, find(window, QStringLiteral("workHours1")));
    } else if (view == QLatin1String("add-gym")) {
      click(window, find(window, QStringLiteral("addGymButton")));
      QTest::qWait(500);
      if (QQuickItem *name = find(window, QStringLiteral("gymNameField")))
        name->setProperty("text", QStringLiteral("Siłownia Centrum"));
      click(window, find(window, QStringLiteral("gymColor4")));
    } else if (view == QLatin1String("slot-type")) {
      // Scrolled to its end, clamped at 0 as in the settings, so that the click on the slot type
      // line lands inside the window.
      if (QQuickItem *sidebar = find(window, QStringLiteral("calendarSidebarScroll")))
        sidebar->setProperty(
            "contentY", qMax(0.0, sidebar->property("contentHeight").toReal() - sidebar->height()));
      QTest::qWait(300);
      click(window, find(window, QStringLiteral("slotTypeLine0")));
    } else if (view == QLatin1String("booking-clashes")) {
      openClashingBooking(window);
    } else if (view != QLatin1String("calendar") && view != QLatin1String("calendar-gyms")) {
      // The four block views share this dialog. block-time stops here; the others go on to a date
      // range or one of the pickers.
      click(window, find(window, QStringLiteral("blockTimeButton")));
      QTest::qWait(600);
      if (view == QLatin1String("block-range")) {
        // The selected week's Monday to its Friday, for a holiday.
        if (auto *form = window->findChild<vantrel::BlockTimeForm *>()) {
          // Four days after the form's own date: Monday the 6th gives Friday the 10th. Together
          // with 0:00 and 23:59 this covers whole days.
          form->setEndDate(form->date().addDays(4));
          form->setStart(0, 0);
          form->setEnd(23, 59);
        }
        click(window, find(window, QStringLiteral("reasonChip_Urlop")));
      } else if (view == QLatin1String("date-picker"))
        click(window, find(window, QStringLiteral("blockDateBox")));
      else if (view == QLatin1String("time-picker"))
        click(window, find(window, QStringLiteral("blockStartBox")));
    }
  } else if (view.startsWith(QLatin1String("cancel-following"))) {
    addWeeklySeries();
    index->setValue(2);
    QTest::qWait(1500);
    // Opens the booking by id without searching for its tile. The method is looked up by name at
    // run time, so renaming it in the screen does not fail the build but leaves this view without
    // its page.
    QMetaObject::invokeMethod(find(window, QStringLiteral("calendarScreen")), "openBooking",
                              Q_ARG(QString, QStringLiteral("preview_series_0")));
    QTest::qWait(1200);
    // Both names share the branch: the plain one shows the booking's page, the suffix adds the
    // click that brings up the question.
    if (view.endsWith(QLatin1String("-question")))
      click(window, find(window, QStringLiteral("cancelFollowingButton")));
  } else if (view.startsWith(QLatin1String("phone-calendar"))) {
    // A file in a folder the phone's cloud drive syncs.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Dysk Google";
    QDir().mkpath(folder);
    // The file is chosen before the settings open, so the tile is drawn with a calendar file
    // already set.
    vantrel::PhoneCalendar::instance()->choose(
        QUrl::fromLocalFile(folder + QStringLiteral("/vantrel-kalendarz.ics")));
    index->setValue(5);
    QTest::qWait(800);
    if (QQuickItem *scroller = find(window, QStringLiteral("settingsScroller")))
      scroller->setProperty(
          "contentY", qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
    QTest::qWait(500);
    if (view.endsWith(QLatin1String("-dialog")))
      click(window, find(window, QStringLiteral("tile_phoneCalendar")));
  } else if (view == QLatin1String("week")) {
    // Without the demo rows there would be nothing to look at, so the run ends with no picture.
    if (!addDemoWeek())
      return 1;
    // Week view is switched on before the section is shown, so the calendar opens in it directly.
    vantrel::CalendarProviders::instance()->weekViewShownProvider()->setValue(true);
    index->setValue(2);
    QTest::qWait(1500);
  } else if (view == QLatin1String("narrow")) {
    window->resize(800, 600);
    index->setValue(2);
  } else if (view.endsWith(QLatin1String("-message"))) {
    // The leading emoji's badge on a coloured bar and on the theme's own.
    index->setValue(1);
    // editor-message has the same ending but is caught by the first branch, so that branch must
    // stay ahead of this one. A call without a colour leaves the bar in the theme's own.
    auto *bar = vantrel::MessageBar::instance();
    if (view == QLatin1String("red-message"))
      bar->show(QStringLiteral("❌ Błąd synchronizacji: Service unavailable"), QColor("#F44336"));
    else if (view == QLatin1String("green-message"))
      bar->show(QStringLiteral("✅ Synchronizacja zakończona"), QColor("#4CAF50"));
    else
      bar->show(QStringLiteral("✅ Już masz najnowszą wersję!"));
  }
  // Lets dialogs, page changes and the message bar finish moving before the window is captured.
  QTest::qWait(1200);
  window->grabWindow().save(QString::fromLocal8Bit(argv[2]));
  return 0;
}
