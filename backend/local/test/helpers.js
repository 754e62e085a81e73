// Shared fixtures for the gateway tests. They expect a running local backend
// (scripts/backend start) and read its URL and keys from the environment that
// `scripts/backend env` prints, or else from the settings file.
import crypto from 'node:crypto';
import { createClient } from '@supabase/supabase-js';
import { SignJWT } from 'jose';
import pg from 'pg';
import { createLog } from '../src/log.js';
import { createGateway } from '../src/server.js';
import { readSettings } from '../src/settings.js';

function localSettings() {
  try {
    return readSettings();
  } catch {
    return {};
  }
}
const settings = localSettings();

export const URL_BASE = process.env.VANTREL_BACKEND_URL || settings.url;
export const ANON_KEY = process.env.VANTREL_ANON_KEY || settings.anonKey;
export const SERVICE_KEY = process.env.VANTREL_SERVICE_KEY || settings.serviceKey;

export const PASSWORD = 'correct-horse-42';

export function uniqueEmail(tag) {
  return `${tag}-${Date.now()}-${crypto.randomBytes(4).toString('hex')}@test.vantrel.local`;
}

export function newClient(key = ANON_KEY) {
  return createClient(URL_BASE, key, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
  });
}

export const admin = newClient(SERVICE_KEY);

// Raw request to the gateway; returns status, headers and the body as text and parsed JSON.
export async function raw(method, path, { headers = {}, body, apikey = ANON_KEY, bearer, base = URL_BASE, signal } = {}) {
  const h = { ...headers };
  if (apikey !== null) h.apikey = apikey;
  if (bearer) h.Authorization = `Bearer ${bearer}`;
  if (body !== undefined && !Object.keys(h).some((k) => k.toLowerCase() === 'content-type')) {
    h['Content-Type'] = 'application/json';
  }
  const res = await fetch(`${base}${path}`, {
    method,
    signal,
    headers: h,
    body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
  });
  const text = await res.text();
  let json;
  try {
    json = text === '' ? undefined : JSON.parse(text);
  } catch {
    json = undefined;
  }
  return { status: res.status, headers: res.headers, text, json };
}

export async function createUser(tag, { metadata = {}, password = PASSWORD } = {}) {
  const email = uniqueEmail(tag);
  const res = await raw('POST', '/auth/v1/admin/users', {
    apikey: SERVICE_KEY,
    bearer: SERVICE_KEY,
    body: { email, password, email_confirm: true, user_metadata: metadata },
  });
  if (res.status !== 200) throw new Error(`creating ${email} failed: ${res.status} ${res.text}`);
  return { email, password, id: res.json.id };
}

export async function signIn(email, password = PASSWORD) {
  const res = await raw('POST', '/auth/v1/token?grant_type=password', { body: { email, password } });
  if (res.status !== 200) throw new Error(`sign-in of ${email} failed: ${res.status} ${res.text}`);
  return res.json;
}

// A signed-in coach: auth user, its coaches row created through its own session, and a
// supabase-js client carrying that session.
export async function createCoach(tag) {
  const user = await createUser(tag);
  const client = newClient();
  const { data, error } = await client.auth.signInWithPassword({ email: user.email, password: user.password });
  if (error) throw error;
  const { data: coach, error: insertError } = await client
    .from('coaches')
    .insert({ auth_id: data.user.id, email: user.email, name: tag })
    .select()
    .single();
  if (insertError) throw new Error(insertError.message);
  return { ...user, client, session: data.session, coach };
}

// Rows only the mobile app would create; written with the service role.
export async function addClients(coachId, rows) {
  const { data, error } = await admin
    .from('clients')
    .insert(rows.map((r) => ({ coach_id: coachId, ...r })))
    .select();
  if (error) throw new Error(error.message);
  return data;
}

export async function addQuestionnaire(clientId, values = {}) {
  const { data, error } = await admin
    .from('client_questionnaires')
    .insert({ client_id: clientId, ...values })
    .select()
    .single();
  if (error) throw new Error(error.message);
  return data;
}

// Tokens signed with the project secret, for expiry and claim edge cases.
export async function signToken(claims, { secret = settings.jwtSecret } = {}) {
  if (!secret) throw new Error('the JWT secret is read from the local settings file, which is missing');
  return new SignJWT(claims).setProtectedHeader({ alg: 'HS256', typ: 'JWT' }).sign(new TextEncoder().encode(secret));
}

export function decodeJwt(token) {
  return JSON.parse(Buffer.from(token.split('.')[1], 'base64url').toString('utf8'));
}

// A connection straight to the local database, as `user` (the superuser unless told), for
// preparing and checking what the HTTP interface cannot reach.
export async function withDatabase(fn, { user = 'postgres', password = settings.db?.superuserPassword } = {}) {
  if (!settings.db) throw new Error('the database settings are read from the local settings file, which is missing');
  const client = new pg.Client({
    host: settings.db.host,
    port: settings.db.port,
    database: settings.db.database,
    user,
    password,
  });
  await client.connect();
  try {
    return await fn(client);
  } finally {
    await client.end();
  }
}

export const AUTHENTICATOR = { user: 'authenticator', password: settings.db?.authenticatorPassword };

// A second gateway in this process, on a free port, over the same database: for limits lowered
// to test them and for reading its log lines.
export async function startGateway({ limits = {}, lines = [] } = {}) {
  const sink = (line) => lines.push(line.replace(/\n$/, ''));
  const gateway = await createGateway(
    { ...settings, gateway: { host: '127.0.0.1', port: 0 }, limits: { ...settings.limits, ...limits } },
    { log: createLog({ out: sink, err: sink }) },
  );
  await gateway.listen();
  lines.length = 0;
  return { url: `http://127.0.0.1:${gateway.server.address().port}`, lines, close: () => gateway.close() };
}
