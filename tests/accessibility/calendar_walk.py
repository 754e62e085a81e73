"""The calendar as a screen reader reaches it: a booking put into the
program's own store, then, through the tree alone, the calendar section,
the day of the booking, the booking's page and its acceptance, which the
store then holds.

The store is the program's SQLite file under its private HOME; the program
never makes bookings, so the suite writes one (with its client and gym) the
way the local table would hold a synchronised one, before the calendar reads
its month.
"""

import datetime
import os
import sqlite3
import sys
import time

sys.dont_write_bytecode = True

import atspi_tree as tree  # noqa: E402
import inventory  # noqa: E402

CALENDAR = "Kalendarz"
CLIENT = "Anna Testowa"
BOOKING_ID = "a11y_booking"
# The day cell of the booking's day ends so; a day's name starts with its date.
DAY_SUMMARY = "1 rezerwacja: 1 oczekująca"
TILE = f"{CLIENT}, 10:00 - 11:00, Oczekuje"
ACCEPT = "Akceptuj"
BACK = "Wstecz"

SCREENS = ["Kalendarz (miesiąc)", "Dzień w kalendarzu", "Szczegóły rezerwacji"]


def store_path(coach):
    """The program's store file: Documents/vantrel_coach/coach.db in its HOME."""
    return os.path.join(coach.folder, "home", "Documents", "vantrel_coach", "coach.db")


def booking_day(today=None):
    """The Monday of this week: the calendar opens on the month that holds
    it, whatever day of the week the suite runs."""
    today = today or datetime.date.today()
    return today - datetime.timedelta(days=today.weekday())


def add_booking(coach, timeout=20.0):
    """Writes a pending booking from 10:00 to 11:00 on this week's Monday,
    with its client and gym, once the program has made its store."""
    path = store_path(coach)
    tree.wait_for(lambda: os.path.exists(path), f"the program's store at {path}", timeout)
    day = booking_day()
    start = int(time.mktime(datetime.datetime(day.year, day.month, day.day, 10).timetuple()))
    with sqlite3.connect(path, timeout=timeout) as db:
        db.execute("INSERT INTO clients (id, name, email) VALUES (?, ?, ?)",
                   ("client_a11y", CLIENT, "anna.testowa@example.com"))
        db.execute("INSERT INTO gyms (id, name, address, color) VALUES (?, ?, ?, ?)",
                   ("gym_a11y", "Centrum", "ul. Prosta 1", "#E91E63"))
        db.execute("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, "
                   "end_time, status) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   (BOOKING_ID, "client_a11y", "gym_a11y", "slot_default_60", start,
                    start + 3600, "pending"))


def stored_status(coach, booking_id=BOOKING_ID):
    """The booking's status as the store holds it now."""
    with sqlite3.connect(store_path(coach), timeout=20) as db:
        row = db.execute("SELECT status FROM bookings WHERE id = ?", (booking_id,)).fetchone()
    return row[0] if row else None


def visit(coach, window):
    """From the main screen: the calendar section by its page tab, the
    booking's day by its table cell, the booking by its tile, and its
    acceptance by "Akceptuj"; one row per screen, measured on the way. The
    rows stop at the first screen that cannot be reached."""
    rows = []

    def stop(reason):
        return rows + [inventory.Row(name, unreached=reason) for name in SCREENS[len(rows):]]

    tab = tree.find(window, "page tab", CALENDAR)
    if tab is None:
        return stop(f"no page tab {CALENDAR!r} on the main screen")
    tree.press(tab)
    try:
        day = tree.wait_for(
            lambda: next((c for c in tree.find_all(window, "table cell", showing=True)
                          if tree.name(c).endswith(DAY_SUMMARY)), None),
            f"the table cell of the day with {DAY_SUMMARY!r}")
    except tree.NotFound as error:
        return stop(str(error))
    rows.append(inventory.measure(SCREENS[0], window))

    tree.press(day)
    try:
        dialog = tree.wait_find(window, "dialog", showing=True)
        tile = tree.wait_find(dialog, "list item", TILE, showing=True)
    except tree.NotFound as error:
        return stop(str(error))
    rows.append(inventory.measure(SCREENS[1], window))

    tree.press(tile)
    try:
        accept = tree.wait_find(window, "push button", ACCEPT, showing=True)
    except tree.NotFound as error:
        return stop(str(error))
    rows.append(inventory.measure(SCREENS[2], window))

    tree.press(accept)
    tree.wait_for(lambda: tree.find(window, "push button", ACCEPT, showing=True) is None,
                  "the booking's page closed after the acceptance")
    return rows
