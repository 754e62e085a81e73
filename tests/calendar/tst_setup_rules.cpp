// The set-up column's rules: the seven weekday lines drawn from the stored
// schedule, the texts, the gym colour text, and the edited slot type.
#include "features/calendar/setup/work_week_model.h"
#include "features/calendar/shared/calendar_commands.h"
#include "features/calendar/shared/setup_format.h"

#include <QTest>

using namespace vantrel;

namespace {
// Checks the set-up column's rules on plain values, with no window and no store. The two helpers
// build stored rows and gyms, WorkWeekModel::linesFor turns them into weekday lines, and the tests
// read single lines by index, where day 1 sits at index 0. The remaining tests call the formatting
// functions and the slot type edit directly. They share no state, so they can run in any order.
WorkSchedule schedule(int day, const QString &start, const QString &end, bool workDay,
                      const std::optional<QString> &gymId = {}) {
  return WorkSchedule({.id = QStringLiteral("schedule_%1").arg(day),
                       .dayOfWeek = day,
                       .startTime = start,
                       .endTime = end,
                       .isWorkDay = workDay,
                       .gymId = gymId});
}

// Gyms built here are always active; a gym made inactive is represented by leaving it out of the
// list given to linesFor.
Gym gym(const QString &id, const QString &name) {
  return Gym({.id = id, .name = name, .isActive = true, .createdAt = QDateTime::currentDateTime()});
}
} // namespace

class SetupRulesTest : public QObject {
  Q_OBJECT

private slots:
  void anEmptyScheduleHasNoLines() {
    // No rows at all gives no lines, even with a gym at hand, whereas a single row is enough for
    // all seven, as the next test shows.
    QVERIFY(WorkWeekModel::linesFor({}, QList<Gym>{gym("g1", "Centrum")}).isEmpty());
  }

