// Response helpers shared by the auth and REST handlers.

export const MAX_BODY_BYTES = 1024 * 1024;

export class BodyTooLarge extends Error {}

export function readBody(req, limit = MAX_BODY_BYTES) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    let failed = false;
    req.on('data', (chunk) => {
      if (failed) return;
      size += chunk.length;
      if (size > limit) {
        failed = true;
        reject(new BodyTooLarge('request body too large'));
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => {
      if (!failed) resolve(Buffer.concat(chunks).toString('utf8'));
    });
    req.on('error', (err) => {
      if (!failed) {
        failed = true;
        reject(err);
      }
    });
  });
}

export function send(res, status, body, headers = {}) {
  if (res.headersSent) return;
  const out = { ...headers };
  let payload = null;
  if (body !== undefined && body !== null) {
    payload = Buffer.from(typeof body === 'string' ? body : JSON.stringify(body), 'utf8');
    if (!Object.keys(out).some((k) => k.toLowerCase() === 'content-type')) {
      out['Content-Type'] = 'application/json; charset=utf-8';
    }
    out['Content-Length'] = payload.length;
  } else if (status !== 204 && status !== 304) {
    out['Content-Length'] = 0;
  }
  res.writeHead(status, out);
  res.end(payload ?? undefined);
}

export function sendJson(res, status, value, headers = {}) {
  send(res, status, JSON.stringify(value), headers);
}

export function bearerToken(req) {
  const header = req.headers.authorization;
  if (typeof header !== 'string') return null;
  const match = /^Bearer\s+(\S+)\s*$/i.exec(header);
  return match ? match[1] : null;
}
