// The local backend's settings: ports, database passwords, the JWT secret and the API keys
// signed with it. Generated once per checkout into <repo>/.local/backend/settings.json so
// that no secret lives in the code; `scripts/backend reset` deletes it.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SignJWT } from 'jose';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..', '..');

export function settingsPath() {
  return process.env.VANTREL_BACKEND_SETTINGS || path.join(repoRoot, '.local', 'backend', 'settings.json');
}

function randomSecret(bytes) {
  return crypto.randomBytes(bytes).toString('base64url');
}

// Long-lived project keys as a hosted project issues them: no `sub`, only a role.
async function signProjectKey(secret, role, ref) {
  const iat = Math.floor(Date.now() / 1000);
  return new SignJWT({ iss: 'supabase', ref, role, iat, exp: iat + 10 * 365 * 24 * 3600 })
    .setProtectedHeader({ alg: 'HS256', typ: 'JWT' })
    .sign(new TextEncoder().encode(secret));
}

async function generate() {
  const jwtSecret = randomSecret(48);
  const ref = 'vantrel-local';
  const host = '127.0.0.1';
  const port = 54321;
  return {
    url: `http://${host}:${port}`,
    gateway: { host, port },
    db: {
      host: '127.0.0.1',
      port: 54322,
      database: 'postgres',
      superuser: 'postgres',
      superuserPassword: randomSecret(24),
      authenticatorPassword: randomSecret(24),
      authAdminPassword: randomSecret(24),
    },
    jwtSecret,
    anonKey: await signProjectKey(jwtSecret, 'anon', ref),
    serviceKey: await signProjectKey(jwtSecret, 'service_role', ref),
  };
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
