/*
 * Serves a day's bookings as list rows whose values are worked out when data is asked for them.
 * setBookings fills m_bookings and m_details together inside a model reset, and the two run in
 * parallel: the watch at a position belongs to the booking at that position. When details arrive,
 * dataChanged names the roles that depend on them, and the view reads those again through data.
 */
#include "features/calendar/day_bookings_model.h"

#include "core/providers/async_value.h"
#include "core/ui/display_text.h"
#include "features/calendar/booking_status.h"
#include "features/calendar/booking_with_details.h"
#include "features/calendar/calendar_dates.h"
#include "features/calendar/calendar_providers.h"

#include <algorithm>

namespace vantrel {

DayBookingsModel::DayBookingsModel(QObject *parent)
    : QAbstractListModel(parent) {}

int DayBookingsModel::rowCount(const QModelIndex &parent) const {
  // The list is flat, so a valid parent, meaning a row, has no children.
  return parent.isValid() ? 0 : int(m_bookings.size());
}

QHash<int, QByteArray> DayBookingsModel::roleNames() const {
  return {{BookingIdRole, "bookingId"},       {StartTextRole, "startText"},
          {EndTextRole, "endText"},           {StatusTextRole, "statusText"},
          {StatusIconRole, "statusIcon"},     {StatusColorRole, "statusColor"},
          {DetailsStateRole, "detailsState"}, {ClientNameRole, "clientName"},
          {SlotTypeNameRole, "slotTypeName"}, {GymNameRole, "gymName"}};
}

QVariant DayBookingsModel::bookings() const {
  return QVariant::fromValue(m_bookings);
}

void DayBookingsModel::setBookings(const QVariant &bookings) {
  // Opened before either container changes, since the two are out of step until the loop below
  // ends.
  beginResetModel();
  // The old watches stop first, so none of them reports while the bookings are being replaced.
  for (ProviderWatch &details : m_details)
    details.stop();
  m_bookings = bookings.value<QList<Booking>>();
  // Has to precede the loop that adds watches, as their order follows this one. Equal starts keep
  // their incoming order.
  std::stable_sort(m_bookings.begin(), m_bookings.end(), [](const Booking &a, const Booking &b) {
    return a.startTime() < b.startTime();
  });
  m_details.clear();
  auto *providers = CalendarProviders::instance();
  for (const Booking &booking : std::as_const(m_bookings)) {
    const QString id = booking.id();
    m_details.emplace_back().follow(providers->bookingDetails(id), this, [this, id] {
      // The callback keeps the id and looks up the row when it runs. The loop does not stop at the
      // first match, so a booking listed twice has both rows refreshed.
      for (int row = 0; row < m_bookings.size(); ++row)
        if (m_bookings[row].id() == id)
          emit dataChanged(index(row), index(row),
                           {DetailsStateRole, ClientNameRole, SlotTypeNameRole, GymNameRole});
    });
  }
  endResetModel();
  // Sent after the reset has ended, so a handler that reads the count sees the finished list.
  emit countChanged();
}

QVariant DayBookingsModel::data(const QModelIndex &index, int role) const {
  // Rejects an invalid index, one from another model and one out of range, which keeps the two
  // lookups below within bounds.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const Booking &booking = m_bookings[index.row()];
  const ProviderWatch &details = m_details.at(size_t(index.row()));
  const std::optional<BookingWithDetails> settled = details.settled<BookingWithDetails>();
  const bool ready = settled.has_value();
  // Without settled details this is a default value with no client, slot type or gym, and the name
  // roles use their fallbacks.
  const BookingWithDetails found = settled.value_or(BookingWithDetails());
  switch (role) {
  case BookingIdRole:
    return booking.id();
  case StartTextRole:
    return CalendarDates::clock(booking.startTime());
  case EndTextRole:
    return CalendarDates::clock(booking.endTime());
  case StatusTextRole:
    return booking_status::dayTile(booking.status()).text;
  case StatusIconRole:
    return booking_status::dayTile(booking.status()).icon;
  case StatusColorRole:
    return booking_status::dayTile(booking.status()).color;
  case DetailsStateRole:
    // Without settled details, a watch still loading gives Loading and a finished one gives
    // Hidden.
    if (ready)
      return Ready;
    return details.loading() ? Loading : Hidden;
  case ClientNameRole:
    // The fallback name is also returned while details are loading, so DetailsStateRole is what
    // tells a wait from an unknown client.
    return found.client ? DisplayText::line(found.client->name())
                        : QStringLiteral("Nieznany klient");
  case SlotTypeNameRole:
    return found.slotType ? found.slotType->name() : QString();
  case GymNameRole:
    return found.gym ? found.gym->name() : QString();
  default:
    return {};
  }
}

} // namespace vantrel
