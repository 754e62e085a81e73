#pragma once

// The plan of a booking the coach makes: one, or one a week on the same
// weekday, time, slot type, gym and note; what clashes in which week; the
// rows a save writes.

#include "database/coach_bookings.h"
#include "database/rows.h"
#include "features/calendar/clashes/booking_conflicts.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace vantrel {

struct BookingDraft {
  QString clientId;
  QString gymId;
  QString slotTypeId;
  QDate date;
  QTime start;
  int durationMinutes = 60;
  QString note; // as typed; empty for no note
  int weeks = 1;
};

// One line of the clash list: a week of the series and one of its clashes.
struct SeriesClash {
  Q_GADGET
  Q_PROPERTY(int week MEMBER week)
  Q_PROPERTY(QString dateText MEMBER dateText)
  Q_PROPERTY(QString kindText MEMBER kindText)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool firstOfWeek MEMBER firstOfWeek)

public:
  int week = 0;             // 0 for the first booking of the series
  QString dateText;         // "pon. 14.12.2026"
  QString kindText;         // "Za mało przerwy"
  QString text;             // the rule's whole line
  bool firstOfWeek = false; // the first line of its week
  BookingClash::Kind kind = BookingClash::Kind::Booking;
  friend bool operator==(const SeriesClash &, const SeriesClash &) = default;
};

namespace booking_series {

inline constexpr int minWeeks = 2;
inline constexpr int maxWeeks = 52;

// The weeks from `first` to `last` (inclusive) on first's weekday, at most
// maxWeeks; 0 when `last` is before `first` or a date is invalid.
int weeksUntil(const QDate &first, const QDate &last);
// The latest end date a series starting on `first` may take.
QDate lastEndDate(const QDate &first);

struct Occurrence {
  QDateTime start;
  QDateTime end;
};
// One a week by the calendar (a daylight-saving change keeps the wall-clock
// time), each ending its slot type's duration after its start.
QList<Occurrence> occurrences(const BookingDraft &draft);

// The gym the schedule sets for `day`'s weekday when it is among the active
// gyms; none otherwise (the later row wins, as in the clash rules).
std::optional<QString> scheduledGym(const QDate &day, const QList<WorkSchedule> &schedules,
                                    const QList<Gym> &activeGyms);

// "Za mało przerwy", "Dzień wolny", …: the list's name of a rule.
QString kindText(BookingClash::Kind kind);

// Every clash of every week, week by week, with the detail page's rules and
// the break after another booking.
QList<SeriesClash> clashes(const BookingDraft &draft, const ClashIndex &index);
// The weeks (0-based) that have a clash.
QList<int> clashingWeeks(const QList<SeriesClash> &clashes);

// The rows a save writes: every week, or only those not in `skipped`; ids
// from `newId` (UUID version 4 by default). An empty note is stored as none.
QList<BookingsCompanion> rows(const BookingDraft &draft, const QList<int> &skipped,
                              const QDateTime &now, const std::function<QString()> &newId = {});

} // namespace booking_series

} // namespace vantrel
