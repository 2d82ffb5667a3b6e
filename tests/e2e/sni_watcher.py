#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A stand-in StatusNotifierWatcher, with a host registered, on the session bus: the panel of KDE
Plasma and of most Wayland desktops as a program sees it. For each item registered it writes what
the item offers to the file given: "item NAME PATH", "menu PATH" and "label TEXT" for each entry
of its menu (read over com.canonical.dbusmenu); then it activates the item, as a left press on a
panel does, and writes "activated". It prints "ready" once it owns its name."""
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
# Programs read the watcher's properties through its introspection, so they are declared here.
INTERFACE = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


class Watcher:
    def __init__(self, out):
        self.out = out
        self.items = []
        self.bus = None

    def say(self, line):
        self.out.write(line + "\n")
        self.out.flush()

    def on_call(self, bus, sender, path, interface, method, parameters, invocation):
        if method == "RegisterStatusNotifierItem":
            service = parameters.unpack()[0]
            # An item names its bus name, or only its object path on the caller's connection.
            if service.startswith("/"):
                name, item_path = sender, service
            else:
                name, item_path = service, "/StatusNotifierItem"
            self.items.append(name + item_path)
            bus.emit_signal(None, "/StatusNotifierWatcher", WATCHER, "StatusNotifierItemRegistered",
                            GLib.Variant("(s)", (name + item_path,)))
            GLib.timeout_add(300, self.describe, name, item_path)
        invocation.return_value(None)

    def on_get(self, bus, sender, path, interface, name):
        return {
            "RegisteredStatusNotifierItems": GLib.Variant("as", self.items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0),
        }[name]

    def call(self, name, path, interface, method, parameters, reply):
        return self.bus.call_sync(name, path, interface, method, parameters,
                                  GLib.VariantType(reply) if reply else None,
                                  Gio.DBusCallFlags.NONE, 5000, None)

    def describe(self, name, path):
        menu_path = self.call(name, path, "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", (ITEM, "Menu")), "(v)").unpack()[0]
        self.say("item %s %s" % (name, path))
        self.say("menu %s" % menu_path)
        _, layout = self.call(name, menu_path, "com.canonical.dbusmenu", "GetLayout",
                              GLib.Variant("(iias)", (0, -1, ["label"])), "(u(ia{sv}av))").unpack()
        for child in layout[2]:
            self.say("label %s" % child[1].get("label", ""))
        self.call(name, path, ITEM, "Activate", GLib.Variant("(ii)", (10, 10)), None)
        self.say("activated")
        return False

    def on_bus(self, bus, _name):
        self.bus = bus
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
        bus.register_object("/StatusNotifierWatcher", info, self.on_call, self.on_get, None)

    def on_name(self, _bus, _name):
        print("ready", flush=True)


def main():
    watcher = Watcher(open(sys.argv[1], "w"))
    Gio.bus_own_name(Gio.BusType.SESSION, WATCHER, Gio.BusNameOwnerFlags.NONE, watcher.on_bus,
                     watcher.on_name, lambda *_: sys.exit(1))
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
