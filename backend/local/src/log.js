// The gateway's log: one line per event. Control characters (a decoded %0A, a NUL, a stack
// trace's own line breaks) are written as \xNN, so nothing a caller sends can start a line of
// its own or hide inside one.

const CONTROL = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g;

export function escapeControl(text) {
  return String(text).replace(CONTROL, (c) => {
    const code = c.charCodeAt(0);
    return code > 0xff ? `\\u${code.toString(16).padStart(4, '0')}` : `\\x${code.toString(16).padStart(2, '0')}`;
  });
}

export function createLog({ out = (line) => process.stdout.write(line), err = (line) => process.stderr.write(line) } = {}) {
  return {
    info: (text) => out(`${escapeControl(text)}\n`),
    error: (text) => err(`${escapeControl(text)}\n`),
  };
}

export const defaultLog = createLog();

// The request target as it came, percent-encoding intact, without the project key.
export function loggedTarget(rawUrl) {
  const target = String(rawUrl ?? '');
  const q = target.indexOf('?');
  if (q === -1) return target;
  const kept = target
    .slice(q + 1)
    .split('&')
    .filter((pair) => {
      const name = pair.split('=')[0].replace(/\+/g, ' ');
      try {
        return decodeURIComponent(name) !== 'apikey';
      } catch {
        return true;
      }
    });
  return kept.length ? `${target.slice(0, q)}?${kept.join('&')}` : target.slice(0, q);
}
