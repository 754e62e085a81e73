// The local backend's settings: ports, database passwords, the JWT secret and the API keys
// signed with it. Generated once per checkout into <repo>/.local/backend/settings.json so
// that no secret lives in the code; `scripts/backend reset` deletes it.
// Reading needs no installed package, so scripts can ask for paths and values before
// `npm ci` has run; only generating the keys loads jose.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..', '..');

export function settingsPath() {
  return process.env.VANTREL_BACKEND_SETTINGS || path.join(repoRoot, '.local', 'backend', 'settings.json');
}

export const DEFAULT_GATEWAY_PORT = 54321;
export const DEFAULT_PG_PORT = 54322;

// Limits a hosted project applies, kept as settings so a test instance can lower them.
export const DEFAULT_LIMITS = Object.freeze({
  // Failed password sign-ins per client address and per e-mail within the window; a success
  // clears both counters.
  signInMaxFailures: 30,
  signInWindowSeconds: 300,
  // How long the parent of the active refresh token may still be exchanged.
  refreshTokenReuseSeconds: 10,
  // Largest REST response body.
  maxResponseBytes: 10 * 1024 * 1024,
});

// A port from the environment (VANTREL_GATEWAY_PORT, VANTREL_PG_PORT), used when the
// settings are generated; afterwards the settings file holds the ports.
export function portFromEnv(name, fallback) {
  const text = process.env[name];
  if (text === undefined || text === '') return fallback;
  const port = Number(text);
  if (!/^\d+$/.test(text) || port < 1 || port > 65535) throw new Error(`${name} must be a port number (1-65535), not ${JSON.stringify(text)}`);
  return port;
}

function randomSecret(bytes) {
  return crypto.randomBytes(bytes).toString('base64url');
}

// Long-lived project keys as a hosted project issues them: no `sub`, only a role.
async function signProjectKey(secret, role, ref) {
  const { SignJWT } = await import('jose');
  const iat = Math.floor(Date.now() / 1000);
  return new SignJWT({ iss: 'supabase', ref, role, iat, exp: iat + 10 * 365 * 24 * 3600 })
    .setProtectedHeader({ alg: 'HS256', typ: 'JWT' })
    .sign(new TextEncoder().encode(secret));
}

async function generate() {
  const jwtSecret = randomSecret(48);
  const ref = 'vantrel-local';
  const host = '127.0.0.1';
  const port = portFromEnv('VANTREL_GATEWAY_PORT', DEFAULT_GATEWAY_PORT);
  const dbPort = portFromEnv('VANTREL_PG_PORT', DEFAULT_PG_PORT);
  if (port === dbPort) throw new Error('the gateway and the database need different ports');
  return {
    url: `http://${host}:${port}`,
    gateway: { host, port },
    db: {
      host: '127.0.0.1',
      port: dbPort,
      database: 'postgres',
      superuser: 'postgres',
      superuserPassword: randomSecret(24),
      authenticatorPassword: randomSecret(24),
      authAdminPassword: randomSecret(24),
    },
    jwtSecret,
    anonKey: await signProjectKey(jwtSecret, 'anon', ref),
    serviceKey: await signProjectKey(jwtSecret, 'service_role', ref),
    limits: { ...DEFAULT_LIMITS },
  };
}

// Settings files written before a limit existed get its default.
export function limitsOf(settings) {
  return { ...DEFAULT_LIMITS, ...(settings.limits ?? {}) };
}

export function writeSettings(settings, file = settingsPath()) {
  fs.mkdirSync(path.dirname(file), { recursive: true, mode: 0o700 });
  const tmp = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, `${JSON.stringify(settings, null, 2)}\n`, { mode: 0o600 });
  fs.renameSync(tmp, file);
}

export function readSettings(file = settingsPath()) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (err) {
    if (err.code === 'ENOENT') {
      throw new Error(`No local backend settings at ${file}; run scripts/backend start first`);
    }
    throw err;
  }
  return JSON.parse(text);
}

export async function ensureSettings(file = settingsPath()) {
  if (fs.existsSync(file)) return readSettings(file);
  const settings = await generate();
  // Another process may have won the race; the first file written stays.
  fs.mkdirSync(path.dirname(file), { recursive: true, mode: 0o700 });
  try {
    fs.writeFileSync(file, `${JSON.stringify(settings, null, 2)}\n`, { mode: 0o600, flag: 'wx' });
  } catch (err) {
    if (err.code !== 'EEXIST') throw err;
  }
  return readSettings(file);
}
