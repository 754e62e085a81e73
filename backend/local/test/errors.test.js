// Error answers checked byte for byte: keys, bad input and tokens, as the hosted services give them.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { ANON_KEY, SERVICE_KEY, createCoach, raw, signToken } from './helpers.js';

const NO_KEY = '{"message":"No API key found in request","hint":"No `apikey` request header or url param was found."}';
const BAD_KEY = '{"message":"Invalid API key","hint":"Double check your Supabase `anon` or `service_role` API key."}';

describe('project key', () => {
  it('is required on auth and REST alike', async () => {
    const forged = await signToken({ iss: 'supabase', role: 'anon' });
    const cases = [
      { path: '/rest/v1/coaches', apikey: null, body: NO_KEY },
      { path: '/auth/v1/user', apikey: null, body: NO_KEY },
      { path: '/rest/v1/coaches', apikey: 'not-a-key', body: BAD_KEY },
      { path: '/auth/v1/token?grant_type=password', method: 'POST', apikey: 'not-a-key', body: BAD_KEY },
      // Correctly signed but not one of the project's two keys.
      { path: '/rest/v1/coaches', apikey: forged, body: BAD_KEY },
    ];
    for (const c of cases) {
      const res = await raw(c.method ?? 'GET', c.path, { apikey: c.apikey });
      assert.equal(res.status, 401, c.path);
      assert.equal(res.text, c.body, c.path);
    }
  });

  it('is also taken from the apikey query parameter, which is no filter', async () => {
    const coach = await createCoach('keyparam');
    const res = await raw('GET', `/rest/v1/coaches?select=id&apikey=${ANON_KEY}`, {
      apikey: null,
      bearer: coach.session.access_token,
    });
    assert.equal(res.status, 200);
    assert.deepEqual(res.json, [{ id: coach.coach.id }]);
  });
});

