"""The real program on the accessibility bus: started with data of its own
against the local backend, and signed in as a coach through what a screen
reader can reach."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request
import uuid

import atspi_tree as tree

# CTest's skip code (SKIP_RETURN_CODE).
SKIP = 77

SIGN_IN = "Zaloguj się"


def required():
    """Under CI or scripts/test a suite that cannot run fails: one that
    silently does not run proves nothing."""
    return bool(os.environ.get("CI")) or bool(os.environ.get("VANTREL_REQUIRE_BACKEND"))


def exit_missing(reason):
    """Ends the run with one line: a failure when required, else a skip."""
    word = "FAIL" if required() else "SKIP"
    print(f"{word}: {reason}", file=sys.stderr, flush=True)
    sys.exit(1 if required() else SKIP)


def source_dir():
    return os.environ.get("VANTREL_SOURCE_DIR") or os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Backend:
    def __init__(self, url, anon_key, service_key):
        self.url = url.rstrip("/")
        self.anon_key = anon_key
        self.service_key = service_key


def backend_from_env():
    url = os.environ.get("VANTREL_BACKEND_URL", "")
    anon_key = os.environ.get("VANTREL_ANON_KEY", "")
    if not url or not anon_key:
        exit_missing(
            "the local backend's settings are missing (VANTREL_BACKEND_URL, VANTREL_ANON_KEY): "
            "start it with scripts/backend start; eval \"$(scripts/backend env)\"; "
            "export VANTREL_BACKEND_URL VANTREL_ANON_KEY VANTREL_SERVICE_KEY")
    return Backend(url, anon_key, os.environ.get("VANTREL_SERVICE_KEY", ""))


def program_path():
    path = os.environ.get("VANTREL_COACH") or os.path.join(source_dir(), "build", "src",
                                                            "vantrel_coach")
    if not os.access(path, os.X_OK):
        print(f"FAIL: the program is not built: {path} (scripts/build)", file=sys.stderr)
        sys.exit(1)
    return path


def _demo_from_settings():
    """The demo coach that backend/seed made, from the local backend's own
    settings file, when there is one."""
    path = os.environ.get("VANTREL_BACKEND_SETTINGS") or os.path.join(
        source_dir(), ".local", "backend", "settings.json")
    try:
        with open(path, encoding="utf-8") as file:
            demo = json.load(file).get("demo") or {}
    except (OSError, ValueError):
        return None
    if demo.get("email") and demo.get("password"):
        return demo["email"], demo["password"]
    return None


def _throwaway_coach(backend):
    """A new confirmed user made with the service key: the program makes its
    coach row at the first sign-in."""
    if not backend.service_key:
        exit_missing("no demo coach (backend/seed) and no VANTREL_SERVICE_KEY to make a coach with")
    email = f"a11y.{uuid.uuid4().hex[:12]}@example.test"
    password = uuid.uuid4().hex
    body = json.dumps({"email": email, "password": password, "email_confirm": True,
                       "user_metadata": {"name": "Trener Testowy"}}).encode()
    request = urllib.request.Request(
        backend.url + "/auth/v1/admin/users", data=body, method="POST",
        headers={"apikey": backend.anon_key, "Authorization": "Bearer " + backend.service_key,
                 "Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=20) as reply:
        if reply.status != 200:
            raise AssertionError(f"making a coach answered {reply.status}")
    return email, password


def _rest(backend, method, path, body=None):
    """One REST call with the service key; the reply's JSON."""
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(
        backend.url + path, data=data, method=method,
        headers={"apikey": backend.anon_key, "Authorization": "Bearer " + backend.service_key,
                 "Content-Type": "application/json", "Prefer": "return=representation"})
    with urllib.request.urlopen(request, timeout=20) as reply:
        return json.loads(reply.read() or b"null")


def give_client(backend, coach_email):
    """Pairs one client with a filled questionnaire to a coach the program
    has signed in (it makes the coach's row at the first sign-in), as the
    mobile app would: what a new coach's synchronisation then pulls."""
    coach = tree.wait_for(
        lambda: (_rest(backend, "GET", "/rest/v1/coaches?select=id&email=eq."
                       + urllib.parse.quote(coach_email)) or [None])[0],
        f"the coach row of {coach_email}")
    client = _rest(backend, "POST", "/rest/v1/clients?select=id", {
        "coach_id": coach["id"], "name": "Ewa Testowa", "email": "ewa.testowa@example.test",
        "is_active": True, "invite_status": "accepted"})[0]
    _rest(backend, "POST", "/rest/v1/client_questionnaires", {
        "client_id": client["id"], "age": 31, "gender": "female", "height": 170, "weight": 62,
        "main_goal": "endurance", "gdpr_consent": True,
        "completed_at": "2026-01-05T10:00:00Z"})


