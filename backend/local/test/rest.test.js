// The REST calls the desktop program makes, through supabase-js as an independent client.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { addClients, addQuestionnaire, admin, createCoach, createUser, newClient, raw, PASSWORD } from './helpers.js';

const OBJECT = 'application/vnd.pgrst.object+json';

describe('coach profile', () => {
  it('reads no row before the profile exists, inserts it once, then reads it back', async () => {
    const user = await createUser('profile', { metadata: { name: 'Ola' } });
    const client = newClient();
    const { data: auth } = await client.auth.signInWithPassword({ email: user.email, password: PASSWORD });

    const none = await client.from('coaches').select('*').eq('auth_id', auth.user.id);
    assert.equal(none.error, null);
    assert.deepEqual(none.data, []);

    const inserted = await client
      .from('coaches')
      .insert({ auth_id: auth.user.id, email: user.email, name: 'Ola' })
      .select()
      .single();
    assert.equal(inserted.error, null);
    assert.equal(inserted.status, 201);
    assert.match(inserted.data.id, /^[0-9a-f-]{36}$/);
    assert.equal(inserted.data.auth_id, auth.user.id);
    assert.equal(inserted.data.name, 'Ola');
    assert.ok(inserted.data.created_at);

    const again = await client.from('coaches').insert({ auth_id: auth.user.id, email: user.email, name: 'x' });
    assert.equal(again.status, 409);
    assert.equal(again.error.code, '23505');

    const one = await client.from('coaches').select('*').eq('auth_id', auth.user.id).maybeSingle();
    assert.equal(one.error, null);
    assert.equal(one.data.id, inserted.data.id);
  });

  it('answers an insert with its headers: representation, minimal and none', async () => {
    const cases = [
      { prefer: 'return=representation', status: 201, applied: 'return=representation', body: true },
      { prefer: 'return=minimal', status: 201, applied: 'return=minimal', body: false },
      { prefer: undefined, status: 201, applied: null, body: false },
    ];
    for (const c of cases) {
      const user = await createUser('insertprefer');
      const { data } = await newClient().auth.signInWithPassword({ email: user.email, password: PASSWORD });
      const headers = c.prefer ? { Prefer: c.prefer } : {};
      const res = await raw('POST', '/rest/v1/coaches', {
        bearer: data.session.access_token,
        headers,
        body: { auth_id: data.user.id, email: user.email, name: 'P' },
      });
      assert.equal(res.status, c.status, String(c.prefer));
      assert.equal(res.headers.get('preference-applied'), c.applied, String(c.prefer));
      if (c.body) assert.equal(res.json[0].auth_id, data.user.id);
      else assert.equal(res.text, '');
    }
  });
});

describe('single-object reads', () => {
  let coach;
  before(async () => {
    coach = await createCoach('single');
    await addClients(coach.coach.id, [
      { name: 'Twin', email: 'twin1@x.test' },
      { name: 'Twin', email: 'twin2@x.test' },
      { name: 'Solo', email: 'solo@x.test' },
    ]);
  });

  it('returns the bare object for one row and 406 PGRST116 for zero or two', async () => {
    const cases = [
      { name: 'Solo', status: 200 },
      { name: 'Nobody', status: 406, details: 'The result contains 0 rows' },
      { name: 'Twin', status: 406, details: 'The result contains 2 rows' },
    ];
    for (const c of cases) {
      const { data, error, status } = await coach.client.from('clients').select('name,email').eq('name', c.name).single();
      assert.equal(status, c.status, c.name);
      if (c.status === 200) {
        assert.deepEqual(data, { name: 'Solo', email: 'solo@x.test' });
      } else {
        assert.equal(data, null);
        assert.equal(error.code, 'PGRST116');
        assert.equal(error.details, c.details);
        assert.equal(error.message, 'JSON object requested, multiple (or no) rows returned');
      }
    }
  });

  it('writes the 406 body and object content type exactly', async () => {
    const path = `/rest/v1/clients?select=name&coach_id=eq.${coach.coach.id}`;
    const bearer = coach.session.access_token;
    const many = await raw('GET', path, { bearer, headers: { Accept: OBJECT } });
    assert.equal(many.status, 406);
    assert.equal(
      many.text,
      '{"code":"PGRST116","details":"The result contains 3 rows","hint":null,"message":"JSON object requested, multiple (or no) rows returned"}',
    );
    const one = await raw('GET', `${path}&name=eq.Solo`, { bearer, headers: { Accept: OBJECT } });
    assert.equal(one.status, 200);
    assert.equal(one.text, '{"name":"Solo"}');
    assert.match(one.headers.get('content-type'), /^application\/vnd\.pgrst\.object\+json/);
  });

  it('undoes an insert that asked for one object but made two rows', async () => {
    const marker = `rollback-${Date.now()}`;
    const { error, status } = await admin
      .from('clients')
      .insert([
        { coach_id: coach.coach.id, name: marker },
        { coach_id: coach.coach.id, name: marker },
      ])
      .select()
      .single();
    assert.equal(status, 406);
    assert.equal(error.details, 'The result contains 2 rows');
    const { data } = await admin.from('clients').select('id').eq('name', marker);
    assert.deepEqual(data, []);
  });
});

