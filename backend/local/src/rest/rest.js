// /rest/v1: reads with embedding, filters and ordering, inserts, updates, deletes and
// procedure calls. Each request is one transaction that first takes on the caller's role and
// JWT claims, so the database's row-level security decides what the caller sees.
import { jwtVerify, errors as joseErrors } from 'jose';
import { inTransaction } from '../db.js';
import { bearerToken, send } from '../http.js';
import { RestError, fromDatabaseError } from './errors.js';
import { parseColumnsParam, parseFilter, parseNonNegativeInt, parseOrder, parseSelect } from './parse.js';
import { DEFAULT_LIMITS } from '../settings.js';

const JSON_TYPE = 'application/json; charset=utf-8';
const OBJECT_MEDIA = 'application/vnd.pgrst.object+json';
const OBJECT_TYPE = `${OBJECT_MEDIA}; charset=utf-8`;
const RESERVED = new Set(['select', 'order', 'limit', 'offset', 'columns', 'on_conflict', 'apikey']);
const JWT_LEEWAY_SECONDS = 30;

const quote = (id) => `"${String(id).replace(/"/g, '""')}"`;

class Sql {
  constructor() {
    this.params = [];
    this.aliasCount = 0;
  }
  param(value) {
    this.params.push(value);
    return `$${this.params.length}`;
  }
  alias() {
    return `pgrst_${this.aliasCount++}`;
  }
}

function invalidJson() {
  return new RestError(400, 'PGRST102', 'Empty or invalid json');
}

function singleObjectError(count) {
  return new RestError(406, 'PGRST116', 'JSON object requested, multiple (or no) rows returned', {
    details: `The result contains ${count} rows`,
  });
}

function jwtError(message) {
  return new RestError(401, 'PGRST301', message, {
    headers: { 'WWW-Authenticate': `Bearer error="invalid_token", error_description="${message.replace(/"/g, '\\"')}"` },
  });
}

function responseTooLarge(size, cap) {
  return new RestError(500, '54000', 'The response is too large', {
    details: `The response would be ${size} bytes; at most ${cap} bytes are sent`,
    hint: 'Ask for fewer rows or columns (limit, offset, select)',
  });
}

function parsePrefer(header) {
  const prefs = {};
  const list = Array.isArray(header) ? header.join(',') : header ?? '';
  for (const item of list.split(',')) {
    const [k, v] = item.trim().split('=');
    if (k && v !== undefined) prefs[k.trim()] = v.trim();
  }
  return prefs;
}

// Chooses between a JSON array and a single object; anything else is refused as the hosted
// server refuses it.
function negotiate(acceptHeader) {
  if (!acceptHeader || acceptHeader.trim() === '') return 'array';
  const types = acceptHeader.split(',').map((t) => t.split(';')[0].trim().toLowerCase());
  for (const t of types) {
    if (t === OBJECT_MEDIA) return 'object';
    if (t === 'application/json' || t === '*/*' || t === 'application/*' || t === '') return 'array';
  }
  throw new RestError(406, 'PGRST107', `None of these media types are available: ${types.join(', ')}`);
}

export class RestService {
  constructor(settings, pools, schema, { limits = DEFAULT_LIMITS } = {}) {
    this.pool = pools.rest;
    this.schema = schema;
    this.key = new TextEncoder().encode(settings.jwtSecret);
    this.maxResponseBytes = limits.maxResponseBytes;
  }

  async claimsFor(req) {
    const token = bearerToken(req);
    if (!token) return { role: 'anon' };
    try {
      const { payload } = await jwtVerify(token, this.key, {
        algorithms: ['HS256'],
        clockTolerance: JWT_LEEWAY_SECONDS,
      });
      return payload;
    } catch (err) {
      if (err instanceof joseErrors.JWTExpired) throw jwtError('JWT expired');
      const parts = token.split('.').length;
      if (parts !== 3) {
        throw jwtError(`JWSError (CompactDecodeError Invalid number of parts: Expected 3 parts; got ${parts})`);
      }
      if (err instanceof joseErrors.JWSSignatureVerificationFailed) throw jwtError('JWSError JWSInvalidSignature');
      if (err instanceof joseErrors.JOSEAlgNotAllowed) throw jwtError('JWSError JWSInvalidSignature');
      throw jwtError('JWSError (CompactDecodeError Invalid JSON)');
    }
  }

