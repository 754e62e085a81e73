// Auth endpoints, driven through supabase-js where the program's client would go, and raw
// where the exact answer matters.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, describe, it } from 'node:test';
import {
  ANON_KEY,
  PASSWORD,
  SERVICE_KEY,
  createUser,
  decodeJwt,
  newClient,
  raw,
  signIn,
  signToken,
  startGateway,
  uniqueEmail,
  withDatabase,
} from './helpers.js';

const refresh = (token) => raw('POST', '/auth/v1/token?grant_type=refresh_token', { body: { refresh_token: token } });

describe('password sign-in', () => {
  it('returns a session whose access token carries the user, role and session', async () => {
    const user = await createUser('signin', { metadata: { name: 'Anna' } });
    const client = newClient();
    const { data, error } = await client.auth.signInWithPassword({ email: user.email, password: PASSWORD });
    assert.equal(error, null);
    const { session } = data;
    assert.equal(session.token_type, 'bearer');
    assert.equal(session.expires_in, 3600);
    assert.equal(data.user.id, user.id);
    assert.equal(data.user.email, user.email);
    assert.equal(data.user.user_metadata.name, 'Anna');
    assert.ok(data.user.last_sign_in_at);

    const claims = decodeJwt(session.access_token);
    assert.equal(claims.sub, user.id);
    assert.equal(claims.role, 'authenticated');
    assert.equal(claims.aud, 'authenticated');
    assert.equal(claims.exp - claims.iat, 3600);
    assert.equal(claims.exp, session.expires_at);
    assert.match(claims.iss, /\/auth\/v1$/);
    assert.match(claims.session_id, /^[0-9a-f-]{36}$/);
    assert.deepEqual(claims.user_metadata, { name: 'Anna' });

    const { data: current, error: userError } = await client.auth.getUser();
    assert.equal(userError, null);
    assert.equal(current.user.id, user.id);
  });

  it('gives wrong passwords and unknown e-mails the same error', async () => {
    const user = await createUser('wrongpw');
    for (const [email, password] of [
      [user.email, 'not-the-password'],
      [`nobody-${Date.now()}@test.vantrel.local`, PASSWORD],
    ]) {
      const { data, error } = await newClient().auth.signInWithPassword({ email, password });
      assert.equal(data.session, null);
      assert.equal(error.message, 'Invalid login credentials');
      assert.equal(error.status, 400);
      assert.equal(error.code, 'invalid_credentials');
    }
  });

  it('shapes the error body by the requested API version and always sets the error-code header', async () => {
    const user = await createUser('errshape');
    const body = { email: user.email, password: 'nope-nope' };
    const versioned = await raw('POST', '/auth/v1/token?grant_type=password', {
      body,
      headers: { 'X-Supabase-Api-Version': '2024-01-01' },
    });
    assert.equal(versioned.status, 400);
    assert.equal(versioned.text, '{"code":"invalid_credentials","message":"Invalid login credentials"}');
    assert.equal(versioned.headers.get('x-supabase-api-version'), '2024-01-01');
    assert.equal(versioned.headers.get('x-sb-error-code'), 'invalid_credentials');

    const legacy = await raw('POST', '/auth/v1/token?grant_type=password', { body });
    assert.equal(legacy.status, 400);
    assert.equal(legacy.text, '{"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"}');
    assert.equal(legacy.headers.get('x-supabase-api-version'), null);
    assert.equal(legacy.headers.get('x-sb-error-code'), 'invalid_credentials');
  });

  it('refuses an unconfirmed e-mail', async () => {
    const email = `unconfirmed-${Date.now()}@test.vantrel.local`;
    const created = await raw('POST', '/auth/v1/admin/users', {
      apikey: SERVICE_KEY,
      bearer: SERVICE_KEY,
      body: { email, password: PASSWORD },
    });
    assert.equal(created.status, 200);
    assert.equal(created.json.email_confirmed_at, undefined);
    const res = await raw('POST', '/auth/v1/token?grant_type=password', { body: { email, password: PASSWORD } });
    assert.equal(res.status, 400);
    assert.equal(res.json.error_code, 'email_not_confirmed');
  });
});

