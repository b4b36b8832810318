"""Prints what a screen reader sees of a running program: every accessible object with its
role and name, and the label a combo box is labelled by. Run by scripts/a11y-tree on a
private D-Bus session with the accessibility bus started."""

import sys

from lettore import find_application, labels_of


def show(accessible, depth):
    role = accessible.getRoleName()
    line = f"{'  ' * depth}[{role}] {accessible.name!r}"
    if role == "combo box":
        line += f" etichetta: {labels_of(accessible)}"
    print(line)
    if role == "combo box":
        return  # its items are the list's, not controls of their own
    for child in accessible:
        if child is not None:
            show(child, depth + 1)


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "Tavorno"
    application = find_application(name, 20)
    if application is None:
        print(f"Programma {name} non trovato sul bus di accessibilità", file=sys.stderr)
        return 1
    show(application, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
