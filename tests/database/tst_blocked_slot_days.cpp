// Blocks over several days: one row per day in one transaction.

#include "database/blocked_slot_days.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "store_fixture.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// "id start end reason" per row, ordered by start.
QStringList storedRows(const RawDb &raw) {
  // In SQL, || gives NULL as soon as one operand is NULL, so a row without a reason would lose its
  // whole text. IFNULL puts a visible marker there instead. The two times come out as the stored
  // numbers, which the caller builds from epoch seconds.
  return raw.column(QStringLiteral(
      "SELECT id || ' ' || start_time || ' ' || end_time || ' ' || IFNULL(reason, '<null>') "
      "FROM blocked_slots ORDER BY start_time"));
}

// The counter sits behind a shared_ptr because std::function may be copied on its way into
// blockedSlotsForDays; copies then go on counting together. The increment comes first, so prefix
// "b" yields b1, b2, b3.
std::function<QString()> numberedIds(const QString &prefix) {
  auto n = std::make_shared<int>(0);
  return [prefix, n] { return prefix + QString::number(++*n); };
}

} // namespace

// Tests write through CalendarStore and read back through a separate RawDb opened on the same
// path, so they check what reached the file and not what the store holds in memory. init() gives a
// test its own file, which is why counts can be compared with fixed numbers.
class TestBlockedSlotDays : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> m_file;
  // Declared after m_file: members are destroyed in reverse order, so the database goes before the
  // file it was opened on.
  std::unique_ptr<CoachDatabase> m_db;

