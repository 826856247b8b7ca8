#!/usr/bin/python3
# A GTK window for the recording roads: GTK draws its own frame and shadow, in translucent pixels around
# the window in its buffer, as every GTK program on Wayland does. Nothing in it answers a click. It writes
# "shown" to the status file given once its first frame has been drawn, so that a test knows the desktop
# has the window before it asks to share it.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

status = sys.argv[1]
window = Gtk.Window(title="A window with a shadow")
window.add(Gtk.Label(label="A window with a shadow"))
window.set_default_size(320, 160)
window.connect("destroy", Gtk.main_quit)


def shown():
    with open(status + ".part", "w") as out:
        out.write("shown\n")
    os.replace(status + ".part", status)


def ticked(widget, clock, ticks=[0]):
    # The frame clock ticks before each frame: at its second tick the first frame has been drawn and
    # handed to the compositor.
    ticks[0] += 1
    if ticks[0] < 2:
        return GLib.SOURCE_CONTINUE
    shown()
    return GLib.SOURCE_REMOVE


window.add_tick_callback(ticked)
window.show_all()
Gtk.main()
