#pragma once

#include "database/rows.h"

#include <QList>

namespace vantrel {

// What the phone's calendar file is made of: the bookings it lists and the
// rows they name (clients of those bookings, every gym and slot type).
struct CalendarFileRows {
  QList<Booking> bookings;
  QList<Client> clients;
  QList<Gym> gyms;
  QList<SlotType> slotTypes;
};

} // namespace vantrel
