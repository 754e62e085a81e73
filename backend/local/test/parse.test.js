// The REST query language on its own; needs no running backend.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { RestError } from '../src/rest/errors.js';
import { MAX_EMBED_DEPTH, MAX_EMBEDS, parseColumnsParam, parseFilter, parseOrder, parseSelect } from '../src/rest/parse.js';

describe('select lists', () => {
  it('parses columns, aliases, embeddings with hints and nesting', () => {
    assert.deepEqual(parseSelect('*,clients!inner(coach_id)'), [
      { type: 'star' },
      { type: 'embed', name: 'clients', alias: null, hints: ['inner'], children: [{ type: 'column', name: 'coach_id', alias: null }] },
    ]);
    assert.deepEqual(parseSelect(' id , who:name '), [
      { type: 'column', name: 'id', alias: null },
      { type: 'column', name: 'name', alias: 'who' },
    ]);
    const nested = parseSelect('id,c:clients!clients_coach_id_fkey!left(name,client_questionnaires(*))');
    assert.equal(nested[1].alias, 'c');
    assert.deepEqual(nested[1].hints, ['clients_coach_id_fkey', 'left']);
    assert.deepEqual(nested[1].children[1].children, [{ type: 'star' }]);
    assert.deepEqual(parseSelect('"odd \\"name\\"",x'), [
      { type: 'column', name: 'odd "name"', alias: null },
      { type: 'column', name: 'x', alias: null },
    ]);
  });

  it('treats a missing or empty select as all columns', () => {
    for (const input of [undefined, '', '  ']) assert.deepEqual(parseSelect(input), [{ type: 'star' }]);
  });

  it('refuses malformed lists with PGRST100', () => {
    for (const input of ['id,', 'clients(id', 'id)', 'a!inner', 'a b', 'col->>x', 'x::text']) {
      assert.throws(() => parseSelect(input), (err) => err instanceof RestError && err.code === 'PGRST100' && err.status === 400, input);
    }
  });
});

describe('select list limits', () => {
  const chain = (levels) => {
    let inner = 'id';
    for (let i = 0; i < levels; i++) inner = `id,e${i}(${inner})`;
    return inner;
  };
  const siblings = (n) => Array.from({ length: n }, (_, i) => `a${i}:e(id)`).join(',');
  const refused = (input) => {
    assert.throws(() => parseSelect(input), (err) => err instanceof RestError && err.status === 400 && err.code === 'PGRST100', input.slice(0, 40));
  };

  it('accepts nesting and embedding up to the caps and refuses one more', () => {
    assert.doesNotThrow(() => parseSelect(chain(MAX_EMBED_DEPTH)));
    assert.doesNotThrow(() => parseSelect(siblings(MAX_EMBEDS)));
    refused(chain(MAX_EMBED_DEPTH + 1));
    refused(siblings(MAX_EMBEDS + 1));
    // Counted over the whole list, not per level.
    refused(`${siblings(MAX_EMBEDS - 1)},x:e(a:e(id),b:e(id))`);
  });

  it('stops at the cap however deep the input goes', () => {
    refused(chain(100000));
  });

  it('refuses reserved aliases and NUL in names, and keeps other aliases', () => {
    for (const input of ['pgrst_t:id', 'id,pgrst_1_r:clients(id)', '"pgrst_t":id', '"a\u0000b":id', '"na\u0000me"']) refused(input);
    assert.deepEqual(parseSelect('PGRST_T:id,my_pgrst_t:id'), [
      { type: 'column', name: 'id', alias: 'PGRST_T' },
      { type: 'column', name: 'id', alias: 'my_pgrst_t' },
    ]);
  });
});

describe('filters', () => {
  it('splits operator and value at the first dot only', () => {
    const cases = [
      ['eq.a.b.c', { op: 'eq', negate: false, value: 'a.b.c' }],
      ['not.eq.5', { op: 'eq', negate: true, value: '5' }],
      ['is.NULL', { op: 'is', negate: false, value: 'null' }],
      ['not.is.null', { op: 'is', negate: true, value: 'null' }],
      ['eq.', { op: 'eq', negate: false, value: '' }],
      ['like.*x*', { op: 'like', negate: false, value: '*x*' }],
      ['in.(a,"b,c", d ,"e\\"f")', { op: 'in', negate: false, value: ['a', 'b,c', 'd', 'e"f'] }],
      ['in.()', { op: 'in', negate: false, value: [] }],
    ];
    for (const [raw, expected] of cases) {
      assert.deepEqual(parseFilter('col', raw), { key: 'col', ...expected }, raw);
    }
  });

  it('refuses unknown operators, missing values and bad is-values', () => {
    for (const raw of ['5', 'equals.5', 'eq', 'is.maybe', 'in.a,b', 'not.5']) {
      assert.throws(() => parseFilter('col', raw), (err) => err.code === 'PGRST100', raw);
    }
  });
});

describe('order', () => {
  it('reads direction and null placement per column', () => {
    assert.deepEqual(parseOrder('paired_at.desc.nullslast,name'), [
      { column: 'paired_at', direction: 'desc', nulls: 'nullslast' },
      { column: 'name', direction: 'asc', nulls: null },
    ]);
    assert.deepEqual(parseOrder('a.nullsfirst'), [{ column: 'a', direction: 'asc', nulls: 'nullsfirst' }]);
  });

  it('refuses unknown or repeated modifiers', () => {
    for (const input of ['a.sideways', 'a.desc.asc', 'a.nullslast.desc', ',a', 'a.nullsfirst.nullslast']) {
      assert.throws(() => parseOrder(input), (err) => err.code === 'PGRST100', input);
    }
  });
});

describe('columns parameter', () => {
  it('accepts quoted and bare names', () => {
    assert.deepEqual(parseColumnsParam('"auth_id","email",name'), ['auth_id', 'email', 'name']);
    assert.throws(() => parseColumnsParam('a;b'), (err) => err.code === 'PGRST100');
  });
});
