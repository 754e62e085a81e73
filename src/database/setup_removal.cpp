// Corrections of the calendar's set-up and blocked time: deleting blocked
// slots, editing a gym, and removing a gym or slot type nothing refers to.

#include "database/calendar_store.h"
#include "database/database_tasks.h"

namespace vantrel {

namespace {
const QString byId = QStringLiteral("\"id\" = ?");

SetupUsage countGymUsage(Session &s, const QString &id) {
  SetupUsage usage;
  usage.found = s.count(QStringLiteral("SELECT COUNT(*) FROM \"gyms\" WHERE \"id\" = ?"), {id}) > 0;
  usage.bookings =
      s.count(QStringLiteral("SELECT COUNT(*) FROM \"bookings\" WHERE \"gym_id\" = ?"), {id});
  usage.weekdays = s.count(QStringLiteral("SELECT COUNT(DISTINCT \"day_of_week\") FROM "
                                          "\"work_schedules\" WHERE \"gym_id\" = ?"),
                           {id});
  return usage;
}

SetupUsage countSlotTypeUsage(Session &s, const QString &id) {
  SetupUsage usage;
  usage.found =
      s.count(QStringLiteral("SELECT COUNT(*) FROM \"slot_types\" WHERE \"id\" = ?"), {id}) > 0;
  usage.isDefault = id == QLatin1String(defaultSlotTypeId);
  usage.bookings =
      s.count(QStringLiteral("SELECT COUNT(*) FROM \"bookings\" WHERE \"slot_type_id\" = ?"), {id});
  return usage;
}

// Counts, and deletes only when nothing is in the way; one transaction, so
// no booking can come to name the row between the count and the delete.
SetupUsage removeIfUnused(Session &s, const schema::TableDef &table, const QString &id,
                          SetupUsage (*count)(Session &, const QString &)) {
  SetupUsage usage;
  s.transaction([&] {
    usage = count(s, id);
    if (usage.removable())
      usage.removed = s.remove(table, byId, {id}) > 0;
  });
  return usage;
}
} // namespace

QFuture<int> CalendarStore::deleteBlockedSlots(const QStringList &ids) {
  return m_database.run<int>([ids](Session &s) {
    int deleted = 0;
    if (ids.isEmpty())
      return deleted;
    s.transaction([&] {
      for (const QString &id : ids)
        deleted += s.remove(schema::blockedSlots, byId, {id});
    });
    return deleted;
  });
}

QFuture<bool> CalendarStore::editGym(const QString &id, const QString &name, const QString &address,
                                     const std::optional<QString> &color) {
  return m_database.run<bool>([=](Session &s) {
    const std::optional<Gym> gym = s.selectSingle<Gym>(selectFrom(schema::gyms, byId), {id});
    if (!gym)
      return false;
    // supabase_id has no default: left out, it keeps its value.
    return s.replace(GymsCompanion{
        .id = id,
        .name = name,
        .address = std::optional<QString>(address),
        .color = color ? color : gym->color(),
        .isActive = gym->isActive(),
        .createdAt = gym->createdAt(),
    });
  });
}

QFuture<SetupUsage> CalendarStore::gymUsage(const QString &id) {
  return m_database.run<SetupUsage>([id](Session &s) { return countGymUsage(s, id); });
}

QFuture<SetupUsage> CalendarStore::slotTypeUsage(const QString &id) {
  return m_database.run<SetupUsage>([id](Session &s) { return countSlotTypeUsage(s, id); });
}

QFuture<SetupUsage> CalendarStore::removeGymIfUnused(const QString &id) {
  return m_database.run<SetupUsage>(
      [id](Session &s) { return removeIfUnused(s, schema::gyms, id, countGymUsage); });
}

QFuture<SetupUsage> CalendarStore::removeSlotTypeIfUnused(const QString &id) {
  return m_database.run<SetupUsage>(
      [id](Session &s) { return removeIfUnused(s, schema::slotTypes, id, countSlotTypeUsage); });
}

} // namespace vantrel