private slots:
  void init() {
    m_file = std::make_unique<StoreFile>();
    m_db = m_file->open();
  }
  void cleanup() {
    // Same order as the destructor would use: first the database, then its file.
    m_db.reset();
    m_file.reset();
  }

  // Both ends of the range count: 14 to 18 December is 5 days, and equal dates give 1. An end
  // before the start gives an empty list, not an error.
  void rangeExpandsToOneSlotPerDay_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("days");
    QTest::newRow("one day") << QDate(2026, 12, 14) << QDate(2026, 12, 14) << 1;
    QTest::newRow("working week") << QDate(2026, 12, 14) << QDate(2026, 12, 18) << 5;
    QTest::newRow("over the year's end") << QDate(2026, 12, 30) << QDate(2027, 1, 2) << 4;
    // In European zones the clocks go forward on 29 March 2026, so the middle day has 23 hours.
    // Adding 24 hours per row would shift the times after it.
    QTest::newRow("over the spring change") << QDate(2026, 3, 28) << QDate(2026, 3, 30) << 3;
    QTest::newRow("over the autumn change") << QDate(2026, 10, 24) << QDate(2026, 10, 26) << 3;
    QTest::newRow("end before start") << QDate(2026, 12, 14) << QDate(2026, 12, 13) << 0;
  }
  void rangeExpandsToOneSlotPerDay() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, days);
    // No id generator is passed, so the ids come from the function's own default, whose length is
    // checked at the end of the loop.
    const QList<BlockedSlotsCompanion> rows = blockedSlotsForDays(
        {.from = from, .to = to, .start = QTime(9, 0), .end = QTime(17, 30), .reason = "Urlop"});
    QCOMPARE(rows.size(), days);
    for (int i = 0; i < rows.size(); ++i) {
      // Each row a single day at the same wall-clock hours, DST or not.
      QCOMPARE(rows[i].startTime.value(),
               localTime(from.year(), from.month(), from.day(), 9).addDays(i));
      QCOMPARE(rows[i].startTime.value().time(), QTime(9, 0));
      QCOMPARE(rows[i].endTime.value().time(), QTime(17, 30));
      // The end falls on the same day as the start; a range of days is not one long block running
      // through the nights.
      QCOMPARE(rows[i].endTime.value().date(), from.addDays(i));
      QCOMPARE(rows[i].reason.value(), std::optional<QString>("Urlop"));
      // 36 characters is the length of a UUID written without braces.
      QCOMPARE(rows[i].id.value().size(), 36);
    }
  }

  void fiveDaysWriteFiveRowsAndWatchersHearOnce() {
    Recorder<QList<BlockedSlot>> watcher;
    watcher.listen(CalendarStore(*m_db).watchAllBlockedSlots());
    // The first value is awaited before anything is written, so that the second can be put down to
    // the insert alone.
    QVERIFY(watcher.waitForValues(1));

    const auto rows = blockedSlotsForDays({.from = QDate(2026, 12, 14),
                                           .to = QDate(2026, 12, 18),
                                           .start = QTime(8, 0),
                                           .end = QTime(12, 0),
                                           .reason = "Urlop"},
                                          numberedIds("b"));
    QCOMPARE(take(CalendarStore(*m_db).insertBlockedSlots(rows)), 5);
    QVERIFY(watcher.waitForValues(2));
    // One more round trip through the store, then a short wait, gives a surplus emission time to
    // arrive. A notification per row would push the count past 2.
    take(CalendarStore(*m_db).getPendingBookingsCount());
    QTest::qWait(100);
    QCOMPARE(watcher.values.size(), 2);
    QCOMPARE(watcher.values.last().size(), 5);

    RawDb raw(m_file->path());
    // 14 December 2026 is a Monday, and 08:00 local time is the first row's start.
    const qint64 monday = localTime(2026, 12, 14, 8).toSecsSinceEpoch();
    QStringList expected;
    // Fixed steps of 86400 seconds work here because no clock change falls in this week. The block
    // from 08:00 to 12:00 lasts 4 * 3600 = 14400 seconds.
    for (int i = 0; i < 5; ++i)
      expected << QStringLiteral("b%1 %2 %3 Urlop")
                      .arg(i + 1)
                      .arg(monday + i * 86400)
                      .arg(monday + i * 86400 + 4 * 3600);
    QCOMPARE(storedRows(raw), expected);
  }

  // The third row's id is taken: the two before it must not stay behind.
  void aFailingRowWritesNone() {
    // This row lies in November, outside the range used below, so the id is the only thing that
    // can clash.
    take(CalendarStore(*m_db).insertBlockedSlot(BlockedSlotsCompanion::insert(
        "taken", localTime(2026, 11, 1, 9), localTime(2026, 11, 1, 10))));
    Recorder<QList<BlockedSlot>> watcher;
    watcher.listen(CalendarStore(*m_db).watchAllBlockedSlots());
    QVERIFY(watcher.waitForValues(1));

    QList<BlockedSlotsCompanion> rows = blockedSlotsForDays({.from = QDate(2026, 12, 14),
                                                             .to = QDate(2026, 12, 18),
                                                             .start = QTime(8, 0),
                                                             .end = QTime(12, 0)});
    // Index 2 is 16 December; the rows for the 14th and 15th come before it in the list.
    rows[2].id = QStringLiteral("taken");
    const QString failure = failureOf(CalendarStore(*m_db).insertBlockedSlots(rows));
    // The word comes from SQLite's constraint message and shows that the duplicate id caused the
    // failure, not something else.
    QVERIFY2(failure.contains("UNIQUE"), qPrintable(failure));

    RawDb raw(m_file->path());
    // The one row left is the November block inserted at the start.
    QCOMPARE(raw.scalar("SELECT COUNT(*) FROM blocked_slots").toInt(), 1);
    // Nothing changed, so nothing re-emits; and the store goes on working.
    take(CalendarStore(*m_db).getPendingBookingsCount());
    QTest::qWait(100);
    QCOMPARE(watcher.values.size(), 1);
    QCOMPARE(take(CalendarStore(*m_db).insertBlockedSlots(
                 blockedSlotsForDays({.from = QDate(2026, 12, 14),
                                      .to = QDate(2026, 12, 15),
                                      .start = QTime(8, 0),
                                      .end = QTime(12, 0)}))),
             2);
  }

  // The incomplete row is the middle one of three. The first is valid, so a count of 0 shows that
  // it was not written on its own.
  void aRefusedRowWritesNone() {
    QList<BlockedSlotsCompanion> rows = blockedSlotsForDays({.from = QDate(2026, 12, 14),
                                                             .to = QDate(2026, 12, 16),
                                                             .start = QTime(8, 0),
                                                             .end = QTime(12, 0)});
    rows[1].endTime = {}; // refused before SQLite: a required column is missing
    // The message names the database column, end_time, not the companion's field endTime.
    QCOMPARE(failureOf(CalendarStore(*m_db).insertBlockedSlots(rows)),
             QStringLiteral("end_time: Required column is missing."));
    RawDb raw(m_file->path());
    QCOMPARE(raw.scalar("SELECT COUNT(*) FROM blocked_slots").toInt(), 0);
  }

  // One day with an empty reason writes what the dialog's single insert writes.
  void oneDayWritesTheDialogsRow() {
    const auto rows = blockedSlotsForDays({.from = QDate(2026, 12, 14),
                                           .to = QDate(2026, 12, 14),
                                           .start = QTime(9, 0),
                                           .end = QTime(10, 0),
                                           .reason = QString()},
                                          [] { return QStringLiteral("range"); });
    QCOMPARE(rows.size(), 1);
    // The reason is std::nullopt here but QString() in the range above. The two compare equal only
    // if blockedSlotsForDays turns an empty reason into null.
    const BlockedSlotsCompanion single = BlockedSlotsCompanion::insert(
        "single", localTime(2026, 12, 14, 9), localTime(2026, 12, 14, 10), std::nullopt);
    // Renaming a copy leaves rows with the id "range", so both can be inserted below without a
    // clash.
    BlockedSlotsCompanion renamed = rows.front();
    renamed.id = QStringLiteral("single");
    QCOMPARE(renamed, single);

    QCOMPARE(take(CalendarStore(*m_db).insertBlockedSlots(rows)), 1);
    take(CalendarStore(*m_db).insertBlockedSlot(single));
    RawDb raw(m_file->path());
    // quote() writes NULL as the text NULL and an empty string as two quote marks. The
    // concatenation therefore survives nulls, and the two cases stay apart.
    const QString columns = QStringLiteral(
        "SELECT quote(start_time) || quote(end_time) || quote(reason) || quote(gym_id) || "
        "quote(supabase_id) FROM blocked_slots WHERE id = ?");
    QCOMPARE(raw.scalar(columns, {"range"}).toString(), raw.scalar(columns, {"single"}).toString());
    // Equal rows could still be wrong in the same way, so the content is also checked against
    // fixed values.
    QCOMPARE(raw.scalar(columns, {"range"}).toString(),
             QStringLiteral("%1%2NULLNULLNULL")
                 .arg(localTime(2026, 12, 14, 9).toSecsSinceEpoch())
                 .arg(localTime(2026, 12, 14, 10).toSecsSinceEpoch()));
  }

  // An empty list is a valid request that reports 0 rows, which is what a range ending before it
  // starts leads to.
  void noDaysWriteNothing() {
    QCOMPARE(take(CalendarStore(*m_db).insertBlockedSlots({})), 0);
    RawDb raw(m_file->path());
    QCOMPARE(raw.scalar("SELECT COUNT(*) FROM blocked_slots").toInt(), 0);
  }
};

QTEST_MAIN(TestBlockedSlotDays)
#include "tst_blocked_slot_days.moc"
