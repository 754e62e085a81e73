#pragma once

// The five ways the calendar screens change the calendar tables. Each holds
// only the shared database; every operation is one write and fails its
// future with the write's error (nothing is caught here).

#include "database/rows.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <optional>

namespace vantrel {

class CoachDatabase;

// "<prefix><ms>" from the wall clock in whole milliseconds since the epoch.
QString timestampId(const QString &prefix);

class BookingActions {
public:
  explicit BookingActions(CoachDatabase &database)
      : m_database(database) {}

  // A note replaces the stored one; without a note the stored one stays.
  QFuture<void> accept(const QString &bookingId, const std::optional<QString> &coachNote = {});
  QFuture<void> reject(const QString &bookingId, const std::optional<QString> &coachNote = {});
  QFuture<void> complete(const QString &bookingId);
  QFuture<void> cancel(const QString &bookingId);

private:
  CoachDatabase &m_database;
};

class BlockedSlotActions {
public:
  explicit BlockedSlotActions(CoachDatabase &database)
      : m_database(database) {}

  // id "block_<ms>", reason "Dzień wolny", no gym.
  QFuture<void> add(const QDateTime &start, const QDateTime &end);

private:
  CoachDatabase &m_database;
};

class GymActions {
public:
  explicit GymActions(CoachDatabase &database)
      : m_database(database) {}

  // id "gym_<ms>"; the texts unchanged (an empty address stays empty text).
  QFuture<void> add(const QString &name, const QString &address, const QString &color);
  // Rewrites the gym with the new flag, keeping its remote id; an unknown id
  // does nothing.
  QFuture<void> toggleActive(const QString &gymId, bool isActive);

private:
  CoachDatabase &m_database;
};

class SlotTypeActions {
public:
  explicit SlotTypeActions(CoachDatabase &database)
      : m_database(database) {}

  QFuture<void> update(const SlotType &slotType);

private:
  CoachDatabase &m_database;
};

class WorkScheduleActions {
public:
  explicit WorkScheduleActions(CoachDatabase &database)
      : m_database(database) {}

  // Writes "schedule_<day>"; a gym id of none clears the stored one.
  QFuture<void> updateDay(int dayOfWeek, const QString &startTime, const QString &endTime,
                          bool isWorkDay, const std::optional<QString> &gymId);

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
