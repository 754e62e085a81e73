#pragma once

#include "database/rows.h"

#include <QMetaType>
#include <optional>

namespace vantrel {

// A booking with the rows it refers to; each lookup that found nothing is
// absent. Built only by bookingDetailsProvider.
struct BookingWithDetails {
  Booking booking;
  std::optional<Client> client;
  std::optional<Gym> gym;
  std::optional<SlotType> slotType;
};

} // namespace vantrel

Q_DECLARE_METATYPE(vantrel::BookingWithDetails)
