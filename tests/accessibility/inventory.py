"""What a screen reader finds on each screen it can reach: the controls on
the tree and how many of them carry a name. Run by scripts/a11y-inventory
and by the accessibility suite.

A screen is reached only through the tree (a press on a named button) or,
for the sign-in fields while they are not on it, the keyboard; a screen
that cannot be reached says why, which is the next thing to mend.
"""

import sys

sys.dont_write_bytecode = True

import atspi_tree as tree  # noqa: E402
import coach_app  # noqa: E402

# Roles a coach acts on; any node with an action other than taking the focus
# counts as well (Qt gives every text node "SetFocus").
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "entry", "combo box", "spin button", "slider", "scroll bar", "list item", "menu item",
    "check menu item", "radio menu item", "page tab", "link", "table cell", "tree item",
    "dial", "switch",
}

# The main screen's sections after the first, reached by the top bar's page
# tabs of these names.
SECTIONS = ["Klienci", "Kalendarz", "Czat", "Statystyki", "Ustawienia"]

SYNC = "Synchronizuj klientów"
SYNCED = "✅ Synchronizacja zakończona"
SYNC_FAILED = "❌ Błąd synchronizacji: "
BACK = "Wstecz"
SHOW_FULL = "Zobacz pełną"
CLOSE_SHEET = "ZAMKNIJ"


def is_control(node):
    return tree.role(node) in CONTROL_ROLES or any(a != "SetFocus" for a in tree.actions(node))


class Row:
    """One screen's count, or why it was not reached."""

    def __init__(self, screen, nodes=0, controls=None, places=None, unreached=None):
        self.screen = screen
        self.nodes = nodes
        self.controls = controls or []  # (role, name)
        self.places = places or []  # each control's (x, y, width, height) or None
        self.unreached = unreached

    @property
    def reached(self):
        return self.unreached is None

    @property
    def named(self):
        return [c for c in self.controls if c[1]]

    @property
    def unnamed(self):
        return [c for c in self.controls if not c[1]]


def measure(screen, window):
    """Waits for the screen to settle, then counts its nodes and controls
    with where they are."""
    tree.wait_stable(window)
    nodes, controls, places = 0, [], []
    for node, _ in tree.walk(window):
        nodes += 1
        try:
            if is_control(node):
                control, place = (tree.role(node), tree.name(node)), tree.extents(node)
            else:
                continue
        except Exception:  # gone while counted
            continue
        controls.append(control)
        places.append(place)
    return Row(screen, nodes, controls, places)


def take(coach, backend):
    """Starts nothing: walks the running, signed-out program through every
    screen it can reach and returns the rows, with notes on how it got
    there."""
    rows, notes = [], []
    window = coach.window()
    tree.wait_find(window, "push button", coach_app.SIGN_IN)
    rows.append(measure("Logowanie", window))

    email, password, origin = coach_app.coach_credentials(backend)
    how = coach_app.sign_in(coach, email, password)
    notes.append(f"signed in as {origin}; the fields filled through {how}"
                 + ("" if how == "EditableText"
                    else " (the e-mail and password fields are not on the tree)"))
    rows.append(measure("Pulpit (ekran główny)", window))

    for section in SECTIONS:
        tab = tree.find(window, "page tab", section)
        if tab is None:
            rows.append(Row(section, unreached=f"no page tab {section!r} on the main screen"))
            continue
        tree.press(tab)
        tree.wait_for(lambda: "selected" in tree.states(tab), f"the page tab {section!r} selected")
        rows.append(measure(section, window))

    if origin == "a new coach":
        coach_app.give_client(backend, email)
        notes.append("gave the new coach one paired client with a filled questionnaire")
    rows.extend(visit_a_client(window))
    return rows, notes