  async handle(req, res, { method, path, query, body, signal }) {
    let role = 'anon';
    try {
      const claims = await this.claimsFor(req);
      role = typeof claims.role === 'string' && claims.role ? claims.role : 'anon';
      const profile = method === 'GET' || method === 'HEAD' ? req.headers['accept-profile'] : req.headers['content-profile'];
      if (profile !== undefined && profile !== this.schema.schema) {
        throw new RestError(406, 'PGRST106', `The schema must be one of the following: ${this.schema.schema}`);
      }
      if (this.schema.loadedAt === 0) await this.schema.load();
      const ctx = { req, res, method, path, query, body, claims, role, signal };
      let segments;
      try {
        segments = path.split('/').filter(Boolean).map(decodeURIComponent);
      } catch {
        segments = null;
      }
      if (segments && segments.length === 0 && method === 'GET') return await this.root(ctx);
      if (segments && segments.length === 2 && segments[0] === 'rpc') return await this.rpc(ctx, segments[1]);
      if (segments && segments.length === 1) return await this.table(ctx, segments[0]);
      throw new RestError(404, 'PGRST125', 'Invalid path specified in request URL');
    } catch (err) {
      const restErr = fromDatabaseError(err, role !== 'anon');
      if (!restErr) throw err;
      send(res, restErr.status, JSON.stringify(restErr.body()), { 'Content-Type': JSON_TYPE, ...restErr.headers });
    }
  }

  async root({ res }) {
    await this.schema.load();
    const paths = {};
    for (const name of [...this.schema.tables.keys()].sort()) paths[`/${name}`] = {};
    send(res, 200, JSON.stringify({ swagger: '2.0', info: { title: 'local REST', version: 'local' }, paths }), {
      'Content-Type': 'application/openapi+json; charset=utf-8',
    });
  }

  // Runs fn inside a transaction that carries the caller's identity and its role's settings
  // (the statement time limit); a caller that disconnects has its statement cancelled.
  async run(ctx, fn, { readOnly }) {
    const roleSettings = this.schema.roleSettings.get(ctx.role) ?? [];
    const params = [ctx.role, JSON.stringify(ctx.claims), ctx.method, ctx.path, JSON.stringify(ctx.req.headers)];
    let extra = '';
    for (const [name, value] of roleSettings) {
      params.push(name, value);
      extra += `, set_config($${params.length - 1}, $${params.length}, true)`;
    }
    return inTransaction(
      this.pool,
      async (db) => {
        await db.query(
          `SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true),
                  set_config('request.method', $3, true), set_config('request.path', $4, true),
                  set_config('request.headers', $5, true)${extra}`,
          params,
        );
        return fn(db);
      },
      { readOnly, signal: ctx.signal },
    );
  }

  // Refuses a body over the size limit; the database measured it and did not send it.
  checkSize(result, shape, method) {
    if (method === 'HEAD') return;
    const size = shape === 'object' ? result.first_size : result.size;
    if (size !== null && size > this.maxResponseBytes) throw responseTooLarge(size, this.maxResponseBytes);
  }

  // --- select tree ---------------------------------------------------------------------

  async resolveNode(tableName, items) {
    const table = await this.schema.table(tableName);
    const node = { table: tableName, columns: [], embeds: [], filters: [], meta: table };
    for (const item of items) {
      if (item.type === 'star') {
        for (const col of table.columns.keys()) node.columns.push({ name: col, alias: null });
      } else if (item.type === 'column') {
        if (!table.columns.has(item.name)) throw unknownColumn(tableName, item.name);
        node.columns.push({ name: item.name, alias: item.alias });
      } else {
        node.embeds.push(await this.resolveEmbed(tableName, item));
      }
    }
    return node;
  }

