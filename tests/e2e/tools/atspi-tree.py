"""Reads a program's accessible tree from the AT-SPI bus, as a screen reader does, and works it.

  atspi-tree.py tree APP                  prints APP's tree, one object a line, indented by depth:
                                          role "name" [states] window-extents (screen-extents)
                                          and its actions with their key bindings
  atspi-tree.py action APP PATH ACTION    does the named action of the object at PATH
  atspi-tree.py select APP PATH INDEX     selects the child INDEX of the object at PATH
  atspi-tree.py focus APP PATH            gives the object at PATH the focus (GrabFocus)
  atspi-tree.py gone APP PATH ACTION      does the action of the object at PATH that ends it, then
                                          waits until the object, asked again, answers that it is
                                          gone
  atspi-tree.py listen SECONDS EVENT...   prints each event received, until SECONDS have passed
                                          or standard input closes

PATH names the object by the names from the application down, "/"-separated (the frame's name
first); "#N" stands for the child at index N, for objects without a name or with a "/" in it. APP
is the application's name as the desktop lists it. Each command waits for APP to appear, up to
ATSPI_TREE_WAIT seconds (10 unless set), and exits 1, with a message, when it does not.
"""
import os
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name's successor is hidden behind Accessible's get_name in the bindings.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def fail(text):
    print("atspi-tree: " + text, file=sys.stderr)
    sys.exit(1)


def find_app(name):
    seconds = float(os.environ.get("ATSPI_TREE_WAIT", "10"))
    deadline = time.monotonic() + seconds
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        if time.monotonic() >= deadline:
            fail("no application named %r on the bus" % name)
        time.sleep(0.1)


def states(obj):
    names = [s.value_nick for s in obj.get_state_set().get_states()]
    return "[" + " ".join(sorted(names)) + "]"


def extents(obj, coord):
    e = obj.get_extents(coord)
    return "%d,%d %dx%d" % (e.x, e.y, e.width, e.height)


def actions(obj):
    try:
        count = obj.get_n_actions()
    except GLib.Error:
        return ""
    parts = []
    for i in range(count):
        key = obj.get_key_binding(i)
        parts.append(obj.get_action_name(i) + ("(" + key + ")" if key else ""))
    return " actions=" + ",".join(parts) if parts else ""


def line(obj, depth):
    text = '%s%s "%s" %s' % ("  " * depth, obj.get_role_name(), obj.get_name(), states(obj))
    if obj.get_role() != Atspi.Role.APPLICATION:
        text += " %s (%s)" % (extents(obj, Atspi.CoordType.WINDOW),
                              extents(obj, Atspi.CoordType.SCREEN))
    return text + actions(obj)


def print_tree(obj, depth=0):
    print(line(obj, depth))
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None:
            print("%s(child %d missing)" % ("  " * (depth + 1), i))
            continue
        if child.get_index_in_parent() != i:
            print("%s(index in parent %d, not %d)" % ("  " * (depth + 1),
                                                     child.get_index_in_parent(), i))
        print_tree(child, depth + 1)


def find_path(app, path):
    obj = app
    for name in path.split("/"):
        # "#N" is the child at index N, for the objects that have no name.
        if name.startswith("#") and name[1:].isdigit():
            child = obj.get_child_at_index(int(name[1:]))
            if child is None:
                fail("no child %s under %r" % (name, obj.get_name()))
            obj = child
            continue
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is not None and child.get_name() == name:
                obj = child
                break
        else:
            fail("no object named %r under %r" % (name, obj.get_name()))
    return obj


def do_action(app, path, action):
    obj = find_path(app, path)
    for i in range(obj.get_n_actions()):
        if obj.get_action_name(i) == action:
            if not obj.do_action(i):
                fail("the action %r of %r was refused" % (action, path))
            return
    fail("%r has no action %r" % (path, action))


def gone(app, path, action):
    obj = find_path(app, path)
    do_action(app, path, action)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            # Asked anew each time: the bindings keep what they read.
            Atspi.Accessible.clear_cache(obj)
            obj.get_role_name()
        except GLib.Error as e:
            print("gone: " + e.message)
            return
        time.sleep(0.1)
    fail("%r still answers after its action %r" % (path, action))


def select(app, path, index):
    obj = find_path(app, path)
    if not obj.select_child(index):
        fail("%r refused to select child %d" % (path, index))


def grab_focus(app, path):
    obj = find_path(app, path)
    if not obj.grab_focus():
        fail("%r refused the focus" % path)


def listen(seconds, events):
    def on_event(event):
        source = event.source
        print('%s %s "%s" %d' % (event.type, source.get_role_name(), source.get_name(),
                                 event.detail1), flush=True)

    listener = Atspi.EventListener.new(on_event)
    for e in events:
        listener.register(e)
    print("listening", flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit())
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.HUP | GLib.IOCondition.IN,
                      lambda *args: Atspi.event_quit())
    Atspi.event_main()


def main(argv):
    if len(argv) < 3:
        fail("usage: atspi-tree.py tree|action|select|listen ...")
    command = argv[1]
    if command == "listen":
        listen(float(argv[2]), argv[3:])
        return
    app = find_app(argv[2])
    if command == "tree":
        print_tree(app)
    elif command == "action" and len(argv) == 5:
        do_action(app, argv[3], argv[4])
    elif command == "gone" and len(argv) == 5:
        gone(app, argv[3], argv[4])
    elif command == "focus" and len(argv) == 4:
        grab_focus(app, argv[3])
    elif command == "select" and len(argv) == 5:
        select(app, argv[3], int(argv[4]))
    else:
        fail("unknown command or wrong arguments: " + " ".join(argv[1:]))


if __name__ == "__main__":
    main(sys.argv)
