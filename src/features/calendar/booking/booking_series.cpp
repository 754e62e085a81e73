/*
 * Works out a weekly series of bookings from one draft: the times of each week, the clashes they
 * meet and the rows to store. clashes() and rows() both take their weeks from occurrences(), so an
 * index means the same week in both, and the result of clashingWeeks() can serve as the weeks
 * rows() skips. The functions keep no state and write nothing to the database.
 */
#include "features/calendar/booking/booking_series.h"

#include "core/ui/picker_dates.h"
#include "features/calendar/shared/calendar_dates.h"

#include <QUuid>

namespace vantrel::booking_series {

int weeksUntil(const QDate &first, const QDate &last) {
  if (!first.isValid() || !last.isValid() || last < first)
    return 0;
  // Both ends count: 1 to 15 March is 14 / 7 + 1 = 3 weeks, while 1 to 14 March is 13 / 7 + 1 = 2.
  // The cap is applied before narrowing to int.
  return int(qMin<qint64>(first.daysTo(last) / 7 + 1, maxWeeks));
}

QDate lastEndDate(const QDate &first) {
  // The first day is week one itself, so maxWeeks - 1 steps follow it; weeksUntil() gives exactly
  // maxWeeks for this date.
  return first.addDays(7 * (maxWeeks - 1));
}

QList<Occurrence> occurrences(const BookingDraft &draft) {
  QList<Occurrence> list;
  if (!draft.date.isValid() || !draft.start.isValid())
    return list;
  // A count of zero or less still gives one booking, on the draft's own date.
  const int weeks = qBound(1, draft.weeks, maxWeeks);
  const QTime time(draft.start.hour(), draft.start.minute());
  list.reserve(weeks);
  for (int w = 0; w < weeks; ++w) {
    // Days are added to the date and the clock time is set anew, so 10:00 stays 10:00 over a
    // daylight-saving change, where adding 7 * 24 hours would shift it. The end is counted in
    // elapsed seconds from that start.
    const QDateTime start(draft.date.addDays(7 * w), time);
    list.append({start, start.addSecs(qint64(draft.durationMinutes) * 60)});
  }
  return list;
}

std::optional<QString> scheduledGym(const QDate &day, const QList<WorkSchedule> &schedules,
                                    const QList<Gym> &activeGyms) {
  // The loop below does not stop at a match: of several entries for the weekday the last decides,
  // even when its gym is empty.
  std::optional<QString> gym;
  for (const WorkSchedule &s : schedules)
    if (day.isValid() && s.dayOfWeek() == day.dayOfWeek())
      gym = s.gymId();
  if (!gym || gym->isEmpty())
    return std::nullopt;
  // A scheduled gym that is not among the active ones gives none.
  for (const Gym &g : activeGyms)
    if (g.id() == *gym)
      return gym;
  return std::nullopt;
}

QString kindText(BookingClash::Kind kind) {
  using K = BookingClash::Kind;
  switch (kind) {
  case K::Booking:
    return QStringLiteral("Inna rezerwacja");
  case K::BlockedSlot:
    return QStringLiteral("Zablokowany czas");
  case K::DayOff:
    return QStringLiteral("Dzień wolny");
  case K::StartOutsideHours:
  case K::EndOutsideHours:
    return QStringLiteral("Poza godzinami pracy");
  case K::OtherGym:
    return QStringLiteral("Inna siłownia");
  case K::TooLittleBreak:
    return QStringLiteral("Za mało przerwy");
  }
  return {};
}

QList<SeriesClash> clashes(const BookingDraft &draft, const ClashIndex &index) {
  QList<SeriesClash> list;
  const QList<Occurrence> weeks = occurrences(draft);
  for (int w = 0; w < weeks.size(); ++w) {
    // The id of no stored booking: a new booking clashes with every other.
    const Booking planned({.id = QString(),
                           .clientId = draft.clientId,
                           .gymId = draft.gymId,
                           .slotTypeId = draft.slotTypeId,
                           .startTime = weeks[w].start,
                           .endTime = weeks[w].end,
                           .status = QStringLiteral("accepted")});
    const QList<BookingClash> found = index.clashes(planned, {.breaks = true});
    const QDate day = weeks[w].start.date();
    const QString dateText =
        PickerDates::weekdayShort(day.dayOfWeek()) + QLatin1Char(' ') + PickerDates::shortDate(day);
    // Clashes are appended week by week, and a week without any adds nothing; clashingWeeks()
    // depends on this grouping.
    for (int i = 0; i < found.size(); ++i)
      list.append({.week = w,
                   .dateText = dateText,
                   .kindText = kindText(found[i].kind),
                   .text = found[i].text,
                   .firstOfWeek = i == 0,
                   .kind = found[i].kind});
  }
  return list;
}

// Compares with the last week taken only, so the input must be grouped by week: entries for weeks
// 0, 0 and 2 give 0 and 2.
QList<int> clashingWeeks(const QList<SeriesClash> &clashes) {
  QList<int> weeks;
  for (const SeriesClash &c : clashes)
    if (weeks.isEmpty() || weeks.last() != c.week)
      weeks.append(c.week);
  return weeks;
}

QList<BookingsCompanion> rows(const BookingDraft &draft, const QList<int> &skipped,
                              const QDateTime &now, const std::function<QString()> &newId) {
  const auto id = newId ? newId : [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  // An empty note is stored as none, not as an empty text.
  const std::optional<QString> note =
      draft.note.isEmpty() ? std::nullopt : std::optional<QString>(draft.note);
  QList<BookingsCompanion> list;
  const QList<Occurrence> weeks = occurrences(draft);
  for (int w = 0; w < weeks.size(); ++w) {
    // Indexes count from 0: a draft of 4 weeks with 1 and 3 skipped gives rows for the first and
    // third week, and no id is made for the others.
    if (skipped.contains(w))
      continue;
    list.append(coachBookingRow(id(),
                                {.clientId = draft.clientId,
                                 .gymId = draft.gymId,
                                 .slotTypeId = draft.slotTypeId,
                                 .start = weeks[w].start,
                                 .end = weeks[w].end,
                                 .coachNote = note},
                                now));
  }
  return list;
}

} // namespace vantrel::booking_series

#include "moc_booking_series.cpp"
