/*
 * Keeps the clash warnings of one booking current. setBookingId starts the watches, followMonths
 * chooses which months of bookings to watch once the details have settled, and recompute gathers
 * what the watches hold into a ClashContext and hands the result of shownClashes to setRows. A
 * change in any watched list leads to recompute, which starts from an empty context each time, so
 * no part of an earlier result is carried over. The details watch runs followMonths first, because
 * the booking's times decide the months.
 */
#include "features/calendar/clashes/booking_clashes_model.h"

#include "core/ui/display_text.h"
#include "features/calendar/shared/booking_with_details.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"

namespace vantrel {

// A clash is identified by its full text, so a line whose wording changes counts as a different
// row.
BookingClashesModel::BookingClashesModel(QObject *parent)
    : RecordListModel<BookingClash>(
          QByteArrayLiteral("clash"), [](const BookingClash &clash) { return clash.text; },
          parent) {}

QList<QDate> BookingClashesModel::monthsAround(const QDateTime &start, const QDateTime &end) {
  QList<QDate> months;
  if (!start.isValid() || !end.isValid())
    return months;
  // A booking of the evening before may run into this one's start.
  const QDate last = CalendarDates::monthStart(qMax(start, end).date());
  // A booking on 1 March at 09:00 starts the loop from the last day of February and gives February
  // and March; one on 15 March gives March alone. Taking the later of start and end for `last`
  // keeps the start's month in the list even if the end comes first.
  for (QDate month = CalendarDates::monthStart(start.date().addDays(-1)); month <= last;
       month = CalendarDates::monthStart(month, 1))
    months.append(month);
  return months;
}

void BookingClashesModel::setBookingId(const QString &bookingId) {
  // Setting the same id again leaves the running watches as they are.
  if (bookingId == m_bookingId)
    return;
  m_bookingId = bookingId;
  CalendarProviders *calendar = CalendarProviders::instance();
  const auto changed = [this] { recompute(); };
  if (m_bookingId.isEmpty())
    m_details.stop();
  else
    m_details.follow(calendar->bookingDetails(m_bookingId), this, [this] {
      followMonths();
      recompute();
    });
  m_blockedSlots.follow(calendar->blockedSlotsProvider(), this, changed);
  m_schedules.follow(calendar->workSchedulesProvider(), this, changed);
  m_gyms.follow(calendar->gymsProvider(), this, changed);
  m_clients.follow(CoachProviders::instance()->clientsProvider(), this, changed);
  emit bookingIdChanged();
  // Called directly too, not just from the details callback: once the id is emptied no details are
  // followed, and this pass is what replaces the previous booking's months and rows.
  followMonths();
  recompute();
}

void BookingClashesModel::followMonths() {
  const auto details = m_details.settled<BookingWithDetails>();
  const QList<QDate> keys = details ? monthsAround(details->booking.startTime().toLocalTime(),
                                                   details->booking.endTime().toLocalTime())
                                    : QList<QDate>();
  // Details that change without moving the booking to other months keep the month watches running.
  if (keys == m_monthKeys)
    return;
  for (ProviderWatch &watch : m_months)
    watch.stop();
  m_months.clear();
  m_monthKeys = keys;
  // Sized before the first follow, so the vector does not reallocate and move watches that are
  // already running.
  m_months.resize(keys.size());
  for (qsizetype i = 0; i < keys.size(); ++i) {
    StreamValue *stream = CalendarProviders::instance()->monthBookings(keys[i]);
    m_months[i].follow(stream, this, [this] { recompute(); });
    // Comes after follow, so the watch is in place before the stream is asked to start.
    stream->ensure();
  }
}

std::optional<Booking> BookingClashesModel::booking() const {
  const auto details = m_details.settled<BookingWithDetails>();
  if (!details)
    return std::nullopt;
  // The month's live row when it has one: a decision taken elsewhere shows
  // at once, where the details are read only once.
  for (const ProviderWatch &month : m_months)
    for (const Booking &row : month.list<Booking>())
      if (row.id() == details->booking.id())
        return row;
  // Reached while the months hold no row with this id, for instance before they have loaded.
  return details->booking;
}

void BookingClashesModel::recompute() {
  QList<BookingClash> clashes;
  // Without settled details the list stays empty, and setRows below clears the warnings.
  if (const auto subject = booking()) {
    ClashContext context;
    for (const ProviderWatch &month : m_months)
      context.bookings.append(month.list<Booking>());
    context.blockedSlots = m_blockedSlots.list<BlockedSlot>();
    context.schedules = m_schedules.list<WorkSchedule>();
    for (const Gym &gym : m_gyms.list<Gym>())
      context.gymNames.insert(gym.id(), gym.name());
    // Clients arrive as a list of QVariant, so each is unpacked here. Until they have a value the
    // names stay empty, and a clash line falls back to "Nieznany".
    if (const ProviderValue *clients = m_clients.get(); clients && clients->hasValue())
      for (const QVariant &client : clients->value().toList())
        context.clientNames.insert(client.value<Client>().id(),
                                   DisplayText::line(client.value<Client>().name()));
    clashes = shownClashes(*subject, context);
  }
  setRows(clashes);
}

} // namespace vantrel

#include "moc_booking_clashes_model.cpp"
