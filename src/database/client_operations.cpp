// Operations on clients and their training plans.

#include "core/async/deferred.h"
#include "core/error.h"
#include "database/client_row_operations.h"
#include "database/client_store.h"
#include "database/database_tasks.h"

namespace vantrel {

namespace {
const QString byId = QStringLiteral("\"id\" = ?");
}

// ---- Clients ----------------------------------------------------------------

QFuture<QList<Client>> ClientStore::getAllClients() {
  return m_database.run<QList<Client>>([](Session &s) {
    // Without ORDER BY SQLite may return rows in any order; rowid keeps the list stable between
    // calls. Archived clients are included, as nothing filters on is_active.
    return s.select<Client>(selectFrom(schema::clients) + QStringLiteral(" ORDER BY rowid"));
  });
}

QFuture<std::optional<Client>> ClientStore::getClient(const QString &id) {
  return m_database.run<std::optional<Client>>(
      [id](Session &s) { return s.selectSingle<Client>(selectFrom(schema::clients, byId), {id}); });
}

Error duplicatedBackendId(const QString &supabaseId, qsizetype clients) {
  return Error::state(QStringLiteral("Too many elements: %1 local clients carry the backend id %2")
                          .arg(clients)
                          .arg(supabaseId));
}

// Takes the session, so it can run inside a task that is already on the worker. Two clients with
// the same backend id raise an error instead of one being picked, since the caller could otherwise
// change the wrong person's row.
std::optional<Client> clientBySupabaseId(Session &s, const QString &supabaseId) {
  const QList<Client> found = s.select<Client>(
      selectFrom(schema::clients, QStringLiteral("\"supabase_id\" = ?")), {supabaseId});
  if (found.size() > 1)
    throw duplicatedBackendId(supabaseId, found.size());
  if (found.isEmpty())
    return std::nullopt;
  return found.front();
}

QFuture<std::optional<Client>> ClientStore::getClientBySupabaseId(const QString &supabaseId) {
  return m_database.run<std::optional<Client>>(
      [supabaseId](Session &s) { return clientBySupabaseId(s, supabaseId); });
}

QFuture<void> ClientStore::insertClient(const ClientsCompanion &client) {
  return m_database.run<void>([client](Session &s) { s.insert(client); });
}

QFuture<bool> ClientStore::updateClient(const ClientsCompanion &client) {
  return m_database.run<bool>([client](Session &s) { return s.replace(client); });
}

QFuture<int> ClientStore::updateClientFields(const QString &id, const ClientsCompanion &fields) {
  // Checked before anything is queued, and refused even when the id given equals the current one.
  // The refusal comes back as a failed future, so callers handle it like any other failure.
  if (fields.id.present() || fields.rowid.present())
    return failedFuture<int>(Error::state(QStringLiteral("A client's id is not changed")));
  return m_database.run<int>([id, fields](Session &s) { return s.update(fields, byId, {id}); });
}

QFuture<int> ClientStore::archiveClient(const QString &id) {
  // Only the active flag is written; the row stays, so bookings and plans that name this client
  // still find it.
  return m_database.run<int>(
      [id](Session &s) { return s.update(ClientsCompanion{.isActive = false}, byId, {id}); });
}

QFuture<int> ClientStore::deleteClient(const QString &id) {
  return m_database.run<int>([id](Session &s) { return s.remove(schema::clients, byId, {id}); });
}

// The remainder lies between 0 and 899999, so adding 100000 keeps the code within 100000 to
// 999999. A clock of 1000000 ms leaves 100000 and gives "200000".
QFuture<QString> ClientStore::generateInviteCode(const QString &clientId) {
  // Follows the clock: six digits, recurring every 900 s.
  const QString code = QString::number(m_database.clockMs() % 900000 + 100000);
  return m_database.run<QString>([clientId, code](Session &s) {
    // Code and status go into one update, so a new code is never stored without its "sent" status;
    // an earlier code is overwritten.
    s.update(ClientsCompanion{.inviteCode = std::optional<QString>(code),
                              .inviteStatus = QStringLiteral("sent")},
             byId, {clientId});
    return code;
  });
}

// ---- Training plans ----------------------------------------------

QFuture<QList<TrainingPlan>> ClientStore::getPlansForClient(const QString &clientId) {
  return m_database.run<QList<TrainingPlan>>([clientId](Session &s) {
    // No order is requested, and a client without plans gives an empty list.
    return s.select<TrainingPlan>(
        selectFrom(schema::trainingPlans, QStringLiteral("\"client_id\" = ?")), {clientId});
  });
}

} // namespace vantrel
