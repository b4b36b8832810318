"""A running program as a screen reader sees it: its windows and controls found by role and
accessible name on the accessibility bus, buttons pressed through their actions, text put
into fields, keys typed, and message boxes read and answered.

Every wait is on the program's accessibility events with a deadline, never a fixed pause.
A message box nobody asked for ends the wait with its title and text, so an error the
program shows is never walked past.

Needs Debian's python3-pyatspi, a D-Bus session with the accessibility bus started, and the
program run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
"""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Events after which what the reader waits for may have come about.
_EVENTS = (
    "window:",
    "object:state-changed:",
    "object:children-changed:",
    "object:property-change:accessible-name",
    "object:text-changed:",
    "object:selection-changed",
)


class NotSeen(AssertionError):
    """What the reader waited for did not come within its time."""


class UnexpectedMessage(AssertionError):
    """The program showed a message box the reader did not wait for."""


def find_application(name, timeout_s):
    """The application called `name` on the accessibility bus, or None after `timeout_s`."""
    deadline = time.monotonic() + timeout_s
    desktop = pyatspi.Registry.getDesktop(0)
    while time.monotonic() < deadline:
        # Ask the registry itself each time: a program that registers between two looks
        # must not be missed by a remembered list.
        desktop.clear_cache()
        for application in desktop:
            if application is not None and (application.name or "").lower() == name.lower():
                return application
        _wait_for_events(0.1)
    return None


_event_count = 0


def _count_event(_event):
    global _event_count
    _event_count += 1


def _wait_for_events(timeout_s):
    """Dispatches accessibility events until one comes or `timeout_s` has passed."""
    context = GLib.MainContext.default()
    timed_out = []

    def time_up():
        timed_out.append(True)
        return GLib.SOURCE_REMOVE

    source = GLib.timeout_add(max(1, int(timeout_s * 1000)), time_up)
    seen = _event_count
    while not timed_out and _event_count == seen:
        context.iteration(True)
    if not timed_out:
        GLib.source_remove(source)


def _state(accessible, state):
    return accessible.getState().contains(state)


def _showing(accessible):
    return _state(accessible, pyatspi.STATE_SHOWING)


def _role_of_window(window):
    """The window's role, or None when it left the bus while being looked at (it closed)."""
    try:
        return window.getRoleName() if _showing(window) else None
    except GLib.GError:
        return None


def _text_of(accessible):
    return accessible.queryText().getText(0, -1)


def labels_of(accessible):
    """The texts of the labels that name `accessible` (a combo box is named by its shown
    item; its label comes through this relation)."""
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def _called(accessible, name):
    return accessible.name == name or any(
        label.rstrip(":") == name for label in labels_of(accessible))


def _one_line(text):
    return text.replace("\r\n", "\n")


