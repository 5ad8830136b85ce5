#!/usr/bin/python3
"""End-to-end test of what a blind user hears: the real program with the real Orca, Debian's
screen reader, and what Orca speaks, read from its log.

    tests/support/with-xvfb tests/support/with-a11y-bus tests/e2e/orca_e2e.py PROGRAM

It runs on an X server with a window manager, on a session bus where accessibility is switched
on. Orca speaks through speech-dispatcher and espeak-ng into a file: speech-dispatcher goes
through ALSA, and a private .asoundrc makes ALSA's default device a file, since without a sound
device speech-dispatcher never answers and Orca waits for it for ever. Everything of theirs
(HOME, the runtime folder, the settings) is private to the run. Orca's log is line-buffered
(tests/support/run-orca), so its "SPEECH OUTPUT:" lines are read while it runs.

As a user would, the test opens the first operand field's context menu by Shift+F10, where Orca
speaks and brailles its first item, and closes it by Escape; it types the operands and asks Orca
where it is (Where-am-I, KP_Enter
in Orca's desktop layout) in the second one, which Orca names with its kind and value; tabs to
"+", presses Space, tabs on to "*" and presses Space, goes back to "+" and presses Space once
more, and checks that Orca spoke each result once, the repeated one too, and showed it on the
braille display; then it divides by zero and checks that the error box reads as an alert with
its message and then its OK button, the message on the braille display with the button. Then it
tabs on into the empty result field (Zahlix2; in Zahlix1 the field takes no focus), which Orca
speaks by its label and kind, reads the field's line in flat review, computes a result once more
and presses "Eingaben löschen", after which Orca says, and brailles, that both operands are 0.
Orca's braille lines are read from its log ("BRAILLE LINE:"), which it writes with braille on
and no display, as a display would show them. Each wait is for something that Orca speaks; a step
fails at once, with what Orca spoke, when Orca has gone on past the point where it should have
spoken.

With XDG_CURRENT_DESKTOP=GNOME in the environment Qt loads its GTK 3 platform theme, and the
test checks that it did. Whatever the desktop, the program is one application on the
accessibility bus.

A failing run prints the end of Orca's log; with ZAHLIX_KEEP_ORCA_LOG=1 it keeps the whole of
it, and speech-dispatcher's, in the folder it names.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

# The helpers are imported from the source tree, which is left as it is: no __pycache__ in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop_session import GiveUp, Session, SUPPORT, await_true, give_up  # noqa: E402
from form_data import Form  # noqa: E402


def tail(path, lines=30):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return "".join(file.readlines()[-lines:])
    except OSError as error:
        return str(error)


# ---- what Orca speaks ----

# An utterance, and the echo of a key or a typed character, which Orca logs with a blank before
# the voice: "SPEECH OUTPUT: 'text'{voice}" and "SPEECH OUTPUT: 'tab ' {voice}". Flat review logs
# a list of voices: "SPEECH OUTPUT: 'text'[{voice}]".
utterance = re.compile(r"SPEECH OUTPUT: '(.*)'(\[?\{.*\}\]?)?$")
echo = re.compile(r"SPEECH OUTPUT: '.*' \{.*\}$")
# A line that Orca shows on the braille display: "BRAILLE LINE:  'text'".
braille_line = re.compile(r"BRAILLE LINE:  '(.*)'$")


class Speech:
    """What one Orca has said of the program so far, one utterance an item, read from its log as
    it grows. The echoes of the keys are left out: Orca speaks a key when it hears of it, which on
    a loaded machine may come after what the key did. A wait for speech fails at once when one of
    the watched processes (Orca, the program) ends."""

    def __init__(self, path, watched):
        self.path = path
        self.watched = watched  # (name, process)
        self.offset = 0
        self.partial = ""
        self.spoken = []
        self.brailled = []  # the braille display's lines, in order

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return self.spoken
        lines = (self.partial + text).split("\n")
        self.partial = lines.pop()
        for line in lines:
            found = utterance.search(line)
            if found and not echo.search(line):
                self.spoken.append(found.group(1).strip())
            shown = braille_line.search(line)
            if shown:
                self.brailled.append(shown.group(1))
        return self.spoken

    def mark(self):
        return len(self.read())

    def since(self, mark):
        return self.read()[mark:]

    def braille_mark(self):
        self.read()
        return len(self.brailled)

    def brailled_since(self, mark):
        self.read()
        return self.brailled[mark:]

    def await_braille(self, wanted, mark, what, seconds=30):
        """Waits until the braille display shows the line wanted after mark; returns the lines
        from mark on. (Orca shows a notification's line just after it speaks it.)"""
        await_true(lambda: wanted in self.brailled_since(mark), seconds,
                   lambda: f"the braille display did not show {what} within {seconds} s; "
                           f"it showed {self.brailled_since(mark)}")
        return self.brailled_since(mark)

    def await_utterance(self, wanted, mark, what, seconds=30):
        """Waits until Orca speaks an utterance after mark that holds wanted; returns the
        utterances from mark up to it. Fails at once when Orca or the program ends."""
        found = []

        def spoken():
            for name, process in self.watched:
                if process.poll() is not None:
                    give_up(f"{name} ended (exit status {process.returncode}) while awaiting {what}; "
                            f"Orca spoke {self.since(mark)}")
            heard = self.since(mark)
            for index, text in enumerate(heard):
                if wanted in text:
                    found[:] = heard[: index + 1]
                    return True
            return False

        await_true(spoken, seconds, lambda: f"Orca did not speak {what} within {seconds} s; it spoke {self.since(mark)}")
        return found


class Orca:
    """Orca and speech-dispatcher in a home of their own, private to the run (HOME, the runtime
    folder, the settings), and what Orca speaks (speech, for the Orca that runs now)."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="orca-e2e-")
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        self.config = os.path.join(home, ".config")
        os.makedirs(os.path.join(self.config, "speech-dispatcher"))
        os.mkdir(runtime, 0o700)
        self.socket = os.path.join(runtime, "speechd.sock")
        self.environment = dict(
            os.environ,
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=self.config,
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            # GSettings in a file of the private home, read by every process of the run, with no daemon.
            GSETTINGS_BACKEND="keyfile",
            SPEECHD_ADDRESS=f"unix_socket:{self.socket}",
        )
        with open(os.path.join(home, ".asoundrc"), "w", encoding="utf-8") as asoundrc:
            asoundrc.write('pcm.!default { type file slave.pcm "null" file "%s" format "raw" }\n'
                           % os.path.join(self.work, "speech.raw"))
        with open(os.path.join(self.config, "speech-dispatcher", "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write(
                'AudioOutputMethod "alsa"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"\n'
                'DefaultModule "espeak-ng"\n'
            )
        self.log = os.path.join(self.work, "orca.log")
        self.output = os.path.join(self.work, "orca.out")
        self.speechd_log = os.path.join(self.work, "speechd")
        os.mkdir(self.speechd_log)
        self.speech = Speech(self.log, [])

    def start(self, session):
        """Switches the screen reader on, as a desktop does, and starts speech-dispatcher and
        Orca in the session."""
        subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true"],
                       env=self.environment, check=True)
        # It ends its output modules when it ends, and ends by itself two minutes after its last
        # client has gone, should this script be killed before it can end it.
        speechd = session.start(["speech-dispatcher", "--run-single", "--timeout", "120",
                                 "--config-dir", os.path.join(self.config, "speech-dispatcher"),
                                 "--communication-method", "unix_socket", "--socket-path", self.socket,
                                 "--log-dir", self.speechd_log],
                                env=self.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        await_true(lambda: os.path.exists(self.socket) or speechd.poll() is not None, 30,
                   "speech-dispatcher did not open its socket")
        if speechd.poll() is not None:
            give_up("speech-dispatcher ended at once; its log:\n"
                    f"{tail(os.path.join(self.speechd_log, 'speech-dispatcher.log'))}")
        self._start_orca(session)

    def listens(self):
        """Whether Orca has entered its event loop: the last line its start writes into the log."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return "ORCA: Starting registry" in log.read()
        except FileNotFoundError:
            return False

    def _start_orca(self, session, attempts=3):
        """Starts Orca, and waits until it has said "Screen reader on" and listens for events. The
        program starts only then: started while Orca was still looking for the active window, it
        left Orca stalled now and then on a loaded machine, never to speak again. Should Orca stall
        on its way all the same, where each of its threads stood goes to the output, and a new Orca
        is started in its place, up to attempts in all."""
        for attempt in range(1, attempts + 1):
            # Asked to end, Orca now and then takes no notice: it is killed after 10 s, which
            # leaves nothing behind (its log is written a line at a time).
            with open(self.output, "w", encoding="utf-8") as output:
                orca = session.start([os.path.join(SUPPORT, "run-orca"), self.log], grace=10,
                                     env=self.environment, stdout=output, stderr=subprocess.STDOUT)
            self.speech = Speech(self.log, [("Orca", orca)])
            try:
                self.speech.await_utterance("Screen reader on", 0, '"Screen reader on"', seconds=60)
                await_true(self.listens, 60, "Orca did not enter its event loop within 60 s")
                return
            except GiveUp as error:
                if orca.poll() is None:
                    orca.send_signal(signal.SIGUSR1)
                    deadline = time.monotonic() + 10
                    while "Thread 0x" not in tail(self.log, 200) and time.monotonic() < deadline:
                        time.sleep(0.05)
                stalled = (f"Orca did not start: {error}\nwhat it printed:\n{tail(self.output)}\n"
                           f"its log ends:\n{tail(self.log, 60)}")
                if attempt == attempts:
                    give_up(stalled)
                print(f"Orca stalled on its way, attempt {attempt} of {attempts}: {stalled}\nstarting it again")
                session.kill(orca)

    def clean_up(self, keep):
        """Removes the private home, or keeps it (Orca's and speech-dispatcher's logs), saying where."""
        if keep:
            print(f"kept in {self.work}")
        else:
            shutil.rmtree(self.work, ignore_errors=True)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)


