// Clashes of a pending booking with accepted bookings, blocked time, the
// working hours and the gym of the work schedule.

#include "features/calendar/clashes/booking_conflicts.h"

#include <QTest>

using namespace vantrel;

namespace {

// The week of Monday 14 December 2026.
QDateTime at(int day, int h, int m = 0) {
  // Day 1 is Monday 14 December and day 7 is Sunday the 20th, so the day number doubles as the
  // weekday number the schedule rows use.
  return QDateTime(QDate(2026, 12, 13 + day), QTime(h, m));
}

// The default client c1 is the one id that has a name in week(); pass another id to get a booking
// whose client can't be looked up.
Booking booking(const QString &id, const QString &status, const QString &gym, QDateTime start,
                QDateTime end, const QString &client = QStringLiteral("c1")) {
  return Booking({.id = id,
                  .clientId = client,
                  .gymId = gym,
                  .slotTypeId = "slot_default_60",
                  .startTime = start,
                  .endTime = end,
                  .status = status,
                  .createdAt = at(1, 0)});
}

// Leaving out the gym means the day isn't tied to one. The id comes from the weekday alone, so two
// rows for the same day share an id and differ only in position and content.
WorkSchedule day(int weekday, const QString &from, const QString &to, bool work,
                 std::optional<QString> gym = std::nullopt) {
  return WorkSchedule({.id = QStringLiteral("schedule_%1").arg(weekday),
                       .dayOfWeek = weekday,
                       .startTime = from,
                       .endTime = to,
                       .isWorkDay = work,
                       .gymId = gym});
}

// A gym of std::nullopt and a gym of "" are separate inputs here, and the cases below expect both
// to block every gym.
BlockedSlot blocked(const QString &id, QDateTime start, QDateTime end,
                    std::optional<QString> reason, std::optional<QString> gym = std::nullopt) {
  return BlockedSlot(
      {.id = id, .startTime = start, .endTime = end, .reason = reason, .gymId = gym});
}

// Monday works at Centrum; Thursday works into the night; Saturday is off;
// Sunday has no row. Wednesday and Friday have an earlier row each that the
// later one overrides. Tuesday's afternoon is blocked for Mokotów, and for a
// gym written as "".
ClashContext week() {
  ClashContext c;
  // Keep "a" first, because kindsNameTheRule() replaces it by index. Bookings d and e fill 16:00
  // to 18:00 with statuses that must not clash, and f has a client with no entry in clientNames.
  c.bookings = {
      booking("a", "accepted", "g1", at(1, 10), at(1, 11)),
      booking("b", "accepted", "", at(1, 12), at(1, 13)),
      booking("c", "accepted", "g2", at(1, 14), at(1, 15)),
      booking("d", "pending", "g1", at(1, 16), at(1, 17)),
      booking("e", "rejected", "g1", at(1, 17), at(1, 18)),
      booking("f", "accepted", "g1", at(2, 0), at(2, 1), "gone"),
  };
  c.blockedSlots = {
      blocked("x", at(1, 18), at(1, 19), "Urlop"),
      blocked("y", at(3, 9), at(3, 10), std::nullopt),
      blocked("z", at(2, 15), at(2, 16), "Serwis", "g2"),
      blocked("v", at(2, 17), at(2, 18), "Sprzątanie", ""),
  };
  // Order matters: for Wednesday and Friday the row further down the list has to win, so sorting
  // or regrouping these rows can change the results.
  c.schedules = {
      day(3, "06:00", "10:00", true, "g2"), day(5, "08:00", "20:00", false),
      day(1, "08:00", "20:00", true, "g1"), day(2, "08:00", "20:00", true),
      day(3, "08:00", "20:00", true),       day(4, "18:00", "02:00", true),
      day(5, "08:00", "20:00", true),       day(6, "08:00", "20:00", false),
  };
  c.clientNames = {{"c1", "Anna Nowak"}};
  c.gymNames = {{"g1", "Centrum"}, {"g2", "Mokotów"}};
  return c;
}

} // namespace