describe('client pull queries', () => {
  let coach;
  let clients;
  before(async () => {
    coach = await createCoach('pull');
    clients = await addClients(coach.coach.id, [
      { name: 'Old', paired_at: '2024-01-10T08:00:00Z', is_active: true },
      { name: 'Unpaired', paired_at: null, invite_status: 'pending' },
      { name: 'New', paired_at: '2025-03-01T12:30:00Z', notes: 'knee', invite_status: 'accepted', is_active: false },
      { name: 'Middle', paired_at: '2024-07-01T00:00:00Z' },
    ]);
  });

  it('orders by paired_at descending with nulls last, and nulls first for plain desc', async () => {
    const nullsLast = await coach.client
      .from('clients')
      .select('*')
      .eq('coach_id', coach.coach.id)
      .order('paired_at', { ascending: false, nullsFirst: false });
    assert.equal(nullsLast.error, null);
    assert.deepEqual(nullsLast.data.map((r) => r.name), ['New', 'Middle', 'Old', 'Unpaired']);

    const plainDesc = await raw('GET', `/rest/v1/clients?select=name&coach_id=eq.${coach.coach.id}&order=paired_at.desc`, {
      bearer: coach.session.access_token,
    });
    assert.deepEqual(plainDesc.json.map((r) => r.name), ['Unpaired', 'New', 'Middle', 'Old']);
  });

  it('returns every column the pull reads, typed as it expects', async () => {
    const { data } = await coach.client.from('clients').select('*').eq('coach_id', coach.coach.id).eq('name', 'New');
    const row = data[0];
    for (const key of ['id', 'coach_id', 'name', 'email', 'phone', 'paired_at', 'avatar_url', 'is_active', 'notes', 'invite_code', 'invite_status']) {
      assert.ok(Object.hasOwn(row, key), key);
    }
    assert.equal(typeof row.id, 'string');
    assert.equal(row.coach_id, coach.coach.id);
    assert.equal(row.paired_at, '2025-03-01T12:30:00+00:00');
    assert.equal(row.is_active, false);
    assert.equal(row.invite_status, 'accepted');
    assert.equal(row.notes, 'knee');
    assert.equal(row.phone, null);
  });

  it('counts all matching rows when asked, also past a limit', async () => {
    const head = await coach.client.from('clients').select('*', { count: 'exact', head: true }).eq('coach_id', coach.coach.id);
    assert.equal(head.count, 4);
    assert.equal(head.data, null);
    const page = await coach.client
      .from('clients')
      .select('name', { count: 'exact' })
      .eq('coach_id', coach.coach.id)
      .order('name')
      .range(1, 2);
    assert.equal(page.count, 4);
    assert.equal(page.status, 206);
    assert.deepEqual(page.data.map((r) => r.name), ['New', 'Old']);
  });

  it('filters on is.null', async () => {
    const { data } = await coach.client.from('clients').select('name').eq('coach_id', coach.coach.id).is('paired_at', null);
    assert.deepEqual(data, [{ name: 'Unpaired' }]);
  });

  it('embeds the client of each questionnaire and keeps only the coach\'s own', async () => {
    const other = await createCoach('pull-other');
    const [foreign] = await addClients(other.coach.id, [{ name: 'Foreign' }]);
    const byName = Object.fromEntries(clients.map((c) => [c.name, c]));
    await addQuestionnaire(byName.Old.id, { age: 30, height: 180, weight: 72.5, gender: 'female', gdpr_consent: true, completed_at: '2024-02-01T10:00:00Z' });
    await addQuestionnaire(byName.New.id, { age: 41, water_liters: 2.5 });
    await addQuestionnaire(foreign.id, { age: 99 });

    // The service role sees everything, so only the filter on the embedded column can drop rows.
    const { data, error } = await admin
      .from('client_questionnaires')
      .select('*, clients!inner(coach_id)')
      .eq('clients.coach_id', coach.coach.id);
    assert.equal(error, null);
    assert.equal(data.length, 2);
    for (const row of data) assert.deepEqual(row.clients, { coach_id: coach.coach.id });
    const old = data.find((r) => r.client_id === byName.Old.id);
    assert.equal(old.age, 30);
    assert.equal(old.height, 180);
    assert.equal(old.weight, 72.5);
    assert.equal(old.gdpr_consent, true);
    assert.equal(old.completed_at, '2024-02-01T10:00:00+00:00');
    const fresh = data.find((r) => r.client_id === byName.New.id);
    assert.equal(fresh.gdpr_consent, false);
    assert.equal(fresh.water_liters, 2.5);
    assert.equal(fresh.height, null);

    // Without !inner the non-matching parents stay, with a null client.
    const left = await admin
      .from('client_questionnaires')
      .select('id, client_id, clients(coach_id)')
      .eq('clients.coach_id', coach.coach.id)
      .in('client_id', [byName.Old.id, foreign.id]);
    const foreignRow = left.data.find((r) => r.client_id === foreign.id);
    assert.equal(foreignRow.clients, null);
  });

  it('embeds one-to-many as an array', async () => {
    const { data } = await admin.from('clients').select('name, client_questionnaires(age)').eq('id', clients[0].id);
    assert.ok(Array.isArray(data[0].client_questionnaires));
  });
});

