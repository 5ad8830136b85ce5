#!/usr/bin/python3
"""End-to-end test of what a screen reader is told about a calculator program.

The real program runs on an X server with a window manager, on a session bus where
accessibility is switched on, and this script reads its accessible tree over AT-SPI as a screen
reader reads it:

    tests/support/with-xvfb tests/support/with-a11y-bus tests/e2e/accessibility_e2e.py [--beside never|slow] PROGRAM READING

READING is the tree a screen reader finds, written out as this script writes it (see
zahlix2.a11y): the window at start, then the error box. In it, {NAME.range} stands for the range
of the operand field NAME as the program's form data sets it ("0..46340"). Between the two, it sets a value through
the value interface, steps with the Up key and an arrow and listens for the value changes, as a
screen reader does. With --beside, an application that answers never, or slowly, is on the
accessibility bus too (support/foreign_application.py), as a desktop's services may put one
there: the program's tree is read all the same, within the same bounds.
"""

import os
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402  (only for the names of roles and states, as tools print them)

# The action names are read as at-spi2-core 2.46 has them; later ones call that deprecated.
warnings.filterwarnings("ignore", message=".*get_action_name is deprecated", category=DeprecationWarning)

# The helpers are imported from the source tree, which is left as it is: no __pycache__ in it.
sys.dont_write_bytecode = True
SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
sys.path.insert(0, SUPPORT)
from desktop_session import Session, await_true, give_up  # noqa: E402
from form_data import Form  # noqa: E402


# How long finding the program among the desktop's applications may take, once its window is
# shown: ample for a loaded machine, and well short of the 15 s that libatspi waits for the answer
# of an application that has just joined the bus.
FINDING_BOUND_S = 10


def is_gone(error):
    """Whether an AT-SPI call failed because its object, or its whole program, is no longer there.

    The tree changes while it is read: a box that Qt deletes between two calls leaves the
    second one asking for an object path that is no longer served."""
    return isinstance(error, GLib.GError) and any(
        sign in error.message for sign in ("UnknownObject", "No such object path", "ServiceUnknown")
    )


def await_tree(condition, seconds=10, what=None):
    """Lets AT-SPI's events in until condition() holds; returns its last result (await_true). An
    object that vanishes while condition() reads it is gone: that reading counts as None, and the
    wait goes on."""
    context = GLib.MainContext.default()

    def reading():
        while context.iteration(False):
            pass
        try:
            return condition()
        except GLib.GError as error:
            if not is_gone(error):
                raise
            return None

    return await_true(reading, seconds, what)


def text_of(accessible, awaited):
    """The text of an object once it reads awaited, or what it reads after waiting for that."""
    await_tree(lambda: accessible.get_text(0, -1) == awaited)
    return accessible.get_text(0, -1)


def states(accessible):
    state_set = accessible.get_state_set()
    names = [pyatspi.stateToString(s) for s in state_set.get_states()]
    # What every shown, usable object has says nothing; a disabled one lacks "enabled".
    shown = [n for n in names if n not in ("enabled", "sensitive", "showing", "visible")]
    if not state_set.contains(Atspi.StateType.ENABLED):
        shown.insert(0, "disabled")
    return shown


def reading(accessible, depth=0):
    """The object and its descendants, one line each, as a screen reader finds them."""
    line = f'{accessible.get_role_name()} "{accessible.get_name()}"'
    line += f" ({', '.join(states(accessible))})"
    interfaces = accessible.get_interfaces()
    if "Value" in interfaces:
        line += (
            f", value {accessible.get_current_value():g}"
            f" of {accessible.get_minimum_value():g}..{accessible.get_maximum_value():g}"
            f" by {accessible.get_minimum_increment():g}"
        )
    if "Text" in interfaces:
        line += f', text "{accessible.get_text(0, -1)}"'
    if "EditableText" in interfaces:
        line += ", editable text"
    for relation in accessible.get_relation_set():
        kind = relation.get_relation_type().value_nick.replace("-", " ")
        targets = [named(relation.get_target(i)) for i in range(relation.get_n_targets())]
        line += "".join(f", {kind} {target}" for target in targets)
    lines = ["  " * depth + line]
    for i in range(accessible.get_child_count()):
        lines += reading(accessible.get_child_at_index(i), depth + 1)
    return lines


