"""Prints what a screen reader meets in the running calculator, over AT-SPI
under openbox on a private display: each control's role, name, description,
states and labelled-by relation, at start, after Tab to the first Go button,
and with the About box open. Not a test: a record to compare before and
after a change.

usage: /usr/bin/python3 tests/app/screen_reader_dump.py path/to/ampliq
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_desktop import PrivateDesktop  # noqa: E402

STATES = ("focusable", "focused", "is-default", "enabled", "editable")


def main():
    executable = os.path.abspath(sys.argv[1])
    with PrivateDesktop("openbox", accessibility=True) as desktop:
        atspi = desktop.atspi

        def start():
            program = desktop.spawn([executable])
            time.sleep(3)
            window = subprocess.run(
                ["xdotool", "search", "--pid", str(program.pid), "--name", "^Ampliq$"],
                env=desktop.env, capture_output=True, text=True).stdout.split()[-1]
            desktop.xdotool("windowfocus", "--sync", window)
            return program

        def application(program):
            root = atspi.get_desktop(0)
            for i in range(root.get_child_count()):
                child = root.get_child_at_index(i)
                if child is not None and child.get_process_id() == program.pid:
                    return child
            raise SystemExit("the program is not on the accessibility bus")

        def dump(program, title):
            print(f"## {title}")
            print("| role | name | description | states | labelled by |")
            print("| --- | --- | --- | --- | --- |")
            todo = [application(program)]
            while todo:
                node = todo.pop(0)
                todo.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
                role = node.get_role_name()
                if role in ("application", "filler"):
                    continue
                states = [s.value_nick for s in node.get_state_set().get_states()
                          if s.value_nick in STATES]
                labels = [r.get_target(0).get_name() for r in node.get_relation_set()
                          if r.get_relation_type() == atspi.RelationType.LABELLED_BY]
                print(f"| {role} | {node.get_name()!r} | {node.get_description()!r} | "
                      f"{' '.join(states)} | {', '.join(labels)} |")
            print()

        program = start()
        dump(program, "at start (the focus on Close)")
        desktop.xdotool("key", "--delay", "50", *["Tab"] * 8)
        time.sleep(1)
        dump(program, "after 8 Tabs (the focus on the Go beside Pin)")
        program.kill()
        program.wait()

        program = start()
        desktop.xdotool("key", "alt+space")
        time.sleep(0.5)
        desktop.xdotool("key", "a")
        time.sleep(1.5)
        dump(program, "the About box open")
        program.kill()
        program.wait()


if __name__ == "__main__":
    main()