def coach_credentials(backend):
    """(e-mail, password, where they came from): VANTREL_DEMO_EMAIL and
    VANTREL_DEMO_PASSWORD, else the seeded demo coach, else a new coach."""
    email = os.environ.get("VANTREL_DEMO_EMAIL", "")
    password = os.environ.get("VANTREL_DEMO_PASSWORD", "")
    if email and password:
        return email, password, "the given coach"
    demo = _demo_from_settings()
    if demo:
        return demo[0], demo[1], "the demo coach"
    email, password = _throwaway_coach(backend)
    return email, password, "a new coach"


class CoachApp:
    """The real program started with data of its own: a private HOME (its
    SQLite file lands in HOME/Documents), its own configuration folder with
    a settings file pointing at the backend, and a fresh keyring."""

    def __init__(self, backend, executable=None):
        self.backend = backend
        self.executable = executable or program_path()
        self.folder = None
        self.process = None
        self.log_path = None
        self.app = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self, timeout=60.0):
        self.folder = tempfile.mkdtemp(prefix="vantrel-a11y-")
        env = dict(os.environ)
        for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                         ("XDG_RUNTIME_DIR", "run")):
            env[var] = os.path.join(self.folder, sub)
            os.makedirs(env[var], mode=0o700)
        config = os.path.join(env["XDG_CONFIG_HOME"], "vantrel_coach")
        os.makedirs(config)
        # As scripts/run writes it, less the update channel the local backend
        # does not serve.
        with open(os.path.join(config, "vantrel_coach.ini"), "w", encoding="utf-8") as ini:
            ini.write(f"[backend]\nurl={self.backend.url}\nanonKey={self.backend.anon_key}\n\n"
                      "[app]\nwebDomain=vantrel.app\n")
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for var in ("QT_ACCESSIBILITY", "QT_QUICK_CONTROLS_STYLE"):
            env.pop(var, None)
        self._fresh_keyring(env)
        self.log_path = os.path.join(self.folder, "program.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.executable], env=env, stdout=log,
                                            stderr=subprocess.STDOUT)
        try:
            self.app = tree.find_application(self.process.pid, timeout=timeout)
        except tree.NotFound as error:
            raise tree.NotFound(f"{error}\n{self.log_tail()}") from None
        return self.app

    @staticmethod
    def _fresh_keyring(env):
        """Puts an unlocked, empty Secret Service of this run's own on the
        session bus, so a session an earlier run stored is not restored."""
        result = subprocess.run(
            ["gnome-keyring-daemon", "--replace", "--unlock", "--components=secrets",
             "--daemonize"],
            input=b"a11y-keyring", env=env, capture_output=True, check=False, timeout=30)
        if result.returncode != 0:
            raise AssertionError("gnome-keyring-daemon did not start: "
                                 + result.stderr.decode(errors="replace"))

    def window(self):
        return tree.wait_for(
            lambda: next((c for c in tree.children(self.app) if tree.role(c) == "frame"), None),
            "the program's window")

    def log_tail(self, lines=30):
        if not self.log_path or not os.path.exists(self.log_path):
            return ""
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return "program log:\n" + "".join(log.readlines()[-lines:])

    def explain(self):
        """The tree and the program's last lines, for a failure message."""
        try:
            shown = tree.dump(self.app)
        except Exception as error:  # the program may have ended
            shown = f"<no tree: {error}>"
        return f"tree:\n{shown}\n{self.log_tail()}"

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None


def sign_in(coach_app, email, password, timeout=40.0):
    """Signs in from the login screen and waits for the main screen in its
    place. Returns how the fields were filled: "EditableText" when they are
    on the tree, else "keyboard" (typed into the e-mail field, which has the
    keys when the screen appears, and Tab to the password)."""
    window = coach_app.window()
    button = tree.wait_find(window, "push button", SIGN_IN)
    email_field = tree.find(window, "text", "Email")
    password_field = tree.find(window, "password text", "Hasło")
    if email_field is not None and password_field is not None:
        tree.set_text(email_field, email)
        tree.set_text(password_field, password)
        how = "EditableText"
    else:
        tree.type_text(email)
        tree.press_key("Tab")
        tree.type_text(password)
        tree.press_key("Tab")
        # The focus reaching the button shows that every key before it landed.
        tree.wait_for(lambda: "focused" in tree.states(button),
                      f"the focus on {SIGN_IN!r} after the fields")
        how = "keyboard"
    tree.press(button)
    try:
        tree.wait_for(lambda: tree.find(window, "push button", SIGN_IN) is None,
                      "the main screen in the login screen's place", timeout)
    except tree.NotFound as error:
        raise tree.NotFound(f"{error}\n{coach_app.explain()}") from None
    return how
