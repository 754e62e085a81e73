#pragma once

// Bookings the coach makes: ordinary rows of `bookings`, accepted at once,
// with the coach's note and nothing from the client or the backend.

#include "database/rows.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vantrel {

struct CoachBooking {
  QString clientId;
  QString gymId;
  QString slotTypeId;
  QDateTime start;
  QDateTime end;
  std::optional<QString> coachNote; // none for no note
};

// The insert form: `id`, status "accepted", `created_at` = `createdAt`,
// `updated_at`, `client_note` and `supabase_id` null.
BookingsCompanion coachBookingRow(const QString &id, const CoachBooking &booking,
                                  const QDateTime &createdAt);

} // namespace vantrel
