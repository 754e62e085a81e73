// /auth/v1: password and refresh-token grants, the current user, sign-out and the admin
// user creation used by seeding. Answers with the hosted auth server's shapes.
import crypto from 'node:crypto';
import bcrypt from 'bcryptjs';
import { SignJWT, jwtVerify, errors as joseErrors } from 'jose';
import { inTransaction } from './db.js';
import { bearerToken, send, sendJson } from './http.js';
import { defaultLog } from './log.js';
import { AttemptLimiter } from './rate_limit.js';
import { DEFAULT_LIMITS } from './settings.js';

const ACCESS_TOKEN_TTL = 3600;
const BCRYPT_COST = 10;
const MIN_PASSWORD_LENGTH = 6;
const ADMIN_ROLES = new Set(['service_role', 'supabase_admin']);
const API_VERSION_2024 = '2024-01-01';
const EMAIL_RE = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
// Compared against when the e-mail is unknown, so both failures take as long.
const DUMMY_HASH = bcrypt.hashSync('not-a-password', BCRYPT_COST);

export class AuthError extends Error {
  constructor(status, code, message, extra = {}) {
    super(message);
    this.status = status;
    this.code = code;
    this.extra = extra;
  }
}

// OAuth-style errors have their own shape and no error-code header.
class OAuthError extends Error {
  constructor(error, description) {
    super(description);
    this.error = error;
    this.description = description;
  }
}

function requestedApiVersion(req) {
  const value = req.headers['x-supabase-api-version'];
  if (typeof value !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(value.trim())) return null;
  return value.trim() >= API_VERSION_2024 ? API_VERSION_2024 : null;
}

export function sendAuthError(req, res, err) {
  if (err instanceof OAuthError) {
    sendJson(res, 400, { error: err.error, error_description: err.description });
    return;
  }
  const headers = { 'x-sb-error-code': err.code };
  const version = requestedApiVersion(req);
  if (version) {
    headers['X-Supabase-Api-Version'] = version;
    sendJson(res, err.status, { code: err.code, message: err.message, ...err.extra }, headers);
  } else {
    sendJson(res, err.status, { code: err.status, error_code: err.code, msg: err.message, ...err.extra }, headers);
  }
}

function parseJsonBody(text) {
  if (text.trim() === '') return {};
  try {
    const value = JSON.parse(text);
    if (value === null || typeof value !== 'object' || Array.isArray(value)) {
      throw new AuthError(400, 'bad_json', 'Could not parse request body as JSON: json: cannot unmarshal non-object into Go value');
    }
    return value;
  } catch (err) {
    if (err instanceof AuthError) throw err;
    throw new AuthError(400, 'bad_json', `Could not parse request body as JSON: ${err.message}`);
  }
}

const iso = (value) => (value ? new Date(value).toISOString() : undefined);

function identityJson(row) {
  return {
    identity_id: row.id,
    id: row.provider_id,
    user_id: row.user_id,
    identity_data: row.identity_data,
    provider: row.provider,
    last_sign_in_at: iso(row.last_sign_in_at),
    created_at: iso(row.created_at),
    updated_at: iso(row.updated_at),
    email: row.email ?? undefined,
  };
}

// Field order and the omitted empty timestamps follow the hosted user object.
function userJson(user, identities) {
  return {
    id: user.id,
    aud: user.aud,
    role: user.role,
    email: user.email ?? '',
    email_confirmed_at: iso(user.email_confirmed_at),
    phone: user.phone ?? '',
    confirmed_at: iso(user.email_confirmed_at),
    last_sign_in_at: iso(user.last_sign_in_at),
    app_metadata: user.raw_app_meta_data ?? {},
    user_metadata: user.raw_user_meta_data ?? {},
    identities: identities.map(identityJson),
    created_at: iso(user.created_at),
    updated_at: iso(user.updated_at),
    is_anonymous: user.is_anonymous,
  };
}

async function loadIdentities(db, userId) {
  const { rows } = await db.query('SELECT * FROM auth.identities WHERE user_id = $1 ORDER BY created_at', [userId]);
  return rows;
}

function randomRefreshToken() {
  // Opaque, short and URL-safe.
  const alphabet = 'abcdefghijklmnopqrstuvwxyz0123456789';
  const bytes = crypto.randomBytes(16);
  let out = '';
  for (const b of bytes) out += alphabet[b % 36];
  return out;
}

export class AuthService {
  constructor(settings, pools, { limits = DEFAULT_LIMITS, log = defaultLog } = {}) {
    this.settings = settings;
    this.pool = pools.auth;
    this.key = new TextEncoder().encode(settings.jwtSecret);
    this.issuer = `${settings.url}/auth/v1`;
    this.log = log;
    this.reuseSeconds = limits.refreshTokenReuseSeconds;
    this.signInLimiter = new AttemptLimiter({
      maxAttempts: limits.signInMaxFailures,
      windowSeconds: limits.signInWindowSeconds,
    });
  }

