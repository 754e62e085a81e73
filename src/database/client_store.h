#pragma once

#include "database/rows_fwd.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

namespace vantrel {

class CoachDatabase;

// The clients and their training plans, on the store's one worker
// (coach_database.h). A handle: make one where it is used.
class ClientStore {
public:
  explicit ClientStore(CoachDatabase &database)
      : m_database(database) {}

  // In the order they were added (rowid).
  QFuture<QList<Client>> getAllClients();
  QFuture<std::optional<Client>> getClient(const QString &id);
  QFuture<std::optional<Client>> getClientBySupabaseId(const QString &supabaseId);
  QFuture<void> insertClient(const ClientsCompanion &client);
  QFuture<bool> updateClient(const ClientsCompanion &client);
  // Writes the present slots of `fields` into the client with that id and
  // nothing else (a partial update); completes with the rows changed.
  // Refuses a change set that names the id itself.
  QFuture<int> updateClientFields(const QString &id, const ClientsCompanion &fields);
  // Writes is_active = 0 and nothing else; completes with the rows changed.
  QFuture<int> archiveClient(const QString &id);
  QFuture<int> deleteClient(const QString &id);
  // Six digits from the clock: (ms mod 900000) + 100000; stores it with
  // invite_status "sent". Returns the code even when no client has the id.
  QFuture<QString> generateInviteCode(const QString &clientId);

  QFuture<QList<TrainingPlan>> getPlansForClient(const QString &clientId);

private:
  CoachDatabase &m_database;
};

} // namespace vantrel