def named(accessible):
    """An object as a relation names it: by its name, or by its role when it has none."""
    name = accessible.get_name()
    return f'"{name}"' if name else accessible.get_role_name()


def label_of(accessible):
    """The text of the label that an object is labelled by, or its name when it has none."""
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets():
            return relation.get_target(0).get_name()
    return accessible.get_name()


def find(accessible, role, name, name_of=lambda accessible: accessible.get_name()):
    """The first object of a role and name in the tree; name_of tells an object's name."""
    if accessible.get_role_name() == role and name_of(accessible) == name:
        return accessible
    for i in range(accessible.get_child_count()):
        found = find(accessible.get_child_at_index(i), role, name, name_of)
        if found:
            return found
    return None


def find_labelled(accessible, role, label):
    """The object of a role labelled by a label with that text: a field, which has no name of
    its own."""
    return find(accessible, role, label, label_of)


def child_with(parent, condition):
    """The first child of parent for which condition holds. A child that has just gone (a
    program that has ended, a window that has closed) can still be counted: it then reads as
    None, or its reading fails as gone, and is passed over."""
    for i in range(parent.get_child_count()):
        try:
            child = parent.get_child_at_index(i)
            if child is not None and condition(child):
                return child
        except GLib.GError as error:
            if not is_gone(error):
                raise
    return None


def application(process):
    """The application of a process among the desktop's. It is told by its process, which the
    accessibility bus itself tells, so that no other application is asked anything: one that the
    test did not start (a desktop service that joined the bus) may answer slowly, never, or only
    after sending events that the reader has to take in meanwhile."""
    return child_with(Atspi.get_desktop(0), lambda app: app.get_process_id() == process.pid)


def top_level(app, role):
    return child_with(app, lambda child: child.get_role_name() == role)


def press(accessible, action="Press"):
    for i in range(accessible.get_n_actions()):
        if accessible.get_action_name(i) == action:
            return accessible.do_action(i)
    give_up(f'{accessible.get_name()} has no action "{action}"')


