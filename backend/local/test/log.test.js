// The gateway's log: one line per request, whatever the request holds, and no project key.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, describe, it } from 'node:test';
import { escapeControl, loggedTarget } from '../src/log.js';
import { ANON_KEY, startGateway } from './helpers.js';

// Sends the request target exactly as written (fetch would normalise it).
function get(base, target) {
  const { hostname, port } = new URL(base);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: hostname, port, path: target, headers: { apikey: ANON_KEY }, agent: false }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.end();
  });
}

const LINE = /^\d{4}-\d\d-\d\dT[\d:.]+Z [A-Z]+ \S+ \d{3} \d+\.\dms$/;

describe('gateway log', () => {
  let gateway;
  before(async () => {
    gateway = await startGateway();
  });
  after(() => gateway.close());

  it('writes one line per request, the target still encoded, control characters never raw', async () => {
    const forged = '%0A2026-01-01T00:00:00.000Z%20GET%20/rest/v1/forged%20200%201.0ms';
    const targets = [
      `/rest/v1/clients?select=id&name=eq.x${forged}`,
      `/rest/v1/clients?name=eq.a%0D%0Ab%00c%E2%80%A8d`,
      `/rest/v1/cl%0Aients${forged}`,
      `/auth/v1/health?x=%1B%5B31m`,
      `/rest/v1/coaches?select=id&apikey=${ANON_KEY}&order=id%0A`,
    ];
    for (const target of targets) await get(gateway.url, target);
    // The line is written when the connection closes; give the last one a moment.
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(gateway.lines.length, targets.length, gateway.lines.join('\n'));
    gateway.lines.forEach((line, i) => {
      assert.match(line, LINE, line);
      assert.doesNotMatch(line, /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/, line);
      assert.ok(!line.includes(ANON_KEY), 'the project key is logged');
      assert.ok(line.includes(targets[i].replace(`apikey=${ANON_KEY}&`, '')), line);
    });
  });

  it('escapes what any other line could carry', () => {
    assert.equal(escapeControl('a\nb\r\0c\u2028d\u001b[1m'), 'a\\x0ab\\x0d\\x00c\\u2028d\\x1b[1m');
    assert.equal(escapeControl('Zażółć "x" \\ ok'), 'Zażółć "x" \\ ok');
  });

  it('drops only the project key from the query, however it is spelt', () => {
    const cases = [
      ['/rest/v1/x?apikey=k&select=id', '/rest/v1/x?select=id'],
      ['/rest/v1/x?select=id&api%6Bey=k', '/rest/v1/x?select=id'],
      ['/rest/v1/x?apikey=k', '/rest/v1/x'],
      ['/rest/v1/x?apikeys=1&a=%0A', '/rest/v1/x?apikeys=1&a=%0A'],
      ['/rest/v1/x?%zz=1', '/rest/v1/x?%zz=1'],
    ];
    for (const [input, want] of cases) assert.equal(loggedTarget(input), want, input);
  });
});
