#!/usr/bin/env python3
"""A desktop session for the tests that drive the real programs, on the X server of their run
(tests/support/with-xvfb): a window manager, the programs started in it, each window found by its
caption (from the form data) and made active, and every process ended when the session ends. With
it, the bookkeeping of such a test: checks that print PASS or FAIL a line each, a count of the
failed ones, a wait for a condition, and giving up.

    from desktop_session import Session, await_true, give_up

    session = Session()
    with session:                                # the window manager starts, and is waited for
        program = session.start_program(path)    # Zahlix2 or Zahlix1: its process and caption
        program.await_window()                   # its window, shown and active
        session.check("the sum", read_sum(), "42")
        await_true(lambda: ..., 10, "no result")  # else gives up, saying so
    session.summary()                            # exits with 1 when a check failed or it gave up

Giving up (give_up, or await_true out of time) ends the test at once: the session prints the
reason as a FAIL line, counts it, and ends every process it started, the latest first.

As a command, for shell scripts:

    desktop_session.py session COMMAND...        runs COMMAND with the window manager started and
                                                 waited for, and ends it after; exits as COMMAND did
    desktop_session.py window PROGRAM [SECONDS]  prints the X window id of the window of PROGRAM
                                                 (Zahlix2 or Zahlix1) once it is shown (within
                                                 SECONDS, 30 by default) and active
"""

import os
import re
import subprocess
import sys
import time

# The form data is read by a helper of the source tree, which is left as it is: no __pycache__ in it.
sys.dont_write_bytecode = True
from form_data import Form  # noqa: E402

SUPPORT = os.path.dirname(os.path.abspath(__file__))


class GiveUp(Exception):
    """A test that cannot go on, and why."""


def give_up(why):
    raise GiveUp(why)


