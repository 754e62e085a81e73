#include "features/calendar/clashes/booking_conflicts.h"

#include "features/calendar/shared/setup_format.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <optional>

namespace vantrel {

namespace {

bool overlaps(const QDateTime &aStart, const QDateTime &aEnd, const QDateTime &bStart,
              const QDateTime &bEnd) {
  return aStart < bEnd && bStart < aEnd;
}

// "09:30", or "15.12 00:30" for a moment on another day than `day`.
QString moment(const QDateTime &at, const QDate &day) {
  const QString clock = at.toString(QStringLiteral("HH:mm"));
  return at.date() == day ? clock : at.toString(QStringLiteral("d.M ")) + clock;
}

QString span(const QDateTime &start, const QDateTime &end, const QDate &day) {
  return moment(start, day) + QStringLiteral(" - ") + moment(end, day);
}

QString gymName(const QHash<QString, QString> &names, const QString &id) {
  return names.value(id, QStringLiteral("Nieznana"));
}

struct Timed {
  QDateTime start;
  BookingClash clash;
};

} // namespace

QList<BookingClash> findClashes(const Booking &booking, const ClashContext &context) {
  const QDateTime start = booking.startTime();
  const QDateTime end = booking.endTime();
  const QDate day = start.date();

  QList<Timed> timed;
  for (const Booking &other : context.bookings) {
    if (other.id() == booking.id() || other.status() != QLatin1String("accepted"))
      continue;
    const bool sameGym =
        other.gymId() == booking.gymId() || other.gymId().isEmpty() || booking.gymId().isEmpty();
    if (!sameGym || !overlaps(start, end, other.startTime(), other.endTime()))
      continue;
    const QString client = context.clientNames.value(other.clientId(), QStringLiteral("Nieznany"));
    timed.append({other.startTime(),
                  {BookingClash::Kind::Booking,
                   QStringLiteral("Nakłada się na zaakceptowaną rezerwację: %1, %2")
                       .arg(client, span(other.startTime(), other.endTime(), day))}});
  }
  for (const BlockedSlot &slot : context.blockedSlots) {
    const bool sameGym = !slot.gymId() || slot.gymId()->isEmpty() || booking.gymId().isEmpty() ||
                         *slot.gymId() == booking.gymId();
    if (!sameGym || !overlaps(start, end, slot.startTime(), slot.endTime()))
      continue;
    const QString when = span(slot.startTime(), slot.endTime(), day);
    const QString reason = slot.reason().value_or(QString());
    const QString heading = QStringLiteral("Nakłada się na zablokowany czas: %1").arg(when);
    const QString text =
        reason.isEmpty()
            ? heading
            : QStringLiteral("Nakłada się na zablokowany czas: %1, %2").arg(reason, when);
    timed.append({slot.startTime(), {BookingClash::Kind::BlockedSlot, text, heading, reason}});
  }
  std::stable_sort(timed.begin(), timed.end(),
                   [](const Timed &a, const Timed &b) { return a.start < b.start; });

  QList<BookingClash> clashes;
  for (const Timed &t : timed)
    clashes.append(t.clash);
  if (context.schedules.isEmpty() || !day.isValid())
    return clashes;

  const int weekday = day.dayOfWeek();
  std::optional<WorkSchedule> row;
  for (const WorkSchedule &s : context.schedules) {
    if (s.dayOfWeek() == weekday)
      row = s;
  }
  const QString dayName = SetupFormat::weekdayFull(weekday);
  if (!row || !row->isWorkDay()) {
    clashes.append({BookingClash::Kind::DayOff,
                    QStringLiteral("Dzień wolny w grafiku pracy (%1)").arg(dayName)});
    return clashes;
  }

  const QTime from = QTime::fromString(row->startTime(), QStringLiteral("HH:mm"));
  const QTime to = QTime::fromString(row->endTime(), QStringLiteral("HH:mm"));
  if (from.isValid() && to.isValid()) {
    const QDateTime workStart(day, from);
    // Hours written as 20:00-08:00 run into the next morning.
    const QDateTime workEnd(to > from ? day : day.addDays(1), to);
    const QString hours = row->startTime() + QLatin1Char('-') + row->endTime();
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
                        .arg(gymName(context.gymNames, booking.gymId()),
                             gymName(context.gymNames, *scheduledGym))});
  return clashes;
}

QList<BookingClash> shownClashes(const Booking &booking, const ClashContext &context) {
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
