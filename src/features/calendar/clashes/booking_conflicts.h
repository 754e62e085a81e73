#pragma once

// What stands in the way of accepting a booking: accepted bookings and
// blocked time it overlaps, the working hours it leaves and the gym the
// schedule sets for its day. The rules only inform; accepting stays open.
// The booking the coach makes checks the same rules, and the break after
// another accepted booking besides.

#include "database/rows.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vantrel {

struct BookingClash {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString heading MEMBER heading)
  Q_PROPERTY(QString reason MEMBER reason)

public:
  enum class Kind {
    Booking,
    BlockedSlot,
    DayOff,
    StartOutsideHours,
    EndOutsideHours,
    OtherGym,
    TooLittleBreak
  };
  Kind kind;
  QString text; // one line of the warning box
  // The box shows a blocked slot's reason under the rest of its line, cut
  // to two lines there (a reason can be long); other lines have no reason
  // and `heading` is the whole line.
  QString heading = text;
  QString reason = QString();
  friend bool operator==(const BookingClash &, const BookingClash &) = default;
};

// What the rules look at besides the booking itself.
struct ClashContext {
  QList<Booking> bookings; // any status; only "accepted" ones clash
  QList<BlockedSlot> blockedSlots;
  QList<WorkSchedule> schedules;       // for a day with several rows the later one wins
  QHash<QString, QString> clientNames; // client id → name
  QHash<QString, QString> gymNames;    // gym id → name
  // Slot type id → its break after a booking; the break rule only.
  QHash<QString, int> breakMinutes;
};

// Which rules run besides those of the detail page.
struct ClashRules {
  // Starting inside the break after another accepted booking (that booking's
  // slot type's break; none for an unknown slot type).
  bool breaks = false;
};

// A context prepared once for many bookings (a weekly series): accepted
// bookings and blocked time ordered by start as numbers, the schedule by
// weekday. What it finds for a booking is what findClashes finds.
class ClashIndex {
public:
  explicit ClashIndex(ClashContext context = {});
  QList<BookingClash> clashes(const Booking &booking, ClashRules rules = {}) const;
  const ClashContext &context() const { return m_context; }

private:
  struct Span {
    qint64 start;
    qint64 end;
    qint64 breakEnd; // the end of the break after it; `end` without one
    int row;         // in the context's list
  };
  ClashContext m_context;
  std::vector<Span> m_bookings; // accepted ones only
  std::vector<Span> m_blocked;
  qint64 m_longestBooking = 0; // start to break end
  qint64 m_longestBlocked = 0;
  std::array<std::optional<WorkSchedule>, 8> m_days; // by weekday 1-7
};

// Every clash of `booking`, bookings and blocked time first (by start), then
// the schedule's. Ends that touch do not overlap. The working day is the one
// the booking starts on; a booking that runs past midnight ends outside it
// unless that day's hours themselves run past midnight (end before start).
// With no schedule rows at all, hours, days off and gyms are not checked; a
// weekday without a row is a day off, as the sidebar shows it.
QList<BookingClash> findClashes(const Booking &booking, const ClashContext &context);

// What the detail page shows for a "pending" booking; none otherwise.
QList<BookingClash> shownClashes(const Booking &booking, const ClashContext &context);
// Their lines.
QStringList clashLines(const Booking &booking, const ClashContext &context);

} // namespace vantrel