def startable_services():
    """The names of the services that the session bus starts on demand, the bus's own left out."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    (names,) = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "ListActivatableNames", None, GLib.VariantType("(as)"), Gio.DBusCallFlags.NONE,
                             10000).unpack()
    return sorted(name for name in names if name != "org.freedesktop.DBus")


def converse(session, program_path, form, expected_window, expected_box):
    """What a screen reader finds in the program and hears from it, from its start to Beenden."""
    check = session.check
    # The bus is the test's own: none of the machine's services (a desktop's portal, which joins
    # the accessibility bus with a GTK application of its own) is started into it.
    check("the session bus starts the accessibility bus alone", startable_services(), ["org.a11y.Bus"])

    # Always asked again: what the program says now, never what an earlier answer said.
    Atspi.get_desktop(0).set_cache_mask(Atspi.Cache.NONE)
    value_changes = []
    listener = Atspi.EventListener.new(lambda event: value_changes.append(label_of(event.source)))
    listener.register("object:property-change:accessible-value")

    calculator = session.start_program(program_path)
    calculator.await_window()
    searched = time.monotonic()
    app = await_tree(lambda: application(calculator.process),
                     what=f"no application of {calculator.name}'s process on the accessibility bus")
    took = time.monotonic() - searched
    check(f"the program's application is found within {FINDING_BOUND_S} s, whatever else is on the bus",
          took < FINDING_BOUND_S, True, f"it took {took:.1f} s")
    check("the program's application has its name", app.get_name(), calculator.name)
    window = await_tree(lambda: top_level(app, "frame"),
                        what=lambda: f"no frame in the tree of {calculator.name}: {reading(app)}")
    spe_1 = find_labelled(window, "spin button", form.text("l_zahl1"))
    spe_2 = find_labelled(window, "spin button", form.text("l_zahl2"))
    if not spe_1 or not spe_2:
        give_up(f"no operand fields in {reading(window)}")
    await_tree(lambda: spe_1.get_state_set().contains(Atspi.StateType.FOCUSED),
               what=lambda: "the first operand field never took the focus at start; "
               f"{session.window_system_state(calculator.caption)}")

    # The window as a screen reader finds it at start.
    window_reading = reading(window)
    if not check("the window as a screen reader reads it", window_reading, expected_window):
        print("\n".join(["read:"] + window_reading))

    # The value interface sets the value as the field does: clamped.
    highest = form.range("spe_1")[1]
    spe_1.set_current_value(2 * highest + 1)
    check("a value set through the value interface is clamped", spe_1.get_text(0, -1), str(highest))
    check("the value interface reads the clamped value", spe_1.get_current_value(), float(highest))
    spe_1.set_current_value(12)

    # A step by the Up key and by the up arrow sends a value change, as a user hears it.
    value_changes.clear()
    subprocess.run(["xdotool", "key", "Up"], check=True)
    check("the Up key steps", text_of(spe_1, "13"), "13")
    check("a step by the Up key is a value change", await_tree(lambda: value_changes), [form.text("l_zahl1")])
    value_changes.clear()
    extents = spe_2.get_extents(Atspi.CoordType.SCREEN)
    up_arrow = (extents.x + extents.width - 9, extents.y + extents.height // 4 + 1)
    subprocess.run(["xdotool", "mousemove", "--sync", *map(str, up_arrow), "click", "1"], check=True)
    check("the up arrow steps", text_of(spe_2, "1"), "1")
    check("a step by the up arrow is a value change", await_tree(lambda: value_changes), [form.text("l_zahl2")])

    # The result field tells the result, in the version whose field is disabled too.
    result = find_labelled(window, "text", form.text("l_erg"))
    press(find(window, "push button", form.text("b_plus")))
    check("the result field reads the sum", text_of(result, "14"), "14")
    spe_2.set_current_value(0)
    check("a change of an operand empties the result", result.get_text(0, -1), "")

    # Dividing by zero: the error box, as a screen reader finds it.
    press(find(window, "push button", form.text("b_div")))
    box = await_tree(lambda: top_level(app, "alert"), what=lambda: f"no error box after div by 0: {reading(app)}")
    ok = find(box, "push button", "OK")
    await_tree(lambda: ok.get_state_set().contains(Atspi.StateType.FOCUSED))
    box_reading = reading(box)
    if not check("the error box as a screen reader reads it", box_reading, expected_box):
        print("\n".join(["read:"] + box_reading))
    press(ok)
    check("OK closes the error box", await_tree(lambda: top_level(app, "alert") is None), True)

    press(find(window, "push button", form.text("b_ende")))
    check("exit code after Beenden", calculator.await_exit(), 0)


def plant_foreign_application(session, mode):
    """Starts an application that the test does not read on the accessibility bus
    (support/foreign_application.py), one that answers never or slowly, and waits until it has
    joined the desktop."""
    planted = session.start([os.path.join(SUPPORT, "foreign_application.py"), mode],
                            grace=5, stdout=subprocess.PIPE, text=True)
    line = planted.stdout.readline().strip()
    if line != "ready":
        give_up(f"the foreign application did not join the accessibility bus: {line!r}, ended with {planted.poll()}")
    print(f"beside an application that answers {mode}", flush=True)


def main():
    arguments = sys.argv[1:]
    beside = None
    if arguments[:1] == ["--beside"]:
        beside, arguments = arguments[1], arguments[2:]
    program_path, reading_file = arguments
    form = Form.of(os.path.basename(program_path))
    ranges = lambda match: "%d..%d" % form.range(match.group(1))  # noqa: E731
    expected = [re.sub(r"\{(\w+)\.range\}", ranges, line)
                for line in open(reading_file, encoding="utf-8").read().splitlines() if not line.startswith("#")]
    start_end = expected.index("")
    session = Session()
    with session:
        if beside:
            plant_foreign_application(session, beside)
        converse(session, program_path, form, expected[:start_end], expected[start_end + 1 :])
    session.summary()


if __name__ == "__main__":
    main()
