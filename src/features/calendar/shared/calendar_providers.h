#pragma once

#include "core/providers/app_singleton.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_family.h"
#include "core/providers/stream_value.h"
#include "core/providers/typed_state.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <utility>

namespace vantrel {

class CoachDatabase;
class BookingActions;
class BlockedSlotActions;
class GymActions;
class SlotTypeActions;
class WorkScheduleActions;

// The calendar's application-wide providers. Every one obtains the database
// from CoachProviders::databaseProvider and is made on first use.
class CalendarProviders : public QObject, public AppSingleton<CalendarProviders> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // A local date-time at midnight: the Monday of the current week at first.
  // The month view shows the month holding it.
  Q_PROPERTY(vantrel::DateTimeState *selectedWeekProvider READ selectedWeekProvider CONSTANT)
  // Keyed by day 1 of a month: that month's bookings (a list of Booking), live.
  Q_PROPERTY(vantrel::ProviderFamily *monthBookingsProvider READ monthBookingsProvider CONSTANT)
  // Keyed by the Monday (midnight) of a week: that week's bookings, live.
  Q_PROPERTY(vantrel::ProviderFamily *weekBookingsProvider READ weekBookingsProvider CONSTANT)
  // Whether the calendar shows the week view instead of the month grid;
  // false at first, kept for the run.
  Q_PROPERTY(vantrel::BoolState *weekViewShownProvider READ weekViewShownProvider CONSTANT)
  // Keyed by booking id: a BookingWithDetails, or null when no such booking.
  // One-shot per id; booking actions read it again.
  Q_PROPERTY(vantrel::ProviderFamily *bookingDetailsProvider READ bookingDetailsProvider CONSTANT)
  // The number of bookings whose status is "pending". One-shot; booking
  // actions read it again.
  Q_PROPERTY(
      vantrel::AsyncValue *pendingBookingsCountProvider READ pendingBookingsCountProvider CONSTANT)
  Q_PROPERTY(vantrel::StreamValue *blockedSlotsProvider READ blockedSlotsProvider CONSTANT)
  Q_PROPERTY(vantrel::StreamValue *slotTypesProvider READ slotTypesProvider CONSTANT)
  Q_PROPERTY(vantrel::StreamValue *gymsProvider READ gymsProvider CONSTANT)
  Q_PROPERTY(vantrel::StreamValue *activeGymsProvider READ activeGymsProvider CONSTANT)
  Q_PROPERTY(vantrel::StreamValue *workSchedulesProvider READ workSchedulesProvider CONSTANT)
  // The default work schedule, then the default slot type; runs once per run.
  Q_PROPERTY(vantrel::AsyncValue *initializeCalendarDataProvider READ initializeCalendarDataProvider
                 CONSTANT)

public:
  DateTimeState *selectedWeekProvider();
  ProviderFamily *monthBookingsProvider();
  StreamValue *monthBookings(const QDate &month);
  ProviderFamily *weekBookingsProvider();
  StreamValue *weekBookings(const QDate &day);
  BoolState *weekViewShownProvider();
  ProviderFamily *bookingDetailsProvider();
  AsyncValue *bookingDetails(const QString &bookingId);
  // Keyed by booking id: the accepted bookings of its client that follow it
  // on the same weekday at the same time (a list of Booking), live.
  ProviderFamily *followingBookingsProvider();
  StreamValue *followingBookings(const QString &bookingId);
  AsyncValue *pendingBookingsCountProvider();
  StreamValue *blockedSlotsProvider();
  StreamValue *slotTypesProvider();
  StreamValue *gymsProvider();
  StreamValue *activeGymsProvider();
  StreamValue *workSchedulesProvider();
  AsyncValue *initializeCalendarDataProvider();

  // The pending count's badge (on the main screen's calendar button and the
  // calendar's bell): the count when it is known and at least 1, else empty (no
  // badge while loading, failed or zero). Takes pendingBookingsCountProvider's
  // state piece by piece so a binding follows each.
  Q_INVOKABLE static QString pendingBadgeText(bool loading, bool hasError, bool hasValue,
                                              const QVariant &value);

  BookingActions bookingActionsProvider();
  BlockedSlotActions blockedSlotActionsProvider();
  GymActions gymActionsProvider();
  SlotTypeActions slotTypeActionsProvider();
  WorkScheduleActions workScheduleActionsProvider();

  // The selected week as a date (its value is a local date-time).
  QDate selectedDate();

  // Month navigation: each stores day 1 (midnight) of the target month.
  Q_INVOKABLE void nextMonth();
  Q_INVOKABLE void previousMonth();
  Q_INVOKABLE void goToCurrentMonth();
  // Week navigation: each stores the Monday (midnight) of the target week.
  Q_INVOKABLE void nextWeek();
  Q_INVOKABLE void previousWeek();
  Q_INVOKABLE void goToCurrentWeek();

private:
  friend AppSingleton;
  explicit CalendarProviders(QObject *parent = nullptr);

  template <class T, class Stream> StreamValue *makeStream(Stream stream);
  // A family of live booking lists keyed by a local date-time; `range` gives
  // the [from, to) of the key's date.
  using BookingsRange = std::function<std::pair<QDateTime, QDateTime>(const QDate &)>;
  ProviderFamily *bookingsFamily(BookingsRange range);

  DateTimeState *m_selectedWeek = nullptr;
  ProviderFamily *m_monthBookings = nullptr;
  ProviderFamily *m_weekBookings = nullptr;
  BoolState *m_weekViewShown = nullptr;
  ProviderFamily *m_bookingDetails = nullptr;
  ProviderFamily *m_followingBookings = nullptr;
  AsyncValue *m_pendingCount = nullptr;
  StreamValue *m_blockedSlots = nullptr;
  StreamValue *m_slotTypes = nullptr;
  StreamValue *m_gyms = nullptr;
  StreamValue *m_activeGyms = nullptr;
  StreamValue *m_workSchedules = nullptr;
  AsyncValue *m_initializeCalendarData = nullptr;
};

// Month navigation as the free operations callers know, on the caller's
// provider reference: the members do the work.
inline void nextMonth(CalendarProviders &ref) {
  ref.nextMonth();
}
inline void previousMonth(CalendarProviders &ref) {
  ref.previousMonth();
}
inline void goToCurrentMonth(CalendarProviders &ref) {
  ref.goToCurrentMonth();
}

} // namespace vantrel
