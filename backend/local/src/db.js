// Two pools with the privileges each side has on a hosted project: the REST side logs in as
// `authenticator` and switches to the caller's role per transaction; the auth side owns the
// auth schema.
import net from 'node:net';
import pg from 'pg';
import { defaultLog } from './log.js';

function pool(settings, user, password, log) {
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
  p.server = { host: settings.db.host, port: settings.db.port };
  // An idle client dying (database restart) must not take the gateway down.
  p.on('error', (err) => log.error(`pool ${user}: ${err.message}`));
  return p;
}

export function createPools(settings, log = defaultLog) {
  return {
    rest: pool(settings, 'authenticator', settings.db.authenticatorPassword, log),
    auth: pool(settings, 'supabase_auth_admin', settings.db.authAdminPassword, log),
  };
}

// The caller went away before its answer: nothing is sent.
export class ClientGone extends Error {
  constructor() {
    super('the client closed the connection');
  }
}

// Asks the server to stop whatever the backend is running, with the wire protocol's cancel
// request, which needs no pooled connection (all of them may be busy).
function cancelBackend({ host, port }, client) {
  if (!client.processID) return;
  const socket = net.connect(port, host, () => {
    const msg = Buffer.alloc(16);
    msg.writeInt32BE(16, 0);
    msg.writeInt32BE(80877102, 4);
    msg.writeInt32BE(client.processID, 8);
    msg.writeInt32BE(client.secretKey, 12);
    socket.end(msg);
  });
  socket.on('error', () => {});
  socket.setTimeout(5000, () => socket.destroy());
}

// Runs fn(client) inside BEGIN/COMMIT; any throw rolls back. When `signal` aborts (the
// caller disconnected) the running statement is cancelled and the transaction undone.
export async function inTransaction(p, fn, { readOnly = false, signal } = {}) {
  if (signal?.aborted) throw new ClientGone();
  const client = await p.connect();
  let broken = false;
  let cancelled = false;
  const onAbort = () => {
    cancelled = true;
    cancelBackend(p.server, client);
  };
  signal?.addEventListener('abort', onAbort, { once: true });
  try {
    if (signal?.aborted) throw new ClientGone();
    await client.query(readOnly ? 'BEGIN ISOLATION LEVEL READ COMMITTED READ ONLY' : 'BEGIN');
    const result = await fn(client);
    if (signal?.aborted) throw new ClientGone();
    await client.query('COMMIT');
    return result;
  } catch (err) {
    try {
      await client.query('ROLLBACK');
    } catch {
      broken = true;
    }
    throw signal?.aborted ? new ClientGone() : err;
  } finally {
    signal?.removeEventListener('abort', onAbort);
    // A cancel request may arrive late and hit whatever runs next on that backend: a
    // cancelled connection is closed, never handed to another request.
    client.release(broken || cancelled);
  }
}