  async accessToken(user, sessionId, amrTimestamp) {
    const iat = Math.floor(Date.now() / 1000);
    const exp = iat + ACCESS_TOKEN_TTL;
    const claims = {
      aud: 'authenticated',
      exp,
      iat,
      iss: this.issuer,
      sub: user.id,
      email: user.email ?? '',
      phone: user.phone ?? '',
      app_metadata: user.raw_app_meta_data ?? {},
      user_metadata: user.raw_user_meta_data ?? {},
      role: user.role,
      aal: 'aal1',
      amr: [{ method: 'password', timestamp: amrTimestamp }],
      session_id: sessionId,
      is_anonymous: user.is_anonymous,
    };
    const token = await new SignJWT(claims).setProtectedHeader({ alg: 'HS256', typ: 'JWT' }).sign(this.key);
    return { token, exp };
  }

  async sessionJson(db, user, sessionId, sessionCreatedAt, refreshToken) {
    const amr = Math.floor(new Date(sessionCreatedAt).getTime() / 1000);
    const { token, exp } = await this.accessToken(user, sessionId, amr);
    return {
      access_token: token,
      token_type: 'bearer',
      expires_in: ACCESS_TOKEN_TTL,
      expires_at: exp,
      refresh_token: refreshToken,
      user: userJson(user, await loadIdentities(db, user.id)),
    };
  }

  async handle(req, res, { method, path, query, body }) {
    try {
      if (path === '/health' && method === 'GET') {
        return sendJson(res, 200, { version: 'local', name: 'auth', description: 'Local auth stand-in' });
      }
      if (path === '/settings' && method === 'GET') {
        return sendJson(res, 200, {
          external: { email: true, phone: false, anonymous_users: false },
          disable_signup: true,
          mailer_autoconfirm: false,
          phone_autoconfirm: false,
          sms_provider: '',
          saml_enabled: false,
        });
      }
      if (path === '/token' && method === 'POST') {
        const grant = query.get('grant_type');
        if (grant === 'password') return await this.passwordGrant(req, res, parseJsonBody(body));
        if (grant === 'refresh_token') return await this.refreshGrant(res, parseJsonBody(body));
        throw new OAuthError('unsupported_grant_type', '');
      }
      if (path === '/user' && method === 'GET') {
        const { user } = await this.authenticate(req);
        return sendJson(res, 200, userJson(user, await loadIdentities(this.pool, user.id)));
      }
      if (path === '/logout' && method === 'POST') return await this.logout(req, res, query);
      if (path === '/admin/users' && method === 'POST') return await this.createUser(req, res, parseJsonBody(body));
      if (['/token', '/user', '/logout', '/admin/users', '/health', '/settings'].includes(path)) {
        throw new AuthError(405, 'method_not_allowed', 'Method Not Allowed');
      }
      throw new AuthError(404, 'not_found', 'Not Found');
    } catch (err) {
      if (err instanceof AuthError || err instanceof OAuthError) return sendAuthError(req, res, err);
      this.log.error(`auth ${method} ${path}: ${err.stack || err}`);
      return sendAuthError(
        req,
        res,
        new AuthError(500, 'unexpected_failure', 'Unexpected failure, please check server logs for more information'),
      );
    }
  }

