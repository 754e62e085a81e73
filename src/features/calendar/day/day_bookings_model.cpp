#include "features/calendar/day/day_bookings_model.h"

#include "core/providers/async_value.h"
#include "core/ui/display_text.h"
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/booking_with_details.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/calendar_reading.h"

#include <algorithm>

namespace vantrel {

DayBookingsModel::DayBookingsModel(QObject *parent)
    : RecordListModel<DayTile>(
          QByteArrayLiteral("tile"), [](const DayTile &tile) { return tile.bookingId; }, parent) {}

QVariant DayBookingsModel::bookings() const {
  return QVariant::fromValue(m_bookings);
}

void DayBookingsModel::setBookings(const QVariant &bookings) {
  m_bookings = bookings.value<QList<Booking>>();
  // Bookings with equal starts keep the order they came in.
  std::stable_sort(m_bookings.begin(), m_bookings.end(), [](const Booking &a, const Booking &b) {
    return a.startTime() < b.startTime();
  });
  // A tile that stays keeps its watch; the others are left.
  std::map<QString, ProviderWatch> details;
  auto *providers = CalendarProviders::instance();
  for (const Booking &booking : std::as_const(m_bookings)) {
    const QString id = booking.id();
    // A repeated id shares one watch, since tileFor looks watches up by id.
    if (details.count(id))
      continue;
    if (auto kept = m_details.find(id); kept != m_details.end()) {
      // Moved rather than followed again. Its callback captures only `this`, not a position, so it
      // stays valid for the new list.
      details.emplace(id, std::move(kept->second));
      continue;
    }
    details[id].follow(providers->bookingDetails(id), this, [this] { setRows(tilesNow()); });
  }
  // Must come before setRows, because tileFor searches m_details. Watches of bookings that are
  // gone are destroyed with the old map.
  m_details = std::move(details);
  setRows(tilesNow());
  emit bookingsChanged();
}

QList<DayTile> DayBookingsModel::tilesNow() const {
  QList<DayTile> tiles;
  tiles.reserve(m_bookings.size());
  for (const Booking &booking : m_bookings)
    tiles.append(tileFor(booking));
  return tiles;
}

DayTile DayBookingsModel::tileFor(const Booking &booking) const {
  DayTile tile;
  tile.bookingId = booking.id();
  tile.startText = CalendarDates::clock(booking.startTime());
  tile.endText = CalendarDates::clock(booking.endTime());
  const auto status = booking_status::dayTile(booking.status());
  tile.statusText = status.text;
  tile.statusIcon = status.icon;
  tile.statusColor = status.color;
  const auto watch = m_details.find(booking.id());
  const std::optional<BookingWithDetails> settled =
      watch != m_details.end() ? watch->second.settled<BookingWithDetails>() : std::nullopt;
  // Settled details give Ready; a missing or loading watch gives Loading; one that finished
  // without usable details gives Hidden.
  if (settled)
    tile.detailsState = Ready;
  else
    tile.detailsState = watch == m_details.end() || watch->second.loading() ? Loading : Hidden;
  // The default value has no client, slot type or gym, so the lines below need no separate case
  // for missing details.
  const BookingWithDetails found = settled.value_or(BookingWithDetails());
  tile.clientName =
      found.client ? DisplayText::line(found.client->name()) : QStringLiteral("Nieznany klient");
  tile.slotTypeName = found.slotType ? found.slotType->name() : QString();
  tile.gymName = found.gym ? found.gym->name() : QString();
  // Uses clientName, so it has to follow the assignment above.
  tile.spokenName = calendar_reading::bookingTile(tile.clientName, booking.startTime(),
                                                  booking.endTime(), booking.status());
  // Empty parts are dropped before joining, so a tile with only a gym reads as the gym's name
  // without a leading comma.
  QStringList where;
  for (const QString &part : {tile.slotTypeName, tile.gymName})
    if (!part.isEmpty())
      where << part;
  tile.spokenDescription = where.join(QStringLiteral(", "));
  return tile;
}

} // namespace vantrel

#include "moc_day_bookings_model.cpp"