class ScreenReader:
    """The program `name` as seen over the accessibility bus. `timeout_s` bounds each wait."""

    # Keys, by their X keysyms.
    RETURN = 0xFF0D
    SPACE = 0x0020
    ESCAPE = 0xFF1B

    def __init__(self, name, timeout_s=15):
        self.timeout_s = timeout_s
        for kind in _EVENTS:
            pyatspi.Registry.registerEventListener(_count_event, kind)
        self.application = find_application(name, timeout_s)
        if self.application is None:
            present = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
            raise NotSeen(f"{name} never appeared on the accessibility bus (there: {present})")
        # Read every property from the program itself: a cached name or state could be one
        # the program has already changed.
        self.application.set_cache_mask(Atspi.Cache.NONE)

    # Waiting

    def wait(self, condition, what, timeout_s=None, messages_expected=False):
        """Waits until `condition()` gives something true and returns it. Unless
        `messages_expected`, a message box that appears meanwhile fails the wait."""
        deadline = time.monotonic() + (timeout_s or self.timeout_s)
        while True:
            if not messages_expected:
                self._fail_on_message(what)
            result = condition()
            if result:
                return result
            left = deadline - time.monotonic()
            if left <= 0:
                raise NotSeen(f"not seen within {timeout_s or self.timeout_s} s: {what}")
            # Some of what is waited for (a file, a row) sends no event: look again soon.
            _wait_for_events(min(left, 0.2))

    def _fail_on_message(self, what):
        box = self._message_box_now()
        if box is not None:
            raise UnexpectedMessage(f"while waiting for {what}: message box {box.name!r}: "
                                    f"{self.message_text(box)!r}")

    def _message_box_now(self):
        return next((w for w in self.windows() if _role_of_window(w) == "alert"), None)

    # Windows

    def windows(self):
        """The program's windows on screen, the main window first; one that closes meanwhile
        is not among them."""
        return [w for w in self.application if w is not None and _role_of_window(w) is not None]

    def window(self, title):
        """Waits for the window whose caption is `title`."""
        return self.wait(lambda: self._window_now(title), f"window {title!r}")

    def _window_now(self, title):
        for window in self.windows():
            try:
                if window.name == title and window.getRoleName() != "alert":
                    return window
            except GLib.GError:
                continue  # it closed while being looked at
        return None

    def gone(self, title):
        """Waits until no window with the caption `title` is on screen."""
        self.wait(lambda: self._window_now(title) is None, f"window {title!r} closed")

    # Message boxes

    def message_text(self, box):
        labels = pyatspi.findAllDescendants(box, lambda a: a.getRoleName() == "label")
        return "\n".join(label.name for label in labels if label.name)

    def answer(self, title, text, button):
        """Waits for the message box `title` saying `text` and presses `button`; fails on
        any other box."""
        box = self.wait(self._message_box_now, f"message {title!r}: {text!r}",
                        messages_expected=True)
        said = (box.name, self.message_text(box))
        if said != (title, _one_line(text)):
            raise UnexpectedMessage(f"expected {(title, _one_line(text))!r}, the program said "
                                    f"{said!r}")
        press_now = pyatspi.findDescendant(
            box, lambda a: a.getRoleName() == "push button" and a.name == button)
        if press_now is None:
            raise NotSeen(f"no button {button!r} in the message {said!r}")
        self._do(press_now, ("Press",))
        self.wait(lambda: not _showing(box), f"message {title!r} closed",
                  messages_expected=True)

    # Controls

    def control(self, root, role, name):
        """Waits for the control of `role` on screen below `root` that is called `name`, or
        whose label says `name`."""

        def found():
            return pyatspi.findDescendant(
                root, lambda a: a.getRoleName() == role and _showing(a) and _called(a, name))

        return self.wait(found, f"{role} {name!r} in {root.name!r}")

    def press(self, control):
        """Presses a button as a screen reader does, once it is enabled."""
        self.wait(lambda: _state(control, pyatspi.STATE_ENABLED), f"{control.name!r} enabled")
        self._do(control, ("Press",))

    def toggle(self, control):
        """Toggles a check box or selects a list line through its action."""
        self._do(control, ("Toggle",))

    def _do(self, control, names):
        actions = control.queryAction()
        for i in range(actions.nActions):
            if actions.getName(i) in names:
                actions.doAction(i)
                return
        raise NotSeen(f"{control.getRoleName()} {control.name!r} offers none of {names!r}")

    def focus(self, control):
        """Moves the keyboard focus to `control`."""
        self._do(control, ("SetFocus",))
        self.wait(lambda: _state(control, pyatspi.STATE_FOCUSED), f"{control.name!r} focused")

    def type_into(self, field, text):
        """Puts `text` into an edit field, as a screen reader's user types it."""
        self.wait(lambda: _state(field, pyatspi.STATE_ENABLED), f"{field.name!r} enabled")
        field.queryEditableText().setTextContents(text)
        self.wait(lambda: _text_of(field) == text, f"{text!r} in {field.name!r}")

    def text(self, field):
        return _text_of(field)

    def choose(self, combo, item):
        """Opens a combo box's list, types the item's first letters and takes it with Enter;
        the box then says the item."""
        self.wait(lambda: _state(combo, pyatspi.STATE_ENABLED), f"{combo.name!r} enabled")
        self._do(combo, ("Press",))
        self.wait(lambda: _state(combo, pyatspi.STATE_EXPANDED), f"list of {combo.name!r} open")
        self.type_keys(item.lower())
        self.key(self.RETURN)
        self.wait(lambda: combo.name == item, f"{item!r} chosen in the combo box")

    def lines(self, list_control):
        """The texts of a list's lines, top to bottom."""
        return [line.name for line in list_control if line is not None]

    def select_line(self, list_control, text):
        """Selects the line that says `text`, as a screen reader's user highlights it."""
        line = self.wait(
            lambda: next((l for l in list_control if l is not None and l.name == text), None),
            f"line {text!r} in {list_control.name!r}")
        self.toggle(line)
        self.wait(lambda: _state(line, pyatspi.STATE_SELECTED), f"line {text!r} selected")
        return line

    def checked(self, line):
        return _state(line, pyatspi.STATE_CHECKED)

    # Tables, whose columns are announced by their headings

    def column_headings(self, table):
        cells = table.queryTable()
        return [cells.getColumnDescription(column) for column in range(cells.nColumns)]

    def column(self, table, heading):
        """The texts of the column `heading`, top to bottom."""
        cells = table.queryTable()
        column = self.column_headings(table).index(heading)
        return [cells.getAccessibleAt(row, column).name for row in range(cells.nRows)]

    def select_row(self, table, heading, text):
        """Selects the line whose column `heading` says `text`, as a screen reader's user
        highlights it, and returns the line's first cell, which holds its check box."""
        cells = table.queryTable()
        column = self.column_headings(table).index(heading)
        def line_now():
            # A tuple, since the first row, 0, would read as "not yet".
            return next(((row,) for row in range(cells.nRows)
                         if cells.getAccessibleAt(row, column).name == text), None)

        (row,) = self.wait(line_now, f"line {text!r} in {table.name!r}")
        cell = cells.getAccessibleAt(row, column)
        self.toggle(cell)
        self.wait(lambda: _state(cell, pyatspi.STATE_SELECTED), f"line {text!r} selected")
        return cells.getAccessibleAt(row, 0)

    # Keys

    def key(self, keysym):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    def type_keys(self, text):
        for character in text:
            self.key(ord(character))
