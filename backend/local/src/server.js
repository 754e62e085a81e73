// The local gateway: one HTTP server on loopback that stands in for the hosted API gateway,
// auth server and REST server. Every request needs a project key, as on a hosted project.
import http from 'node:http';
import { pathToFileURL } from 'node:url';
import pg from 'pg';
import { AuthService } from './auth.js';
import { ClientGone, createPools } from './db.js';
import { BodyTooLarge, readBody, send, sendJson } from './http.js';
import { defaultLog, loggedTarget } from './log.js';
import { RestService } from './rest/rest.js';
import { SchemaCache } from './rest/schema.js';
import { ensureSettings, limitsOf } from './settings.js';

const CORS_HEADERS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, HEAD, POST, PATCH, PUT, DELETE, OPTIONS',
  'Access-Control-Allow-Headers':
    'authorization, apikey, content-type, accept, accept-profile, content-profile, prefer, range, x-client-info, x-supabase-api-version',
  'Access-Control-Expose-Headers': 'content-range, preference-applied, x-sb-error-code, x-supabase-api-version',
};

function apiKeyOf(req, url) {
  const header = req.headers.apikey;
  if (typeof header === 'string' && header !== '') return header;
  const param = url.searchParams.get('apikey');
  return param || null;
}

// `log` takes the gateway's lines (tests pass their own).
export async function createGateway(settings, { log = defaultLog } = {}) {
  const limits = limitsOf(settings);
  const pools = createPools(settings, log);
  const schema = new SchemaCache(pools.rest);
  const auth = new AuthService(settings, pools, { limits, log });
  const rest = new RestService(settings, pools, schema, { limits });
  const validKeys = new Set([settings.anonKey, settings.serviceKey]);

  async function route(req, res, url, signal) {
    const isAuth = url.pathname === '/auth/v1' || url.pathname.startsWith('/auth/v1/');
    const isRest = url.pathname === '/rest/v1' || url.pathname.startsWith('/rest/v1/');
    if (!isAuth && !isRest) return sendJson(res, 404, { message: 'no Route matched with those values' });
    const key = apiKeyOf(req, url);
    if (!key) {
      return sendJson(res, 401, {
        message: 'No API key found in request',
        hint: 'No `apikey` request header or url param was found.',
      });
    }
    if (!validKeys.has(key)) {
      return sendJson(res, 401, {
        message: 'Invalid API key',
        hint: 'Double check your Supabase `anon` or `service_role` API key.',
      });
    }
    const query = new URLSearchParams(url.search);
    let body = '';
    try {
      body = await readBody(req);
    } catch (err) {
      if (err instanceof BodyTooLarge) return sendJson(res, 413, { message: 'Request Entity Too Large' });
      throw err;
    }
    const method = req.method.toUpperCase();
    if (isAuth) {
      return auth.handle(req, res, { method, path: url.pathname.slice('/auth/v1'.length) || '/', query, body });
    }
    return rest.handle(req, res, { method, path: url.pathname.slice('/rest/v1'.length) || '/', query, body, signal });
  }

  const server = http.createServer(async (req, res) => {
    const started = process.hrtime.bigint();
    let url;
    try {
      url = new URL(req.url, 'http://127.0.0.1');
    } catch {
      url = new URL('http://127.0.0.1/');
    }
    for (const [k, v] of Object.entries(CORS_HEADERS)) res.setHeader(k, v);
    // A caller that disconnects before its answer has its query cancelled.
    const gone = new AbortController();
    // One line per request, also for those whose caller went away: the target as sent
    // (still percent-encoded), without the project key.
    res.on('close', () => {
      if (!res.writableFinished) gone.abort();
      const ms = Number(process.hrtime.bigint() - started) / 1e6;
      const outcome = res.writableFinished ? String(res.statusCode) : 'closed-before-answer';
      log.info(`${new Date().toISOString()} ${req.method} ${loggedTarget(req.url)} ${outcome} ${ms.toFixed(1)}ms`);
    });
    try {
      if (req.method === 'OPTIONS') return send(res, 204, null);
      await route(req, res, url, gone.signal);
    } catch (err) {
      if (err instanceof ClientGone || gone.signal.aborted) return;
      log.error(`${req.method} ${url.pathname}: ${err.stack || err}`);
      if (!res.headersSent) {
        const unavailable = err && (err.code === 'ECONNREFUSED' || String(err.code).startsWith('08'));
        sendJson(res, unavailable ? 503 : 500, {
          code: unavailable ? 'PGRST000' : 'PGRST500',
          details: null,
          hint: null,
          message: unavailable ? 'Database connection error' : 'Internal server error',
        });
      } else {
        res.destroy();
      }
    }
  });
  // Longer than the clients' idle reuse, so a reused connection is not closed under a request.
  server.keepAliveTimeout = 65000;
  server.headersTimeout = 66000;

  // Migrations applied while the gateway runs announce themselves with NOTIFY pgrst.
  let listener = null;
  async function listenForReload() {
    try {
      const client = new pg.Client({
        host: settings.db.host,
        port: settings.db.port,
        database: settings.db.database,
        user: 'authenticator',
        password: settings.db.authenticatorPassword,
      });
      client.on('error', () => {});
      await client.connect();
      listener = client;
      client.on('notification', () => {
        schema.load().catch((err) => log.error(`schema reload failed: ${err.message}`));
      });
      await client.query('LISTEN pgrst');
    } catch (err) {
      log.error(`schema reload listener not started: ${err.message}`);
    }
  }

  return {
    server,
    schema,
    pools,
    async listen() {
      await schema.load().catch((err) => log.error(`schema not loaded yet: ${err.message}`));
      await listenForReload();
      await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(settings.gateway.port, settings.gateway.host, resolve);
      });
      const { address, port } = server.address();
      log.info(`gateway listening on http://${address}:${port}`);
    },
    async close() {
      server.closeIdleConnections?.();
      await new Promise((resolve) => server.close(resolve));
      await Promise.allSettled([pools.rest.end(), pools.auth.end(), listener?.end()]);
    },
  };
}

async function main() {
  const settings = await ensureSettings();
  const gateway = await createGateway(settings);
  await gateway.listen();
  const stop = () => {
    defaultLog.info('gateway stopping');
    // Keep-alive connections must not hold the process open for long.
    Promise.race([gateway.close(), new Promise((resolve) => setTimeout(resolve, 3000))]).finally(() => process.exit(0));
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((err) => {
    defaultLog.error(`gateway failed to start: ${err.stack || err}`);
    process.exit(1);
  });
}
