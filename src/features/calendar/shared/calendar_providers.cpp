/*
 * Creates the calendar's shared state on first request and connects it to the database stores.
 * Lists are live streams opened through makeStream, while booking details, the pending count and
 * the default set-up are one-shot asynchronous reads. The month and week families turn a date-time
 * key into a range of bookings, and their callers reduce a date to that key first. Month and week
 * navigation write to the same selected date, so moving in one view also moves the other.
 */
#include "features/calendar/shared/calendar_providers.h"

#include "database/calendar_store.h"
#include "database/client_store.h"
#include "features/calendar/shared/booking_with_details.h"
#include "features/calendar/shared/calendar_actions.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/week_layout.h"
#include "features/providers/coach_providers.h"

#include <QQmlEngine>
#include <memory>

namespace vantrel {
namespace {
// Asked for at each use instead of being stored, so each read works on the database the provider
// gives out at that moment.
CoachDatabase &database() {
  return CoachProviders::instance()->databaseProvider();
}

// The four reads of a booking's details, one after the other.
QFuture<QVariant> loadBookingDetails(const QString &bookingId, QObject *context) {
  // Each step's lambda holds this pointer, so the half-filled details outlive this function, which
  // returns before the first read is done. The last step copies them into the result.
  auto details = std::make_shared<BookingWithDetails>();
  return CalendarStore(database())
      .getBooking(bookingId)
      .then(context,
            [details, context](const std::optional<Booking> &booking) -> QFuture<QVariant> {
              // A missing booking ends the chain here with an invalid QVariant, and the other
              // three reads never start. A missing client, gym or slot type does not stop it: the
              // empty optional is stored and the next read goes on.
              if (!booking)
                return QtFuture::makeReadyFuture(QVariant());
              details->booking = *booking;
              // Each step returns a future of its own, so unwrap() is needed before the next
              // then() can receive the row instead of a nested future. Passing the context runs
              // the steps in its thread and cancels the chain if it is destroyed.
              return ClientStore(database())
                  .getClient(booking->clientId())
                  .then(context,
                        [details](const std::optional<Client> &client) {
                          details->client = client;
                          return CalendarStore(database()).getGym(details->booking.gymId());
                        })
                  .unwrap()
                  .then(
                      context,
                      [details](const std::optional<Gym> &gym) {
                        details->gym = gym;
                        return CalendarStore(database()).getSlotType(details->booking.slotTypeId());
                      })
                  .unwrap()
                  .then(context, [details](const std::optional<SlotType> &slotType) {
                    details->slotType = slotType;
                    return QVariant::fromValue(*details);
                  });
            })
      .unwrap();
}
} // namespace

// The provider pointers start null and each getter fills its own on the first call. The objects
// get this one as parent and go with it. The null checks take no lock, so the getters belong on
// one thread.
CalendarProviders::CalendarProviders(QObject *parent)
    : QObject(parent) {}

// Wraps a store query as a StreamValue. `stream` is a function that opens the query, not an open
// one, so it runs only when the StreamValue calls the outer lambda to subscribe, and a new
// subscription opens a new query.
template <class T, class Stream> StreamValue *CalendarProviders::makeStream(Stream stream) {
  return new StreamValue(
      [this, stream](StreamValue::OnData onData, StreamValue::OnError onError) {
        // Rows are wrapped in a QVariant under their exact type T, which a reader must name to get
        // them back. Errors go to onError unchanged.
        auto subscription = std::make_shared<Subscription>(stream().listen(
            this, [onData](const T &rows) { onData(QVariant::fromValue(rows)); }, onError));
        // The returned function is the way to end the subscription. It shares ownership, so the
        // subscription stays reachable for as long as that function is kept.
        return [subscription] { subscription->cancel(); };
      },
      this);
}

// Starts on a Monday, but month navigation stores day 1 of a month, which can be any weekday. Code
// that needs the Monday has to work it out from the value.
DateTimeState *CalendarProviders::selectedWeekProvider() {
  if (!m_selectedWeek)
    m_selectedWeek = new DateTimeState(
        CalendarDates::midnight(CalendarDates::weekStart(QDate::currentDate())), this);
  return m_selectedWeek;
}

QDate CalendarProviders::selectedDate() {
  return selectedWeekProvider()->value().date();
}

ProviderFamily *CalendarProviders::bookingsFamily(BookingsRange range) {
  return new ProviderFamily(
      [this, range](const QVariant &key, QObject *parent) -> QObject * {
        // Only the date part of the key counts. The range is fixed when the entry is made, and the
        // stream's lambda captures a copy of it.
        const auto [from, to] = range(key.toDateTime().date());
        auto *stream = makeStream<QList<Booking>>(
            [from, to] { return CalendarStore(database()).watchBookingsInRange(from, to); });
        // makeStream parents the stream to this object; the entry must belong to the parent the
        // family passed in, so ownership is moved.
        stream->setParent(parent);
        return stream;
      },
      this);
}

ProviderFamily *CalendarProviders::monthBookingsProvider() {
  if (!m_monthBookings)
    m_monthBookings = bookingsFamily([](const QDate &month) {
      return std::pair(CalendarDates::monthRangeStart(month), CalendarDates::monthRangeEnd(month));
    });
  return m_monthBookings;
}

// The date is reduced to day 1 at midnight before the lookup, so 14 and 31 December both ask for
// the key 1 December 00:00 and not for two entries with the same bookings.
StreamValue *CalendarProviders::monthBookings(const QDate &month) {
  return monthBookingsProvider()->get<StreamValue>(
      CalendarDates::midnight(CalendarDates::monthStart(month)));
}

ProviderFamily *CalendarProviders::weekBookingsProvider() {
  if (!m_weekBookings)
    m_weekBookings = bookingsFamily([](const QDate &day) {
      // The Monday is worked out again from the key, so a key on another day of the week still
      // gives the whole week.
      const QDate monday = CalendarDates::weekStart(day);
      return std::pair(week_layout::weekRangeStart(monday), week_layout::weekRangeEnd(monday));
    });
  return m_weekBookings;
}

StreamValue *CalendarProviders::weekBookings(const QDate &day) {
  return weekBookingsProvider()->get<StreamValue>(
      week_layout::weekRangeStart(CalendarDates::weekStart(day)));
}

BoolState *CalendarProviders::weekViewShownProvider() {
  if (!m_weekViewShown)
    m_weekViewShown = new BoolState(false, this);
  return m_weekViewShown;
}

ProviderFamily *CalendarProviders::bookingDetailsProvider() {
  if (!m_bookingDetails)
    m_bookingDetails = new ProviderFamily(
        [this](const QVariant &key, QObject *parent) -> QObject * {
          const QString bookingId = key.toString();
          return new AsyncValue([this, bookingId] { return loadBookingDetails(bookingId, this); },
                                parent);
        },
        this);
  return m_bookingDetails;
}

// Calls ensure() on each request, so a caller gets a value whose load has been asked for and need
// not start it.
AsyncValue *CalendarProviders::bookingDetails(const QString &bookingId) {
  auto *value = bookingDetailsProvider()->get<AsyncValue>(bookingId);
  value->ensure();
  return value;
}

ProviderFamily *CalendarProviders::followingBookingsProvider() {
  if (!m_followingBookings)
    m_followingBookings = new ProviderFamily(
        [this](const QVariant &key, QObject *parent) -> QObject * {
          const QString bookingId = key.toString();
          auto *stream = makeStream<QList<Booking>>(
              [bookingId] { return CalendarStore(database()).watchFollowingBookings(bookingId); });
          stream->setParent(parent);
          return stream;
        },
        this);
  return m_followingBookings;
}

StreamValue *CalendarProviders::followingBookings(const QString &bookingId) {
  return followingBookingsProvider()->get<StreamValue>(bookingId);
}

AsyncValue *CalendarProviders::pendingBookingsCountProvider() {
  if (!m_pendingCount) {
    m_pendingCount = new AsyncValue(
        [] {
          // This step needs no context object: it only wraps the number and touches no member.
          return CalendarStore(database()).getPendingBookingsCount().then([](int count) {
            return QVariant(count);
          });
        },
        this);
    // Started here rather than inside a binding's first read, so its
    // result never lands while QML is evaluating.
    m_pendingCount->ensure();
  }
  return m_pendingCount;
}

StreamValue *CalendarProviders::blockedSlotsProvider() {
  if (!m_blockedSlots)
    m_blockedSlots = makeStream<QList<BlockedSlot>>(
        [] { return CalendarStore(database()).watchAllBlockedSlots(); });
  return m_blockedSlots;
}

StreamValue *CalendarProviders::slotTypesProvider() {
  if (!m_slotTypes)
    m_slotTypes =
        makeStream<QList<SlotType>>([] { return CalendarStore(database()).watchAllSlotTypes(); });
  return m_slotTypes;
}

StreamValue *CalendarProviders::gymsProvider() {
  if (!m_gyms)
    m_gyms = makeStream<QList<Gym>>([] { return CalendarStore(database()).watchAllGyms(); });
  return m_gyms;
}

StreamValue *CalendarProviders::activeGymsProvider() {
  if (!m_activeGyms)
    m_activeGyms =
        makeStream<QList<Gym>>([] { return CalendarStore(database()).watchActiveGyms(); });
  return m_activeGyms;
}

StreamValue *CalendarProviders::workSchedulesProvider() {
  if (!m_workSchedules)
    m_workSchedules = makeStream<QList<WorkSchedule>>(
        [] { return CalendarStore(database()).watchAllWorkSchedules(); });
  return m_workSchedules;
}

AsyncValue *CalendarProviders::initializeCalendarDataProvider() {
  if (!m_initializeCalendarData)
    m_initializeCalendarData = new AsyncValue(
        [this] {
          // The slot types are started only after the work schedule has been written. If the first
          // write fails, the second is skipped and the error reaches the AsyncValue. The closing
          // step supplies the QVariant it expects, as the writes yield no value.
          return CalendarStore(database())
              .initializeDefaultWorkSchedule()
              .then(this, [] { return CalendarStore(database()).initializeDefaultSlotTypes(); })
              .unwrap()
              .then([] { return QVariant(); });
        },
        this);
  return m_initializeCalendarData;
}

// This and the four getters below build a new action object on each call, by value, so nothing is
// cached and the caller owns the result.
BookingActions CalendarProviders::bookingActionsProvider() {
  return BookingActions(database());
}
BlockedSlotActions CalendarProviders::blockedSlotActionsProvider() {
  return BlockedSlotActions(database());
}
GymActions CalendarProviders::gymActionsProvider() {
  return GymActions(database());
}
SlotTypeActions CalendarProviders::slotTypeActionsProvider() {
  return SlotTypeActions(database());
}
WorkScheduleActions CalendarProviders::workScheduleActionsProvider() {
  return WorkScheduleActions(database());
}

// Counts from the month of the stored date, not of the whole week shown. With Monday 30 November
// selected, the next month is December, even though most of that week already lies in it.
void CalendarProviders::nextMonth() {
  selectedWeekProvider()->setValue(
      CalendarDates::midnight(CalendarDates::monthStart(selectedDate(), 1)));
}

void CalendarProviders::previousMonth() {
  selectedWeekProvider()->setValue(
      CalendarDates::midnight(CalendarDates::monthStart(selectedDate(), -1)));
}

void CalendarProviders::goToCurrentMonth() {
  selectedWeekProvider()->setValue(
      CalendarDates::midnight(CalendarDates::monthStart(QDate::currentDate())));
}

void CalendarProviders::nextWeek() {
  selectedWeekProvider()->setValue(
      week_layout::weekRangeStart(week_layout::pageWeek(selectedDate(), 1)));
}

void CalendarProviders::previousWeek() {
  selectedWeekProvider()->setValue(
      week_layout::weekRangeStart(week_layout::pageWeek(selectedDate(), -1)));
}

// Differs from goToCurrentMonth in the day stored: on Wednesday 16 December 2026 this stores the
// 14th, the other the 1st.
void CalendarProviders::goToCurrentWeek() {
  selectedWeekProvider()->setValue(
      week_layout::weekRangeStart(CalendarDates::weekStart(QDate::currentDate())));
}

// toInt reports through `ok` whether the value converts, so an empty or non-numeric value gives no
// badge. A count of 3 gives "3" only once loading and hasError are both false.
QString CalendarProviders::pendingBadgeText(bool loading, bool hasError, bool hasValue,
                                            const QVariant &value) {
  bool ok = false;
  const int count = value.toInt(&ok);
  if (loading || hasError || !hasValue || !ok || count < 1)
    return {};
  return QString::number(count);
}

} // namespace vantrel

#include "moc_calendar_providers.cpp"