  void sevenLinesFromMondayWithDefaultsForDaysWithoutARow() {
    // The gyms are nullopt, meaning there is no list yet, which is different from an empty list.
    // The one row is for day 3, so it must land at index 2 and leave the other six to the
    // defaults.
    const QList<WorkDayLine> lines =
        WorkWeekModel::linesFor({schedule(3, "07:30", "15:00", true)}, std::nullopt);
    QCOMPARE(lines.size(), 7);
    QStringList shortNames, fullNames;
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(lines[i].day, i + 1);
      shortNames << lines[i].shortName;
      fullNames << lines[i].fullName;
    }
    QCOMPARE(shortNames, QStringList({"Pon", "Wt", "Śr", "Czw", "Pt", "Sob", "Nd"}));
    QCOMPARE(fullNames, QStringList({"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek",
                                     "Sobota", "Niedziela"}));
    // Ticking a day without a row writes these.
    QVERIFY(!lines[0].hasSchedule);
    QVERIFY(!lines[0].workDay);
    QCOMPARE(lines[0].startTime, QStringLiteral("08:00"));
    QCOMPARE(lines[0].endTime, QStringLiteral("20:00"));
    QVERIFY(lines[0].gymId.isNull());
    QVERIFY(lines[2].workDay);
    QCOMPARE(lines[2].hoursText, QStringLiteral("07:30-15:00"));
  }

  // Of two rows for one day the later in the list wins.
  void theLaterRowOfADayWins() {
    const QList<WorkDayLine> lines = WorkWeekModel::linesFor(
        {schedule(1, "08:00", "16:00", true), schedule(1, "10:00", "18:00", false)}, std::nullopt);
    // The day off and the 10:00 start both come from the second row, so the rows are not merged
    // field by field.
    QVERIFY(!lines[0].workDay);
    QCOMPARE(lines[0].startTime, QStringLiteral("10:00"));
  }

  // A day off keeps its stored times and gym, for ticking it again.
  void aDayOffKeepsItsTimesAndGym() {
    const QList<WorkDayLine> lines = WorkWeekModel::linesFor(
        {schedule(2, "06:00", "14:00", false, QStringLiteral("g1"))}, QList<Gym>{gym("g1", "A")});
    QCOMPARE(lines[1].startTime, QStringLiteral("06:00"));
    QCOMPARE(lines[1].gymId.toString(), QStringLiteral("g1"));
    // The gym is held as a variant, and storedGymId() gives it as the optional string a
    // WorkSchedule takes.
    QCOMPARE(lines[1].storedGymId(), std::optional<QString>("g1"));
    // An active gym exists here, so it is the day being off that takes the choice away.
    QVERIFY(!lines[1].choosesGym);
  }

  void theGymDropDown_data() {
    QTest::addColumn<std::optional<QString>>("storedGym");
    QTest::addColumn<std::optional<QList<Gym>>>("activeGyms");
    QTest::addColumn<bool>("choosesGym");
    // The position in the active list, or -1 when nothing in it is selected.
    QTest::addColumn<int>("gymIndex");
    const QList<Gym> two{gym("g1", "A"), gym("g2", "B")};
    QTest::newRow("stored active gym")
        << std::optional<QString>("g2") << std::optional<QList<Gym>>(two) << true << 1;
    // "g9" is not among the active gyms: the choice is still offered, but with nothing selected.
    QTest::newRow("gym made inactive")
        << std::optional<QString>("g9") << std::optional<QList<Gym>>(two) << true << -1;
    QTest::newRow("no gym stored")
        << std::optional<QString>() << std::optional<QList<Gym>>(two) << true << -1;
    // An empty list and a missing one both hide the choice, even though the day has a gym stored.
    QTest::newRow("no active gym")
        << std::optional<QString>("g1") << std::optional<QList<Gym>>(QList<Gym>()) << false << -1;
    QTest::newRow("gyms loading or failed")
        << std::optional<QString>("g1") << std::optional<QList<Gym>>() << false << -1;
  }
  void theGymDropDown() {
    QFETCH(std::optional<QString>, storedGym);
    QFETCH(std::optional<QList<Gym>>, activeGyms);
    QFETCH(bool, choosesGym);
    QFETCH(int, gymIndex);
    const WorkDayLine line =
        WorkWeekModel::linesFor({schedule(5, "08:00", "20:00", true, storedGym)}, activeGyms)[4];
    QCOMPARE(line.choosesGym, choosesGym);
    QCOMPARE(line.gymIndex, gymIndex);
  }

  void texts() {
    // Names are cut after eight characters, not bytes: "Siłownia" is exactly eight, with "ł"
    // counted once.
    QCOMPARE(SetupFormat::gymLabel(QStringLiteral("Siłownia Centrum")),
             QStringLiteral("Siłownia..."));
    // Eight characters still fit whole. The ninth brings the dots, even though the result is then
    // longer than the name.
    QCOMPARE(SetupFormat::gymLabel(QStringLiteral("12345678")), QStringLiteral("12345678"));
    QCOMPARE(SetupFormat::gymLabel(QStringLiteral("123456789")), QStringLiteral("12345678..."));
    QCOMPARE(SetupFormat::slotTypeLine(60, 15), QStringLiteral("60 min + 15 min przerwa"));
    // A night shift is shown as entered.
    QCOMPARE(SetupFormat::hoursText(QStringLiteral("20:00"), QStringLiteral("08:00")),
             QStringLiteral("20:00-08:00"));
    // Days run from 1 to 7; the numbers just outside give an empty text instead of reading past
    // the names.
    QCOMPARE(SetupFormat::weekdayFull(0), QString());
    QCOMPARE(SetupFormat::weekdayFull(8), QString());
  }

  void thePaletteAndItsStoredText() {
    QStringList stored;
    for (const QColor &color : SetupFormat::gymPalette())
      stored << SetupFormat::colorText(color);
    // The stored form is "#" and six upper-case hex digits. The order matters as well, since the
    // names compared below belong to the colours by position.
    QCOMPARE(stored, QStringList({"#00BCD4", "#2196F3", "#4CAF50", "#FF9800", "#9C27B0", "#F44336",
                                  "#E91E63", "#009688"}));
    QCOMPARE(SetupFormat::gymPaletteNames(),
             QStringList({"Cyjan", "Niebieski", "Zielony", "Pomarańczowy", "Fioletowy", "Czerwony",
                          "Różowy", "Morski"}));
    // Only the red, green and blue bytes.
    QCOMPARE(SetupFormat::colorText(QColor(0x12, 0x0a, 0xff, 0x40)), QStringLiteral("#120AFF"));
  }

  void gymDots() {
    // A missing value, a wrapped null and a text that is no colour all fall back to the palette's
    // first colour. "fioletowy" is a palette name in lower case, but only the hex form is read as
    // that violet.
    QCOMPARE(SetupFormat::gymDotColor(QVariant()), QColor(0x00, 0xBC, 0xD4));
    QCOMPARE(SetupFormat::gymDotColor(QVariant::fromValue(nullptr)), QColor(0x00, 0xBC, 0xD4));
    QCOMPARE(SetupFormat::gymDotColor(QStringLiteral("#9C27B0")), QColor(0x9C, 0x27, 0xB0));
    QCOMPARE(SetupFormat::gymDotColor(QStringLiteral("fioletowy")), QColor(0x00, 0xBC, 0xD4));
  }

  void clocksSplitAtTheColon() {
    QCOMPARE(SetupFormat::splitClock(QStringLiteral("07:45")).hour, 7);
    QCOMPARE(SetupFormat::splitClock(QStringLiteral("07:45")).minute, 45);
    // A text without a colon gives hour 0 rather than an error.
    QCOMPARE(SetupFormat::splitClock(QStringLiteral("xx")).hour, 0);
  }

  // Only the two numbers change; the remote id is not carried over.
  void theEditedSlotType() {
    const QDateTime created(QDate(2026, 1, 2), QTime(3, 4));
    // Each field compared below has a value here, so one lost in the edit shows up. 120.5 is exact
    // in binary, which lets the price be compared with plain equality.
    const SlotType original({.id = "slot_a",
                             .name = "Trening",
                             .durationMinutes = 60,
                             .breakAfterMinutes = 15,
                             .color = "#FF9800",
                             .price = 120.5,
                             .isActive = false,
                             .createdAt = created,
                             .supabaseId = "remote"});
    // The duration comes first, then the break; both are ints, so swapped arguments would still
    // compile.
    const SlotType edited = CalendarCommands::editedSlotType(original, 45, 5);
    QCOMPARE(edited.id(), QStringLiteral("slot_a"));
    QCOMPARE(edited.name(), QStringLiteral("Trening"));
    QCOMPARE(edited.durationMinutes(), 45);
    QCOMPARE(edited.breakAfterMinutes(), 5);
    QCOMPARE(edited.color(), std::optional<QString>("#FF9800"));
    QCOMPARE(edited.price(), std::optional<double>(120.5));
    QCOMPARE(edited.isActive(), false);
    QCOMPARE(edited.createdAt(), created);
    QCOMPARE(edited.supabaseId(), std::optional<QString>());
  }
};

// No GUI application is started; QColor is a plain value type and works without one.
QTEST_GUILESS_MAIN(SetupRulesTest)
#include "tst_setup_rules.moc"
