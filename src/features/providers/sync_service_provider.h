#pragma once

namespace vantrel {

class SyncService;

// The one SyncService, over databaseProvider and SupabaseService::client().
// Throws the backend service's not-initialised error before it is
// initialised. The service lives as long as the backend client it uses.
SyncService &syncServiceProvider();

} // namespace vantrel