def visit_a_client(window):
    """The clients section synchronised, a client's profile and its full
    questionnaire, each reached by pressing what the tree names; the rows
    stop at the first that cannot be reached."""
    names = ["Klienci po synchronizacji", "Profil klienta", "Pełna ankieta"]
    rows = []

    def stop(reason):
        return rows + [Row(name, unreached=reason) for name in names[len(rows):]]

    clients = tree.find(window, "page tab", "Klienci")
    if clients is None:
        return stop("no page tab 'Klienci' on the main screen")
    tree.press(clients)
    sync = tree.wait_find(window, "push button", SYNC)
    tree.press(sync)
    outcome = tree.wait_for(
        lambda: tree.find(window, "alert", SYNCED) or tree.find(window, "alert",
                                                                 name_starts=SYNC_FAILED),
        "the synchronisation's outcome on the message bar", timeout=60)
    if tree.name(outcome) != SYNCED:
        return stop(f"the synchronisation failed: {tree.name(outcome)}")
    try:
        tree.wait_find(window, "list item", showing=True)
    except tree.NotFound:
        return stop("no client in the list after the synchronisation")
    rows.append(measure(names[0], window))

    # The first client with a filled questionnaire: the list's order need
    # not put one first, and other suites may pair clients meanwhile.
    show_full = back = None
    for index in range(5):
        clients_shown = tree.find_all(window, "list item", showing=True)
        if index >= len(clients_shown):
            break
        tree.press(clients_shown[index])
        back = tree.wait_find(window, "push button", BACK, showing=True)
        if index == 0:
            rows.append(measure(names[1], window))
        try:
            show_full = tree.wait_find(window, "push button", SHOW_FULL, showing=True, timeout=5)
            break
        except tree.NotFound:
            tree.press(back)
            tree.wait_for(lambda: tree.find(window, "push button", BACK, showing=True) is None,
                          "the profile closed")
    if show_full is None:
        if len(rows) < 2:
            return stop("no client's profile could be opened")
        return stop("none of the first clients has a filled questionnaire")
    tree.press(show_full)
    sheet = tree.wait_find(window, "dialog", showing=True)
    # At the sheet's foot, perhaps scrolled out of view.
    close = tree.wait_find(sheet, "push button", CLOSE_SHEET)
    rows.append(measure(names[2], window))
    tree.press(close)
    tree.wait_for(lambda: tree.find(window, "dialog", showing=True) is None, "the sheet closed")
    tree.press(back)
    tree.wait_find(window, "page tab", "Klienci", showing=True)
    return rows


def table(rows):
    """The rows as a fixed-width text table."""
    head = ("screen", "nodes", "controls", "named", "unnamed")
    body = []
    for row in rows:
        if row.reached:
            body.append((row.screen, str(row.nodes), str(len(row.controls)),
                         str(len(row.named)), str(len(row.unnamed))))
        else:
            body.append((row.screen, "-", "-", "-", "not reached: " + row.unreached))
    widths = [max(len(r[i]) for r in [head] + body) for i in range(4)]
    lines = []
    for r in [head] + body:
        cells = [r[0].ljust(widths[0])] + [r[i].rjust(widths[i]) for i in range(1, 4)] + [r[4]]
        lines.append("  ".join(cells).rstrip())
    lines.insert(1, "-" * len(lines[0]))
    return "\n".join(lines)


def details(rows):
    """Per reached screen, its controls; an unnamed one with its place on
    the screen, which tells which it is."""
    lines = []
    for row in rows:
        if not row.reached:
            continue
        lines.append(f"{row.screen}:")
        for (control_role, control_name), place in zip(row.controls, row.places):
            if control_name:
                lines.append(f"  {control_role} {control_name!r}")
            else:
                at = " at {},{} {}x{}".format(*place) if place else ""
                lines.append(f"  {control_role} (no name){at}")
    return "\n".join(lines)


def report(rows, notes):
    return "\n\n".join([table(rows), "\n".join(notes), details(rows)])


def main():
    backend = coach_app.backend_from_env()
    with coach_app.CoachApp(backend) as coach:
        try:
            rows, notes = take(coach, backend)
        except tree.NotFound as error:
            print(f"inventory stopped: {error}", file=sys.stderr)
            return 1
    print(report(rows, notes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
