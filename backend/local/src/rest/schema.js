// What the REST side knows about the exposed schema: tables with their columns, foreign
// keys (for embedding) and functions. Every identifier put into SQL comes from here.

const EXPOSED_SCHEMA = 'public';

const TABLES_SQL = `
SELECT c.relname AS table_name, a.attname AS column_name, a.attnum,
       format_type(a.atttypid, a.atttypmod) AS data_type
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
WHERE n.nspname = $1 AND c.relkind IN ('r', 'v', 'm', 'f', 'p')
ORDER BY c.relname, a.attnum`;

const FKEYS_SQL = `
SELECT con.conname AS name, src.relname AS from_table, tgt.relname AS to_table,
       ARRAY(SELECT a.attname::text FROM unnest(con.conkey) WITH ORDINALITY k(num, ord)
             JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.num
             ORDER BY k.ord) AS from_columns,
       ARRAY(SELECT a.attname::text FROM unnest(con.confkey) WITH ORDINALITY k(num, ord)
             JOIN pg_catalog.pg_attribute a ON a.attrelid = con.confrelid AND a.attnum = k.num
             ORDER BY k.ord) AS to_columns
FROM pg_catalog.pg_constraint con
JOIN pg_catalog.pg_class src ON src.oid = con.conrelid
JOIN pg_catalog.pg_namespace sn ON sn.oid = src.relnamespace
JOIN pg_catalog.pg_class tgt ON tgt.oid = con.confrelid
JOIN pg_catalog.pg_namespace tn ON tn.oid = tgt.relnamespace
WHERE con.contype = 'f' AND sn.nspname = $1 AND tn.nspname = $1
ORDER BY con.conname`;

const FUNCTIONS_SQL = `
SELECT p.proname AS name,
       coalesce(p.proargnames::text[], ARRAY[]::text[]) AS arg_names,
       coalesce(p.proargmodes::text[], ARRAY[]::text[]) AS arg_modes,
       ARRAY(SELECT format_type(t, NULL) FROM unnest(p.proargtypes::oid[]) WITH ORDINALITY u(t, ord) ORDER BY ord) AS in_types,
       p.pronargdefaults AS n_defaults,
       p.proretset AS returns_set,
       p.prorettype = 'pg_catalog.void'::regtype AS returns_void,
       p.provolatile AS volatility
FROM pg_catalog.pg_proc p
JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname = $1 AND p.prokind = 'f'
ORDER BY p.proname`;

// Per-role settings (ALTER ROLE … SET) that the gateway applies when it takes a role on;
// a role switched to with SET ROLE would not get them otherwise.
const ROLE_SETTINGS_SQL = `
SELECT rolname, rolconfig FROM pg_catalog.pg_roles WHERE rolconfig IS NOT NULL`;
const APPLIED_ROLE_SETTINGS = new Set(['statement_timeout']);

export class SchemaCache {
  constructor(pool) {
    this.pool = pool;
    this.schema = EXPOSED_SCHEMA;
    this.tables = new Map();
    this.fkeys = [];
    this.functions = new Map();
    this.roleSettings = new Map();
    this.loadedAt = 0;
    this.loading = null;
  }

  async load() {
    if (!this.loading) {
      this.loading = (async () => {
        const [tables, fkeys, functions, roles] = await Promise.all([
          this.pool.query(TABLES_SQL, [this.schema]),
          this.pool.query(FKEYS_SQL, [this.schema]),
          this.pool.query(FUNCTIONS_SQL, [this.schema]),
          this.pool.query(ROLE_SETTINGS_SQL),
        ]);
        const roleSettings = new Map();
        for (const row of roles.rows) {
          const applied = [];
          for (const entry of row.rolconfig) {
            const eq = entry.indexOf('=');
            const name = entry.slice(0, eq);
            if (eq > 0 && APPLIED_ROLE_SETTINGS.has(name)) applied.push([name, entry.slice(eq + 1)]);
          }
          if (applied.length) roleSettings.set(row.rolname, applied);
        }
        const map = new Map();
        for (const row of tables.rows) {
          if (!map.has(row.table_name)) map.set(row.table_name, { name: row.table_name, columns: new Map() });
          map.get(row.table_name).columns.set(row.column_name, { name: row.column_name, type: row.data_type });
        }
        const fns = new Map();
        for (const row of functions.rows) {
          const inNames = [];
          let inIndex = 0;
          row.arg_modes.forEach((mode, i) => {
            if (mode === 'i' || mode === 'b' || mode === 'v') inNames.push(row.arg_names[i] ?? '');
          });
          if (row.arg_modes.length === 0) inNames.push(...row.arg_names.slice(0, row.in_types.length));
          const args = row.in_types.map((type) => ({ name: inNames[inIndex++] ?? '', type }));
          const required = args.length - row.n_defaults;
          args.forEach((arg, i) => {
            arg.required = i < required;
          });
          if (!fns.has(row.name)) fns.set(row.name, []);
          fns.get(row.name).push({
            name: row.name,
            args,
            returnsSet: row.returns_set,
            returnsVoid: row.returns_void,
            volatility: row.volatility,
          });
        }
        this.tables = map;
        this.fkeys = fkeys.rows.map((r) => ({
          name: r.name,
          fromTable: r.from_table,
          toTable: r.to_table,
          fromColumns: r.from_columns,
          toColumns: r.to_columns,
        }));
        this.functions = fns;
        this.roleSettings = roleSettings;
        this.loadedAt = Date.now();
      })().finally(() => {
        this.loading = null;
      });
    }
    return this.loading;
  }

  // A missing name may be a table created after the last load; look again, at most once a second.
  async table(name) {
    let t = this.tables.get(name);
    if (!t && Date.now() - this.loadedAt > 1000) {
      await this.load();
      t = this.tables.get(name);
    }
    return t ?? null;
  }

  async functionsNamed(name) {
    let f = this.functions.get(name);
    if (!f && Date.now() - this.loadedAt > 1000) {
      await this.load();
      f = this.functions.get(name);
    }
    return f ?? [];
  }

  // Relationships usable to embed `target` under `source`: many-to-one through a key of
  // source, or one-to-many through a key of target.
  relationships(source, target) {
    const out = [];
    for (const fk of this.fkeys) {
      if (fk.fromTable === source && fk.toTable === target) {
        out.push({ kind: 'many-to-one', fk, cardinality: 'one' });
      }
      if (fk.toTable === source && fk.fromTable === target && !(fk.fromTable === source && fk.toTable === target)) {
        out.push({ kind: 'one-to-many', fk, cardinality: 'many' });
      }
    }
    return out;
  }
}
