#!/usr/bin/env node
// Demo data for the local backend: one coach with five paired clients, three of whom have
// filled their questionnaire. Everything goes through the gateway (admin API and REST with
// the service-role key), so the seed also works against a hosted project's URL and key.
// Idempotent: a second run adds nothing and prints the same credentials.
//
//   node backend/seed/seed.mjs
import crypto from 'node:crypto';
import { readSettings, settingsPath, writeSettings } from '../local/src/settings.js';

const DEMO_EMAIL = 'coach@vantrel.local';
const DEMO_NAME = 'Trener Demo';

const CLIENTS = [
  { email: 'anna.nowak@example.com', name: 'Anna Nowak', phone: '+48 501 234 567', paired_at: '2025-03-02T09:15:00Z', notes: 'Chce wrócić do biegania po kontuzji kolana.' },
  { email: 'piotr.kowalski@example.com', name: 'Piotr Kowalski', phone: '+48 502 345 678', paired_at: '2025-02-18T17:40:00Z', notes: null },
  { email: 'katarzyna.wisniewska@example.com', name: 'Katarzyna Wiśniewska', phone: null, paired_at: '2025-01-27T12:05:00Z', notes: 'Treningi tylko rano.' },
  { email: 'tomasz.wojcik@example.com', name: 'Tomasz Wójcik', phone: '+48 504 567 890', paired_at: '2024-12-09T08:30:00Z', notes: null },
  { email: 'magdalena.kaminska@example.com', name: 'Magdalena Kamińska', phone: '+48 505 678 901', paired_at: '2024-11-21T19:00:00Z', notes: null },
];

const QUESTIONNAIRES = {
  'anna.nowak@example.com': {
    age: 29, gender: 'female', height: 168, weight: 61.5, waist: 70, hips: 96, chest: 88, bicep: 27, thigh: 55, calf: 35,
    medications: null, diseases: null, allergies: 'orzechy', energy_level: 7, stress_level: 5, sleep_quality: 6,
    work_type: 'sedentary', daily_steps: 6500, water_liters: 1.5, coffees_per_day: 2, teas_per_day: 1,
    current_activities: 'bieganie, joga', active_days_per_week: 3, main_goal: 'endurance', target_areas: 'nogi, brzuch',
    equipment: 'gym', workout_duration: '60', preferred_style: 'mixed', gdpr_consent: true, completed_at: '2025-03-03T18:20:00Z',
  },
  'piotr.kowalski@example.com': {
    age: 41, gender: 'male', height: 182, weight: 94.2, waist: 101, hips: 104, chest: 108, bicep: 36, thigh: 60, calf: 39,
    medications: 'lek na nadciśnienie', diseases: 'nadciśnienie', allergies: null, energy_level: 5, stress_level: 8, sleep_quality: 4,
    work_type: 'sedentary', daily_steps: 4000, water_liters: 1, coffees_per_day: 4, teas_per_day: 0,
    current_activities: 'brak', active_days_per_week: 1, main_goal: 'weight_loss', target_areas: 'brzuch',
    equipment: 'home', workout_duration: '45', preferred_style: 'strength', gdpr_consent: true, completed_at: '2025-02-19T07:45:00Z',
  },
  'katarzyna.wisniewska@example.com': {
    age: 35, gender: 'female', height: 172, weight: 66, waist: 74, hips: 99, chest: 90, bicep: 28, thigh: 56, calf: 36,
    medications: null, diseases: null, allergies: null, energy_level: 8, stress_level: 4, sleep_quality: 8,
    work_type: 'active', daily_steps: 11000, water_liters: 2.5, coffees_per_day: 1, teas_per_day: 2,
    current_activities: 'pływanie', active_days_per_week: 4, main_goal: 'muscle_gain', target_areas: 'plecy, ramiona',
    equipment: 'gym', workout_duration: '90', preferred_style: 'strength', gdpr_consent: true, completed_at: '2025-01-28T20:10:00Z',
  },
};

function fail(message) {
  console.error(`seed: ${message}`);
  process.exit(1);
}

const settings = readSettings();
const base = process.env.VANTREL_BACKEND_URL || settings.url;
const serviceKey = process.env.VANTREL_SERVICE_KEY || settings.serviceKey;
const anonKey = process.env.VANTREL_ANON_KEY || settings.anonKey;