describe('JWT at REST', () => {
  let coach;
  before(async () => {
    coach = await createCoach('jwt');
  });

  const claimsOf = (authId, offset) => {
    const now = Math.floor(Date.now() / 1000);
    return { sub: authId, role: 'authenticated', aud: 'authenticated', iat: now - 3600, exp: now + offset };
  };

  it('tolerates 30 seconds past expiry and no more', async () => {
    const cases = [
      { offset: -10, status: 200 },
      { offset: -120, status: 401 },
    ];
    for (const c of cases) {
      const token = await signToken(claimsOf(coach.coach.auth_id, c.offset));
      const res = await raw('GET', '/rest/v1/coaches?select=id', { bearer: token });
      assert.equal(res.status, c.status, `offset ${c.offset}`);
      if (c.status === 200) {
        assert.deepEqual(res.json, [{ id: coach.coach.id }]);
      } else {
        assert.equal(res.text, '{"code":"PGRST301","details":null,"hint":null,"message":"JWT expired"}');
        assert.equal(res.headers.get('www-authenticate'), 'Bearer error="invalid_token", error_description="JWT expired"');
      }
    }
  });

  it('refuses forged and malformed tokens with 401 PGRST301', async () => {
    const forged = await signToken(claimsOf(coach.coach.auth_id, 600), { secret: 'y'.repeat(48) });
    for (const bearer of [forged, 'abc', 'a.b.c']) {
      const res = await raw('GET', '/rest/v1/coaches', { bearer });
      assert.equal(res.status, 401, bearer);
      assert.equal(res.json.code, 'PGRST301', bearer);
      assert.equal(res.json.details, null);
      assert.equal(res.json.hint, null);
      assert.match(res.headers.get('www-authenticate'), /^Bearer error="invalid_token", error_description="/);
    }
  });

  it('runs as anon without an Authorization header', async () => {
    // anon holds no table privilege: the database itself refuses the role.
    const res = await raw('GET', '/rest/v1/coaches?select=id');
    assert.equal(res.status, 401);
    assert.equal(res.text, '{"code":"42501","details":null,"hint":null,"message":"permission denied for table coaches"}');
  });
});

describe('bad REST input', () => {
  let bearer;
  before(async () => {
    bearer = (await createCoach('badinput')).session.access_token;
  });

  it('answers each mistake with the hosted status and body', async () => {
    const cases = [
      {
        name: 'malformed JSON body',
        method: 'POST',
        path: '/rest/v1/coaches',
        body: '{"name": ',
        status: 400,
        text: '{"code":"PGRST102","details":null,"hint":null,"message":"Empty or invalid json"}',
      },
      {
        name: 'unknown table',
        path: '/rest/v1/no_such_table',
        status: 404,
        text: '{"code":"PGRST205","details":null,"hint":null,"message":"Could not find the table \'public.no_such_table\' in the schema cache"}',
      },
      {
        name: 'unknown column in select',
        path: '/rest/v1/clients?select=id,nickname',
        status: 400,
        text: '{"code":"42703","details":null,"hint":null,"message":"column clients.nickname does not exist"}',
      },
      {
        name: 'unknown column in a filter',
        path: '/rest/v1/clients?nickname=eq.x',
        status: 400,
        text: '{"code":"42703","details":null,"hint":null,"message":"column clients.nickname does not exist"}',
      },
      {
        name: 'unknown column in an insert',
        method: 'POST',
        path: '/rest/v1/coaches',
        body: { nickname: 'x' },
        status: 400,
        text: '{"code":"PGRST204","details":null,"hint":null,"message":"Could not find the \'nickname\' column of \'coaches\' in the schema cache"}',
      },
      { name: 'filter without operator', path: '/rest/v1/clients?id=123', status: 400, code: 'PGRST100' },
      { name: 'unknown operator', path: '/rest/v1/clients?id=equals.1', status: 400, code: 'PGRST100' },
      { name: 'bad is value', path: '/rest/v1/clients?paired_at=is.maybe', status: 400, code: 'PGRST100' },
      { name: 'bad order', path: '/rest/v1/clients?order=paired_at.sideways', status: 400, code: 'PGRST100' },
      { name: 'broken select', path: '/rest/v1/clients?select=id,clients!inner(coach_id', status: 400, code: 'PGRST100' },
      { name: 'value of the wrong type', path: '/rest/v1/clients?id=eq.not-a-uuid', status: 400, code: '22P02' },
      {
        name: 'filter on a resource that is not embedded',
        path: '/rest/v1/client_questionnaires?select=id&clients.coach_id=eq.x',
        status: 400,
        code: 'PGRST108',
      },
      {
        name: 'embedding without a relationship',
        path: '/rest/v1/coaches?select=id,client_questionnaires(id)',
        status: 400,
        code: 'PGRST200',
      },
      { name: 'unfiltered delete', method: 'DELETE', path: '/rest/v1/clients', status: 400, code: '21000' },
      {
        name: 'unknown function',
        method: 'POST',
        path: '/rest/v1/rpc/no_such_function',
        body: { b: 1, a: 2 },
        status: 404,
        text: '{"code":"PGRST202","details":"Searched for the function public.no_such_function with parameters a, b or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.","hint":null,"message":"Could not find the function public.no_such_function(a, b) in the schema cache"}',
      },
      {
        name: 'function with a wrong argument name',
        method: 'POST',
        path: '/rest/v1/rpc/generate_pairing_code',
        body: { email: 'x@x.test' },
        status: 404,
        code: 'PGRST202',
      },
      // Output names of the pgrst_ form would be read as the statement's own relations.
      { name: 'alias of an internal name', path: '/rest/v1/clients?select=pgrst_t:id', status: 400, code: 'PGRST100' },
      { name: 'embedding alias of an internal name', path: '/rest/v1/clients?select=id,pgrst_1_r:coaches(id)', status: 400, code: 'PGRST100' },
      { name: 'NUL in a quoted alias', path: '/rest/v1/clients?select=%22a%00b%22:id', status: 400, code: 'PGRST100' },
      { name: 'NUL in a quoted column', path: '/rest/v1/clients?select=%22na%00me%22', status: 400, code: 'PGRST100' },
      { name: 'unsupported media type', path: '/rest/v1/clients', headers: { Accept: 'text/html' }, status: 406, code: 'PGRST107' },
      { name: 'other schema', path: '/rest/v1/clients', headers: { 'Accept-Profile': 'auth' }, status: 406, code: 'PGRST106' },
    ];
    for (const c of cases) {
      const res = await raw(c.method ?? 'GET', c.path, { bearer, body: c.body, headers: c.headers });
      assert.equal(res.status, c.status, c.name);
      assert.deepEqual(Object.keys(res.json), ['code', 'details', 'hint', 'message'], c.name);
      if (c.text) assert.equal(res.text, c.text, c.name);
      if (c.code) assert.equal(res.json.code, c.code, c.name);
    }
  });

  it('maps constraint violations to the hosted statuses', async () => {
    const coachId = (await createCoach('constraints')).coach.id;
    const cases = [
      { name: 'not null', body: { name: 'x' }, status: 400, code: '23502' },
      { name: 'foreign key', body: { coach_id: '00000000-0000-4000-8000-000000000000' }, status: 409, code: '23503' },
      { name: 'check', body: { coach_id: coachId, invite_status: 'bogus' }, status: 400, code: '23514' },
      { name: 'unique', body: [{ id: coachId, coach_id: coachId }, { id: coachId, coach_id: coachId }], status: 409, code: '23505' },
    ];
    for (const c of cases) {
      const res = await raw('POST', '/rest/v1/clients', { apikey: SERVICE_KEY, bearer: SERVICE_KEY, body: c.body });
      assert.equal(res.status, c.status, c.name);
      assert.equal(res.json.code, c.code, c.name);
      assert.deepEqual(Object.keys(res.json), ['code', 'details', 'hint', 'message'], c.name);
    }
  });

  it('answers bad auth input without crashing', async () => {
    const cases = [
      { path: '/auth/v1/token?grant_type=password', body: '{"email":', status: 400, code: 'bad_json' },
      { path: '/auth/v1/token?grant_type=password', body: '{}', status: 400, code: 'validation_failed' },
      { path: '/auth/v1/nowhere', body: '{}', status: 404, code: 'not_found' },
    ];
    for (const c of cases) {
      const res = await raw('POST', c.path, { body: c.body });
      assert.equal(res.status, c.status, c.path);
      assert.equal(res.json.error_code, c.code, c.path);
    }
    const grant = await raw('POST', '/auth/v1/token?grant_type=magic', { body: '{}' });
    assert.equal(grant.status, 400);
    assert.equal(grant.json.error, 'unsupported_grant_type');
    // The gateway still serves after all of the above.
    const health = await raw('GET', '/auth/v1/health', { apikey: SERVICE_KEY });
    assert.equal(health.status, 200);
  });
});