describe('refresh tokens', () => {
  it('rotates: each refresh gives a new token and the same session', async () => {
    const user = await createUser('rotate');
    const client = newClient();
    const { data } = await client.auth.signInWithPassword({ email: user.email, password: PASSWORD });
    const first = data.session;
    const { data: refreshed, error } = await client.auth.refreshSession();
    assert.equal(error, null);
    assert.notEqual(refreshed.session.refresh_token, first.refresh_token);
    assert.equal(refreshed.user.id, user.id);
    assert.equal(decodeJwt(refreshed.session.access_token).session_id, decodeJwt(first.access_token).session_id);
  });

  it('answers a reused parent with the current token, and any older reuse revokes the session', async () => {
    const user = await createUser('reuse');
    const t0 = (await signIn(user.email)).refresh_token;
    const r1 = await refresh(t0);
    assert.equal(r1.status, 200);
    const t1 = r1.json.refresh_token;

    // t0 is t1's parent: the client lost the answer, so it gets t1 again.
    const again = await refresh(t0);
    assert.equal(again.status, 200);
    assert.equal(again.json.refresh_token, t1);

    const t2 = (await refresh(t1)).json.refresh_token;
    // t0 is no longer the active token's parent: treated as theft.
    const stolen = await refresh(t0);
    assert.equal(stolen.status, 400);
    assert.equal(stolen.json.error_code, 'refresh_token_already_used');
    assert.equal(stolen.json.msg, 'Invalid Refresh Token: Already Used');

    const afterRevoke = await refresh(t2);
    assert.equal(afterRevoke.status, 400);
    assert.equal(afterRevoke.json.error_code, 'refresh_token_already_used');
  });

  it('takes the parent back only within the reuse interval; later, ends the session and its access', async () => {
    const user = await createUser('reuselate');
    const t0 = (await signIn(user.email)).refresh_token;
    const r1 = await refresh(t0);
    const t1 = r1.json.refresh_token;
    const access = r1.json.access_token;
    assert.equal((await refresh(t0)).json.refresh_token, t1);

    // The parent was replaced 11 s ago: past the 10 s interval.
    await withDatabase((db) =>
      db.query("UPDATE auth.refresh_tokens SET updated_at = now() - interval '11 seconds' WHERE token = $1", [t0]),
    );
    const late = await refresh(t0);
    assert.equal(late.status, 400);
    assert.equal(late.json.error_code, 'refresh_token_already_used');

    const active = await refresh(t1);
    assert.equal(active.status, 400);
    assert.equal(active.json.error_code, 'refresh_token_already_used');
    const me = await raw('GET', '/auth/v1/user', { bearer: access });
    assert.equal(me.status, 403);
    assert.equal(me.json.error_code, 'session_not_found');
  });

  it('makes supabase-js drop a reused token', async () => {
    const user = await createUser('reusejs');
    const t0 = (await signIn(user.email)).refresh_token;
    await refresh(t0);
    await refresh((await refresh(t0)).json.refresh_token);
    const { data, error } = await newClient().auth.refreshSession({ refresh_token: t0 });
    assert.equal(data.session, null);
    assert.equal(error.code, 'refresh_token_already_used');
    assert.equal(error.message, 'Invalid Refresh Token: Already Used');
  });

  it('rejects unknown and empty tokens with their own shapes', async () => {
    const unknown = await refresh('doesnotexist');
    assert.equal(unknown.status, 400);
    assert.equal(
      unknown.text,
      '{"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token: Refresh Token Not Found"}',
    );
    assert.equal(unknown.headers.get('x-sb-error-code'), 'refresh_token_not_found');

    const empty = await refresh('');
    assert.equal(empty.status, 400);
    assert.equal(empty.text, '{"error":"invalid_request","error_description":"refresh_token required"}');
  });
});

