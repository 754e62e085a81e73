// The contract of scripts/backend that other scripts rely on: `env` lines that a shell can
// eval, and `status` telling whether the backend answers.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import path from 'node:path';
import { describe, it } from 'node:test';
import { readSettings, repoRoot } from '../src/settings.js';

const script = path.join(repoRoot, 'scripts', 'backend');

describe('scripts/backend', () => {
  it('prints env lines that eval into the running backend\'s URL and keys', () => {
    const settings = readSettings();
    const out = execFileSync('bash', [script, 'env'], { encoding: 'utf8' });
    const assignments = out.split('\n').filter((l) => /^VANTREL_/.test(l)).map((l) => l.split('=')[0]);
    assert.deepEqual(assignments, ['VANTREL_BACKEND_URL', 'VANTREL_ANON_KEY', 'VANTREL_SERVICE_KEY']);
    const evaluated = execFileSync(
      'bash',
      ['-c', 'eval "$1"; bash -c \'printf "%s\\n" "$VANTREL_BACKEND_URL" "$VANTREL_ANON_KEY" "$VANTREL_SERVICE_KEY"\'', '_', out],
      { encoding: 'utf8', env: { PATH: process.env.PATH } },
    );
    assert.deepEqual(evaluated.trim().split('\n'), [settings.url, settings.anonKey, settings.serviceKey]);
  });

  it('reports a running backend with exit status 0', () => {
    const res = spawnSync('bash', [script, 'status'], { encoding: 'utf8' });
    assert.equal(res.status, 0, res.stdout + res.stderr);
  });
});
