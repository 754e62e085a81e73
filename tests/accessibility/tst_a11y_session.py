"""The private desktop for screen-reader tests (a11y-session): what it does
when its tools are missing, and what a command inside it finds."""

import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION = os.path.join(HERE, "a11y-session")
SKIP = 77

# Run inside the session by Debian's interpreter: the display, a private
# HOME, and the accessibility bus's desktop as a screen reader opens it.
PROBE = """
import os, sys
import pyatspi
assert os.environ["DISPLAY"], "no display"
assert os.environ["HOME"] != sys.argv[1], "the real HOME"
assert os.path.isdir(os.environ["HOME"]), "no HOME folder"
desktop = pyatspi.Registry.getDesktop(0)
print("desktop", desktop.getRoleName())
"""


def clean_env(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("CI", "VANTREL_REQUIRE_BACKEND")}
    env.update(extra)
    return env


class MissingTools(unittest.TestCase):
    """Without its tools the session names the first one missing; it fails
    where a suite must run (CI, scripts/test) and skips by hand."""

    CASES = [
        ("by hand", {}, SKIP, "SKIP: xvfb-run not found"),
        ("under CI", {"CI": "1"}, 1, "FAIL: xvfb-run not found"),
        ("under scripts/test", {"VANTREL_REQUIRE_BACKEND": "1"}, 1, "FAIL: xvfb-run not found"),
    ]

    def test_missing_tool(self):
        # A PATH with bash alone: none of the session's tools is on it.
        bin_dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, bin_dir)
        os.symlink(shutil.which("bash"), os.path.join(bin_dir, "bash"))
        for label, extra, code, line in self.CASES:
            with self.subTest(label):
                run = subprocess.run([shutil.which("bash"), SESSION, "true"],
                                     env=clean_env(PATH=bin_dir, **extra),
                                     capture_output=True, text=True, timeout=30, check=False)
                self.assertEqual(run.returncode, code, run.stderr)
                self.assertIn(line, run.stderr)
                self.assertIn("scripts/setup", run.stderr)


class Inside(unittest.TestCase):
    def test_command_finds_display_private_home_and_accessibility_desktop(self):
        run = subprocess.run([SESSION, "/usr/bin/python3", "-c", PROBE, os.environ["HOME"]],
                             capture_output=True, text=True, timeout=120, check=False)
        if run.returncode == SKIP:
            self.skipTest(run.stderr.strip().splitlines()[-1])
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("desktop desktop frame", run.stdout)

    def test_command_exit_status_comes_back(self):
        run = subprocess.run([SESSION, "sh", "-c", "exit 3"], capture_output=True, text=True,
                             timeout=120, check=False)
        if run.returncode == SKIP:
            self.skipTest(run.stderr.strip().splitlines()[-1])
        self.assertEqual(run.returncode, 3, run.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