def press_and_await(speech, keys, wanted, what):
    mark = speech.mark()
    key(*keys)
    return speech.await_utterance(wanted, mark, what)


def applications():
    """The names of the applications on the accessibility bus, asked over D-Bus with a timeout:
    an application that does not answer (as GTK's empty one may not) is named by its silence."""
    timeout_ms = 10000
    none = Gio.DBusCallFlags.NONE
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    (address,) = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                   GLib.VariantType("(s)"), none, timeout_ms).unpack()
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    (children,) = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                                "org.a11y.atspi.Accessible", "GetChildren", None, GLib.VariantType("(a(so))"),
                                none, timeout_ms).unpack()
    names = []
    for bus_name, path in children:
        try:
            (name,) = bus.call_sync(bus_name, path, "org.freedesktop.DBus.Properties", "Get",
                                    GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                                    GLib.VariantType("(v)"), none, timeout_ms).unpack()
        except GLib.Error as error:
            name = f"(no answer from {bus_name}: {error.message})"
        names.append(name)
    bus.close_sync()
    return names


def operate(session, speech, operation, result, next_keys, next_focus):
    """Presses Space on the focused operation button, then moves on with next_keys, and checks
    that Orca spoke the result once before it spoke the next focus, next_focus. Orca presents
    the program's events in the order they come, so when it speaks the next focus, it has
    spoken the result or never will."""
    mark = speech.mark()
    shown = speech.braille_mark()
    key("space", *next_keys)
    heard = speech.await_utterance(next_focus, mark, f'"{next_focus}" after {operation}')
    results = [text for text in heard if re.search(rf"(^|\D){result}(\D|$)", text)]
    session.check(f"Orca speaks the result {result} of {operation} once", len(results), 1,
                  f"it spoke {heard} between Space and the next focus")
    brailled = speech.brailled_since(shown)
    session.check(f"the braille display shows the result {result} of {operation}", result in brailled, True,
                  f"it showed {brailled}")


