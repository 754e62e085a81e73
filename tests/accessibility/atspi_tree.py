"""Reads and drives the running program through AT-SPI, the way a screen
reader does: it sees only what the program exposes on the accessibility bus.

Runs inside tests/accessibility/a11y-session (a private X display, D-Bus
session and accessibility bus) under Debian's own interpreter, where
python3-pyatspi is installed.
"""

import time
import warnings

import pyatspi
from gi.repository import GLib

# pyatspi 2.46 calls Atspi functions that Atspi has since renamed; the
# warnings say nothing about the program.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi(\.|$)")

# What the program's process is called on the bus.
APP_NAME = "vantrel_coach"
DEFAULT_TIMEOUT = 20.0
_POLL = 0.1


class NotFound(AssertionError):
    """A wait ran out of time; the message says what was awaited."""


def wait_for(predicate, what, timeout=DEFAULT_TIMEOUT):
    """Polls predicate until it returns something true and returns that.

    A node may vanish while it is read (its screen went away): that counts as
    not there yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:  # a node gone from the bus mid-read
            value = None
        if value:
            return value
        if time.monotonic() >= deadline:
            raise NotFound(f"not there after {timeout:.0f} s: {what}")
        time.sleep(_POLL)


# --- reading one node -------------------------------------------------------


def role(node):
    return node.getRoleName()


def name(node):
    return node.name or ""


def states(node):
    """The node's states as names ("focusable", "showing", ...)."""
    state_set = node.getState()
    return {pyatspi.stateToString(s).lower() for s in state_set.getStates()}


def children(node):
    out = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            out.append(child)
    return out


