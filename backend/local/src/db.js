// Two pools with the privileges each side has on a hosted project: the REST side logs in as
// `authenticator` and switches to the caller's role per transaction; the auth side owns the
// auth schema.
import pg from 'pg';

function pool(settings, user, password) {
  const p = new pg.Pool({
    host: settings.db.host,
    port: settings.db.port,
    database: settings.db.database,
    user,
    password,
    max: 8,
    idleTimeoutMillis: 30000,
    connectionTimeoutMillis: 5000,
    // JSON and timestamps come out in UTC, as on a hosted project.
    options: '-c TimeZone=UTC -c DateStyle=ISO',
    application_name: `vantrel-gateway-${user}`,
  });
  // An idle client dying (database restart) must not take the gateway down.
  p.on('error', (err) => console.error(`pool ${user}: ${err.message}`));
  return p;
}

export function createPools(settings) {
  return {
    rest: pool(settings, 'authenticator', settings.db.authenticatorPassword),
    auth: pool(settings, 'supabase_auth_admin', settings.db.authAdminPassword),
  };
}

// Runs fn(client) inside BEGIN/COMMIT; any throw rolls back.
export async function inTransaction(p, fn, { readOnly = false } = {}) {
  const client = await p.connect();
  let broken = false;
  try {
    await client.query(readOnly ? 'BEGIN ISOLATION LEVEL READ COMMITTED READ ONLY' : 'BEGIN');
    const result = await fn(client);
    await client.query('COMMIT');
    return result;
  } catch (err) {
    try {
      await client.query('ROLLBACK');
    } catch {
      broken = true;
    }
    throw err;
  } finally {
    client.release(broken);
  }
}
