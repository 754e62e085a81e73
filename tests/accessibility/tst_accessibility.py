"""The real program as a screen reader meets it: read and driven over AT-SPI
against the local backend. Run inside a11y-session (see CMakeLists.txt).

Only what holds today is checked here; what a screen reader cannot yet
reach is what scripts/a11y-inventory lists as not reached or unnamed.
"""

import os
import sys
import time
import unittest

# No bytecode folder in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atspi_tree as tree  # noqa: E402
import coach_app  # noqa: E402
import inventory  # noqa: E402

BACKEND = None


class LoginScreen(unittest.TestCase):
    """The signed-out program: its window and buttons as the tree gives them."""

    @classmethod
    def setUpClass(cls):
        cls.coach = coach_app.CoachApp(BACKEND)
        cls.coach.start()
        cls.window = cls.coach.window()
        cls.sign_in = tree.wait_find(cls.window, "push button", coach_app.SIGN_IN)

    @classmethod
    def tearDownClass(cls):
        cls.coach.stop()

    def test_window_and_buttons_are_read_with_names_states_and_actions(self):
        self.assertEqual(tree.name(self.window), "Vantrel Coach")
        self.assertLessEqual({"enabled", "focusable", "showing"}, tree.states(self.sign_in))
        self.assertIn("Press", tree.actions(self.sign_in))
        link = tree.find(self.window, "push button", name_starts="Nie masz konta?")
        self.assertIsNotNone(link, self.coach.explain())
        # The name carries the web domain from the settings file.
        self.assertTrue(tree.name(link).endswith("vantrel.app"), tree.name(link))

    def test_dump_shows_each_node_under_its_parent(self):
        lines = tree.dump(self.coach.app).splitlines()
        self.assertTrue(lines[0].startswith("application 'vantrel_coach' ["), lines[0])
        self.assertTrue(lines[1].startswith("  frame 'Vantrel Coach' ["), lines[1])
        button = next(line for line in lines if "'Zaloguj się'" in line)
        self.assertTrue(button.startswith("    push button 'Zaloguj się' ["), button)
        self.assertIn("(0 children)", button)
        self.assertIn("focusable", button)

    def test_a_wait_ends_at_its_limit_and_names_what_it_awaited(self):
        started = time.monotonic()
        with self.assertRaisesRegex(tree.NotFound, r"after 1 s: push button 'Nie ma takiego'"):
            tree.wait_find(self.window, "push button", "Nie ma takiego", timeout=1)
        self.assertLess(time.monotonic() - started, 5)


class TabOrder(unittest.TestCase):
    """The keys, as they arrive from the display, move the focus that the
    tree reports."""

    def test_tab_goes_from_the_fields_to_the_buttons(self):
        with coach_app.CoachApp(BACKEND) as coach:
            window = coach.window()
            sign_in = tree.wait_find(window, "push button", coach_app.SIGN_IN)
            link = tree.find(window, "push button", name_starts="Nie masz konta?")
            # The keys start in the e-mail field: two Tabs pass it and the
            # password, the third goes on to the link.
            tree.press_key("Tab")
            tree.press_key("Tab")
            tree.wait_for(lambda: "focused" in tree.states(sign_in),
                          "the focus on 'Zaloguj się'", timeout=10)
            tree.press_key("Tab")
            tree.wait_for(lambda: "focused" in tree.states(link), "the focus on the link",
                          timeout=10)
            self.assertNotIn("focused", tree.states(sign_in))
            self.assertEqual(tree.focused(window), link)


class Inventory(unittest.TestCase):
    """The inventory signs in and counts every screen it reaches."""

    def test_reaches_the_login_and_main_screens_and_says_why_it_stops(self):
        with coach_app.CoachApp(BACKEND) as coach:
            rows, notes = inventory.take(coach, BACKEND)
        print("\n" + inventory.report(rows, notes), flush=True)
        by_screen = {row.screen: row for row in rows}
        login = by_screen["Logowanie"]
        self.assertLessEqual(
            {("push button", "Zaloguj się"),
             ("push button", "Nie masz konta? Zarejestruj się na vantrel.app")},
            set(login.named))
        main = by_screen["Pulpit (ekran główny)"]
        self.assertTrue(main.reached)
        self.assertGreater(main.nodes, 0)
        self.assertNotIn(("push button", coach_app.SIGN_IN), main.controls)
        for row in rows:
            if not row.reached:
                self.assertTrue(row.unreached.startswith("no push button"), row.unreached)


if __name__ == "__main__":
    BACKEND = coach_app.backend_from_env()
    # warnings=False keeps the filters atspi_tree set; the runner's own
    # default would show pyatspi's deprecation notes again.
    unittest.main(verbosity=2, warnings=False)