  async resolveEmbed(source, item) {
    const target = await this.schema.table(item.name);
    const noRelation = () =>
      new RestError(400, 'PGRST200', `Could not find a relationship between '${source}' and '${item.name}' in the schema cache`, {
        details: `Searched for a foreign key relationship between '${source}' and '${item.name}' in the schema '${this.schema.schema}', but no matches were found.`,
      });
    if (!target) throw noRelation();
    let inner = false;
    let candidates = this.schema.relationships(source, item.name);
    for (const hint of item.hints) {
      if (hint === 'inner') inner = true;
      else if (hint === 'left') inner = false;
      else {
        candidates = candidates.filter(
          (r) => r.fk.name === hint || (r.fk.fromColumns.length === 1 && r.fk.fromColumns[0] === hint),
        );
      }
    }
    if (candidates.length === 0) throw noRelation();
    if (candidates.length > 1) {
      throw new RestError(300, 'PGRST201', `Could not embed because more than one relationship was found for '${source}' and '${item.name}'`, {
        details: candidates.map((c) => ({
          cardinality: c.kind,
          embedding: `${source} with ${item.name}`,
          relationship: `${c.fk.name} using ${c.fk.fromTable}(${c.fk.fromColumns.join(', ')}) and ${c.fk.toTable}(${c.fk.toColumns.join(', ')})`,
        })),
        hint: `Try changing '${item.name}' to one of the following: ${candidates.map((c) => `'${item.name}!${c.fk.name}'`).join(', ')}. Find the desired relationship in the 'details' key.`,
      });
    }
    const child = await this.resolveNode(item.name, item.children);
    return { key: item.alias ?? item.name, relation: candidates[0], inner, node: child };
  }

  // Puts each filter on the node it names: `col` on the root, `embed.col` on an embedding.
  attachFilters(root, query) {
    for (const [key, raw] of query) {
      if (RESERVED.has(key)) continue;
      const parts = key.split('.');
      const column = parts.pop();
      let node = root;
      const walked = [];
      for (const part of parts) {
        walked.push(part);
        const embed = node.embeds.find((e) => e.key === part);
        if (!embed) {
          const path = walked.join('.');
          throw new RestError(400, 'PGRST108', `'${path}' is not an embedded resource in this request`, {
            hint: `Verify that '${path}' is included in the 'select' query parameter.`,
          });
        }
        node = embed.node;
      }
      const filter = parseFilter(column, raw);
      if (!node.meta.columns.has(column)) throw unknownColumn(node.table, column);
      node.filters.push(filter);
    }
  }

  condition(sql, alias, f) {
    const col = `${alias}.${quote(f.key)}`;
    let expr;
    switch (f.op) {
      case 'is':
        expr = {
          null: `${col} IS NULL`,
          not_null: `${col} IS NOT NULL`,
          true: `${col} IS TRUE`,
          false: `${col} IS FALSE`,
          unknown: `${col} IS UNKNOWN`,
        }[f.value];
        break;
      case 'in':
        expr = `${col} = ANY(${sql.param(f.value)})`;
        break;
      case 'like':
      case 'ilike':
        expr = `${col} ${f.op === 'like' ? 'LIKE' : 'ILIKE'} ${sql.param(f.value.replace(/\*/g, '%'))}`;
        break;
      default:
        expr = `${col} ${{ eq: '=', neq: '<>', gt: '>', gte: '>=', lt: '<', lte: '<=' }[f.op]} ${sql.param(f.value)}`;
    }
    return f.negate ? `NOT (${expr})` : expr;
  }