async function call(method, path, { key = serviceKey, bearer = key, body, headers = {} } = {}) {
  let res;
  try {
    res = await fetch(`${base}${path}`, {
      method,
      headers: {
        apikey: key,
        Authorization: `Bearer ${bearer}`,
        ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
        ...headers,
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  } catch (err) {
    fail(`cannot reach ${base} (${err.cause?.code ?? err.message}); run scripts/backend start first`);
  }
  const text = await res.text();
  return { status: res.status, json: text ? JSON.parse(text) : null, text };
}

function expect(res, statuses, what) {
  if (!statuses.includes(res.status)) fail(`${what} failed: ${res.status} ${res.text}`);
  return res.json;
}

// The password is made once and kept with the other local settings; stored before the
// user exists so an interrupted run repeats with the same password.
let demo = settings.demo;
if (!demo || demo.email !== DEMO_EMAIL || !demo.password) {
  // Letters and digits only, so it pastes cleanly into any prompt or command line.
  demo = { email: DEMO_EMAIL, password: crypto.randomBytes(24).toString('base64').replace(/[^A-Za-z0-9]/g, '').slice(0, 16) };
  writeSettings({ ...readSettings(), demo });
}

const created = await call('POST', '/auth/v1/admin/users', {
  body: { email: demo.email, password: demo.password, email_confirm: true, user_metadata: { name: DEMO_NAME } },
});
if (created.status !== 200 && !(created.status === 422 && created.json?.error_code === 'email_exists')) {
  expect(created, [200], 'creating the demo user');
}

// Signing in proves the stored password matches and gives the user's id.
const session = expect(
  await call('POST', '/auth/v1/token?grant_type=password', {
    key: anonKey,
    body: { email: demo.email, password: demo.password },
  }),
  [200],
  `signing in as ${demo.email} (the stored password no longer matches; scripts/backend reset starts over)`,
);
const authId = session.user.id;

let [coach] = expect(await call('GET', `/rest/v1/coaches?select=*&auth_id=eq.${authId}`), [200], 'reading the coach');
if (!coach) {
  coach = expect(
    await call('POST', '/rest/v1/coaches?select=*', {
      body: { auth_id: authId, email: demo.email, name: DEMO_NAME },
      headers: { Prefer: 'return=representation', Accept: 'application/vnd.pgrst.object+json' },
    }),
    [201],
    'creating the coach',
  );
}

const existing = expect(
  await call('GET', `/rest/v1/clients?select=id,email&coach_id=eq.${coach.id}`),
  [200],
  'reading the clients',
);
const byEmail = new Map(existing.map((c) => [c.email, c]));
const missing = CLIENTS.filter((c) => !byEmail.has(c.email));
if (missing.length) {
  const inserted = expect(
    await call('POST', '/rest/v1/clients?select=id,email', {
      body: missing.map((c) => ({
        coach_id: coach.id,
        name: c.name,
        email: c.email,
        phone: c.phone,
        paired_at: c.paired_at,
        avatar_url: null,
        is_active: true,
        notes: c.notes,
        invite_code: `DEMO${String(CLIENTS.indexOf(c) + 1).padStart(2, '0')}`,
        invite_status: 'accepted',
      })),
      headers: { Prefer: 'return=representation' },
    }),
    [201],
    'creating the clients',
  );
  for (const c of inserted) byEmail.set(c.email, c);
}

let questionnairesAdded = 0;
for (const [email, answers] of Object.entries(QUESTIONNAIRES)) {
  const client = byEmail.get(email);
  const have = expect(
    await call('GET', `/rest/v1/client_questionnaires?select=id&client_id=eq.${client.id}`),
    [200],
    'reading questionnaires',
  );
  if (have.length) continue;
  expect(
    await call('POST', '/rest/v1/client_questionnaires', { body: { client_id: client.id, ...answers } }),
    [201],
    'creating a questionnaire',
  );
  questionnairesAdded++;
}

console.log(`Demo coach ready at ${base} (settings: ${settingsPath()})`);
console.log(`  clients added: ${missing.length}, questionnaires added: ${questionnairesAdded}`);
console.log(`E-mail: ${demo.email}`);
console.log(`Password: ${demo.password}`);
