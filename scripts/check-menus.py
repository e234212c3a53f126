#!/usr/bin/env python3
"""Check the menu definition files (modules/menus/*.menu).

Line format:
  - UTF-8 text; blank lines and lines starting with '#' are ignored.
  - One entry per line: 2 spaces of indentation per nesting level, then
    `name | caption`, optionally followed by ` | attributes`.
  - name: letters, digits and underscore only, unique within the file.
  - caption: non-empty; a separator has the caption `-`.
  - attributes: comma-separated, any of shortcut=<keys>, tag=<integer>,
    hidden, disabled, group=<integer>, radio, autocheck.

Errors (exit status 1, reported as file:line): bad indentation, duplicate
names, bad name characters, missing caption, unknown or malformed
attribute, undecodable text.  Suite conventions (required top-level
entries, the window menu) are reported as warnings only.

Usage: check-menus.py [DIR_OR_FILE ...]   (default: modules/menus)
"""

import os
import re
import sys

NAME_RE = re.compile(r"^[A-Za-z0-9_]+$")
INT_RE = re.compile(r"^-?[0-9]+$")
KEY_RE = re.compile(
    r"^((Ctrl|Shift|Alt|Meta)\+)*"
    r"([A-Z0-9]|F([1-9]|1[0-9]|2[0-4])|Ins|Del|Home|End|PgUp|PgDown|"
    r"Return|Enter|Esc|Backspace|Tab|Space|Up|Down|Left|Right|"
    r"[-=+*/.;'\[\]\\`])$"
)
FLAG_ATTRS = {"hidden", "disabled", "radio", "autocheck"}
VALUE_ATTRS = {"shortcut", "tag", "group"}

REQUIRED_TOP = ["unCadastros", "unProcessos", "unRelatorios", "unConsultas",
                "unIntegracoes", "unUtilitarios", "unJanelas"]
WINDOW_MENU = [
    ("mmMaximizar_", "Maximizar"),
    ("mmHorizontal_", "Horizontal"),
    ("mmVertical_", "Vertical"),
    ("mmCascata_", "Cascata"),
    ("mmPadrao_", "Padrão"),
]
WINDOW_ATTRS = {"radio": True, "autocheck": True, "group": "9"}


class Entry:
    __slots__ = ("line", "level", "name", "caption", "attrs", "children",
                 "parent")

    def __init__(self, line, level, name, caption, attrs):
        self.line = line
        self.level = level
        self.name = name
        self.caption = caption
        self.attrs = attrs
        self.children = []
        self.parent = None


def parse_attrs(text, where, errors):
    attrs = {}
    for raw in text.split(","):
        item = raw.strip()
        if not item:
            errors.append(f"{where}: empty attribute")
            continue
        if "=" in item:
            key, _, value = item.partition("=")
            key, value = key.strip(), value.strip()
            if key not in VALUE_ATTRS:
                errors.append(f"{where}: unknown attribute '{key}'")
                continue
            if key in ("tag", "group") and not INT_RE.match(value):
                errors.append(f"{where}: {key} needs an integer, got '{value}'")
                continue
            if key == "shortcut" and not KEY_RE.match(value):
                errors.append(f"{where}: malformed shortcut '{value}'")
                continue
            if key in attrs:
                errors.append(f"{where}: attribute '{key}' given twice")
            attrs[key] = value
        else:
            if item not in FLAG_ATTRS:
                errors.append(f"{where}: unknown attribute '{item}'")
                continue
            if item in attrs:
                errors.append(f"{where}: attribute '{item}' given twice")
            attrs[item] = True
    return attrs