  // SELECT of one node's output columns from `source`, with its embeddings as lateral joins.
  nodeRows(sql, node, alias, source, extraConditions, applyFilters = true) {
    const outputs = node.columns.map((c) => `${alias}.${quote(c.name)} AS ${quote(c.alias ?? c.name)}`);
    const joins = [];
    const conditions = [...extraConditions];
    if (applyFilters) for (const f of node.filters) conditions.push(this.condition(sql, alias, f));
    for (const embed of node.embeds) {
      const childAlias = sql.alias();
      const { fk, kind } = embed.relation;
      const link =
        kind === 'many-to-one'
          ? fk.fromColumns.map((c, i) => `${childAlias}.${quote(fk.toColumns[i])} = ${alias}.${quote(c)}`)
          : fk.fromColumns.map((c, i) => `${childAlias}.${quote(c)} = ${alias}.${quote(fk.toColumns[i])}`);
      const childRows = this.nodeRows(sql, embed.node, childAlias, this.tableRef(embed.node.table), link);
      const joined = `${childAlias}_j`;
      const value =
        kind === 'many-to-one'
          ? `SELECT row_to_json(${childAlias}_r) AS j FROM (${childRows}) ${childAlias}_r`
          : `SELECT coalesce(json_agg(${childAlias}_r), '[]') AS j FROM (${childRows}) ${childAlias}_r`;
      joins.push(`LEFT JOIN LATERAL (${value}) ${joined} ON true`);
      outputs.push(`${joined}.j AS ${quote(embed.key)}`);
      if (embed.inner) {
        conditions.push(kind === 'many-to-one' ? `${joined}.j IS NOT NULL` : `json_array_length(${joined}.j) > 0`);
      }
    }
    const where = conditions.length ? ` WHERE ${conditions.join(' AND ')}` : '';
    return `SELECT ${outputs.join(', ')} FROM ${source} ${alias} ${joins.join(' ')}${where}`;
  }

  tableRef(name) {
    return `${quote(this.schema.schema)}.${quote(name)}`;
  }

  orderClause(node, alias, orderParam) {
    if (!orderParam) return '';
    const terms = parseOrder(orderParam).map((t) => {
      if (!node.meta.columns.has(t.column)) throw unknownColumn(node.table, t.column);
      const nulls = t.nulls ? ` NULLS ${t.nulls === 'nullsfirst' ? 'FIRST' : 'LAST'}` : '';
      return `${alias}.${quote(t.column)} ${t.direction.toUpperCase()}${nulls}`;
    });
    return ` ORDER BY ${terms.join(', ')}`;
  }

  // Wraps rows into the response body: the JSON array, its first element and the count.
  static aggregate(rowsSql) {
    return `SELECT coalesce(json_agg(pgrst_t), '[]')::text AS body, (json_agg(pgrst_t) -> 0)::text AS first,
                   count(*)::int AS n FROM (${rowsSql}) pgrst_t`;
  }

  // Leaves out a body (or first element) over `capParam` bytes but tells its size, so an
  // oversized answer never leaves the database.
  static capped(statement, capParam) {
    return `SELECT CASE WHEN octet_length(pgrst_a.body) <= ${capParam} THEN pgrst_a.body END AS body,
                   CASE WHEN octet_length(pgrst_a.first) <= ${capParam} THEN pgrst_a.first END AS first,
                   pgrst_a.n, octet_length(pgrst_a.body) AS size, octet_length(pgrst_a.first) AS first_size
            FROM (${statement}) pgrst_a`;
  }

  // --- tables ----------------------------------------------------------------------------

  async table(ctx, name) {
    const table = await this.schema.table(name);
    if (!table) {
      throw new RestError(404, 'PGRST205', `Could not find the table '${this.schema.schema}.${name}' in the schema cache`);
    }
    const { method } = ctx;
    const shape = negotiate(ctx.req.headers.accept);
    const prefer = parsePrefer(ctx.req.headers.prefer);
    switch (method) {
      case 'GET':
      case 'HEAD':
        return this.read(ctx, name, shape, prefer);
      case 'POST':
        return this.insert(ctx, name, shape, prefer);
      case 'PATCH':
        return this.update(ctx, name, shape, prefer);
      case 'DELETE':
        return this.remove(ctx, name, shape, prefer);
      default:
        throw new RestError(405, 'PGRST117', `Unsupported HTTP method: ${method}`);
    }
  }

