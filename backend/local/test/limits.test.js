// One caller cannot stall the others: select lists are capped, statements end at the role's
// time limit or when their caller leaves, and answers are capped in size.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { after, before, describe, it } from 'node:test';
import { MAX_EMBED_DEPTH, MAX_EMBEDS } from '../src/rest/parse.js';
import { addClients, createCoach, raw, startGateway, withDatabase } from './helpers.js';

const tag = crypto.randomBytes(4).toString('hex');
const SLEEP = `test_sleep_${tag}`;
const TIMEOUT = `test_statement_timeout_${tag}`;

// coaches → clients → coaches → … as deep as asked.
function nested(levels) {
  let inner = 'id';
  for (let i = levels; i > 0; i--) inner = `id,${i % 2 ? 'clients' : 'coaches'}(${inner})`;
  return inner;
}

async function activeCalls(fn) {
  return withDatabase(async (db) => {
    const { rows } = await db.query(
      "SELECT count(*)::int AS n FROM pg_stat_activity WHERE state = 'active' AND pid <> pg_backend_pid() AND query LIKE $1",
      [`%${fn}%`],
    );
    return rows[0].n;
  });
}

async function waitFor(predicate, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (await predicate()) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return predicate();
}

before(async () => {
  await withDatabase(async (db) => {
    await db.query(`CREATE FUNCTION public.${SLEEP}(seconds double precision) RETURNS void LANGUAGE sql AS $$ SELECT pg_sleep(seconds) $$`);
    await db.query(`CREATE FUNCTION public.${TIMEOUT}() RETURNS text LANGUAGE sql STABLE AS $$ SELECT current_setting('statement_timeout') $$`);
    await db.query(`GRANT EXECUTE ON FUNCTION public.${SLEEP}(double precision), public.${TIMEOUT}() TO anon, authenticated`);
    await db.query("NOTIFY pgrst, 'reload schema'");
  });
});

after(async () => {
  await withDatabase(async (db) => {
    await db.query(`DROP FUNCTION IF EXISTS public.${SLEEP}(double precision)`);
    await db.query(`DROP FUNCTION IF EXISTS public.${TIMEOUT}()`);
    await db.query("NOTIFY pgrst, 'reload schema'");
  });
});

describe('select list caps', () => {
  let coach;
  before(async () => {
    coach = await createCoach('caps');
    await addClients(coach.coach.id, [{ name: 'One' }]);
  });

  it('refuses lists nested or embedding beyond the caps with a 400 in the REST error shape', async () => {
    const siblings = Array.from({ length: MAX_EMBEDS + 1 }, (_, i) => `c${i}:clients(id)`).join(',');
    const cases = [
      { name: '300 levels', select: nested(300), details: `embedded resources may nest at most ${MAX_EMBED_DEPTH} levels deep` },
      { name: 'one level too deep', select: nested(MAX_EMBED_DEPTH + 1), details: `embedded resources may nest at most ${MAX_EMBED_DEPTH} levels deep` },
      { name: 'too many embeddings', select: `id,${siblings}`, details: `at most ${MAX_EMBEDS} resources may be embedded in one request` },
    ];
    for (const c of cases) {
      for (const bearer of [undefined, coach.session.access_token]) {
        const res = await raw('GET', `/rest/v1/coaches?select=${encodeURIComponent(c.select)}`, { bearer });
        assert.equal(res.status, 400, c.name);
        assert.deepEqual(Object.keys(res.json), ['code', 'details', 'hint', 'message'], c.name);
        assert.equal(res.json.code, 'PGRST100', c.name);
        assert.equal(res.json.details, c.details, c.name);
      }
    }
  });

  it('still serves embedding up to the caps', async () => {
    const res = await raw('GET', `/rest/v1/coaches?select=${encodeURIComponent(nested(MAX_EMBED_DEPTH))}`, {
      bearer: coach.session.access_token,
    });
    assert.equal(res.status, 200, res.text);
    assert.equal(res.json[0].clients[0].coaches.clients[0].coaches.id, coach.coach.id);
  });
});

