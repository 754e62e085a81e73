// The contract of scripts/backend that other scripts rely on: `env` lines that a shell can
// eval, `status` telling whether the backend answers, and a first start on a fresh clone.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { readSettings, repoRoot } from '../src/settings.js';

const script = path.join(repoRoot, 'scripts', 'backend');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// What a fresh clone holds: the project's files as they are now, without installed
// packages, settings or data.
function freshClone() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-clone-'));
  const files = execFileSync('git', ['ls-files', '-z', '--cached', '--others', '--exclude-standard'], { cwd: repoRoot });
  execFileSync('bash', ['-c', 'tar --null -T - -cf - | tar -xf - -C "$1"', '_', dir], { cwd: repoRoot, input: files });
  return dir;
}

const mode = (file) => fs.statSync(file).mode & 0o777;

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

  it('reports a running backend with exit status 0, with its keys', () => {
    const res = spawnSync('bash', [script, 'status'], { encoding: 'utf8' });
    assert.equal(res.status, 0, res.stdout + res.stderr);
    assert.ok(res.stdout.includes(readSettings().serviceKey), res.stdout);
  });

  it('starts on a fresh clone without installed packages, on the ports asked for, and stops only itself', { timeout: 300000 }, async () => {
    const clone = freshClone();
    const [gatewayPort, pgPort] = [await freePort(), await freePort()];
    const env = { ...process.env, VANTREL_GATEWAY_PORT: String(gatewayPort), VANTREL_PG_PORT: String(pgPort) };
    delete env.VANTREL_BACKEND_SETTINGS;
    const run = (command) => spawnSync('bash', [path.join(clone, 'scripts', 'backend'), command], { encoding: 'utf8', env });
    try {
      assert.equal(fs.existsSync(path.join(clone, 'backend', 'local', 'node_modules')), false);
      const started = run('start');
      assert.equal(started.status, 0, started.stdout + started.stderr);
      assert.doesNotMatch(started.stderr, /Cannot find package|at .*\.js:\d+/);

      const local = path.join(clone, '.local');
      const settings = JSON.parse(fs.readFileSync(path.join(local, 'backend', 'settings.json'), 'utf8'));
      assert.equal(settings.url, `http://127.0.0.1:${gatewayPort}`);
      assert.equal(settings.db.port, pgPort);
      // The service-role key only when asked for.
      assert.ok(!started.stdout.includes(settings.serviceKey) && !started.stderr.includes(settings.serviceKey));
      assert.ok(started.stdout.includes(settings.anonKey));
      assert.ok(run('status').stdout.includes(settings.serviceKey));

      // Both database logins work: their passwords were set without a command line.
      const service = { apikey: settings.serviceKey, Authorization: `Bearer ${settings.serviceKey}` };
      const rest = await fetch(`${settings.url}/rest/v1/coaches?select=id`, { headers: service });
      assert.equal(rest.status, 200, await rest.clone().text());
      assert.deepEqual(await rest.json(), []);
      const signIn = await fetch(`${settings.url}/auth/v1/token?grant_type=password`, {
        method: 'POST',
        headers: { apikey: settings.anonKey, 'Content-Type': 'application/json' },
        body: JSON.stringify({ email: 'nobody@example.test', password: 'nothing-here' }),
      });
      assert.equal(signIn.headers.get('x-sb-error-code'), 'invalid_credentials');
      assert.equal(mode(path.join(local, 'backend', 'settings.json')), 0o600);
      assert.equal(mode(path.join(local, 'gateway.log')), 0o600);

      const stopped = run('stop');
      assert.equal(stopped.status, 0, stopped.stdout + stopped.stderr);
      assert.notEqual(run('status').status, 0);
      // The backend these tests run against still answers.
      const ours = spawnSync('bash', [script, 'status'], { encoding: 'utf8' });
      assert.equal(ours.status, 0, ours.stdout + ours.stderr);
    } finally {
      run('reset');
      fs.rmSync(clone, { recursive: true, force: true });
    }
  });
});