describe('deleting a client', () => {
  it('deletes with id and coach_id filters; a wrong coach_id deletes nothing and still answers 204', async () => {
    const coach = await createCoach('delete');
    const [a, b] = await addClients(coach.coach.id, [{ name: 'A' }, { name: 'B' }]);

    const wrong = await coach.client.from('clients').delete().eq('id', a.id).eq('coach_id', '00000000-0000-0000-0000-000000000000');
    assert.equal(wrong.status, 204);
    assert.equal(wrong.error, null);

    const right = await coach.client.from('clients').delete().eq('id', a.id).eq('coach_id', coach.coach.id);
    assert.equal(right.status, 204);
    assert.equal(right.data, null);

    const { data } = await admin.from('clients').select('name').eq('coach_id', coach.coach.id);
    assert.deepEqual(data, [{ name: b.name }]);
  });

  it('returns the deleted rows under return=representation', async () => {
    const coach = await createCoach('deleterep');
    const [a] = await addClients(coach.coach.id, [{ name: 'Gone' }]);
    const { data, status } = await coach.client.from('clients').delete().eq('id', a.id).eq('coach_id', coach.coach.id).select('name');
    assert.equal(status, 200);
    assert.deepEqual(data, [{ name: 'Gone' }]);
  });
});

describe('generate_pairing_code', () => {
  it('returns a fresh six-character code stored with the e-mail, coach and a 24-hour expiry', async () => {
    const coach = await createCoach('pairing');
    const codes = new Set();
    for (let i = 0; i < 3; i++) {
      const { data, error, status } = await coach.client.rpc('generate_pairing_code', { p_client_email: ' Client@Example.com ' });
      assert.equal(error, null);
      assert.equal(status, 200);
      assert.match(data, /^[A-HJ-NP-Z2-9]{6}$/);
      codes.add(data);
    }
    assert.equal(codes.size, 3);
    const { data: stored } = await admin.from('pairing_codes').select('*').in('code', [...codes]);
    assert.equal(stored.length, 3);
    for (const row of stored) {
      assert.equal(row.coach_id, coach.coach.id);
      assert.equal(row.client_email, 'client@example.com');
      const hours = (Date.parse(row.expires_at) - Date.parse(row.created_at)) / 3600e3;
      assert.ok(Math.abs(hours - 24) < 0.01, `expiry ${hours} h`);
    }
  });

  it('answers the text as a bare JSON string', async () => {
    const coach = await createCoach('pairingraw');
    const res = await raw('POST', '/rest/v1/rpc/generate_pairing_code', {
      bearer: coach.session.access_token,
      body: { p_client_email: 'c@x.test' },
    });
    assert.equal(res.status, 200);
    assert.match(res.text, /^"[A-Z2-9]{6}"$/);
  });

  it('raises a clear exception without a coach row or with a blank e-mail', async () => {
    const user = await createUser('nocoach');
    const noCoach = newClient();
    await noCoach.auth.signInWithPassword({ email: user.email, password: PASSWORD });
    const coach = await createCoach('blank');
    const cases = [
      { client: noCoach, email: 'c@x.test', message: 'Coach profile not found for the current user' },
      { client: coach.client, email: '   ', message: 'Client email is required' },
      { client: coach.client, email: null, message: 'Client email is required' },
    ];
    for (const c of cases) {
      const { data, error, status } = await c.client.rpc('generate_pairing_code', { p_client_email: c.email });
      assert.equal(data, null);
      assert.equal(status, 400);
      assert.deepEqual(error, { code: 'P0001', details: null, hint: null, message: c.message });
    }
  });
});