def await_true(condition, seconds=10, what=None):
    """Asks condition() every 0.05 s until it holds, for up to seconds; returns its last result.
    Out of time, gives up with what (a text, or a function that makes it) when there is one."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            if what is not None:
                give_up(what() if callable(what) else what)
            return result
        time.sleep(0.05)


def _run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


def _name_pattern(caption):
    """An expression (as xdotool takes it) that matches the caption alone."""
    return "^" + re.sub(r"([.\[\]\\*^$+?(){}|])", r"\\\1", caption) + "$"


def find_window(caption, seconds=30):
    """The X window id of the shown window of that caption, once there is one; None when none
    is shown within seconds."""
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", _name_pattern(caption)],
                               capture_output=True, text=True, timeout=seconds).stdout.split()
    except subprocess.TimeoutExpired:
        return None
    return found[0] if found else None


def window_geometry(window):
    """The client area of the X window on the screen, as xwininfo tells it: x, y, width, height."""
    value = {}
    for line in _run("xwininfo", "-id", window).splitlines():
        line = line.strip()
        for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"), ("Width:", "w"),
                          ("Height:", "h")):
            if line.startswith(key):
                value[name] = int(line.split(":")[1])
    return value["x"], value["y"], value["w"], value["h"]


def activate(window, out=sys.stdout):
    """Makes sure that the new window is the active one (tests/support/activate-window: the window
    manager is asked, saying so on a NOTE line, only when it did not activate it by itself). Gives
    up, saying which window is active instead, when it does not become active."""
    done = subprocess.run([os.path.join(SUPPORT, "activate-window"), window], stdout=subprocess.PIPE, text=True)
    failure = None
    for line in done.stdout.splitlines():
        if line.startswith("FAIL: "):
            failure = line.removeprefix("FAIL: ")
        else:
            print(line, file=out, flush=True)
    if done.returncode != 0:
        give_up(failure or f"the window {window} never became active")


class Program:
    """A program started in a session: its process, the name it goes by (its file's name, which
    is its application's name on the accessibility bus too) and its window's caption."""

    def __init__(self, session, process, name):
        self.session = session
        self.process = process
        self.name = name
        self.caption = Form.of(name).caption
        self.window = None

    def await_window(self, seconds=30):
        """Waits until the program's window is shown, and active; returns its X window id. Gives
        up at once when the program ends without one."""
        self.window = None

        def shown_or_ended():
            self.window = find_window(self.caption, 1)
            return self.window is not None or self.process.poll() is not None

        await_true(shown_or_ended, seconds)
        if self.window is None:
            if self.process.poll() is None:
                state = f"was shown within {seconds} s; the program is running"
            else:
                state = f"was shown; the program ended with {self.process.returncode}"
            give_up(f'no window "{self.caption}" {state}; {self.session.window_system_state(self.caption)}')
        activate(self.window)
        return self.window

    def close(self):
        """Closes the program's window through the window manager, as its close button does."""
        subprocess.run(["wmctrl", "-i", "-c", self.window], check=True)

    def await_exit(self, seconds=15):
        """The program's exit code once it has ended; gives up when it has not within seconds."""
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            give_up(f"{self.name} did not end within {seconds} s")


class Session:
    """The window manager, and every process started through start or start_program, from the
    start of a with-block to its end; and the checks made meanwhile."""

    def __init__(self):
        self.failures = 0
        self._processes = []  # (process, grace), ended the latest first
        self.window_manager = None

    def __enter__(self):
        try:
            self.window_manager = self.start(["openbox", "--sm-disable"],
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if subprocess.run([os.path.join(SUPPORT, "await-window-manager")]).returncode != 0:
                give_up("the window manager did not start")
        except GiveUp as error:
            self.__exit__(GiveUp, error, None)
            raise SystemExit(1)
        return self

    def __exit__(self, kind, error, traceback):
        for process, grace in reversed(self._processes):
            self._end(process, grace)
        self._processes.clear()
        if isinstance(error, GiveUp):
            print(f"FAIL: {error}", flush=True)
            self.failures += 1
            return True
        return False

    def start(self, command, grace=30, **options):
        """Starts command (with subprocess.Popen's options) as a process of the session, which
        has grace seconds to end when the session ends."""
        process = subprocess.Popen(command, **options)
        self._processes.append((process, grace))
        return process

    def start_program(self, path, **options):
        """Starts the program at path, Zahlix2 or Zahlix1 (or a copy of the same name)."""
        return Program(self, self.start([path], **options), os.path.basename(path))

    def kill(self, process):
        """Kills a process of the session at once, before the session ends."""
        self._processes = [entry for entry in self._processes if entry[0] is not process]
        process.kill()
        process.wait()

    @staticmethod
    def _end(process, grace):
        """Asks process to end (SIGTERM), and kills it when it has not within grace seconds."""
        if process.poll() is not None:
            return
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def window_system_state(self, caption):
        """What the X server and the window manager say of the windows of that caption, for a
        failure's message."""
        windows = _run("xdotool", "search", "--name", _name_pattern(caption)).split()
        mapped = [f"{w}: {_run('xwininfo', '-id', w).split('Map State: ')[-1].splitlines()[0]}" for w in windows]
        manager = self.window_manager
        manager = "running" if manager.poll() is None else f"ended with {manager.returncode}"
        return f"windows {mapped}, {_run('xprop', '-root', '_NET_ACTIVE_WINDOW')}, the window manager {manager}"

    def check(self, description, actual, expected, detail=""):
        """Passes when actual is expected; a failure says what it got, and detail. Returns
        whether it passed."""
        if actual == expected:
            print(f"PASS: {description}", flush=True)
            return True
        print(f"FAIL: {description}: got {actual!r}, expected {expected!r}{'; ' + detail if detail else ''}",
              flush=True)
        self.failures += 1
        return False

    def summary(self):
        """Ends the test: with 0 when every check passed, else with 1, saying how many failed."""
        if self.failures:
            print(f"{self.failures} check(s) failed")
            sys.exit(1)
        sys.exit(0)


def main():
    usage = "usage: desktop_session.py session COMMAND... | desktop_session.py window PROGRAM [SECONDS]"
    if len(sys.argv) >= 3 and sys.argv[1] == "session":
        session = Session()
        with session:
            status = subprocess.run(sys.argv[2:]).returncode
        sys.exit(status if not session.failures else 1)
    if len(sys.argv) in (3, 4) and sys.argv[1] == "window":
        seconds = float(sys.argv[3]) if len(sys.argv) == 4 else 30
        caption = Form.of(sys.argv[2]).caption
        try:
            window = find_window(caption, seconds)
            if window is None:
                give_up(f'no window "{caption}" was shown within {seconds:g} s')
            activate(window, out=sys.stderr)
        except GiveUp as error:
            sys.exit(f"FAIL: {error}")
        print(window)
        return
    sys.exit(usage)


if __name__ == "__main__":
    main()