describe('sign-out', () => {
  it('stops the refresh token, ends GET /user, and leaves the access token usable at REST', async () => {
    const user = await createUser('signout');
    const client = newClient();
    const { data } = await client.auth.signInWithPassword({ email: user.email, password: PASSWORD });
    const { access_token: access, refresh_token: refreshToken } = data.session;

    const { error } = await client.auth.signOut();
    assert.equal(error, null);
    assert.equal((await client.auth.getSession()).data.session, null);

    const refused = await refresh(refreshToken);
    assert.equal(refused.status, 400);
    assert.equal(refused.json.error_code, 'refresh_token_not_found');

    const me = await raw('GET', '/auth/v1/user', { bearer: access });
    assert.equal(me.status, 403);
    assert.equal(me.json.error_code, 'session_not_found');

    const rest = await raw('GET', '/rest/v1/coaches?select=id', { bearer: access });
    assert.equal(rest.status, 200);
  });

  it('applies the scope to the caller\'s sessions', async () => {
    const cases = [
      { scope: 'local', callerAlive: false, otherAlive: true },
      { scope: 'others', callerAlive: true, otherAlive: false },
      { scope: 'global', callerAlive: false, otherAlive: false },
    ];
    for (const { scope, callerAlive, otherAlive } of cases) {
      const user = await createUser(`scope-${scope}`);
      const caller = await signIn(user.email);
      const other = await signIn(user.email);
      const res = await raw('POST', `/auth/v1/logout?scope=${scope}`, { bearer: caller.access_token });
      assert.equal(res.status, 204, scope);
      assert.equal(res.text, '');
      assert.equal((await refresh(caller.refresh_token)).status === 200, callerAlive, `${scope}: caller`);
      assert.equal((await refresh(other.refresh_token)).status === 200, otherAlive, `${scope}: other`);
    }
  });

  it('refuses an unknown scope', async () => {
    const user = await createUser('badscope');
    const { access_token: token } = await signIn(user.email);
    const res = await raw('POST', '/auth/v1/logout?scope=everyone', { bearer: token });
    assert.equal(res.status, 400);
    assert.equal(res.json.error_code, 'validation_failed');
  });
});

describe('GET /user token checks', () => {
  it('answers bad bearer tokens with the hosted statuses and codes', async () => {
    const user = await createUser('usertoken');
    const now = Math.floor(Date.now() / 1000);
    const base = { sub: user.id, role: 'authenticated', aud: 'authenticated' };
    const cases = [
      { name: 'no bearer', bearer: undefined, status: 401, code: 'no_authorization' },
      {
        name: 'expired a second ago (no leeway)',
        bearer: await signToken({ ...base, iat: now - 3600, exp: now - 1 }),
        status: 403,
        code: 'bad_jwt',
        message: /token is expired/,
      },
      {
        name: 'signed with another secret',
        bearer: await signToken({ ...base, iat: now, exp: now + 600 }, { secret: 'x'.repeat(48) }),
        status: 403,
        code: 'bad_jwt',
      },
      { name: 'not a JWT', bearer: 'garbage', status: 403, code: 'bad_jwt' },
      { name: 'anon key has no user', bearer: ANON_KEY, status: 403, code: 'bad_jwt' },
    ];
    for (const c of cases) {
      const res = await raw('GET', '/auth/v1/user', { bearer: c.bearer });
      assert.equal(res.status, c.status, c.name);
      assert.equal(res.json.error_code, c.code, c.name);
      if (c.message) assert.match(res.json.msg, c.message, c.name);
    }
  });
});

describe('admin user creation', () => {
  it('creates a confirmed user once and refuses the same e-mail again', async () => {
    const user = await createUser('dup');
    const again = await raw('POST', '/auth/v1/admin/users', {
      apikey: SERVICE_KEY,
      bearer: SERVICE_KEY,
      body: { email: user.email.toUpperCase(), password: PASSWORD, email_confirm: true },
    });
    assert.equal(again.status, 422);
    assert.equal(again.json.error_code, 'email_exists');
  });

  it('is for the service role only', async () => {
    const user = await createUser('notadmin');
    const { access_token: userToken } = await signIn(user.email);
    for (const bearer of [ANON_KEY, userToken]) {
      const res = await raw('POST', '/auth/v1/admin/users', {
        bearer,
        body: { email: `x-${Date.now()}@test.vantrel.local`, password: PASSWORD },
      });
      assert.equal(res.status, 403);
      assert.equal(res.json.error_code, 'not_admin');
    }
  });

  it('validates the e-mail and the password length', async () => {
    const cases = [
      { body: { email: 'not-an-email', password: PASSWORD }, status: 400, code: 'validation_failed' },
      { body: { email: `short-${Date.now()}@test.vantrel.local`, password: '123' }, status: 422, code: 'weak_password' },
    ];
    for (const c of cases) {
      const res = await raw('POST', '/auth/v1/admin/users', { apikey: SERVICE_KEY, bearer: SERVICE_KEY, body: c.body });
      assert.equal(res.status, c.status);
      assert.equal(res.json.error_code, c.code);
    }
  });
});