def converse(session, orca, program_path):
    """The program with Orca, from its start to its window closed: what Orca speaks of it."""
    check = session.check
    speech = orca.speech
    mark = speech.mark()
    calculator = session.start_program(program_path, env=orca.environment)
    title = calculator.name
    form = Form.of(title)
    result_takes_focus = form.enabled("e_ergebnis")  # in 2.0; in 1.0 it is disabled
    speech.watched.append((title, calculator.process))
    calculator.await_window()
    speech.await_utterance("1. Operand", mark, "the focused first operand field at start", seconds=60)
    print(f"Orca at start: {speech.since(mark)}")

    names = applications()
    check(f"{title} is one application on the accessibility bus", names.count(title), 1, f"the bus has {names}")
    if os.environ.get("XDG_CURRENT_DESKTOP") == "GNOME":
        with open(f"/proc/{calculator.process.pid}/maps", encoding="utf-8") as maps:
            check("Qt loaded its GTK 3 platform theme on the GNOME desktop", "libqgtk3" in maps.read(), True)

    # Shift+F10 opens the field's context menu on its first item, which Orca speaks and brailles
    # at once; Escape closes it, and Orca is back in the field. (Qt's texts are English here.)
    shown = speech.braille_mark()
    heard = press_and_await(speech, ["shift+F10"], "Ctrl+X", "the context menu after Shift+F10")
    check("Shift+F10 opens the context menu on its first item", heard[-1], "Cut\tCtrl+X.", f"Orca spoke {heard}")
    brailled = speech.brailled_since(shown)
    check("the braille display shows the menu's first item", brailled[-1:], [f"{title} application Cut\tCtrl+X"],
          f"it showed {brailled}")
    heard = press_and_await(speech, ["Escape"], "spin button", "the operand field after Escape")
    check("Escape closes the menu and returns to the operand field", heard[-1], "1. Operand :  0 spin button.",
          f"Orca spoke {heard}")

    # 12 and 30, on to "+"; Space there, on to "*"; Space, back to "+", and Space once more: the
    # same result again.
    type_text("12")
    press_and_await(speech, ["Tab"], "2. Operand", "the second operand field after Tab")
    typed = speech.mark()
    type_text("30")
    speech.await_utterance("30", typed, 'the typed "30"')
    # Orca 43 says a spin button's label, role, name and value in Where-am-I: with the field
    # named by its label's text, as every assistive technology finds it, the label is heard twice.
    heard = press_and_await(speech, ["KP_Enter"], "spin button", "Where-am-I in the second operand field")
    check("Where-am-I names the operand field, with its kind and value", heard[-1],
          "2. Operand :  spin button 2. Operand :  30.", f"Orca spoke {heard}")
    press_and_await(speech, ["Tab"], "+ push button", '"+ push button" after Tab')
    operate(session, speech, "12 + 30", "42", ["Tab"], "* push button")
    operate(session, speech, "12 * 30", "360", ["shift+Tab"], "+ push button")
    operate(session, speech, "12 + 30, pressed again,", "42", ["shift+Tab"], "2. Operand")

    # 12 div 0: the error box, its message, its OK button; OK returns to "div".
    type_text("0")
    press_and_await(speech, ["Tab"], "+ push button", '"+ push button" after Tab')
    press_and_await(speech, ["Tab"], "* push button", '"* push button" after Tab')
    press_and_await(speech, ["Tab"], "div push button", '"div push button" after Tab')
    shown = speech.braille_mark()
    heard = press_and_await(speech, ["space"], "OK push button", "the error box after 12 div 0")
    check("the error box reads as an alert with its message, then its OK button", heard,
          [f"alert {title}: Division by zero.", "OK push button."])
    brailled = speech.brailled_since(shown)
    check("the braille display shows the error box's message with its OK button",
          any(line.endswith(f"{title}: Division by zero. alert OK push button") for line in brailled), True,
          f"it showed {brailled}")
    press_and_await(speech, ["space"], "div push button", '"div push button" after OK')

    # On into the empty result field, which only 2.0 has in its Tab order: its label and kind.
    # Then the field's line in flat review (KP_8, or KP_9 for the next line from the buttons'):
    # the empty field is a text field there, not its name.
    press_and_await(speech, ["Tab"], "mod push button", '"mod push button" after Tab')
    if result_takes_focus:
        heard = press_and_await(speech, ["Tab"], "text", "the empty result field after Tab")
        check("Tab onto the empty result field speaks its label and kind", heard[-1], "Ergebnis :   read only text.",
              f"Orca spoke {heard}")
        heard = press_and_await(speech, ["KP_Up"], "Ergebnis", "the result's line in flat review")
    else:
        press_and_await(speech, ["KP_Up"], "mod", "the buttons' line in flat review")
        heard = press_and_await(speech, ["KP_Prior"], "Ergebnis", "the result's line in flat review")
    # Orca reads an empty field's name where its text would stand.
    check("flat review reads the empty result field's line: its label and its name", heard[-1],
          "Ergebnis :   Ergebnis :", f"Orca spoke {heard}")
    # Flat review is left as the focus moves on, which Orca does by itself, silently. Its key
    # (KP_Subtract) would say "Leaving flat review", but once, under the sanitizers on a loaded
    # machine, Orca took the key and then said nothing more for 30 s.

    # 12 + 0 once more, on to "*"; then on to "Eingaben löschen", and Space there: both operands
    # are heard as 0, once.
    focused = "e_ergebnis" if result_takes_focus else "b_mod"
    press_and_await(speech, ["shift+Tab"] * form.tab_steps("b_plus", focused), "+ push button",
                    '"+ push button" after Shift+Tab')
    operate(session, speech, "12 + 0", "12", ["Tab"], "* push button")
    press_and_await(speech, ["Tab"] * form.tab_steps("b_mal", "b_loesch"), "Eingaben löschen push button",
                    '"Eingaben löschen push button" after Tab')
    shown = speech.braille_mark()
    heard = press_and_await(speech, ["space"], "1. Operand : 0", '"Eingaben löschen" after a result')
    check('"Eingaben löschen" is heard as both operands at 0', heard,
          ["notification.", "1. Operand : 0, 2. Operand : 0."])
    brailled = speech.await_braille("1. Operand : 0, 2. Operand : 0", shown, 'both operands at 0')
    check('the braille display shows both operands at 0 after "Eingaben löschen", alone', brailled,
          ["1. Operand : 0, 2. Operand : 0"])

    # Closed through the window manager, the program ends as it always does. Not by a key: Qt's
    # AT-SPI bridge holds a copy of each key event until the screen reader has seen it, and one
    # still held when the program ends is never freed, which LeakSanitizer would report.
    calculator.close()
    check(f"{title} ends with exit code 0 when its window is closed", calculator.await_exit(30), 0)


def main():
    orca = Orca()
    session = Session()
    try:
        with session:
            try:
                orca.start(session)
                converse(session, orca, sys.argv[1])
            except GiveUp:
                print(f"Orca's log ends:\n{tail(orca.log, 60)}")
                raise
        print(f"Orca spoke (besides the keys): {orca.speech.read()}")
    finally:
        orca.clean_up(keep=session.failures and os.environ.get("ZAHLIX_KEEP_ORCA_LOG"))
    session.summary()


if __name__ == "__main__":
    main()
