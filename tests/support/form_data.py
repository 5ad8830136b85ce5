#!/usr/bin/env python3
"""What a window's form data (zahlix2/zahlix_2u.ui, zahlix1/zahlix_1u.ui) says of its window, for
the tests that drive the real program: the caption, where the frame goes, the client area's size,
and each control's place and state. The tests read them here, never from a copy of their own.

    from form_data import Form
    form = Form.of("Zahlix2")            # the form of the program of that name
    form.caption                         # "Taschenrechner Version 2.0"
    form.centre("spe_1")                 # (148, 29): design pixels from the client area's origin
    form.geometry("spe_1")               # (112, 16, 73, 26): left, top, width and height, likewise
    form.text("l_zahl1")                 # "1. Operand : ": a control's caption
    form.range("spe_1")                  # (0, 46340): an operand field's lowest and highest value
    form.tab_steps("b_mal", "b_loesch")  # 5: the presses of Tab from one control to another

As a command, for shell scripts: `form_data.py PROGRAM` prints the same as shell assignments
(caption, client_size, frame_position, and centre_NAME and enabled_NAME for every control), each
value quoted for the shell.
"""

import os
import shlex
import sys
import xml.etree.ElementTree as ElementTree

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The frame of the window that the form data's outer size includes, as the form class takes it
# off (TForm::designFrame in platform/form.h): left, top, right, bottom.
DESIGN_FRAME = (4, 23, 4, 4)


def _rect(widget, name):
    rect = widget.find(f"property[@name='{name}']/rect")
    return tuple(int(rect.find(part).text) for part in ("x", "y", "width", "height"))


class Form:
    def __init__(self, path):
        self.path = path
        self._form = ElementTree.parse(path).getroot().find("widget")
        self._controls = {widget.get("name"): widget for widget in self._form.iter("widget")
                          if widget is not self._form}

    @classmethod
    def of(cls, program):
        """The form of the program named PROGRAM (Zahlix2 or Zahlix1)."""
        number = program.removeprefix("Zahlix")
        return cls(os.path.join(SOURCE, f"zahlix{number}", f"zahlix_{number}u.ui"))

    @property
    def caption(self):
        return self._form.find("property[@name='windowTitle']/string").text

    @property
    def frame_position(self):
        """Where the form data places the window's frame, on the screen."""
        return _rect(self._form, "outerGeometry")[:2]

    @property
    def client_size(self):
        _, _, width, height = _rect(self._form, "outerGeometry")
        left, top, right, bottom = DESIGN_FRAME
        return width - left - right, height - top - bottom

    @property
    def tab_order(self):
        """The controls in the tab order that the form data gives, disabled ones too."""
        return [stop.text for stop in ElementTree.parse(self.path).getroot().iter("tabstop")]

    def tab_steps(self, start, end):
        """How many presses of Tab take the focus from START to END, round the tab stops that
        can take it (Shift+Tab from END to START, as many)."""
        stops = [name for name in self.tab_order if self.enabled(name)]
        return (stops.index(end) - stops.index(start)) % len(stops)

    def controls(self):
        return list(self._controls)

    def geometry(self, control):
        """CONTROL's left, top, width and height, in design pixels from the client area's origin."""
        return _rect(self._controls[control], "geometry")

    def centre(self, control):
        """The middle of CONTROL, in design pixels from the client area's origin."""
        x, y, width, height = _rect(self._controls[control], "geometry")
        return x + width // 2, y + height // 2

    def text(self, control):
        """CONTROL's caption, as the form data gives it ("" where it gives none)."""
        value = self._controls[control].find("property[@name='text']/string")
        return (value.text or "") if value is not None else ""

    def range(self, control):
        """The lowest and the highest value of the operand field CONTROL."""
        return tuple(int(self._controls[control].find(f"property[@name='{limit}']/number").text)
                     for limit in ("minValue", "maxValue"))

    def enabled(self, control):
        value = self._controls[control].find("property[@name='enabled']/bool")
        return value is None or value.text == "true"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: form_data.py PROGRAM")
    form = Form.of(sys.argv[1])
    values = {
        "caption": form.caption,
        "client_size": "%dx%d" % form.client_size,
        "frame_position": "%d,%d" % form.frame_position,
    }
    for control in form.controls():
        values[f"centre_{control}"] = "%d %d" % form.centre(control)
        values[f"enabled_{control}"] = "yes" if form.enabled(control) else ""
    for name, value in values.items():
        print(f"{name}={shlex.quote(value)}")


if __name__ == "__main__":
    main()
