#!/usr/bin/python3
"""Looks at a running application the way a screen reader does, over AT-SPI.

  atspi-tree.py enable            switch the session's screen reader flag on, as Orca does when
                                  it starts; toolkits started later then expose their trees
  atspi-tree.py tree NAME         print every node of the application NAME, one JSON object a
                                  line: depth, role, name, description and states
  atspi-tree.py keys COMBO...     type key combinations ("ctrl+q", "Tab") through the AT-SPI
                                  device controller, as assistive technologies type them

Exit status 0 on success, 1 when the bus, the application or a key cannot be reached, or when
the tree could not be read to its end (a node went while it was read, or did not answer).
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402 (the version must be chosen first)

MODIFIERS = {"ctrl": 1 << 2, "shift": 1 << 0, "alt": 1 << 3}

# How long a call on the bus may take, in milliseconds. The library's own 0.8 s is missed by a
# program that draws in software on a loaded machine, and a missed answer reads as no child.
CALL_TIMEOUT_MS = 60000


def enable():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for flag in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", flag, GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while True:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_name() == name:
                return app
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def describe(node, depth):
    states = node.get_state_set().get_states()
    return {
        "depth": depth,
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "description": node.get_description() or "",
        "states": sorted(Atspi.StateType(s).value_nick for s in states),
    }


def walk(node, depth, out):
    out.write(json.dumps(describe(node, depth), ensure_ascii=False) + "\n")
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            walk(child, depth + 1, out)


def press(combo):
    *modifiers, key = combo.split("+")
    mask = 0
    for modifier in modifiers:
        mask |= MODIFIERS[modifier.lower()]
    keyval = keysym(key)
    if mask:
        Atspi.generate_keyboard_event(mask, None, Atspi.KeySynthType.LOCKMODIFIERS)
    try:
        Atspi.generate_keyboard_event(keyval, None, Atspi.KeySynthType.SYM)
    finally:
        if mask:
            Atspi.generate_keyboard_event(mask, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def keysym(key):
    # The X keysyms of the keys typed here; a Latin letter's is its code point.
    named = {"Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "F1": 0xFFBE, "space": 0x20}
    if key in named:
        return named[key]
    if len(key) == 1:
        return ord(key.lower())
    raise ValueError("unknown key " + key)


def main(argv):
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    if len(argv) >= 2 and argv[1] == "enable":
        enable()
        return 0
    if len(argv) == 3 and argv[1] == "tree":
        app = find_application(argv[2], 20)
        if app is None:
            print("error: no application named " + argv[2] + " on the accessibility bus", file=sys.stderr)
            return 1
        try:
            walk(app, 0, sys.stdout)
        except GLib.Error as error:
            print("error: the tree could not be read to its end: " + error.message, file=sys.stderr)
            return 1
        return 0
    if len(argv) >= 3 and argv[1] == "keys":
        for combo in argv[2:]:
            press(combo)
        return 0
    print(__doc__, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
