#!/usr/bin/python3
"""An application of another program on the accessibility bus, one that misbehaves as some
desktop services do (a settings portal's GTK backend, say): it joins the bus as every toolkit's
application does, then answers no question in time.

    tests/support/foreign_application.py never|slow

It prints "ready" once the registry has taken it among the desktop's applications. To each
question it is asked it first sends an event (a state change of its root, which a reader waiting
for the answer has to take in meanwhile), then answers never (never), or with an error after
12 s (slow), longer than a reader may wait. It runs until it is ended.
"""

import sys

from gi.repository import Gio, GLib

ROOT = "/org/a11y/atspi/accessible/root"
SLOW_SECONDS = 12


def main():
    mode = sys.argv[1] if len(sys.argv) == 2 else None
    if mode not in ("never", "slow"):
        sys.exit("usage: foreign_application.py never|slow")
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    (address,) = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                   GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000).unpack()
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    loop = GLib.MainLoop()

    def answer_late(question):
        bus.send_message(question.new_method_error_literal("org.freedesktop.DBus.Error.Failed", "too late"),
                         Gio.DBusSendMessageFlags.NONE)
        return GLib.SOURCE_REMOVE

    def take(connection, message, incoming):
        """Every question to this application is taken here, in GDBus's own thread, before any
        object could answer it."""
        if not incoming or message.get_message_type() != Gio.DBusMessageType.METHOD_CALL:
            return message
        connection.emit_signal(None, ROOT, "org.a11y.atspi.Event.Object", "StateChanged",
                               GLib.Variant("(siiva{sv})", ("focused", 1, 0, GLib.Variant("i", 0), {})))
        if mode == "slow":
            GLib.timeout_add_seconds(SLOW_SECONDS, answer_late, message)
        return None

    bus.add_filter(take)
    # Joins the desktop as Qt's and GTK's bridges do: the registry embeds the application's root.
    bus.call_sync("org.a11y.atspi.Registry", ROOT, "org.a11y.atspi.Socket", "Embed",
                  GLib.Variant("((so))", ((bus.get_unique_name(), ROOT),)), GLib.VariantType("((so))"),
                  Gio.DBusCallFlags.NONE, 10000)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
