// The dashboard section inside the real main screen, over a store on a
// temporary file: its counters, their caching, failures and hover rules.
#include "core/error.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "database/calendar_store.h"
#include "features/dashboard/dashboard_style.h"
#include "features/providers/coach_providers.h"
#include "features/providers/dashboard_stats.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Most tests arrange rows through SQL or the fixture, show the real main screen and find its items
// by object name. Rows meant for the first count go in before the screen is shown, because three
// of the four counters keep the value they first loaded. The later tests check the stats, the
// style tables and the card model without a screen.
class DashboardTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;

  // The four values in card order, once the counters have loaded.
  static QStringList counters(ScreenFixture &screen) {
    // A missing card gives an empty list rather than a partial one, so a QTRY_COMPARE on the
    // result keeps polling until all four cards exist.
    QStringList values;
    for (int i = 0; i < 4; ++i) {
      QQuickItem *card = screen.item(QStringLiteral("statCard%1").arg(i));
      if (!card)
        return {};
      values << card->property("value").toString();
    }
    return values;
  }

private slots:
  void emptyStoreShowsFourZeros() {
    ScreenFixture screen;
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_COMPARE(counters(screen), QStringList({"0", "0", "0", "0"}));
    QStringList labels;
    // The items are used without a null check because the comparison above has already found all
    // four cards.
    for (int i = 0; i < 4; ++i)
      labels << screen.item(QStringLiteral("statCard%1").arg(i))->property("label").toString();
    QCOMPARE(labels, QStringList({"Aktywni Klienci", "Treningi w tym tygodniu", "Nieprzeczytane",
                                  "Aktywne Plany"}));
  }

  void countsOnlyActiveClients() {
    ScreenFixture screen;
    for (const char *name : {"Anna", "Bartek", "Celina"})
      screen.addClient(QString::fromLatin1(name), true);
    for (const char *name : {"Dominik", "Ewa"})
      screen.addClient(QString::fromLatin1(name), false);
    // Plans and messages feed the other counters; no booking, no workout.
    screen.exec("INSERT INTO chat_messages (id, client_id, content, is_from_coach, is_read) "
                "VALUES ('m1', 'x', 'hej', 0, 0), ('m2', 'x', 'ok', 1, 0), "
                "('m3', 'x', 'czesc', 0, 1)");
    // This gives each client one plan and makes the odd rowids active. Plan 5 counts although its
    // client is inactive, so the plans counter does not depend on the client's state.
    screen.exec("INSERT INTO training_plans (id, client_id, name, start_date, is_active) "
                "SELECT 'p' || rowid, id, 'Plan', 0, rowid % 2 FROM clients");
    // Of the messages only m1 counts: m2 is unread but comes from the coach, and m3 has been read.
    QVERIFY(screen.show("CoachMainScreen {}"));
    // Five clients, rowids 1..5: plans 1, 3 and 5 are active.
    QTRY_COMPARE(counters(screen), QStringList({"3", "0", "1", "3"}));
  }

  void countersKeepTheirFirstValueForTheRun() {
    ScreenFixture screen;
    screen.addClient(QStringLiteral("Anna"));
    QVERIFY(screen.show("CoachMainScreen {}"));
    // The first count must be in before Bartek is added, or it could already include him.
    QTRY_COMPARE(counters(screen).value(0), QStringLiteral("1"));

    screen.addClient(QStringLiteral("Bartek"));
    auto *index = CoachProviders::instance()->selectedNavIndexProvider();
    index->setValue(4);
    // Waiting until the old dashboard is gone makes sure that the cards found later are newly
    // built ones.
    QTRY_VERIFY(!screen.item(QStringLiteral("dashboardScreen")));
    index->setValue(0);
    QTRY_VERIFY(screen.item(QStringLiteral("statCard0")));
    // A fresh count would give 2 here, so 1 shows that the value outlived the cards.
    QCOMPARE(counters(screen).value(0), QStringLiteral("1"));
    // Also after the main screen is made again (sign-out and sign-in).
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_VERIFY(screen.item(QStringLiteral("statCard0")));
    QCOMPARE(counters(screen).value(0), QStringLiteral("1"));
  }

  // One booking per case, placed from this week's Monday (local midnight):
  // counted when it starts Monday to Sunday and is accepted or completed.
  void weekWorkoutsCountThisWeeksAcceptedAndCompleted_data() {
    QTest::addColumn<int>("day"); // 0 = this Monday
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("counted");
    // The two ends of the week are pinned as a half-open range: Monday 00:00 counts, while the
    // next Monday 00:00 does not.
    QTest::newRow("Monday 00:00, accepted") << 0 << QTime(0, 0) << "accepted" << 1;
    QTest::newRow("Sunday 23:30, completed") << 6 << QTime(23, 30) << "completed" << 1;
    // The three Wednesday rows lie well inside the week, so only their status can keep them out.
    QTest::newRow("Wednesday, pending") << 2 << QTime(10, 0) << "pending" << 0;
    QTest::newRow("Wednesday, rejected") << 2 << QTime(10, 0) << "rejected" << 0;
    QTest::newRow("Wednesday, cancelled") << 2 << QTime(10, 0) << "cancelled" << 0;
    QTest::newRow("last Sunday 23:59, accepted") << -1 << QTime(23, 59) << "accepted" << 0;
    QTest::newRow("next Monday 00:00, completed") << 7 << QTime(0, 0) << "completed" << 0;
  }
  void weekWorkoutsCountThisWeeksAcceptedAndCompleted() {
    QFETCH(int, day);
    QFETCH(QTime, time);
    QFETCH(QString, status);
    QFETCH(int, counted);
    ScreenFixture store;
    const QDate today = QDate::currentDate();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so 1 - dayOfWeek() steps back to Monday.
    // On a Wednesday (3), day 0 gives -2, this Monday; day 6 gives +4, this Sunday; day -1 gives
    // -3, last Sunday.
    const QDateTime start(today.addDays(1 - today.dayOfWeek() + day), time);
    store.exec("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, end_time, "
               "status) VALUES ('b1', 'c', 'g', 's', ?, ?, ?)",
               {start.toSecsSinceEpoch(), start.addSecs(3600).toSecsSinceEpoch(), status});
    // No screen is shown here, so this watch is the provider's follower while the test waits.
    ProviderWatch week;
    week.follow(CoachProviders::instance()->weekWorkoutsProvider(), this, [] {});
    // settled() is empty until a count has arrived, so an expected 0 cannot be confused with a
    // value that is still loading.
    QTRY_VERIFY(week.settled<int>().has_value());
    QCOMPARE(*week.settled<int>(), counted);
  }

  // Unlike the other counters, the workouts card follows the bookings while
  // the dashboard is shown.
  void theWorkoutsCardFollowsDecisions() {
    ScreenFixture screen;
    // Both bookings start now, which puts them in the current week; only their status decides
    // whether they count.
    const QDateTime now = QDateTime::currentDateTime();
    for (const char *id : {"b1", "b2"})
      screen.exec(
          "INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, "
          "end_time, status) VALUES (?, 'c', 'g', 's', ?, ?, 'pending')",
          {QString::fromLatin1(id), now.toSecsSinceEpoch(), now.addSecs(3600).toSecsSinceEpoch()});
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_COMPARE(counters(screen).value(1), QStringLiteral("0"));
    // The temporary store lives until the end of the full expression, so it outlasts the wait for
    // its future.
    QVERIFY(waitFor(CalendarStore(screen.database()).acceptBooking(QStringLiteral("b1"))));
    QTRY_COMPARE(counters(screen).value(1), QStringLiteral("1"));
    // Completing b1 leaves the count at 1, so there is nothing to wait for yet. The 2 reached
    // after b2 is accepted proves that the completed booking still counts.
    QVERIFY(waitFor(CalendarStore(screen.database()).completeBooking(QStringLiteral("b1"))));
    QVERIFY(waitFor(CalendarStore(screen.database()).acceptBooking(QStringLiteral("b2"))));
    QTRY_COMPARE(counters(screen).value(1), QStringLiteral("2"));
    QVERIFY(waitFor(CalendarStore(screen.database()).cancelBooking(QStringLiteral("b2"))));
    QTRY_COMPARE(counters(screen).value(1), QStringLiteral("1"));
  }

  void failingCountsShowTheErrorAndKeepThePage() {
    ScreenFixture screen;
    // Dropped before the screen is shown, so the very first count of unread messages fails.
    screen.exec("DROP TABLE chat_messages");
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_VERIFY(screen.item(QStringLiteral("statsError")) &&
                screen.item(QStringLiteral("statsError"))->isVisible());
    const QString text = screen.item(QStringLiteral("statsError"))->property("text").toString();
    // Only the prefix and the table name are pinned, as the wording between them comes from the
    // database.
    QVERIFY2(text.startsWith(QStringLiteral("Error: ")) && text.contains("chat_messages"),
             qPrintable(text));
    // One failing count replaces the whole row of cards, even though the other three could have
    // been read.
    QVERIFY(!screen.item(QStringLiteral("statCard0")));
    // The quick actions still work.
    screen.click(screen.item(QStringLiteral("quickAction3")));
    QTRY_VERIFY(screen.item(QStringLiteral("chatScreen")));
  }

  void statsNeedEveryMonthlyEntry() {
    // The monthly entries are found by name, while the client count is passed separately.
    const MonthlyStats monthly{{"workouts_week", 0}, {"unread_messages", 4}, {"active_plans", 2}};
    const DashboardStats stats = DashboardStats::fromCounts(7, monthly);
    QCOMPARE(stats.activeClientCount, 7);
    QCOMPARE(stats.unreadMessageCount, 4);
    QCOMPARE(stats.activePlanCount, 2);
    MonthlyStats missing = monthly;
    // This removes active_plans; the conversion must then throw instead of reporting zero plans.
    missing.removeLast();
    QVERIFY_THROWS_EXCEPTION(Error, DashboardStats::fromCounts(7, missing));
  }

  void cardAndActionTables() {
    DashboardStats stats;
    stats.activeClientCount = 12;
    stats.unreadMessageCount = 3;
    // The order of the list is the order of the cards: clients, workouts, unread messages, plans.
    const QList<StatCardEntry> cards = DashboardStyle::statCards(stats);
    QCOMPARE(cards.size(), 4);
    QCOMPARE(cards[0].value, QStringLiteral("12"));
    QCOMPARE(cards[0].accent, QColor("#00D4FF"));
    QCOMPARE(cards[1].accent, QColor("#00FF88"));
    QCOMPARE(cards[2].value, QStringLiteral("3"));
    QCOMPARE(cards[3].accent, QColor("#8B5CF6"));

    QStringList labels;
    QList<int> sections;
    for (const QuickActionEntry &a : DashboardStyle::quickActions()) {
      labels << a.label;
      sections << a.section;
    }
    QCOMPARE(labels, QStringList({"Dodaj Klienta", "Nowy Plan", "Wyślij Wiadomość"}));
    QCOMPARE(sections, QList<int>({1, 2, 3}));
  }

  // Each case: the counters after the first ones (12 clients, 3 unread) and
  // the cards whose value changes.
  void newCountersChangeOnlyTheirCards_data() {
    QTest::addColumn<int>("clients");
    QTest::addColumn<int>("unread");
    QTest::addColumn<QList<int>>("changed");
    QTest::newRow("same counters") << 12 << 3 << QList<int>{};
    QTest::newRow("one more unread") << 12 << 4 << QList<int>{2};
    // Changing clients from 12 to 13 and unread from 3 to 0 touches rows 0 and 2 and leaves the
    // workouts and plans rows alone.
    QTest::newRow("both differ") << 13 << 0 << QList<int>{0, 2};
  }
  void newCountersChangeOnlyTheirCards() {
    QFETCH(int, clients);
    QFETCH(int, unread);
    QFETCH(QList<int>, changed);
    DashboardStats stats;
    stats.activeClientCount = 12;
    stats.unreadMessageCount = 3;
    // The lambda holds stats by reference, so the test can edit the counters in place and have
    // them read again through invalidate().
    AsyncValue source([&stats] { return QtFuture::makeReadyFuture(QVariant::fromValue(stats)); });
    StatCardListModel model;
    // The tester watches the model's signals for the whole test and reports broken model rules as
    // test failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSource(&source);
    QTRY_COMPARE(model.count(), 4);
    // roleNames() maps numbers to names; key() looks a role's number up by its name, so the test
    // does not depend on the numbers.
    const auto roles = model.roleNames();
    QCOMPARE(model.index(0).data(roles.key("value")).toString(), QStringLiteral("12"));
    QCOMPARE(model.index(2).data(roles.key("label")).toString(), QStringLiteral("Nieprzeczytane"));
    QCOMPARE(model.index(3).data(roles.key("accent")).value<QColor>(), QColor("#8B5CF6"));
    QCOMPARE(model.index(1).data(roles.key("icon")).toString(), QStringLiteral("fitness_center"));

    // The spies are attached after the first load, so the four rows inserted then are not counted.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    stats.activeClientCount = clients;
    stats.unreadMessageCount = unread;
    source.invalidate();
    QTRY_VERIFY(!source.loading());
    QCOMPARE(model.index(0).data(roles.key("value")).toString(), QString::number(clients));
    QCOMPARE(model.index(2).data(roles.key("value")).toString(), QString::number(unread));
    QList<int> rows;
    // The first argument of dataChanged is the top left index. Two changes of one row each give
    // {0, 2}, whereas a single signal spanning rows 0 to 2 would give {0} and fail.
    for (const QList<QVariant> &change : changes)
      rows << change[0].value<QModelIndex>().row();
    QCOMPARE(rows, changed);
    // New counters have to update the rows in place; an insert, removal or reset would make a view
    // rebuild its cards.
    QCOMPARE(inserts.size(), 0);
    QCOMPARE(removals.size(), 0);
    QCOMPARE(resets.size(), 0);

    // Taking the source away empties the model, so no stale cards remain.
    model.setSource(nullptr);
    QCOMPARE(model.count(), 0);
  }

  void quickActionsAreAModel() {
    // Read through the property system, which is how QML reaches the list.
    auto *actions =
        DashboardStyle::instance()->property("quickActions").value<QAbstractItemModel *>();
    QVERIFY(actions);
    QAbstractItemModelTester tester(actions,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto roles = actions->roleNames();
    QStringList rows;
    for (int i = 0; i < actions->rowCount(); ++i) {
      const QModelIndex index = actions->index(i, 0);
      // QColor::name() writes lower case hex digits, so the expected rows have #00d4ff where other
      // tests write #00D4FF.
      rows << index.data(roles.key("label")).toString() + " | " +
                  index.data(roles.key("icon")).toString() + " | " +
                  index.data(roles.key("accent")).value<QColor>().name() + " | " +
                  index.data(roles.key("section")).toString();
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE(rows, (QStringList{"Dodaj Klienta | person_add | #00d4ff | 1",
                                "Nowy Plan | add_chart | #00ff88 | 2",
                                "Wyślij Wiadomość | message | #ff9500 | 3"}));
  }

  void hoverRules_data() {
    QTest::addColumn<qreal>("hover");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("firstStopAlpha");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("glowAlpha");
    QTest::addColumn<qreal>("glowBlur");
    const QColor c("#FF9500");
    // Alphas run from 0 to 255. At rest the border is faint white (51) and the glow is fully
    // transparent; hovered, the border takes the accent colour at 128 and the glow appears.
    QTest::newRow("resting") << 0.0 << 1.0 << 31 << QColor::fromRgba(qRgba(255, 255, 255, 51)) << 0
                             << 0.0;
    QTest::newRow("hovered") << 1.0 << 1.02 << 46 << QColor::fromRgba(qRgba(0xFF, 0x95, 0, 128))
                             << 77 << 30.0;
  }
  void hoverRules() {
    QFETCH(qreal, hover);
    QFETCH(qreal, scale);
    QFETCH(int, firstStopAlpha);
    QFETCH(QColor, border);
    QFETCH(int, glowAlpha);
    QFETCH(qreal, glowBlur);
    // hover is a number rather than a flag; the two rows check its ends, 0 and 1.
    const StatCardLook look = DashboardStyle::statCard(QColor("#FF9500"), hover);
    QCOMPARE(look.scale, scale);
    QCOMPARE(look.gradientStart.alpha(), firstStopAlpha);
    // Compared as 8-bit rgba() values because QColor stores 16 bits a channel, and two colours
    // that look alike can differ there.
    QCOMPARE(look.borderColor.rgba(), border.rgba());
    QCOMPARE(look.glow.color.alpha(), glowAlpha);
    QCOMPARE(look.glow.blurRadius, glowBlur);
    // The drop shadow is there in both states.
    QCOMPARE(look.shadow.color.rgba(), qRgba(0, 0, 0, 77));
    QCOMPARE(look.shadow.blurRadius, 20.0);
    QCOMPARE(look.shadow.offsetY, 8.0);
  }

  void quickActionHover() {
    const QColor c("#00D4FF");
    const QuickActionLook rest = DashboardStyle::quickAction(c, 0);
    const QuickActionLook hot = DashboardStyle::quickAction(c, 1);
    QCOMPARE(rest.gradientStart.alpha(), 64);
    QCOMPARE(rest.gradientEnd.alpha(), 26);
    QCOMPARE(rest.borderColor.alpha(), 102);
    // Unlike a stat card, a quick action has a glow blur at rest as well; hovering doubles it from
    // 10 to 20.
    QCOMPARE(rest.glow.blurRadius, 10.0);
    QCOMPARE(rest.labelGlow.alpha(), 0);
    QCOMPARE(hot.gradientStart.alpha(), 102);
    QCOMPARE(hot.gradientEnd.alpha(), 51);
    QCOMPARE(hot.borderColor.alpha(), 179);
    QCOMPARE(hot.glow.color.alpha(), 102);
    QCOMPARE(hot.glow.blurRadius, 20.0);
    QCOMPARE(hot.glow.spreadRadius, 1.0);
    // Only the presence of the label's glow is fixed here, not its strength.
    QVERIFY(hot.labelGlow.alpha() > 0);
  }

  void hoveringACardLiftsIt() {
    ScreenFixture screen;
    QVERIFY(screen.show("CoachMainScreen {}"));
    QTRY_VERIFY(screen.item(QStringLiteral("statCard1")));
    QQuickItem *card = screen.item(QStringLiteral("statCard1"));
    // Checked before the pointer moves, so that the later 1.02 can be put down to the hover.
    QCOMPARE(card->scale(), 1.0);
    // Offscreen windows sometimes miss the first hover; point again until seen.
    QTRY_VERIFY_WITH_TIMEOUT((screen.hover(card), card->property("hovered").toBool()), 5000);
    // Retried because the scale may settle later than the hovered flag; 1.02 is the scale of the
    // hovered row in the style test.
    QTRY_COMPARE(card->scale(), 1.02);
  }
};

QTEST_MAIN(DashboardTest)
#include "tst_dashboard.moc"