  async read(ctx, name, shape, prefer) {
    const { query } = ctx;
    const root = await this.resolveNode(name, parseSelect(query.get('select')));
    this.attachFilters(root, query);
    const sql = new Sql();
    const alias = sql.alias();
    const unlimited = this.nodeRows(sql, root, alias, this.tableRef(name), []);
    let rows = unlimited + this.orderClause(root, alias, query.get('order'));
    const limit = query.has('limit') ? parseNonNegativeInt('limit', query.get('limit')) : null;
    const offset = query.has('offset') ? parseNonNegativeInt('offset', query.get('offset')) : 0;
    const filterParams = sql.params.length;
    if (limit !== null) rows += ` LIMIT ${sql.param(limit)}`;
    if (offset) rows += ` OFFSET ${sql.param(offset)}`;
    const counted = ['exact', 'planned', 'estimated'].includes(prefer.count);
    const statement = RestService.capped(RestService.aggregate(rows), sql.param(this.maxResponseBytes));
    const result = await this.run(
      ctx,
      async (db) => {
        const r = (await db.query(statement, sql.params)).rows[0];
        if (counted) {
          const c = await db.query(`SELECT count(*)::int AS total FROM (${unlimited}) pgrst_c`, sql.params.slice(0, filterParams));
          r.total = c.rows[0].total;
        }
        return r;
      },
      { readOnly: true },
    );
    if (shape === 'object' && result.n !== 1) throw singleObjectError(result.n);
    this.checkSize(result, shape, ctx.method);
    const total = counted ? String(result.total) : '*';
    const range = result.n > 0 ? `${offset}-${offset + result.n - 1}/${total}` : `*/${total}`;
    const body = shape === 'object' ? result.first : result.body;
    const headers = { 'Content-Type': shape === 'object' ? OBJECT_TYPE : JSON_TYPE, 'Content-Range': range };
    // Only a counted read knows that it returned part of the rows.
    const status = counted && result.n < result.total ? 206 : 200;
    if (ctx.method === 'HEAD') return send(ctx.res, status, null, headers);
    send(ctx.res, status, body, headers);
  }

  parseBody(ctx) {
    if (ctx.body.trim() === '') throw invalidJson();
    try {
      return JSON.parse(ctx.body);
    } catch {
      throw invalidJson();
    }
  }

  // Runs a data-changing statement (a CTE named pgrst_source) and answers with the changed
  // rows shaped by `select` when representation is asked for.
  async mutate(ctx, name, shape, prefer, buildSource, okStatus) {
    const representation = prefer.return === 'representation';
    const root = await this.resolveNode(name, parseSelect(ctx.query.get('select')));
    this.attachFilters(root, ctx.query);
    const sql = new Sql();
    const source = buildSource(sql, root, representation);
    let statement;
    if (representation) {
      const alias = sql.alias();
      // Root filters already chose the rows to change; embedded ones shape the output.
      let rows = this.nodeRows(sql, root, alias, 'pgrst_source', [], false);
      rows += this.orderClause(root, alias, ctx.query.get('order'));
      statement = `WITH pgrst_source AS (${source}) ${RestService.capped(RestService.aggregate(rows), sql.param(this.maxResponseBytes))}`;
    } else {
      statement = `WITH pgrst_source AS (${source}) SELECT NULL::text AS body, NULL::text AS first, count(*)::int AS n FROM pgrst_source`;
    }
    const result = await this.run(
      ctx,
      async (db) => {
        const r = (await db.query(statement, sql.params)).rows[0];
        // A single object was asked for: anything but one row undoes the change, and so
        // does an answer too large to send.
        if (shape === 'object' && r.n !== 1) throw singleObjectError(r.n);
        if (representation) this.checkSize(r, shape, ctx.method);
        return r;
      },
      { readOnly: false },
    );
    const headers = { 'Content-Range': '*/*' };
    if (prefer.return === 'representation' || prefer.return === 'minimal') {
      headers['Preference-Applied'] = `return=${prefer.return}`;
    }
    if (representation) {
      headers['Content-Type'] = shape === 'object' ? OBJECT_TYPE : JSON_TYPE;
      const status = okStatus.representation;
      return send(ctx.res, status, shape === 'object' ? result.first : result.body, headers);
    }
    send(ctx.res, okStatus.plain, null, headers);
  }