describe('isolation between coaches', () => {
  let a;
  let b;
  let aClient;
  before(async () => {
    a = await createCoach('iso-a');
    b = await createCoach('iso-b');
    [aClient] = await addClients(a.coach.id, [{ name: 'A client' }]);
    await addQuestionnaire(aClient.id, { age: 33 });
  });

  it('never shows coach B the rows of coach A, directly or through the embedding', async () => {
    const coaches = await b.client.from('coaches').select('*');
    assert.deepEqual(coaches.data.map((r) => r.id), [b.coach.id]);

    const clients = await b.client.from('clients').select('*').eq('coach_id', a.coach.id);
    assert.deepEqual(clients.data, []);

    const embedded = await b.client
      .from('client_questionnaires')
      .select('*, clients!inner(coach_id)')
      .eq('clients.coach_id', a.coach.id);
    assert.deepEqual(embedded.data, []);

    const all = await b.client.from('client_questionnaires').select('id');
    assert.deepEqual(all.data, []);

    const own = await a.client
      .from('client_questionnaires')
      .select('*, clients!inner(coach_id)')
      .eq('clients.coach_id', a.coach.id);
    assert.equal(own.data.length, 1);
  });

  it('lets coach B delete nothing of coach A\'s', async () => {
    const res = await b.client.from('clients').delete().eq('id', aClient.id).eq('coach_id', a.coach.id);
    assert.equal(res.status, 204);
    const { data } = await admin.from('clients').select('id').eq('id', aClient.id);
    assert.equal(data.length, 1);
  });

  it('refuses a coaches row for someone else\'s auth user', async () => {
    const { error, status } = await b.client.from('coaches').insert({ auth_id: a.coach.auth_id, email: 'x@x.test', name: 'x' });
    assert.equal(status, 403);
    assert.equal(error.code, '42501');
    assert.equal(error.message, 'new row violates row-level security policy for table "coaches"');
  });

  it('refuses anon every read and write with 401', async () => {
    const anon = newClient();
    for (const table of ['coaches', 'clients', 'client_questionnaires', 'pairing_codes']) {
      const { data, error, status } = await anon.from(table).select('*');
      assert.equal(status, 401, table);
      assert.equal(data, null, table);
      assert.equal(error.code, '42501', table);
    }
    const insert = await anon.from('coaches').insert({ auth_id: a.coach.auth_id, email: 'x', name: 'x' });
    assert.equal(insert.status, 401);
    assert.equal(insert.error.code, '42501');
  });
});
