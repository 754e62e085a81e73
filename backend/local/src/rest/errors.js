// REST errors: always the four keys code, details, hint, message; statuses as the hosted
// REST server maps SQL states.

export class RestError extends Error {
  constructor(status, code, message, { details = null, hint = null, headers = {} } = {}) {
    super(message);
    this.status = status;
    this.code = code;
    this.details = details;
    this.hint = hint;
    this.headers = headers;
  }

  body() {
    return { code: this.code, details: this.details, hint: this.hint, message: this.message };
  }
}

export function parseError(what, input, details) {
  return new RestError(400, 'PGRST100', `"failed to parse ${what} (${input})" (line 1, column ${details.column ?? 1})`, {
    details: details.text,
  });
}

export function sqlStateStatus(code, authenticated) {
  if (!code) return 500;
  if (code === '42501') return authenticated ? 403 : 401;
  if (code === '23503' || code === '23505') return 409;
  if (code === '23502' || code === '23514') return 400;
  if (code === '25006') return 405;
  if (code === 'P0001') return 400;
  if (code === '42883' || code === '42P01') return 404;
  if (code === '42P17') return 500;
  if (code === '57014') return 500;
  const cls = code.slice(0, 2);
  if (cls === '08' || cls === '53') return 503;
  if (['09', '25', '2D', '38', '39', '3B', '40', '54', '55', '57', '58', 'F0', 'HV', 'XX'].includes(cls)) return 500;
  if (cls === '0L' || cls === '0P' || cls === '28') return 403;
  if (cls === 'P0') return 500;
  if (/^PT\d{3}$/.test(code)) return Number(code.slice(2));
  return 400;
}

// Turns a database error into the REST answer; anything without a SQL state is ours.
export function fromDatabaseError(err, authenticated) {
  if (err instanceof RestError) return err;
  if (!err || typeof err.code !== 'string' || !/^[0-9A-Z]{5}$/.test(err.code)) return null;
  const status = sqlStateStatus(err.code, authenticated);
  const headers = status === 401 ? { 'WWW-Authenticate': 'Bearer' } : {};
  return new RestError(status, err.code, err.message, {
    details: err.detail ?? null,
    hint: err.hint ?? null,
    headers,
  });
}
