-- Coaches, the clients paired with them through the mobile app, the clients' intake
-- questionnaires and pairing codes. Row-level security limits every signed-in caller to
-- the rows of its own coach profile.

CREATE TABLE public.coaches (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  auth_id uuid NOT NULL UNIQUE REFERENCES auth.users (id) ON DELETE CASCADE,
  email text,
  name text,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE public.clients (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  coach_id uuid NOT NULL REFERENCES public.coaches (id) ON DELETE CASCADE,
  name text,
  email text,
  phone text,
  paired_at timestamptz,
  avatar_url text,
  is_active boolean DEFAULT true,
  notes text,
  invite_code text,
  invite_status text DEFAULT 'pending'
    CHECK (invite_status IN ('pending', 'sent', 'accepted')),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX clients_coach_id_idx ON public.clients (coach_id);

CREATE TABLE public.client_questionnaires (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  client_id uuid NOT NULL REFERENCES public.clients (id) ON DELETE CASCADE,
  age integer,
  gender text,
  height numeric,
  weight numeric,
  waist numeric,
  hips numeric,
  chest numeric,
  bicep numeric,
  thigh numeric,
  calf numeric,
  medications text,
  diseases text,
  allergies text,
  energy_level integer,
  stress_level integer,
  sleep_quality integer,
  work_type text,
  daily_steps integer,
  water_liters numeric,
  coffees_per_day integer,
  teas_per_day integer,
  current_activities text,
  active_days_per_week integer,
  main_goal text,
  target_areas text,
  equipment text,
  workout_duration text,
  preferred_style text,
  gdpr_consent boolean NOT NULL DEFAULT false,
  completed_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX client_questionnaires_client_id_idx ON public.client_questionnaires (client_id);

CREATE TABLE public.pairing_codes (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  code text NOT NULL UNIQUE CHECK (code ~ '^[A-Z0-9]{6}$'),
  client_email text NOT NULL,
  coach_id uuid NOT NULL REFERENCES public.coaches (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL,
  used_at timestamptz
);
CREATE INDEX pairing_codes_coach_id_idx ON public.pairing_codes (coach_id);

-- Row-level security ---------------------------------------------------------------

ALTER TABLE public.coaches ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.clients ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.client_questionnaires ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.pairing_codes ENABLE ROW LEVEL SECURITY;

CREATE POLICY coaches_select_own ON public.coaches
  FOR SELECT TO authenticated
  USING (auth_id = auth.uid());

CREATE POLICY coaches_insert_own ON public.coaches
  FOR INSERT TO authenticated
  WITH CHECK (auth_id = auth.uid());

CREATE POLICY clients_select_own ON public.clients
  FOR SELECT TO authenticated
  USING (coach_id IN (SELECT c.id FROM public.coaches c WHERE c.auth_id = auth.uid()));

CREATE POLICY clients_delete_own ON public.clients
  FOR DELETE TO authenticated
  USING (coach_id IN (SELECT c.id FROM public.coaches c WHERE c.auth_id = auth.uid()));

CREATE POLICY client_questionnaires_select_own ON public.client_questionnaires
  FOR SELECT TO authenticated
  USING (client_id IN (
    SELECT cl.id FROM public.clients cl
    JOIN public.coaches c ON c.id = cl.coach_id
    WHERE c.auth_id = auth.uid()
  ));

CREATE POLICY pairing_codes_select_own ON public.pairing_codes
  FOR SELECT TO authenticated
  USING (coach_id IN (SELECT c.id FROM public.coaches c WHERE c.auth_id = auth.uid()));

-- Pairing codes ------------------------------------------------------------------------

-- Runs as its owner so it can write pairing_codes, which callers cannot insert into.
CREATE OR REPLACE FUNCTION public.generate_pairing_code(p_client_email text)
RETURNS text
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = ''
AS $$
DECLARE
  -- 32 symbols without I, O, 0 and 1, so a code can be read aloud; 256 is a multiple
  -- of 32, so every random byte maps without bias.
  alphabet constant text := 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
  v_coach_id uuid;
  v_email text := lower(btrim(coalesce(p_client_email, '')));
  v_bytes bytea;
  v_code text;
  i integer;
BEGIN
  SELECT c.id INTO v_coach_id FROM public.coaches c WHERE c.auth_id = auth.uid();
  IF v_coach_id IS NULL THEN
    RAISE EXCEPTION 'Coach profile not found for the current user';
  END IF;
  IF v_email = '' THEN
    RAISE EXCEPTION 'Client email is required';
  END IF;

  LOOP
    -- The first six bytes of a version 4 UUID are fully random.
    v_bytes := uuid_send(gen_random_uuid());
    v_code := '';
    FOR i IN 0..5 LOOP
      v_code := v_code || substr(alphabet, (get_byte(v_bytes, i) % 32) + 1, 1);
    END LOOP;
    BEGIN
      INSERT INTO public.pairing_codes (code, client_email, coach_id, expires_at)
      VALUES (v_code, v_email, v_coach_id, now() + interval '24 hours');
      RETURN v_code;
    EXCEPTION WHEN unique_violation THEN
      -- Taken already: draw again.
    END;
  END LOOP;
END;
$$;

REVOKE ALL ON FUNCTION public.generate_pairing_code(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.generate_pairing_code(text) TO authenticated, service_role;

-- Grants as a hosted project sets them up; the policies above decide what each role sees.
GRANT USAGE ON SCHEMA public TO anon, authenticated, service_role;
GRANT ALL ON TABLE public.coaches TO anon, authenticated, service_role;
GRANT ALL ON TABLE public.clients TO anon, authenticated, service_role;
GRANT ALL ON TABLE public.client_questionnaires TO anon, authenticated, service_role;
GRANT ALL ON TABLE public.pairing_codes TO anon, authenticated, service_role;
