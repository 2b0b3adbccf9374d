#!/usr/bin/python3
"""What a screen reader reads of the forecast window, the period dialog and the chart.

Starts the program, opens the forecast window from the menu and the period
dialog from its button with the pointer, as a user does, and reads both over
AT-SPI: the tables', the fields' and the spinner's names, the spinner's
actions and value, where the focus is once the dialog is closed, and the
chart window's list, button and summary. Run on a real X server with the accessibility bus up
(scripts/xcb-run). Usage: atspi_names.py PATH_TO_STRIVOLA
"""
import subprocess
import sys
import time

import pyatspi

FORECAST = "Прогнозы мировых рекордов"
PERIOD = "Период"
TABLES = {"Прогноз: мужчины", "Прогноз: женщины"}
FIELDS = {"Первый год", "Последний год", "Интервал"}
SPINNER = "Изменить интервал"
CHART = "График прогноза"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def wait_for(probe, what, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # an object may go away while it is read
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAIL: {what} did not appear within {timeout:.0f} s")


def application(pid):
    # An ended run can stay listed under the same name: the live one is ours.
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def descendants(node):
    # A table's children are its cells, tens of thousands of them: skip them.
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from descendants(child)


def find(node, role, name=None):
    return [o for o in descendants(node) if o.getRole() == role and (name is None or o.name == name)]


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1"],
                   check=True)


def key_to(title, key):
    # Without a window manager nothing hands a new window the focus.
    windows = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], check=True,
                             capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1], "key", key], check=True)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def action_names(node):
    a = node.queryAction()
    return [a.getName(i) for i in range(a.nActions)]


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for(lambda: application(program.pid), "the program on the accessibility bus")
        check(app.name == "strivola", f"the application is named {app.name!r}")
        main_window = wait_for(lambda: window(app, "Strivola"), "the main window")
        menu = wait_for(lambda: find(main_window, pyatspi.ROLE_MENU_ITEM, "Прогнозы"), "the menu item")
        click(menu[0])

        forecast = wait_for(lambda: window(app, FORECAST), "the forecast window")
        tables = wait_for(lambda: find(forecast, pyatspi.ROLE_TABLE), "the forecast tables")
        names = {t.name for t in tables}
        check(TABLES <= names, f"the tables are named {sorted(names)}, not {sorted(TABLES)}")
        shown = [t for t in tables if t.getState().contains(pyatspi.STATE_SHOWING)]
        check(len(shown) == 1 and shown[0].name == "Прогноз: мужчины",
              f"the table shown is {[t.name for t in shown]}")
        if shown:
            first = shown[0].queryTable().getAccessibleAt(0, 0)
            check(first is not None and first.name != "", "the first record cell has no text")

        button = wait_for(lambda: find(forecast, pyatspi.ROLE_PUSH_BUTTON, "Другие годы"), "the button")
        click(button[0])
        period = wait_for(lambda: window(app, PERIOD), "the period dialog")
        fields = {t.name: t for t in find(period, pyatspi.ROLE_TEXT)}
        check(FIELDS <= set(fields), f"the fields are named {sorted(fields)}, not {sorted(FIELDS)}")

        spinners = find(period, pyatspi.ROLE_SPIN_BUTTON)
        check([s.name for s in spinners] == [SPINNER], f"the spinners are {[s.name for s in spinners]}")
        if spinners and "Интервал" in fields:
            spinner, step = spinners[0], fields["Интервал"]
            actions = action_names(spinner)
            check(actions == ["Increase", "Decrease"], f"the spinner's actions are {actions}")
            value = spinner.queryValue()
            check((value.minimumValue, value.maximumValue) == (1, 100),
                  f"the spinner's range is {value.minimumValue}..{value.maximumValue}")
            before = int(text_of(step))
            if "Increase" in actions:
                spinner.queryAction().doAction(actions.index("Increase"))
                after = wait_for(lambda: text_of(step) != str(before) and text_of(step), "a new step")
                check(after == str(before + 1), f"Increase turned {before} into {after}")
                check(value.currentValue == before + 1, f"the spinner's value is {value.currentValue}")

        # Esc closes the dialog; the keys go back to the table shown.
        key_to(PERIOD, "Escape")
        wait_for(lambda: not window(app, PERIOD), "the period dialog's closing")
        men = [t for t in tables if t.name == "Прогноз: мужчины"]
        if men:
            focused = wait_for(lambda: men[0].getState().contains(pyatspi.STATE_FOCUSED) or None,
                               "the focus on the men's table", timeout=5)
            check(focused, "the men's table has not the focus")

        # The chart: its list, its button and a summary of what it shows.
        click(wait_for(lambda: find(forecast, pyatspi.ROLE_PUSH_BUTTON, "График"), "the chart button")[0])
        chart = wait_for(lambda: window(app, CHART), "the chart window")
        check(chart.description.startswith("Мужчины: 100 м, "),
              f"the chart's description is {chart.description!r}")
        lists = find(chart, pyatspi.ROLE_COMBO_BOX)
        check(len(lists) == 1, f"the chart has {len(lists)} lists")
        if lists:
            check(lists[0].name == "Мужчины: 100 м", f"the list shows {lists[0].name!r}")
            check(labelled_by(lists[0]) == ["Вид:"], f"the list is labelled {labelled_by(lists[0])}")
        check(find(chart, pyatspi.ROLE_PUSH_BUTTON, "Сохранить…"), "the chart has no button to save")
    finally:
        program.terminate()
        program.wait(timeout=10)
    if failures:
        sys.exit(1)
    print("the forecast window, the period dialog and the chart are named for a screen reader")


if __name__ == "__main__":
    main()
