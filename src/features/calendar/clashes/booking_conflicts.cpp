/*
 * Finds what stands against a booking and words each finding as a line of Polish text. The
 * ClashIndex constructor turns the context into spans sorted by start; clashes then narrows them
 * by binary search, applies the exact time and gym tests, orders the hits by start and appends the
 * schedule's findings. The free functions serve a single booking: clashLines takes its lines from
 * shownClashes, which filters by status and passes on to findClashes, which builds an index for
 * that one call.
 */
#include "features/calendar/clashes/booking_conflicts.h"

#include "features/calendar/shared/setup_format.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <optional>

namespace vantrel {

namespace {

// "09:30", or "15.12 00:30" for a moment on another day than `day`.
QString moment(const QDateTime &at, const QDate &day) {
  const QString clock = at.toString(QStringLiteral("HH:mm"));
  return at.date() == day ? clock : at.toString(QStringLiteral("d.M ")) + clock;
}

// Both ends are measured against the same day: for 14 December, a span from 22:00 to half past
// midnight reads "22:00 - 15.12 00:30".
QString spanText(const QDateTime &start, const QDateTime &end, const QDate &day) {
  return moment(start, day) + QStringLiteral(" - ") + moment(end, day);
}

QString gymName(const QHash<QString, QString> &names, const QString &id) {
  return names.value(id, QStringLiteral("Nieznana"));
}

// Holds the start beside the clash, which carries no time itself, so that bookings and blocked
// time can be merged in order.
struct Timed {
  qint64 start;
  BookingClash clash;
};

// A moment as local wall-clock milliseconds, as QDateTime compares two local
// times (and far cheaper than the instant, which asks the time zone).
qint64 wallMs(const QDateTime &at) {
  const QDateTime local = at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
  // Days times 86400000 plus the time of day: the same clock time one day later is exactly
  // 86400000 more, even across a daylight-saving change.
  return local.date().toJulianDay() * 86400000LL + local.time().msecsSinceStartOfDay();
}

// An empty gym id matches any gym, so a booking without one can clash with bookings everywhere.
bool sameGymOrNone(const QString &a, const QString &b) {
  return a == b || a.isEmpty() || b.isEmpty();
}

// The spans that may reach [start, end): those starting from `longest`
// before it on, up to its end.
template <class F>
void eachNear(const auto &spans, qint64 longest, qint64 start, qint64 end, F &&f) {
  // Needs spans sorted by start and `longest` no shorter than any of them. With a longest span of
  // 90 minutes and a start at 10:00 the search begins at 08:30, as anything earlier has ended by
  // 10:00. A 30-minute span from 08:45 is still passed to f, so the caller must test the overlap
  // itself.
  auto it = std::lower_bound(spans.begin(), spans.end(), start - longest,
                             [](const auto &span, qint64 at) { return span.start < at; });
  for (; it != spans.end() && it->start < end; ++it)
    f(*it);
}

} // namespace

ClashIndex::ClashIndex(ClashContext context)
    : m_context(std::move(context)) {
  const QList<Booking> &bookings = m_context.bookings;
  for (int i = 0; i < bookings.size(); ++i) {
    const Booking &b = bookings[i];
    if (b.status() != QLatin1String("accepted"))
      continue;
    const qint64 start = wallMs(b.startTime());
    const qint64 end = wallMs(b.endTime());
    // An unknown slot type or a negative break counts as no break. A booking from 09:00 to 10:00
    // with a break of 15 gets a breakEnd of 10:15.
    const qint64 pause = qMax(0, m_context.breakMinutes.value(b.slotTypeId(), 0)) * 60000LL;
    // The row index points into m_context.bookings, so that list must not be reordered after
    // construction.
    m_bookings.push_back({start, end, end + pause, i});
    // The break is part of the length; otherwise eachNear could skip a booking that reaches the
    // new one only through its break.
    m_longestBooking = qMax(m_longestBooking, end + pause - start);
  }
  const QList<BlockedSlot> &blocked = m_context.blockedSlots;
  for (int i = 0; i < blocked.size(); ++i) {
    const qint64 start = wallMs(blocked[i].startTime());
    const qint64 end = wallMs(blocked[i].endTime());
    m_blocked.push_back({start, end, end, i});
    m_longestBlocked = qMax(m_longestBlocked, end - start);
  }
  const auto byStart = [](const Span &a, const Span &b) { return a.start < b.start; };
  // Sorting is what lets eachNear use a binary search and stop early; the stable form keeps list
  // order for equal starts.
  std::stable_sort(m_bookings.begin(), m_bookings.end(), byStart);
  std::stable_sort(m_blocked.begin(), m_blocked.end(), byStart);
  for (const WorkSchedule &s : m_context.schedules) {
    // The range check guards the array index. The weekday is used directly, which leaves element 0
    // empty.
    if (s.dayOfWeek() >= 1 && s.dayOfWeek() <= 7)
      m_days[s.dayOfWeek()] = s;
  }
}

QList<BookingClash> ClashIndex::clashes(const Booking &booking, ClashRules rules) const {
  const QDateTime start = booking.startTime();
  const QDateTime end = booking.endTime();
  const QDate day = start.date();
  const qint64 from = wallMs(start);
  const qint64 until = wallMs(end);

  QList<Timed> timed;
  eachNear(m_bookings, m_longestBooking, from, until, [&](const Span &span) {
    const Booking &other = m_context.bookings[span.row];
    // The booking itself may be in the list and must not clash with its own row.
    if (other.id() == booking.id() || !sameGymOrNone(other.gymId(), booking.gymId()))
      return;
    const bool overlapping = from < span.end && span.start < until;
    // After a booking from 09:00 to 10:00 with a break of 15, a start at 10:00 or 10:14 is too
    // early and one at 10:15 is fine. An overlap takes precedence, so one booking never gives both
    // lines.
    const bool inBreak = rules.breaks && !overlapping && span.end <= from && from < span.breakEnd;
    if (!overlapping && !inBreak)
      return;
    const QString client =
        m_context.clientNames.value(other.clientId(), QStringLiteral("Nieznany"));
    const QString when = spanText(other.startTime(), other.endTime(), day);
    if (overlapping)
      timed.append(
          {span.start,
           {BookingClash::Kind::Booking,
            QStringLiteral("Nakłada się na zaakceptowaną rezerwację: %1, %2").arg(client, when)}});
    else
      timed.append({span.start,
                    {BookingClash::Kind::TooLittleBreak,
                     QStringLiteral("Za mało przerwy po rezerwacji: %1, %2 (przerwa %3 min)")
                         .arg(client, when)
                         .arg((span.breakEnd - span.end) / 60000)}});
  });
  eachNear(m_blocked, m_longestBlocked, from, until, [&](const Span &span) {
    const BlockedSlot &slot = m_context.blockedSlots[span.row];
    // A slot with no gym id, or an empty one, blocks time in every gym.
    const bool sameGym = !slot.gymId() || sameGymOrNone(*slot.gymId(), booking.gymId());
    if (!sameGym || !(from < span.end && span.start < until))
      return;
    const QString when = spanText(slot.startTime(), slot.endTime(), day);
    const QString reason = slot.reason().value_or(QString());
    const QString heading = QStringLiteral("Nakłada się na zablokowany czas: %1").arg(when);
    const QString text =
        reason.isEmpty()
            ? heading
            : QStringLiteral("Nakłada się na zablokowany czas: %1, %2").arg(reason, when);
    timed.append({span.start, {BookingClash::Kind::BlockedSlot, text, heading, reason}});
  });
  // Merges the two groups by start; at equal starts the stable sort leaves bookings before blocked
  // time.
  std::stable_sort(timed.begin(), timed.end(),
                   [](const Timed &a, const Timed &b) { return a.start < b.start; });

  QList<BookingClash> clashes;
  for (const Timed &t : timed)
    clashes.append(t.clash);
  // An invalid date has no weekday to look up, so the schedule is left out then too.
  if (m_context.schedules.isEmpty() || !day.isValid())
    return clashes;

  const int weekday = day.dayOfWeek();
  const std::optional<WorkSchedule> &row = m_days[weekday];
  const QString dayName = SetupFormat::weekdayFull(weekday);
  if (!row || !row->isWorkDay()) {
    clashes.append({BookingClash::Kind::DayOff,
                    QStringLiteral("Dzień wolny w grafiku pracy (%1)").arg(dayName)});
    // On a day off neither the hours nor the gym are compared.
    return clashes;
  }

  const QTime workFrom = QTime::fromString(row->startTime(), QStringLiteral("HH:mm"));
  const QTime workTo = QTime::fromString(row->endTime(), QStringLiteral("HH:mm"));
  // Hours that do not parse as HH:mm skip this block, while the gym check below still runs.
  if (workFrom.isValid() && workTo.isValid()) {
    // Equal times also take the next-day branch, so 08:00-08:00 covers a full 24 hours.
    const QDateTime workStart(day, workFrom);
    // Hours written as 20:00-08:00 run into the next morning.
    const QDateTime workEnd(workTo > workFrom ? day : day.addDays(1), workTo);
    const QString hours = row->startTime() + QLatin1Char('-') + row->endTime();
    // The limits differ at the edges: with hours 09:00-17:00 a start at 17:00 is outside, but an
    // end at 17:00 is not. The two tests are independent, so a booking from 06:00 to 08:00 gives
    // both lines.
    if (start < workStart || start >= workEnd)
      clashes.append({BookingClash::Kind::StartOutsideHours,
                      QStringLiteral("Początek o %1 poza godzinami pracy (%2, %3)")
                          .arg(moment(start, day), dayName, hours)});
    if (end <= workStart || end > workEnd)
      clashes.append({BookingClash::Kind::EndOutsideHours,
                      QStringLiteral("Koniec o %1 poza godzinami pracy (%2, %3)")
                          .arg(moment(end, day), dayName, hours)});
  }

  const std::optional<QString> &scheduledGym = row->gymId();
  if (scheduledGym && !scheduledGym->isEmpty() && *scheduledGym != booking.gymId())
    clashes.append({BookingClash::Kind::OtherGym,
                    QStringLiteral("Inna siłownia niż w grafiku: %1 (w grafiku: %2)")
                        .arg(gymName(m_context.gymNames, booking.gymId()),
                             gymName(m_context.gymNames, *scheduledGym))});
  return clashes;
}

QList<BookingClash> findClashes(const Booking &booking, const ClashContext &context) {
  // Copies the context into the index and uses the default ClashRules, so breaks are not checked.
  return ClashIndex(context).clashes(booking);
}

QList<BookingClash> shownClashes(const Booking &booking, const ClashContext &context) {
  // The status is tested first, so other bookings cost no index.
  if (booking.status() != QLatin1String("pending"))
    return {};
  return findClashes(booking, context);
}

QStringList clashLines(const Booking &booking, const ClashContext &context) {
  QStringList lines;
  for (const BookingClash &clash : shownClashes(booking, context))
    lines << clash.text;
  return lines;
}

} // namespace vantrel

#include "moc_booking_conflicts.cpp"