  async passwordGrant(req, res, params) {
    const email = typeof params.email === 'string' ? params.email.trim() : '';
    const phone = typeof params.phone === 'string' ? params.phone.trim() : '';
    const password = typeof params.password === 'string' ? params.password : '';
    if (email && phone) {
      throw new AuthError(400, 'validation_failed', 'Only an email address or phone number should be provided on login.');
    }
    if (!email && !phone) throw new AuthError(400, 'validation_failed', 'missing email or phone');

    // Per address and per e-mail, so neither many guesses at one account nor one guess at
    // many accounts goes unanswered.
    const limitKeys = [`address ${req.socket.remoteAddress ?? ''}`];
    if (email) limitKeys.push(`email ${email.toLowerCase()}`);
    if (this.signInLimiter.refuse(limitKeys)) {
      throw new AuthError(429, 'over_request_rate_limit', 'Request rate limit reached');
    }

    const invalid = new AuthError(400, 'invalid_credentials', 'Invalid login credentials');
    const { rows } = email
      ? await this.pool.query('SELECT * FROM auth.users WHERE lower(email) = lower($1)', [email])
      : { rows: [] };
    const user = rows[0];
    const ok = await bcrypt.compare(password, user?.encrypted_password || DUMMY_HASH);
    if (!user || !user.encrypted_password || !ok) throw invalid;
    if (!user.email_confirmed_at) throw new AuthError(400, 'email_not_confirmed', 'Email not confirmed');

    const session = await inTransaction(this.pool, async (db) => {
      const { rows: [s] } = await db.query(
        'INSERT INTO auth.sessions (user_id) VALUES ($1) RETURNING id, created_at',
        [user.id],
      );
      const refresh = randomRefreshToken();
      await db.query(
        'INSERT INTO auth.refresh_tokens (token, user_id, session_id) VALUES ($1, $2, $3)',
        [refresh, user.id, s.id],
      );
      const { rows: [updated] } = await db.query(
        'UPDATE auth.users SET last_sign_in_at = now(), updated_at = now() WHERE id = $1 RETURNING *',
        [user.id],
      );
      await db.query(
        "UPDATE auth.identities SET last_sign_in_at = now(), updated_at = now() WHERE user_id = $1 AND provider = 'email'",
        [user.id],
      );
      return this.sessionJson(db, updated, s.id, s.created_at, refresh);
    });
    this.signInLimiter.clear(limitKeys);
    sendJson(res, 200, session);
  }

  async refreshGrant(res, params) {
    const token = typeof params.refresh_token === 'string' ? params.refresh_token : '';
    if (!token) throw new OAuthError('invalid_request', 'refresh_token required');

    const outcome = await inTransaction(this.pool, async (db) => {
      const { rows: [rt] } = await db.query('SELECT * FROM auth.refresh_tokens WHERE token = $1', [token]);
      if (!rt) return { error: new AuthError(400, 'refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found') };
      // Locking the session serialises concurrent refreshes of one session.
      const { rows: [session] } = await db.query('SELECT * FROM auth.sessions WHERE id = $1 FOR UPDATE', [rt.session_id]);
      if (!session) return { error: new AuthError(400, 'refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found') };
      // `updated_at` of a revoked token is when its child was issued.
      const { rows: [current] } = await db.query(
        'SELECT *, now() - updated_at <= make_interval(secs => $2) AS reusable FROM auth.refresh_tokens WHERE id = $1',
        [rt.id, this.reuseSeconds],
      );

      let issued;
      if (current.revoked) {
        const { rows: [active] } = await db.query(
          'SELECT * FROM auth.refresh_tokens WHERE session_id = $1 AND NOT revoked ORDER BY id DESC LIMIT 1',
          [session.id],
        );
        if (active && active.parent === current.token && current.reusable) {
          // The client lost the answer to its last refresh moments ago: hand out the same
          // active token.
          issued = active.token;
        } else {
          // Theft or a replay: end the whole session, its access tokens included.
          await db.query(
            'UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() WHERE session_id = $1 AND NOT revoked',
            [session.id],
          );
          await db.query(
            'UPDATE auth.sessions SET not_after = now(), updated_at = now() WHERE id = $1 AND not_after IS NULL',
            [session.id],
          );
          return { error: new AuthError(400, 'refresh_token_already_used', 'Invalid Refresh Token: Already Used') };
        }
      } else {
        await db.query('UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() WHERE id = $1', [current.id]);
        issued = randomRefreshToken();
        await db.query(
          'INSERT INTO auth.refresh_tokens (token, user_id, session_id, parent) VALUES ($1, $2, $3, $4)',
          [issued, current.user_id, session.id, current.token],
        );
      }
      await db.query('UPDATE auth.sessions SET refreshed_at = now(), updated_at = now() WHERE id = $1', [session.id]);
      const { rows: [user] } = await db.query('SELECT * FROM auth.users WHERE id = $1', [session.user_id]);
      return { session: await this.sessionJson(db, user, session.id, session.created_at, issued) };
    });
    if (outcome.error) throw outcome.error;
    sendJson(res, 200, outcome.session);
  }

  // Verifies the bearer token of a user request; no clock leeway, as on the hosted server.
  async verify(req) {
    const token = bearerToken(req);
    if (!token) throw new AuthError(401, 'no_authorization', 'This endpoint requires a Bearer token');
    try {
      const { payload } = await jwtVerify(token, this.key, { algorithms: ['HS256'] });
      return payload;
    } catch (err) {
      let reason = 'token signature is invalid: signature is invalid';
      if (err instanceof joseErrors.JWTExpired) reason = 'token has invalid claims: token is expired';
      else if (token.split('.').length !== 3) reason = 'token is malformed: token contains an invalid number of segments';
      else if (err instanceof joseErrors.JWSInvalid || err instanceof joseErrors.JWTInvalid) {
        reason = 'token is malformed: could not JSON decode header';
      }
      throw new AuthError(403, 'bad_jwt', `invalid JWT: unable to parse or verify signature, ${reason}`);
    }
  }