def actions(node):
    """Names of the node's actions ("Press", "SetFocus", ...); none without
    the Action interface."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def extents(node):
    """(x, y, width, height) on the screen, or None without a Component."""
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return box.x, box.y, box.width, box.height


def describe(node):
    """One line: role, name, states, child count, actions and where it is
    on the screen (which tells an unnamed node's place)."""
    shown = sorted(states(node) & _STATES_SHOWN)
    line = f"{role(node)} {name(node)!r} [{', '.join(shown)}] ({node.childCount} children)"
    acts = actions(node)
    if acts:
        line += " actions: " + ", ".join(acts)
    box = extents(node)
    if box is not None:
        line += " at {},{} {}x{}".format(*box)
    return line


_STATES_SHOWN = {
    "active", "checked", "editable", "enabled", "focusable", "focused", "selected",
    "sensitive", "showing", "visible", "modal", "expanded",
}


# --- the tree ---------------------------------------------------------------


def walk(root, max_depth=60):
    """Every node under root (root first) with its depth; a node that leaves
    the bus while walked is left out with what is below it."""
    stack = [(root, 0)]
    while stack:
        node, depth = stack.pop()
        try:
            kids = children(node) if depth < max_depth else []
        except Exception:
            continue
        yield node, depth
        stack.extend((child, depth + 1) for child in reversed(kids))


def find_all(root, role_name=None, name_is=None, name_starts=None, showing=False,
             visible=False):
    """Nodes by role and name; `showing` keeps those on the screen, `visible`
    those shown though perhaps scrolled out of view."""
    found = []
    for node, _ in walk(root):
        try:
            if role_name is not None and role(node) != role_name:
                continue
            if name_is is not None and name(node) != name_is:
                continue
            if name_starts is not None and not name(node).startswith(name_starts):
                continue
            if showing and "showing" not in states(node):
                continue
            if visible and "visible" not in states(node):
                continue
        except Exception:
            continue
        found.append(node)
    return found


def find(root, role_name=None, name_is=None, **kwargs):
    """The first node by role and name, or None."""
    nodes = find_all(root, role_name, name_is, **kwargs)
    return nodes[0] if nodes else None


def wait_find(root, role_name=None, name_is=None, timeout=DEFAULT_TIMEOUT, **kwargs):
    what = f"{role_name or 'any role'} {name_is!r}" if name_is is not None else role_name
    return wait_for(lambda: find(root, role_name, name_is, **kwargs), what, timeout)


def focused(root):
    """The node that has the keyboard focus, or None."""
    for node, _ in walk(root):
        try:
            if "focused" in states(node):
                return node
        except Exception:
            continue
    return None


def wait_stable(root, quiet=1.0, timeout=DEFAULT_TIMEOUT):
    """Waits until the tree under root has kept the same shape (the roles
    and names of its nodes) for `quiet` seconds: a screen that is still
    loading its parts is not measured half made. Returns the node count."""
    deadline = time.monotonic() + timeout
    last, since = None, time.monotonic()
    while True:
        try:
            shape = tuple((depth, role(node), name(node)) for node, depth in walk(root))
        except Exception:
            shape = None
        now = time.monotonic()
        if shape != last:
            last, since = shape, now
        elif shape is not None and now - since >= quiet:
            return len(shape)
        if now >= deadline:
            raise NotFound(f"the tree under {describe(root)} still changing after {timeout:.0f} s")
        time.sleep(_POLL)


def dump(root):
    """The tree as indented lines, for reading a failure."""
    lines = []
    for node, depth in walk(root):
        try:
            lines.append("  " * depth + describe(node))
        except Exception as error:  # gone while read
            lines.append("  " * depth + f"<gone: {error}>")
    return "\n".join(lines)


def find_application(pid=None, app_name=APP_NAME, timeout=DEFAULT_TIMEOUT):
    """The program's application node on the desktop, once it has a window;
    with pid, the one of that process (an ended run may linger a moment)."""

    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if name(app) != app_name:
                continue
            if pid is not None and app.get_process_id() != pid:
                continue
            if app.childCount > 0:
                return app
        return None

    return wait_for(look, f"application {app_name!r} with a window on the accessibility bus",
                    timeout)


# --- hearing ----------------------------------------------------------------


class Listener:
    """Hears one kind of event ("object:state-changed:showing") as a screen
    reader does, from the moment it is made: each as (type, detail1, role,
    name) of its source, read when it arrives."""

    def __init__(self, event_type):
        self.event_type = event_type
        self.heard = []
        self._callback = self._hear
        pyatspi.Registry.registerEventListener(self._callback, event_type)

    def _hear(self, event):
        try:
            self.heard.append((event.type, event.detail1, role(event.source), name(event.source)))
        except Exception:  # the source left the bus at once
            pass

    def wait(self, match, what, timeout=DEFAULT_TIMEOUT):
        """The first event heard that `match` accepts, pumping the bus's
        messages meanwhile."""
        context = GLib.MainContext.default()

        def heard():
            while context.iteration(False):
                pass
            return next((e for e in self.heard if match(*e)), None)

        return wait_for(heard, what, timeout)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._callback, self.event_type)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# --- acting -----------------------------------------------------------------


def press(node, action_name=None):
    """Runs the node's action (the given one, else its first "Press" or
    "Click", else its first), as a screen reader's activate does."""
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if action_name is not None:
        index = names.index(action_name.lower())
    else:
        index = next((i for i, n in enumerate(names) if n in ("press", "click")), 0)
    if not action.doAction(index):
        raise AssertionError(f"action {names[index]!r} refused by {describe(node)}")


def set_text(node, text):
    """Replaces an editable text's contents (EditableText interface)."""
    editable = node.queryEditableText()
    if not editable.setTextContents(text):
        raise AssertionError(f"text refused by {describe(node)}")


def type_text(text):
    """Types text through the accessibility bus's keyboard (synthetic key
    events on the display), into whatever has the focus."""
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)


# X key names to keysyms, for the keys a test presses.
KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x0020,
           "Up": 0xFF52, "Down": 0xFF54, "Left": 0xFF51, "Right": 0xFF53}


def press_key(key):
    """Presses and releases one key by its X name ("Tab", "Return")."""
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
