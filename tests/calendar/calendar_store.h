/*
 * Writes bookings, clients and gyms by plain SQL through ScreenFixture::exec, so that a test picks
 * ids, statuses and times itself. BookingRow holds one booking with defaults that point at the
 * client and gym addUsualRows inserts, so a booking that names neither finds both once that
 * function has run. The slot types are the exception to the SQL: they are seeded through
 * CalendarStore.
 */
#pragma once

// Rows the calendar shows but no screen of the program writes (bookings, and
// clients and gyms with fixed ids), put straight into the fixture's file.

#include "database/calendar_store.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vantrel::test {

// NULL for none.
inline QVariant sqlValue(const std::optional<QString> &text) {
  // Whether the optional is set decides, not the length of its text.
  return text ? QVariant(*text) : QVariant();
}

// Tests fill this with designated initialisers, which C++ accepts only in declaration order, so
// moving a field breaks them.
struct BookingRow {
  QString id;
  QDateTime start;
  QString status = QStringLiteral("pending");
  QString clientId = QStringLiteral("client_anna");
  int minutes = 60;
  QString gymId = QStringLiteral("gym_centrum");
  QString slotTypeId = QStringLiteral("slot_default_60");
  std::optional<QString> clientNote;
  std::optional<QString> coachNote;
};

// Times go in as whole seconds since the epoch, and the end is worked out from the length: 10:00
// with 90 minutes ends at 11:30. No update time is written, which tests rely on to see whether a
// booking was touched.
inline void addBooking(ScreenFixture &store, const BookingRow &row) {
  store.exec(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                            "start_time, end_time, status, client_note, coach_note) VALUES "
                            "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {row.id, row.clientId, row.gymId, row.slotTypeId, row.start.toSecsSinceEpoch(),
              row.start.addSecs(row.minutes * 60).toSecsSinceEpoch(), row.status,
              sqlValue(row.clientNote), sqlValue(row.coachNote)});
}

inline void addClientRow(ScreenFixture &store, const QString &id, const QString &name,
                         const std::optional<QString> &phone = {}) {
  store.exec(QStringLiteral("INSERT INTO clients (id, name, email, phone) VALUES (?, ?, ?, ?)"),
             {id, name, name.toLower().replace(u' ', u'.') + QStringLiteral("@example.com"),
              sqlValue(phone)});
}

inline void addGymRow(ScreenFixture &store, const QString &id, const QString &name,
                      const std::optional<QString> &address, const std::optional<QString> &color,
                      const std::optional<QString> &supabaseId = {}) {
  store.exec(QStringLiteral("INSERT INTO gyms (id, name, address, color, supabase_id) VALUES "
                            "(?, ?, ?, ?, ?)"),
             {id, name, sqlValue(address), sqlValue(color), sqlValue(supabaseId)});
}

// The usual scene: client Anna (with a phone), gym Centrum (pink), the
// default slot type.
inline void addUsualRows(ScreenFixture &store) {
  addClientRow(store, QStringLiteral("client_anna"), QStringLiteral("Anna Nowak"),
               QStringLiteral("+48 501 234 567"));
  addGymRow(store, QStringLiteral("gym_centrum"), QStringLiteral("Centrum"),
            QStringLiteral("ul. Prosta 1"), QStringLiteral("#E91E63"));
  // Seeding answers with a future; waiting for it here means a test starts with the slot types in
  // place.
  auto seeded = CalendarStore(store.database()).initializeDefaultSlotTypes();
  waitFor(seeded);
}

} // namespace vantrel::test