  async authenticate(req) {
    const claims = await this.verify(req);
    const sub = typeof claims.sub === 'string' ? claims.sub : '';
    if (!/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i.test(sub)) {
      throw new AuthError(403, 'bad_jwt', 'invalid claim: missing sub claim');
    }
    const { rows: [user] } = await this.pool.query('SELECT * FROM auth.users WHERE id = $1', [sub]);
    if (!user) throw new AuthError(403, 'user_not_found', 'User from sub claim in JWT does not exist');
    let session = null;
    if (typeof claims.session_id === 'string' && claims.session_id) {
      const { rows } = await this.pool.query(
        'SELECT * FROM auth.sessions WHERE id::text = $1 AND user_id = $2 AND (not_after IS NULL OR not_after > now())',
        [claims.session_id, user.id],
      );
      session = rows[0];
      if (!session) throw new AuthError(403, 'session_not_found', 'Session from session_id claim in JWT does not exist');
    }
    return { claims, user, session };
  }

  async logout(req, res, query) {
    const scope = query.get('scope') ?? 'global';
    const { user, session } = await this.authenticate(req);
    if (!['global', 'local', 'others'].includes(scope)) {
      throw new AuthError(400, 'validation_failed', `Unsupported logout scope ${JSON.stringify(scope)}`);
    }
    if (session) {
      // Deleting the session also deletes its refresh tokens (cascade).
      if (scope === 'local') {
        await this.pool.query('DELETE FROM auth.sessions WHERE id = $1', [session.id]);
      } else if (scope === 'others') {
        await this.pool.query('DELETE FROM auth.sessions WHERE user_id = $1 AND id <> $2', [user.id, session.id]);
      } else {
        await this.pool.query('DELETE FROM auth.sessions WHERE user_id = $1', [user.id]);
      }
    }
    send(res, 204, null);
  }

  async createUser(req, res, params) {
    const claims = await this.verify(req);
    if (!ADMIN_ROLES.has(claims.role)) throw new AuthError(403, 'not_admin', 'User not allowed');

    const email = typeof params.email === 'string' ? params.email.trim().toLowerCase() : '';
    const password = typeof params.password === 'string' ? params.password : '';
    if (!email) throw new AuthError(400, 'validation_failed', 'Cannot create a user without either an email or phone');
    if (!EMAIL_RE.test(email)) throw new AuthError(400, 'validation_failed', 'Unable to validate email address: invalid format');
    if (params.password !== undefined && password.length < MIN_PASSWORD_LENGTH) {
      throw new AuthError(422, 'weak_password', `Password should be at least ${MIN_PASSWORD_LENGTH} characters.`, {
        weak_password: { reasons: ['length'] },
      });
    }
    const userMeta = params.user_metadata && typeof params.user_metadata === 'object' ? params.user_metadata : {};
    const appMeta = {
      provider: 'email',
      providers: ['email'],
      ...(params.app_metadata && typeof params.app_metadata === 'object' ? params.app_metadata : {}),
    };
    const hash = password ? await bcrypt.hash(password, BCRYPT_COST) : null;
    const confirmed = params.email_confirm === true;

    const user = await inTransaction(this.pool, async (db) => {
      const { rows: existing } = await db.query('SELECT 1 FROM auth.users WHERE lower(email) = $1', [email]);
      if (existing.length) {
        throw new AuthError(422, 'email_exists', 'A user with this email address has already been registered');
      }
      let inserted;
      try {
        ({ rows: [inserted] } = await db.query(
          `INSERT INTO auth.users (email, encrypted_password, email_confirmed_at, raw_app_meta_data, raw_user_meta_data)
           VALUES ($1, $2, CASE WHEN $3::boolean THEN now() END, $4::jsonb, $5::jsonb) RETURNING *`,
          [email, hash, confirmed, JSON.stringify(appMeta), JSON.stringify(userMeta)],
        ));
      } catch (err) {
        if (err.code === '23505') {
          throw new AuthError(422, 'email_exists', 'A user with this email address has already been registered');
        }
        throw err;
      }
      const identityData = { sub: inserted.id, email, email_verified: false, phone_verified: false };
      await db.query(
        `INSERT INTO auth.identities (provider_id, user_id, identity_data, provider, email)
         VALUES ($1, $2, $3::jsonb, 'email', $4)`,
        [inserted.id, inserted.id, JSON.stringify(identityData), email],
      );
      return userJson(inserted, await loadIdentities(db, inserted.id));
    });
    sendJson(res, 200, user);
  }
}