  async insert(ctx, name, shape, prefer) {
    const payload = this.parseBody(ctx);
    const rows = Array.isArray(payload) ? payload : [payload];
    if (rows.some((r) => r === null || typeof r !== 'object' || Array.isArray(r))) throw invalidJson();
    const table = await this.schema.table(name);
    let columns;
    if (ctx.query.has('columns')) {
      columns = parseColumnsParam(ctx.query.get('columns'));
    } else {
      const seen = new Set();
      for (const r of rows) for (const k of Object.keys(r)) seen.add(k);
      columns = [...seen];
    }
    for (const c of columns) {
      if (!table.columns.has(c)) {
        throw new RestError(400, 'PGRST204', `Could not find the '${c}' column of '${name}' in the schema cache`);
      }
    }
    if (rows.length > 1 && columns.length === 0) throw invalidJson();
    const target = this.tableRef(name);
    const build = (sql, _root, representation) => {
      const returning = representation ? ` RETURNING ${target}.*` : ' RETURNING 1';
      if (rows.length === 0) return `SELECT * FROM ${target} WHERE false`;
      if (columns.length === 0) return `INSERT INTO ${target} DEFAULT VALUES${returning}`;
      const list = columns.map(quote).join(', ');
      const data = sql.param(JSON.stringify(rows));
      return `INSERT INTO ${target} (${list}) SELECT ${list} FROM json_populate_recordset(NULL::${target}, ${data}::json) pgrst_body${returning}`;
    };
    return this.mutate(ctx, name, shape, prefer, build, { representation: 201, plain: 201 });
  }

  async update(ctx, name, shape, prefer) {
    const payload = this.parseBody(ctx);
    if (payload === null || typeof payload !== 'object' || Array.isArray(payload)) throw invalidJson();
    const table = await this.schema.table(name);
    const columns = Object.keys(payload);
    for (const c of columns) {
      if (!table.columns.has(c)) {
        throw new RestError(400, 'PGRST204', `Could not find the '${c}' column of '${name}' in the schema cache`);
      }
    }
    const target = this.tableRef(name);
    const build = (sql, root, representation) => {
      const alias = sql.alias();
      const conditions = root.filters.map((f) => this.condition(sql, alias, f));
      if (conditions.length === 0) throw new RestError(400, '21000', 'UPDATE requires a WHERE clause');
      const returning = representation ? ` RETURNING ${alias}.*` : ' RETURNING 1';
      if (columns.length === 0) {
        return `SELECT ${alias}.* FROM ${target} ${alias} WHERE false`;
      }
      const list = columns.map(quote).join(', ');
      const data = sql.param(JSON.stringify(payload));
      return `UPDATE ${target} AS ${alias} SET (${list}) = (SELECT ${list} FROM json_populate_record(NULL::${target}, ${data}::json) pgrst_body) WHERE ${conditions.join(' AND ')}${returning}`;
    };
    return this.mutate(ctx, name, shape, prefer, build, { representation: 200, plain: 204 });
  }

