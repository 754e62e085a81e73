// What each API role may do to each table, checked in the database itself: the operations
// the desktop program performs, and never TRUNCATE, which row-level security does not cover.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { AUTHENTICATOR, withDatabase } from './helpers.js';

const PRIVILEGES = ['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', 'REFERENCES', 'TRIGGER'];
const TABLES = ['coaches', 'clients', 'client_questionnaires', 'pairing_codes'];
const DML = ['SELECT', 'INSERT', 'UPDATE', 'DELETE'];
const EXPECTED = {
  anon: { coaches: [], clients: [], client_questionnaires: [], pairing_codes: [] },
  authenticated: { coaches: ['SELECT', 'INSERT'], clients: ['SELECT', 'DELETE'], client_questionnaires: ['SELECT'], pairing_codes: [] },
  service_role: { coaches: DML, clients: DML, client_questionnaires: DML, pairing_codes: DML },
};

describe('table privileges', () => {
  it('grant each API role exactly its operations', async () => {
    const held = await withDatabase(async (db) => {
      const out = {};
      for (const role of Object.keys(EXPECTED)) {
        out[role] = {};
        for (const table of TABLES) {
          const { rows } = await db.query(
            'SELECT p FROM unnest($3::text[]) p WHERE has_table_privilege($1, $2, p)',
            [role, `public.${table}`, PRIVILEGES],
          );
          out[role][table] = rows.map((r) => r.p);
        }
      }
      return out;
    });
    assert.deepEqual(held, EXPECTED);
  });

  it('refuses TRUNCATE of clients to a signed-in caller', async () => {
    await withDatabase(
      async (db) => {
        await db.query('BEGIN');
        try {
          await db.query("SELECT set_config('role', 'authenticated', true)");
          await assert.rejects(db.query('TRUNCATE public.clients'), (err) => {
            assert.equal(err.code, '42501');
            assert.equal(err.message, 'permission denied for table clients');
            return true;
          });
        } finally {
          // Whatever happened, nothing is kept.
          await db.query('ROLLBACK');
        }
      },
      AUTHENTICATOR,
    );
  });
});
