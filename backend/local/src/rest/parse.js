// Parsing of the REST query language: select lists with embedding, filters and ordering.
import { parseError } from './errors.js';

const NAME_CHAR = /[A-Za-z0-9_$\u00C0-\uFFFF-]/;

// Embedding is joined in one statement: its depth and breadth multiply the work and the
// answer, so a select list may nest and embed only so much.
export const MAX_EMBED_DEPTH = 6;
export const MAX_EMBEDS = 24;
// The statements this gateway builds name their own relations pgrst_…; an output name of that
// form would be read as one of them.
const RESERVED_ALIAS = /^pgrst_/;

class Cursor {
  constructor(text) {
    this.text = text;
    this.pos = 0;
  }
  peek() {
    return this.text[this.pos];
  }
  eof() {
    return this.pos >= this.text.length;
  }
  skipSpaces() {
    while (!this.eof() && /\s/.test(this.peek())) this.pos++;
  }
}

function unexpected(cur, expecting) {
  const found = cur.eof() ? 'end of input' : JSON.stringify(cur.peek());
  return { column: cur.pos + 1, text: `unexpected ${found} expecting ${expecting}` };
}

function readName(cur, what, input) {
  cur.skipSpaces();
  if (cur.peek() === '"') {
    let out = '';
    cur.pos++;
    while (!cur.eof() && cur.peek() !== '"') {
      if (cur.peek() === '\\' && cur.pos + 1 < cur.text.length) cur.pos++;
      // PostgreSQL names cannot hold a NUL.
      if (cur.peek() === '\0') throw parseError(what, input, unexpected(cur, 'a character other than NUL'));
      out += cur.peek();
      cur.pos++;
    }
    if (cur.eof()) throw parseError(what, input, unexpected(cur, '"\\""'));
    cur.pos++;
    cur.skipSpaces();
    return out;
  }
  const start = cur.pos;
  while (!cur.eof() && NAME_CHAR.test(cur.peek())) {
    // "->" starts a JSON path, which this gateway does not serve.
    if (cur.peek() === '-' && cur.text[cur.pos + 1] === '>') break;
    cur.pos++;
  }
  if (cur.pos === start) throw parseError(what, input, unexpected(cur, 'field name (* or [a..z0..9_$])'));
  const name = cur.text.slice(start, cur.pos);
  cur.skipSpaces();
  return name;
}

function tooMuchEmbedding(cur, input, text) {
  return parseError('select parameter', input, { column: cur.pos + 1, text });
}

function parseSelectList(cur, input, depth, counter) {
  const items = [];
  for (;;) {
    cur.skipSpaces();
    if (cur.peek() === '*') {
      cur.pos++;
      items.push({ type: 'star' });
    } else {
      const aliasAt = cur.pos;
      let name = readName(cur, 'select parameter', input);
      let alias = null;
      if (cur.peek() === ':' && cur.text[cur.pos + 1] !== ':') {
        cur.pos++;
        alias = name;
        if (RESERVED_ALIAS.test(alias)) {
          throw parseError('select parameter', input, {
            column: aliasAt + 1,
            text: `alias ${JSON.stringify(alias)} is reserved: aliases must not begin with pgrst_`,
          });
        }
        name = readName(cur, 'select parameter', input);
      }
      const hints = [];
      while (cur.peek() === '!') {
        cur.pos++;
        hints.push(readName(cur, 'select parameter', input));
      }
      cur.skipSpaces();
      if (cur.peek() === '(') {
        if (depth + 1 > MAX_EMBED_DEPTH) {
          throw tooMuchEmbedding(cur, input, `embedded resources may nest at most ${MAX_EMBED_DEPTH} levels deep`);
        }
        if (++counter.embeds > MAX_EMBEDS) {
          throw tooMuchEmbedding(cur, input, `at most ${MAX_EMBEDS} resources may be embedded in one request`);
        }
        cur.pos++;
        const children = cur.peek() === ')' ? [] : parseSelectList(cur, input, depth + 1, counter);
        cur.skipSpaces();
        if (cur.peek() !== ')') throw parseError('select parameter', input, unexpected(cur, '")"'));
        cur.pos++;
        items.push({ type: 'embed', name, alias, hints, children });
      } else {
        if (hints.length) throw parseError('select parameter', input, unexpected(cur, '"("'));
        items.push({ type: 'column', name, alias });
      }
    }
    cur.skipSpaces();
    if (cur.peek() === ',') {
      cur.pos++;
      continue;
    }
    if (cur.eof() || (depth > 0 && cur.peek() === ')')) return items;
    throw parseError('select parameter', input, unexpected(cur, '"," or end of input'));
  }
}

