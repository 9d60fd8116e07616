"""What a screen reader sees of the running app, over AT-SPI.

Walks the app's accessible tree at three moments the test's journey sets
up, each marked by a file the journey waits for (`wait-file`): the front
page with the app's menu open (walk.1), an article (walk.2, after "Del" has
been activated through AT-SPI, as a screen reader's user would) and a page
that failed to load (walk.3). Writes walk.json: for each moment every
(role, name) pair of the tree and the names that are a widget's class name.

  screen-reader-walk.py   (in the scenario's folder)
"""
import json
import re
import time

import pyatspi
from gi.repository import GLib

# The toolkit's own parts, which a screen reader passes over: GTK names
# them after their class, and the app makes none of them itself.
TOOLKIT_PARTS = {
    "AdwGizmo", "GtkBuiltinIcon", "GtkPopoverContent", "GtkRange", "GtkScrollbar",
    "GtkStackPage",
    # A container with no role of its own (the page, the menu and the
    # failure panel over each other), which a screen reader passes over.
    "GtkOverlay",
}
CLASS_NAME = re.compile(r"^(Gtk|Adw|WebKit)[A-Z][A-Za-z]*$")
TRIES = 600  # a minute at most for each thing waited for


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == "fjordpost":
            return child
    return None


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def tree():
    """Every node with its role and name, or None when a node went away
    during the walk (the app changes screens while it is read)."""
    found = app()
    if found is None:
        return None
    try:
        return [(node, node.getRoleName(), node.name) for node in nodes(found)]
    except GLib.GError:
        return None


def find(role, name):
    for node, node_role, node_name in tree() or []:
        if node_role == role and node_name == name:
            return node
    return None


def wait_for(role, name):
    for _ in range(TRIES):
        node = find(role, name)
        if node is not None:
            return node
        time.sleep(0.1)
    raise SystemExit(f"no {role} named {name!r}")


def moment(name, report):
    for _ in range(TRIES):
        walked = tree()
        if walked is not None:
            break
        time.sleep(0.1)
    else:
        raise SystemExit(f"the tree never held still at {name}")
    seen = [(role, node_name) for _, role, node_name in walked]
    report[name] = {
        "found": sorted(set(seen)),
        "classNamed": sorted({n for _, n in seen if CLASS_NAME.match(n) and n not in TOOLKIT_PARTS}),
    }
    with open("walk.json", "w") as out:
        json.dump(report, out, ensure_ascii=False, indent=1)


def main():
    report = {}
    wait_for("check menu item", "Motta varsler når vinduet er lukket")
    moment("front", report)
    open("walk.1", "w").close()

    share = wait_for("push button", "Del")
    moment("article", report)
    actions = share.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index("click") if "click" in names else 0)
    open("walk.2", "w").close()

    wait_for("push button", "Prøv igjen")
    moment("failed", report)
    open("walk.3", "w").close()


main()