// A password sign-in from a chosen loopback address (127.0.0.0/8 all reach the gateway).
function signInFrom(base, { email, password, from = '127.0.0.1', version = false }) {
  const url = new URL('/auth/v1/token?grant_type=password', base);
  const body = JSON.stringify({ email, password });
  const headers = { apikey: ANON_KEY, 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body) };
  if (version) headers['X-Supabase-Api-Version'] = '2024-01-01';
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method: 'POST', headers, localAddress: from, agent: false }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => (text += chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, text }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

describe('sign-in attempt limit', () => {
  const LIMIT = 3;
  let gateway;
  before(async () => {
    gateway = await startGateway({ limits: { signInMaxFailures: LIMIT, signInWindowSeconds: 600 } });
  });
  after(() => gateway.close());

  const attempt = (opts) => signInFrom(gateway.url, opts);

  it('answers 429 in the auth error shape past the limit per e-mail, from any address', async () => {
    const user = await createUser('limited');
    for (let i = 0; i < LIMIT; i++) {
      const res = await attempt({ email: user.email, password: 'wrong-password', from: `127.0.1.${i + 1}` });
      assert.equal(res.status, 400, `attempt ${i + 1}`);
    }
    const bodies = [
      { version: false, text: '{"code":429,"error_code":"over_request_rate_limit","msg":"Request rate limit reached"}' },
      { version: true, text: '{"code":"over_request_rate_limit","message":"Request rate limit reached"}' },
    ];
    for (const b of bodies) {
      // Even the right password waits for the window to pass.
      const res = await attempt({ email: user.email, password: PASSWORD, from: '127.0.1.9', version: b.version });
      assert.equal(res.status, 429);
      assert.equal(res.text, b.text);
      assert.equal(res.headers['x-sb-error-code'], 'over_request_rate_limit');
    }
  });

  it('lifts the limit when the window ends', async () => {
    const windowMs = 6000;
    const short = await startGateway({ limits: { signInMaxFailures: LIMIT, signInWindowSeconds: windowMs / 1000 } });
    try {
      const user = await createUser('limitwindow');
      const started = Date.now();
      for (let i = 0; i < LIMIT; i++) await signInFrom(short.url, { email: user.email, password: 'wrong-password' });
      const blocked = await signInFrom(short.url, { email: user.email, password: PASSWORD });
      // A loaded machine may spend the whole window on the failed attempts; the
      // refusal can only be expected while the window is still open.
      if (Date.now() - started < windowMs - 500) assert.equal(blocked.status, 429);
      await new Promise((r) => setTimeout(r, Math.max(0, started + windowMs + 100 - Date.now())));
      assert.equal((await signInFrom(short.url, { email: user.email, password: PASSWORD })).status, 200);
    } finally {
      await short.close();
    }
  });

  it('answers 429 past the limit per address, whatever the e-mail', async () => {
    const from = '127.0.2.1';
    for (let i = 0; i < LIMIT; i++) {
      assert.equal((await attempt({ email: uniqueEmail('nobody'), password: 'x', from })).status, 400);
    }
    assert.equal((await attempt({ email: uniqueEmail('nobody'), password: 'x', from })).status, 429);
    assert.equal((await attempt({ email: uniqueEmail('nobody'), password: 'x', from: '127.0.2.2' })).status, 400);
  });

  it('starts counting afresh after a successful sign-in', async () => {
    const user = await createUser('limitreset');
    const from = '127.0.3.1';
    for (let round = 0; round < 3; round++) {
      for (let i = 0; i < LIMIT - 1; i++) {
        assert.equal((await attempt({ email: user.email, password: 'wrong-password', from })).status, 400, `round ${round}`);
      }
      assert.equal((await attempt({ email: user.email, password: PASSWORD, from })).status, 200, `round ${round}`);
    }
  });
});
