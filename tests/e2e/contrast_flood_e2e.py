#!/usr/bin/python3
"""End-to-end test of the real program while the desktop's portal floods it with changes of the
high-contrast setting, as a desktop caught in a loop may:

    tests/support/with-xvfb tests/support/with-a11y-bus tests/e2e/contrast_flood_e2e.py \\
        PROGRAM FAKE_PORTAL SCREEN_PICTURE PICTURE_COLOURS

The fake portal (tests/shell/fake_portal.cpp) turns the setting over FLOOD_COUNT times,
FLOOD_PER_SECOND a second. Meanwhile the operands are typed and "+" is clicked with real X input,
and the result must show at once; the result field is read over AT-SPI. After the flood the
window must show the colours of the last change, high contrast, black text on white, read from
its pixels.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from accessibility_e2e import application, await_tree, find, find_labelled, press  # noqa: E402
from desktop_session import Session, await_true, give_up, window_geometry  # noqa: E402
from form_data import Form  # noqa: E402

# Four seconds of changes, long enough to be still on at the click on a loaded machine: an odd
# count, which leaves the setting turned on.
FLOOD_COUNT = 20001
FLOOD_PER_SECOND = 5000
# How long the result may take to show after the click, even on a loaded machine: a program that
# restyles itself on every change took 41 s in the sanitizers' build.
RESULT_BOUND_S = 5
A11Y = "org.gnome.desktop.a11y.interface"


def start_flood():
    """Asks the fake portal for the flood; the call's answer comes once the flood is over."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    done = []
    bus.call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.zahlix.FakePortal",
             "Flood", GLib.Variant("(ssuu)", (A11Y, "high-contrast", FLOOD_COUNT, FLOOD_PER_SECOND)), None,
             Gio.DBusCallFlags.NONE, 60000, None, lambda source, result: done.append(source.call_finish(result)))
    return done


def window_colours(window, screen_picture, picture_colours, work):
    """The background and text colours of the window's client area, from its pixels."""
    picture = os.path.join(work, "window.png")
    subprocess.run([screen_picture, "grab", *map(str, window_geometry(window)), picture], check=True)
    return subprocess.run([picture_colours, picture], capture_output=True, text=True, check=True).stdout.strip()


def converse(session, program_path, portal_path, screen_picture, picture_colours, work):
    check = session.check
    Atspi.get_desktop(0).set_cache_mask(Atspi.Cache.NONE)
    portal = session.start([portal_path, A11Y, "high-contrast", "b:false"], grace=5, stdout=subprocess.PIPE,
                           text=True)
    if portal.stdout.readline().strip() != "ready":
        give_up(f"the fake portal did not start; it ended with {portal.poll()}")

    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    calculator = session.start_program(program_path)
    window = calculator.await_window()
    form = Form.of(calculator.name)
    app = await_tree(lambda: application(calculator.process),
                     what=f"no application of {calculator.name}'s process on the accessibility bus")
    frame = await_tree(lambda: find(app, "frame", calculator.caption), what="no frame in the tree")
    result = find_labelled(frame, "text", form.text("l_erg"))
    plus = find(frame, "push button", form.text("b_plus"))
    extents = plus.get_extents(Atspi.CoordType.SCREEN)

    flood = start_flood()
    # The flood is on its way before the user types.
    time.sleep(0.3)
    subprocess.run(["xdotool", "type", "--delay", "20", "12"], check=True)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "20", "30"], check=True)
    clicked = time.monotonic()
    subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2), "click", "1"], check=True)
    shown = await_tree(lambda: result.get_text(0, -1) == "42", RESULT_BOUND_S * 4)
    took = time.monotonic() - clicked
    check(f"12 + 30 during the flood shows 42 within {RESULT_BOUND_S} s of the click", bool(shown) and
          took < RESULT_BOUND_S, True, f"the result read {result.get_text(0, -1)!r} after {took:.1f} s")
    check("the flood was still on at the click", not flood, True)

    await_tree(lambda: flood, 60, "the fake portal's flood did not end within 60 s")
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    # The window shows the last change's colours once it has taken in every change before it.
    high_contrast = "#ffffff #000000"
    await_true(lambda: window_colours(window, screen_picture, picture_colours, work) == high_contrast, 20)
    check("after the flood, the last change's high contrast: background and text",
          window_colours(window, screen_picture, picture_colours, work), high_contrast)

    press(find(frame, "push button", form.text("b_ende")))
    check("exit code after Beenden", calculator.await_exit(), 0)


def main():
    program_path, portal_path, screen_picture, picture_colours = sys.argv[1:]
    work = os.environ.get("XDG_RUNTIME_DIR") or "/tmp"
    session = Session()
    with session:
        converse(session, program_path, portal_path, screen_picture, picture_colours, work)
    session.summary()


if __name__ == "__main__":
    main()