class TestBookingConflicts : public QObject {
  Q_OBJECT

private slots:
  void clashes_data() {
    QTest::addColumn<QString>("gym");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    // The complete list of lines in display order; an empty list means that no warning at all may
    // appear.
    QTest::addColumn<QStringList>("expected");

    // The hours shown are those of the accepted booking, not of the overlapping part: a pending
    // 10:30 to 11:30 still reports 10:00 - 11:00.
    const QString withAnna = "Nakłada się na zaakceptowaną rezerwację: Anna Nowak, 10:00 - 11:00";
    QTest::newRow("clean") << "g1" << at(1, 8) << at(1, 9) << QStringList();
    // Intervals are half-open for overlap: ending at 10:00 does not clash with a booking that
    // starts at 10:00.
    QTest::newRow("ends where an accepted one starts")
        << "g1" << at(1, 9) << at(1, 10) << QStringList();
    QTest::newRow("between two accepted ones, touching both")
        << "g1" << at(1, 11) << at(1, 12) << QStringList();
    QTest::newRow("overlaps an accepted one of the same gym")
        << "g1" << at(1, 10, 30) << at(1, 11, 30) << QStringList{withAnna};
    QTest::newRow("inside an accepted one")
        << "g1" << at(1, 10, 15) << at(1, 10, 45) << QStringList{withAnna};
    QTest::newRow("overlaps an accepted one without a gym")
        << "g1" << at(1, 12, 30) << at(1, 13, 30)
        << QStringList{"Nakłada się na zaakceptowaną rezerwację: Anna Nowak, 12:00 - 13:00"};
    QTest::newRow("overlaps an accepted one of another gym")
        << "g1" << at(1, 14, 30) << at(1, 15, 30) << QStringList();
    // An empty gym is checked against bookings of every gym, and it also differs from Monday's g1,
    // hence the second line with the fallback name Nieznana.
    QTest::newRow("without a gym, overlaps one of another gym")
        << "" << at(1, 14, 30) << at(1, 15)
        << QStringList{"Nakłada się na zaakceptowaną rezerwację: Anna Nowak, 14:00 - 15:00",
                       "Inna siłownia niż w grafiku: Nieznana (w grafiku: Centrum)"};
    QTest::newRow("overlaps only pending and rejected ones")
        << "g1" << at(1, 16, 30) << at(1, 17, 30) << QStringList();
    QTest::newRow("blocked time with a reason")
        << "g1" << at(1, 18, 30) << at(1, 19, 30)
        << QStringList{"Nakłada się na zablokowany czas: Urlop, 18:00 - 19:00"};
    // With no reason, both the text and its comma are dropped. The 10:30 end also relies on
    // Wednesday's later row, since the earlier one closes at 10:00.
    QTest::newRow("blocked time without a reason")
        << "g1" << at(3, 9, 30) << at(3, 10, 30)
        << QStringList{"Nakłada się na zablokowany czas: 09:00 - 10:00"};
    QTest::newRow("blocked time of another gym")
        << "g1" << at(2, 15, 30) << at(2, 16, 30) << QStringList();
    QTest::newRow("blocked time of the same gym")
        << "g2" << at(2, 15, 30) << at(2, 16, 30)
        << QStringList{"Nakłada się na zablokowany czas: Serwis, 15:00 - 16:00"};
    // Unlike the Monday case without a gym, no gym line follows, because Tuesday's row names no
    // gym to compare with.
    QTest::newRow("without a gym, blocked time of a gym")
        << "" << at(2, 15, 30) << at(2, 16, 30)
        << QStringList{"Nakłada się na zablokowany czas: Serwis, 15:00 - 16:00"};
    QTest::newRow("blocked time with an empty gym")
        << "g1" << at(2, 17, 30) << at(2, 18, 30)
        << QStringList{"Nakłada się na zablokowany czas: Sprzątanie, 17:00 - 18:00"};
    QTest::newRow("starts before work") << "g1" << at(1, 7, 30) << at(1, 8, 30)
                                        << QStringList{"Początek o 07:30 poza godzinami pracy "
                                                       "(Poniedziałek, 08:00-20:00)"};
    QTest::newRow("ends after work") << "g1" << at(1, 19, 30) << at(1, 20, 30)
                                     << QStringList{"Koniec o 20:30 poza godzinami pracy "
                                                    "(Poniedziałek, 08:00-20:00)"};
    // Closing time is inclusive for an end, so 20:00 passes while 20:30 in the case above does
    // not.
    QTest::newRow("ends exactly when work ends") << "g1" << at(1, 19) << at(1, 20) << QStringList();
    // Both ends are measured against the row of the starting day, Monday, although Tuesday has
    // hours of its own. Times that fall on another date than the start get a date prefix, as in
    // 15.12 00:30, and the unknown client "gone" becomes Nieznany.
    QTest::newRow("across midnight")
        << "g1" << at(1, 23, 30) << at(2, 0, 30)
        << QStringList{"Nakłada się na zaakceptowaną rezerwację: Nieznany, 15.12 00:00 - 15.12 "
                       "01:00",
                       "Początek o 23:30 poza godzinami pracy (Poniedziałek, 08:00-20:00)",
                       "Koniec o 15.12 00:30 poza godzinami pracy (Poniedziałek, 08:00-20:00)"};
    // Hours of 18:00 to 02:00 run into the next day, so Friday 01:00 still counts as inside
    // Thursday's shift.
    QTest::newRow("across midnight inside night hours")
        << "g1" << at(4, 23) << at(5, 1) << QStringList();
    // Thursday's shift opens at 18:00 that day and closes on Friday, so 01:00 and 02:00 on
    // Thursday itself both lie before it.
    QTest::newRow("night hours, early morning of the same day")
        << "g1" << at(4, 1) << at(4, 2)
        << QStringList{"Początek o 01:00 poza godzinami pracy (Czwartek, 18:00-02:00)",
                       "Koniec o 02:00 poza godzinami pracy (Czwartek, 18:00-02:00)"};
    // Saturday's row still carries 08:00 to 20:00, which would contain this booking; the day-off
    // flag takes precedence over the hours.
    QTest::newRow("day off") << "g1" << at(6, 10) << at(6, 11)
                             << QStringList{"Dzień wolny w grafiku pracy (Sobota)"};
    QTest::newRow("day without a schedule row")
        << "g1" << at(7, 10) << at(7, 11) << QStringList{"Dzień wolny w grafiku pracy (Niedziela)"};
    QTest::newRow("another gym than the schedule's")
        << "g2" << at(1, 8) << at(1, 9)
        << QStringList{"Inna siłownia niż w grafiku: Mokotów (w grafiku: Centrum)"};
    QTest::newRow("a day with no gym set takes any gym")
        << "g2" << at(2, 9) << at(2, 10) << QStringList();
    // The earlier row, 06:00 to 10:00 at g2, would accept these times but report another gym.
    // Getting only the start line shows that neither its hours nor its gym is used.
    QTest::newRow("two rows for a day: the later one's hours and gym")
        << "g1" << at(3, 7, 30) << at(3, 8, 30)
        << QStringList{"Początek o 07:30 poza godzinami pracy (Środa, 08:00-20:00)"};
    QTest::newRow("two rows for a day: the later one a working day")
        << "g1" << at(5, 9) << at(5, 10) << QStringList();
    // Fixes the order of the lines: blocked time, then hours, then gym. Bookings come before all
    // of these, as kindsNameTheRule() checks.
    QTest::newRow("several at once")
        << "g2" << at(1, 17, 30) << at(1, 20, 30)
        << QStringList{"Nakłada się na zablokowany czas: Urlop, 18:00 - 19:00",
                       "Koniec o 20:30 poza godzinami pracy (Poniedziałek, 08:00-20:00)",
                       "Inna siłownia niż w grafiku: Mokotów (w grafiku: Centrum)"};
  }
  // Runs once per row above, each time with a fresh week(). The id "p" is not used in week(), so
  // the pending booking can't be taken for a stored one.
  void clashes() {
    QFETCH(QString, gym);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QStringList, expected);
    const Booking pending = booking("p", "pending", gym, start, end);
    QCOMPARE(clashLines(pending, week()), expected);
  }

  void kindsNameTheRule() {
    const QList<BookingClash> clashes =
        findClashes(booking("p", "pending", "g2", at(1, 10, 30), at(1, 20, 30), "c1"), [] {
          ClashContext c = week();
          // Moving "a" to g2 makes it clash with the g2 booking under test. Together with b, which
          // has no gym, and c, also at g2, that gives the three Booking kinds expected below.
          c.bookings[0] = booking("a", "accepted", "g2", at(1, 10), at(1, 11));
          return c;
        }());
    QList<BookingClash::Kind> kinds;
    for (const BookingClash &c : clashes)
      kinds << c.kind;
    using K = BookingClash::Kind;
    QCOMPARE(kinds, (QList<K>{K::Booking, K::Booking, K::Booking, K::BlockedSlot,
                              K::EndOutsideHours, K::OtherGym}));
  }

  // Only a pending booking gets the box; a booking never clashes with itself.
  void onlyPendingBookingsAreWarned() {
    // Same id, gym and times as the stored "a", so an empty result from findClashes() shows that
    // the entry is not compared with itself.
    const Booking accepted = booking("a", "accepted", "g1", at(1, 10), at(1, 11));
    QVERIFY(clashLines(accepted, week()).isEmpty());
    QVERIFY(findClashes(accepted, week()).isEmpty());
    // This one does overlap "a". findClashes() reports it whatever its status, while clashLines()
    // returns nothing for a booking that isn't pending.
    const Booking overlapping = booking("p", "accepted", "g1", at(1, 10, 30), at(1, 11));
    QVERIFY(clashLines(overlapping, week()).isEmpty());
    QCOMPARE(findClashes(overlapping, week()).size(), 1);
  }

  // An empty schedule list differs from a list that lacks one day: Sunday in week() counts as a
  // day off, but with no rows at all even Saturday 05:00 to 23:00 passes.
  void noScheduleChecksNoHours() {
    ClashContext c = week();
    c.schedules.clear();
    QVERIFY(clashLines(booking("p", "pending", "g1", at(6, 5), at(6, 23)), c).isEmpty());
  }
};

// The moc include after it is needed because the Q_OBJECT class is defined in this .cpp and not in
// a header.
QTEST_MAIN(TestBookingConflicts)
#include "tst_booking_conflicts.moc"
