"""Owns org.a11y.Bus on the session bus as a broken desktop would, for the bridge's tests.

  fake-a11y-bus.py dead ADDRESS   accessibility on, and ADDRESS (where nothing listens) as the
                                  accessibility bus's address
  fake-a11y-bus.py silent         takes every call and never answers

Prints "ready" once it owns the name; ends when standard input closes.
"""
import sys

import gi
from gi.repository import Gio, GLib

XML = """
<node>
  <interface name="org.a11y.Bus"><method name="GetAddress"><arg type="s" direction="out"/></method></interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
</node>
"""


def main(argv):
    mode = argv[1]
    address = argv[2] if len(argv) > 2 else ""
    loop = GLib.MainLoop()
    held = []

    def on_call(connection, sender, path, interface, method, params, invocation):
        if mode == "silent":
            held.append(invocation)  # never answered
        elif method == "GetAddress":
            invocation.return_value(GLib.Variant("(s)", (address,)))
        else:
            status = {"IsEnabled": GLib.Variant("b", True),
                      "ScreenReaderEnabled": GLib.Variant("b", False)}
            invocation.return_value(GLib.Variant("(a{sv})", (status,)))

    def on_bus(connection, name):
        info = Gio.DBusNodeInfo.new_for_xml(XML)
        for interface in info.interfaces:
            connection.register_object("/org/a11y/bus", interface, on_call, None, None)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, on_bus,
                     on_name, lambda *a: loop.quit())
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.HUP | GLib.IOCondition.IN, lambda *a: loop.quit())
    loop.run()


if __name__ == "__main__":
    main(sys.argv)
