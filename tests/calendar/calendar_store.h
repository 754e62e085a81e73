#pragma once

// Rows the calendar shows but no screen of the program writes (bookings, and
// clients and gyms with fixed ids), put straight into the fixture's file.

#include "screen_fixture.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vantrel::test {

inline QString sqlText(const std::optional<QString> &text) {
  if (!text)
    return QStringLiteral("NULL");
  QString quoted = *text;
  quoted.replace(u'\'', QStringLiteral("''"));
  return u'\'' + quoted + u'\'';
}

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

inline void addBooking(ScreenFixture &store, const BookingRow &row) {
  store.exec(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                            "start_time, end_time, status, client_note, coach_note) VALUES "
                            "(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                 .arg(sqlText(row.id), sqlText(row.clientId), sqlText(row.gymId),
                      sqlText(row.slotTypeId), QString::number(row.start.toSecsSinceEpoch()),
                      QString::number(row.start.addSecs(row.minutes * 60).toSecsSinceEpoch()),
                      sqlText(row.status), sqlText(row.clientNote), sqlText(row.coachNote)));
}

inline void addClientRow(ScreenFixture &store, const QString &id, const QString &name,
                         const std::optional<QString> &phone = {}) {
  store.exec(QStringLiteral("INSERT INTO clients (id, name, email, phone) VALUES (%1, %2, %3, %4)")
                 .arg(sqlText(id), sqlText(name),
                      sqlText(name.toLower().replace(u' ', u'.') + QStringLiteral("@example.com")),
                      sqlText(phone)));
}

inline void addGymRow(ScreenFixture &store, const QString &id, const QString &name,
                      const std::optional<QString> &address, const std::optional<QString> &color,
                      const std::optional<QString> &supabaseId = {}) {
  store.exec(
      QStringLiteral("INSERT INTO gyms (id, name, address, color, supabase_id) VALUES "
                     "(%1, %2, %3, %4, %5)")
          .arg(sqlText(id), sqlText(name), sqlText(address), sqlText(color), sqlText(supabaseId)));
}

// The usual scene: client Anna (with a phone), gym Centrum (pink), the
// default slot type.
inline void addUsualRows(ScreenFixture &store) {
  addClientRow(store, QStringLiteral("client_anna"), QStringLiteral("Anna Nowak"),
               QStringLiteral("+48 501 234 567"));
  addGymRow(store, QStringLiteral("gym_centrum"), QStringLiteral("Centrum"),
            QStringLiteral("ul. Prosta 1"), QStringLiteral("#E91E63"));
  auto seeded = store.database().initializeDefaultSlotTypes();
  waitFor(seeded);
}

} // namespace vantrel::test