export function parseSelect(input) {
  if (input === undefined || input === null || input.trim() === '') return [{ type: 'star' }];
  const cur = new Cursor(input);
  return parseSelectList(cur, input, 0, { embeds: 0 });
}

const OPERATORS = {
  eq: '=',
  neq: '<>',
  gt: '>',
  gte: '>=',
  lt: '<',
  lte: '<=',
  like: 'LIKE',
  ilike: 'ILIKE',
  is: 'IS',
  in: 'IN',
};
const IS_VALUES = new Set(['null', 'not_null', 'true', 'false', 'unknown']);

function parseInList(raw, input) {
  if (!raw.startsWith('(') || !raw.endsWith(')')) {
    throw parseError('filter', input, { column: 1, text: 'unexpected end of input expecting "("' });
  }
  const body = raw.slice(1, -1);
  const values = [];
  let i = 0;
  if (body.trim() === '') return values;
  while (i <= body.length) {
    let value = '';
    if (body[i] === '"') {
      i++;
      while (i < body.length && body[i] !== '"') {
        if (body[i] === '\\' && i + 1 < body.length) i++;
        value += body[i++];
      }
      i++;
      values.push(value);
    } else {
      const end = body.indexOf(',', i);
      values.push(body.slice(i, end === -1 ? body.length : end).trim());
      i = end === -1 ? body.length : end;
    }
    if (body[i] === ',') i++;
    else break;
  }
  return values;
}

// `[not.]op.value` as written after the column name.
export function parseFilter(key, raw) {
  const input = raw;
  let rest = raw;
  let negate = false;
  if (rest.startsWith('not.')) {
    negate = true;
    rest = rest.slice(4);
  }
  const dot = rest.indexOf('.');
  const op = dot === -1 ? rest : rest.slice(0, dot);
  if (!Object.hasOwn(OPERATORS, op) || dot === -1) {
    throw parseError('filter', input, {
      column: 1,
      text: `unexpected ${JSON.stringify(rest[0] ?? '')} expecting "not" or operator (eq, gt, ...)`,
    });
  }
  const value = rest.slice(dot + 1);
  if (op === 'is') {
    const v = value.toLowerCase();
    if (!IS_VALUES.has(v)) {
      throw parseError('filter', input, {
        column: 1,
        text: `unexpected ${JSON.stringify(value[0] ?? '')} expecting null or trilean value (unknown, true, false)`,
      });
    }
    return { key, op, negate, value: v };
  }
  if (op === 'in') return { key, op, negate, value: parseInList(value, input) };
  return { key, op, negate, value };
}

// order=col[.asc|.desc][.nullsfirst|.nullslast],...
export function parseOrder(input) {
  const terms = [];
  for (const part of input.split(',')) {
    const pieces = part.trim().split('.');
    const column = pieces.shift();
    if (!column) throw parseError('order', input, { column: 1, text: 'unexpected end of input expecting field name' });
    let direction = null;
    let nulls = null;
    for (const p of pieces) {
      if ((p === 'asc' || p === 'desc') && direction === null && nulls === null) direction = p;
      else if ((p === 'nullsfirst' || p === 'nullslast') && nulls === null) nulls = p;
      else {
        throw parseError('order', input, {
          column: 1,
          text: `unexpected ${JSON.stringify(p[0] ?? '')} expecting "asc", "desc", "nullsfirst" or "nullslast"`,
        });
      }
    }
    terms.push({ column, direction: direction ?? 'asc', nulls });
  }
  return terms;
}

export function parseNonNegativeInt(what, value) {
  if (!/^\d+$/.test(value)) {
    throw parseError(what, value, { column: 1, text: `unexpected ${JSON.stringify(value[0] ?? '')} expecting digit` });
  }
  return Number(value);
}

// The `columns` parameter of inserts: "a","b" or a,b.
export function parseColumnsParam(input) {
  const cur = new Cursor(input);
  const out = [];
  for (;;) {
    out.push(readName(cur, 'columns parameter', input));
    if (cur.peek() === ',') {
      cur.pos++;
      continue;
    }
    if (cur.eof()) return out;
    throw parseError('columns parameter', input, unexpected(cur, '"," or end of input'));
  }
}
