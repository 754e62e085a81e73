"""The calendar as a screen reader meets it, read and driven over AT-SPI
against the local backend: through the tree alone the suite opens the
calendar section, the day of a booking, the booking, and accepts it, after
which the store holds the booking as accepted; on each of those screens
every control has a name. Run inside a11y-session (see CMakeLists.txt).
"""

import os
import sys
import unittest

# No bytecode folder in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atspi_tree as tree  # noqa: E402
import calendar_walk  # noqa: E402
import coach_app  # noqa: E402
import inventory  # noqa: E402

BACKEND = None


class CalendarWalkthrough(unittest.TestCase):

    def test_a_booking_is_opened_and_accepted_through_the_tree(self):
        with coach_app.CoachApp(BACKEND) as coach:
            window = coach.window()
            email, password, _ = coach_app.coach_credentials(BACKEND)
            coach_app.sign_in(coach, email, password)
            calendar_walk.add_booking(coach)
            try:
                rows = calendar_walk.visit(coach, window)
            except tree.NotFound as error:
                self.fail(f"{error}\n{coach.explain()}")
            print("\n" + inventory.table(rows) + "\n\n" + inventory.details(rows), flush=True)
            for row in rows:
                self.assertTrue(row.reached, f"{row.screen}: {row.unreached}\n{coach.explain()}")
            tree.wait_for(lambda: calendar_walk.stored_status(coach) == "accepted",
                          "the booking stored as accepted")
            for row in rows:
                self.assertEqual(row.unnamed, [], f"{row.screen}: controls without a name")
            by_screen = {row.screen: row for row in rows}
            self.assertIn(("list item", calendar_walk.TILE),
                          by_screen["Dzień w kalendarzu"].controls)
            self.assertIn(("push button", calendar_walk.ACCEPT),
                          by_screen["Szczegóły rezerwacji"].controls)


if __name__ == "__main__":
    BACKEND = coach_app.backend_from_env()
    # warnings=False keeps the filters atspi_tree set; the runner's own
    # default would show pyatspi's deprecation notes again.
    unittest.main(verbosity=2, warnings=False)
