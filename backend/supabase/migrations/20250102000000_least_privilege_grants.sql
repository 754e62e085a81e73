-- Each API role gets exactly the table operations the desktop program performs; the policies
-- then decide which rows. Row-level security does not cover TRUNCATE, and TRIGGER and
-- REFERENCES are no business of an API caller, so ALL is never granted (a hosted project's
-- default privileges grant ALL on every new table, hence the REVOKE first).
--
--   coaches                 signed-in coach reads its profile and creates it once
--   clients                 reads its clients and deletes one
--   client_questionnaires   reads its clients' questionnaires
--   pairing_codes           none: generate_pairing_code writes them as their owner
--
-- The anonymous key reaches no table. The service role (seeding, administration) reads and
-- writes rows but cannot truncate either.

REVOKE ALL ON TABLE public.coaches, public.clients, public.client_questionnaires, public.pairing_codes
  FROM anon, authenticated, service_role;

GRANT SELECT, INSERT ON TABLE public.coaches TO authenticated;
GRANT SELECT, DELETE ON TABLE public.clients TO authenticated;
GRANT SELECT ON TABLE public.client_questionnaires TO authenticated;

GRANT SELECT, INSERT, UPDATE, DELETE
  ON TABLE public.coaches, public.clients, public.client_questionnaires, public.pairing_codes
  TO service_role;