describe('statement limits', () => {
  let coach;
  before(async () => {
    coach = await createCoach('slow');
  });

  it('gives anon and authenticated their time limits and ends a slow statement at it', async () => {
    const cases = [
      { bearer: undefined, limit: '3s' },
      { bearer: () => coach.session.access_token, limit: '8s' },
    ];
    for (const c of cases) {
      const res = await raw('POST', `/rest/v1/rpc/${TIMEOUT}`, { bearer: c.bearer?.(), body: {} });
      assert.equal(res.status, 200, res.text);
      assert.equal(res.json, c.limit);
    }
    const started = Date.now();
    const slow = await raw('POST', `/rest/v1/rpc/${SLEEP}`, { body: { seconds: 60 } });
    const seconds = (Date.now() - started) / 1000;
    assert.equal(slow.json.code, '57014');
    assert.equal(slow.json.message, 'canceling statement due to statement timeout');
    assert.ok(seconds >= 2.5 && seconds < 10, `ended after ${seconds} s`);
  });

  it('answers others at once while refused deep selects and a slow statement are in flight', async () => {
    const slow = raw('POST', `/rest/v1/rpc/${SLEEP}`, { bearer: coach.session.access_token, body: { seconds: 3 } });
    let slowDone = false;
    slow.finally(() => {
      slowDone = true;
    });
    const deep = Array.from({ length: 8 }, () => raw('GET', `/rest/v1/coaches?select=${encodeURIComponent(nested(300))}`));
    const started = Date.now();
    const ordinary = await raw('GET', '/rest/v1/coaches?select=id', { bearer: coach.session.access_token });
    assert.equal(ordinary.status, 200);
    assert.deepEqual(ordinary.json, [{ id: coach.coach.id }]);
    assert.ok(Date.now() - started < 2000, `ordinary request took ${Date.now() - started} ms`);
    assert.equal(slowDone, false, 'the slow statement had already finished');
    for (const res of await Promise.all(deep)) assert.equal(res.status, 400);
    assert.equal((await slow).status, 204);
  });

  it('cancels the statement of a caller that disconnects', async () => {
    const abort = new AbortController();
    const call = raw('POST', `/rest/v1/rpc/${SLEEP}`, {
      bearer: coach.session.access_token,
      body: { seconds: 30 },
      signal: abort.signal,
    }).catch((err) => err);
    assert.ok(await waitFor(async () => (await activeCalls(SLEEP)) === 1, 3000), 'the statement never started');
    abort.abort();
    assert.equal((await call).name, 'AbortError');
    // Far sooner than the 8 s limit would end it.
    assert.ok(await waitFor(async () => (await activeCalls(SLEEP)) === 0, 2000), 'the statement still runs');
    const after = await raw('GET', '/rest/v1/coaches?select=id', { bearer: coach.session.access_token });
    assert.equal(after.status, 200);
  });
});

describe('response size cap', () => {
  let gateway;
  let coach;
  before(async () => {
    gateway = await startGateway({ limits: { maxResponseBytes: 4096 } });
    coach = await createCoach('bigresponse');
    await addClients(
      coach.coach.id,
      Array.from({ length: 20 }, (_, i) => ({ name: `Client ${i}`, notes: 'x'.repeat(200) })),
    );
  });
  after(() => gateway.close());

  it('refuses an answer over the cap with a 500 in the REST error shape and serves a smaller one', async () => {
    const path = `/rest/v1/clients?select=name,notes&coach_id=eq.${coach.coach.id}&order=name`;
    const big = await raw('GET', path, { base: gateway.url, bearer: coach.session.access_token });
    assert.equal(big.status, 500);
    assert.deepEqual(Object.keys(big.json), ['code', 'details', 'hint', 'message']);
    assert.equal(big.json.code, '54000');
    assert.equal(big.json.message, 'The response is too large');
    assert.match(big.json.details, /^The response would be \d+ bytes; at most 4096 bytes are sent$/);

    const small = await raw('GET', `${path}&limit=5`, { base: gateway.url, bearer: coach.session.access_token });
    assert.equal(small.status, 200);
    assert.equal(small.json.length, 5);
  });
});