  async remove(ctx, name, shape, prefer) {
    const target = this.tableRef(name);
    const build = (sql, root, representation) => {
      const alias = sql.alias();
      const conditions = root.filters.map((f) => this.condition(sql, alias, f));
      // Hosted projects refuse unfiltered deletes (safeupdate).
      if (conditions.length === 0) throw new RestError(400, '21000', 'DELETE requires a WHERE clause');
      const returning = representation ? ` RETURNING ${alias}.*` : ' RETURNING 1';
      return `DELETE FROM ${target} AS ${alias} WHERE ${conditions.join(' AND ')}${returning}`;
    };
    return this.mutate(ctx, name, shape, prefer, build, { representation: 200, plain: 204 });
  }

  // --- procedures ------------------------------------------------------------------------

  async rpc(ctx, name) {
    let args;
    if (ctx.method === 'POST') {
      if (ctx.body.trim() === '') args = {};
      else {
        args = this.parseBody(ctx);
        if (args === null || typeof args !== 'object' || Array.isArray(args)) throw invalidJson();
      }
    } else if (ctx.method === 'GET' || ctx.method === 'HEAD') {
      args = {};
      for (const [k, v] of ctx.query) if (!RESERVED.has(k)) args[k] = v;
    } else {
      throw new RestError(405, 'PGRST101', 'Only GET, HEAD or POST requests are allowed for RPC');
    }
    const keys = Object.keys(args);
    const candidates = (await this.schema.functionsNamed(name)).filter((fn) => {
      const names = new Set(fn.args.map((a) => a.name));
      return keys.every((k) => names.has(k)) && fn.args.every((a) => !a.required || keys.includes(a.name));
    });
    if (candidates.length === 0) {
      const sorted = [...keys].sort();
      const withParams = sorted.length
        ? `with parameter${sorted.length > 1 ? 's' : ''} ${sorted.join(', ')}`
        : 'without parameters';
      throw new RestError(404, 'PGRST202', `Could not find the function ${this.schema.schema}.${name}(${sorted.join(', ')}) in the schema cache`, {
        details: `Searched for the function ${this.schema.schema}.${name} ${withParams} or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.`,
      });
    }
    const fn = candidates[0];
    const sql = new Sql();
    const used = fn.args.filter((a) => keys.includes(a.name));
    let from;
    if (used.length) {
      const record = used.map((a) => `${quote(a.name)} ${a.type}`).join(', ');
      const call = used.map((a) => `${quote(a.name)} := pgrst_args.${quote(a.name)}`).join(', ');
      from = `json_to_record(${sql.param(JSON.stringify(args))}::json) AS pgrst_args(${record}), LATERAL ${this.tableRef(name)}(${call}) pgrst_r`;
    } else {
      from = `${this.tableRef(name)}() pgrst_r`;
    }
    let statement;
    if (fn.returnsVoid) statement = `SELECT NULL::text AS body FROM ${from}`;
    else if (fn.returnsSet) statement = `SELECT coalesce(json_agg(pgrst_r), '[]')::text AS body FROM ${from}`;
    else statement = `SELECT coalesce(to_json(pgrst_r)::text, 'null') AS body FROM ${from}`;
    statement = RestService.capped(
      `SELECT pgrst_f.body, NULL::text AS first, 0 AS n FROM (${statement}) pgrst_f`,
      sql.param(this.maxResponseBytes),
    );
    const readOnly = ctx.method !== 'POST';
    const row = await this.run(
      ctx,
      async (db) => {
        const r = (await db.query(statement, sql.params)).rows[0];
        if (r) this.checkSize(r, 'array', ctx.method);
        return r;
      },
      { readOnly },
    );
    if (fn.returnsVoid) return send(ctx.res, 204, null, { 'Content-Range': '*/*' });
    const body = row ? row.body : 'null';
    const headers = { 'Content-Type': JSON_TYPE, 'Content-Range': '*/*' };
    send(ctx.res, 200, ctx.method === 'HEAD' ? null : body, headers);
  }
}

function unknownColumn(table, column) {
  return new RestError(400, '42703', `column ${table}.${column} does not exist`);
}