def parse_file(path, errors):
    """Return (top-level entries, all entries) of one .menu file."""
    try:
        with open(path, "rb") as handle:
            data = handle.read()
        text = data.decode("utf-8")
    except UnicodeDecodeError as exc:
        errors.append(f"{path}:1: not valid UTF-8 ({exc})")
        return [], []
    if text.startswith("\ufeff"):
        text = text[1:]

    top, entries, stack = [], [], []
    names = {}
    for number, line in enumerate(text.splitlines(), start=1):
        where = f"{path}:{number}"
        if not line.strip() or line.startswith("#"):
            continue
        body = line.lstrip(" ")
        indent = len(line) - len(body)
        if body[:1].isspace():
            errors.append(f"{where}: indentation must use spaces only")
            continue
        if indent % 2:
            errors.append(f"{where}: indentation of {indent} spaces is not a "
                          "multiple of 2")
            continue
        level = indent // 2
        if level > len(stack):
            errors.append(f"{where}: indentation jumps from level "
                          f"{len(stack) - 1 if stack else -1} to {level}")
            continue

        parts = body.split("|", 2)
        name = parts[0].strip()
        caption = parts[1].strip() if len(parts) > 1 else ""
        attr_text = parts[2].strip() if len(parts) > 2 else None

        if not name:
            errors.append(f"{where}: missing name")
            continue
        if not NAME_RE.match(name):
            errors.append(f"{where}: name '{name}' has characters other than "
                          "[A-Za-z0-9_]")
        if not caption:
            errors.append(f"{where}: missing caption for '{name}'")
        if name in names:
            errors.append(f"{where}: duplicate name '{name}' (first at line "
                          f"{names[name]})")
        else:
            names[name] = number
        attrs = {}
        if attr_text is not None:
            if not attr_text:
                errors.append(f"{where}: empty attribute list")
            else:
                attrs = parse_attrs(attr_text, where, errors)

        entry = Entry(number, level, name, caption, attrs)
        del stack[level:]
        if stack:
            entry.parent = stack[-1]
            stack[-1].children.append(entry)
        else:
            top.append(entry)
        stack.append(entry)
        entries.append(entry)
    return top, entries


def convention_warnings(path, top, entries):
    warn = []
    for entry in entries:
        if entry.caption == "-" and entry.children:
            warn.append(f"{path}:{entry.line}: separator '{entry.name}' has "
                        "children")
    by_name = {entry.name: entry for entry in top}
    for name in REQUIRED_TOP:
        if name not in by_name:
            warn.append(f"{path}: missing top-level entry '{name}'")
    if top and top[-1].name != "unJanelas":
        warn.append(f"{path}: the last top-level entry is not 'unJanelas'")
    windows = by_name.get("unJanelas")
    if windows is not None:
        got = [(child.name, child.caption) for child in windows.children]
        if got[:len(WINDOW_MENU)] != WINDOW_MENU:
            warn.append(f"{path}:{windows.line}: window menu does not start "
                        "with the standard five arrangements")
        for child in windows.children:
            if {k: v for k, v in child.attrs.items()} != WINDOW_ATTRS:
                warn.append(f"{path}:{child.line}: window entry "
                            f"'{child.name}' needs radio, autocheck, group=9")
    for entry in top:
        if entry.caption != "-" and "&" not in entry.caption:
            if not entry.attrs.get("hidden") and entry.name != "unPushQTX":
                warn.append(f"{path}:{entry.line}: top-level caption "
                            f"'{entry.caption}' has no mnemonic")
    return warn


def collect(args):
    targets = args or [os.path.join(os.path.dirname(os.path.abspath(
        __file__)), os.pardir, "modules", "menus")]
    files = []
    for target in targets:
        if os.path.isdir(target):
            files.extend(os.path.join(target, name)
                         for name in sorted(os.listdir(target))
                         if name.endswith(".menu"))
        else:
            files.append(target)
    return files


def main(argv):
    files = collect(argv[1:])
    if not files:
        print("no .menu files found", file=sys.stderr)
        return 1
    errors, warnings = [], []
    total = total_sep = 0
    rows = []
    for path in files:
        shown = os.path.relpath(path)
        top, entries = parse_file(shown, errors)
        seps = sum(1 for entry in entries if entry.caption == "-")
        rows.append((os.path.basename(path), len(entries), seps))
        total += len(entries)
        total_sep += seps
        warnings.extend(convention_warnings(shown, top, entries))

    width = max(len(row[0]) for row in rows)
    for name, count, seps in rows:
        print(f"{name:<{width}}  {count:5d} entries ({seps} separators)")
    print(f"{'total':<{width}}  {total:5d} entries ({total_sep} separators)")

    for message in warnings:
        print(f"warning: {message}", file=sys.stderr)
    for message in errors:
        print(f"error: {message}", file=sys.stderr)
    if errors:
        print(f"{len(errors)} error(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
