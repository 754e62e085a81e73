"""The real program as a screen reader meets it: read and driven over AT-SPI
against the local backend. Run inside a11y-session (see CMakeLists.txt).
scripts/a11y-inventory prints the same walk's table by hand.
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

    def test_the_fields_are_on_the_tree_by_their_labels_and_the_keys_start_in_the_e_mail(self):
        email = tree.find(self.window, "text", "Email")
        password = tree.find(self.window, "password text", "Hasło")
        self.assertIsNotNone(email, self.coach.explain())
        self.assertIsNotNone(password, self.coach.explain())
        self.assertIn("focused", tree.states(email))
        for field in (email, password):
            self.assertLessEqual({"editable", "focusable"}, tree.states(field))
            field.queryEditableText()  # raises NotImplementedError without the interface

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


class FailedSignIn(unittest.TestCase):
    """A rejected sign-in, typed through the tree: the error line is an
    alert that shows the failure, and the password reads as its mask."""

    def test_the_error_line_is_read_and_the_password_stays_masked(self):
        with coach_app.CoachApp(BACKEND) as coach:
            window = coach.window()
            button = tree.wait_find(window, "push button", coach_app.SIGN_IN)
            password = tree.find(window, "password text", "Hasło")
            tree.set_text(tree.find(window, "text", "Email"), "nikt@example.test")
            tree.set_text(password, "zle-haslo")
            self.assertEqual(password.queryText().getText(0, -1), "•" * len("zle-haslo"))
            tree.press(button)
            alert = tree.wait_for(
                lambda: next((node for node in tree.find_all(window, "alert", showing=True)
                              if tree.name(node)), None),
                "the error line", timeout=40)
            self.assertEqual(tree.name(alert), "Nieprawidłowy e-mail lub hasło")
            self.assertIn("enabled", tree.states(button))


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


class Walkthrough(unittest.TestCase):
    """Through the tree alone the suite signs in (the fields set through
    EditableText), visits the six sections by pressing their page tabs,
    synchronises the clients and opens a client's profile and full
    questionnaire; on every screen it visits, every control has a name."""

    # The calendar's own controls (the small month's arrows, the work-day
    # boxes) take their names in the calendar's files, not in the shared
    # controls this suite vouches for; the inventory lists them.
    NAMED_ELSEWHERE = {"Kalendarz"}

    def test_every_screen_is_reached_through_the_tree_with_every_control_named(self):
        with coach_app.CoachApp(BACKEND) as coach:
            rows, notes = inventory.take(coach, BACKEND)
        print("\n" + inventory.report(rows, notes), flush=True)
        self.assertIn("the fields filled through EditableText", notes[0])
        for row in rows:
            self.assertTrue(row.reached, f"{row.screen}: {row.unreached}")
        by_screen = {row.screen: row for row in rows}
        self.assertLessEqual(
            {("text", "Email"), ("password text", "Hasło"), ("push button", "Zaloguj się"),
             ("push button", "Nie masz konta? Zarejestruj się na vantrel.app")},
            set(by_screen["Logowanie"].controls))
        self.assertLessEqual({("page tab", name) for name in ["Pulpit"] + inventory.SECTIONS},
                             set(by_screen["Pulpit (ekran główny)"].controls))
        self.assertIn(("push button", inventory.BACK), by_screen["Profil klienta"].controls)
        for row in rows:
            if row.screen not in self.NAMED_ELSEWHERE:
                self.assertEqual(row.unnamed, [], f"{row.screen}: controls without a name")


class Announcements(unittest.TestCase):
    """A message on the bar reaches a screen reader as an alert that shows."""

    def test_the_bar_s_message_is_an_alert_shown_with_its_text(self):
        with coach_app.CoachApp(BACKEND) as coach:
            window = coach.window()
            link = tree.wait_find(window, "push button", name_starts="Nie masz konta?")
            with tree.Listener("object:state-changed:showing") as listener:
                tree.press(link)
                listener.wait(
                    lambda kind, shown, role, name: shown == 1 and role == "alert"
                    and name == "Konta trenerskie tworzone są przez vantrel.app",
                    "the alert with the account message showing")
            alert = tree.find(window, "alert", "Konta trenerskie tworzone są przez vantrel.app")
            self.assertIsNotNone(alert, coach.explain())
            self.assertIn("showing", tree.states(alert))


if __name__ == "__main__":
    BACKEND = coach_app.backend_from_env()
    # warnings=False keeps the filters atspi_tree set; the runner's own
    # default would show pyatspi's deprecation notes again.
    unittest.main(verbosity=2, warnings=False)
