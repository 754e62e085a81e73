#pragma once

// The program never writes bookings; the demo tool does, through the store's
// own worker, so the file, its schema and its encodings are the program's.

#include "database/coach_database.h"
#include "database/database_tasks.h"

namespace vantrel::demo {

class DemoStore : public CoachDatabase {
public:
  using CoachDatabase::CoachDatabase;

  QFuture<int> bookingCount() {
    return run<int>([](Session &s) {
      return s.count(QStringLiteral("SELECT COUNT(\"id\") FROM \"bookings\""));
    });
  }

  QFuture<QList<Gym>> allGyms() {
    return run<QList<Gym>>([](Session &s) { return s.select<Gym>(selectFrom(schema::gyms)); });
  }

  QFuture<void> insertBookings(QList<BookingsCompanion> bookings) {
    return run<void>([bookings = std::move(bookings)](Session &s) {
      for (const BookingsCompanion &booking : bookings)
        s.insert(booking);
    });
  }
};

} // namespace vantrel::demo
