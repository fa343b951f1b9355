#!/usr/bin/env python3
"""Writes the page's shell with its own messages in every shipped language.

The page shows a few words before the game's code and data have arrived (the loading line, a
browser that cannot draw the game): those come from the "page." keys of assets/data/strings/
*.json, put into the shell as a table here, so that they read in the browser's language too.
The shell marks the place with a line holding only `/* page texts */`.

usage: web-page-text.py SHELL STRINGS_DIR OUT
"""
import json
import pathlib
import sys

MARK = "/* page texts */"


def main() -> int:
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    shell, strings_dir, out = (pathlib.Path(a) for a in sys.argv[1:])
    table = {}
    for f in sorted(strings_dir.glob("*.json")):
        try:
            data = json.loads(f.read_text(encoding="utf-8"))
        except (OSError, ValueError) as e:
            sys.exit(f"web-page-text: {f}: {e}")
        if not isinstance(data, dict):
            sys.exit(f"web-page-text: {f}: not an object of keys")
        table[f.stem] = {k: v for k, v in sorted(data.items()) if k.startswith("page.") and isinstance(v, str)}
    if "en" not in table:
        sys.exit(f"web-page-text: {strings_dir} has no en.json")
    text = shell.read_text(encoding="utf-8")
    if text.count(MARK) != 1:
        sys.exit(f"web-page-text: {shell} must hold `{MARK}` once")
    # "</" never ends the script early: every "<" in a text is written as an escape.
    literal = json.dumps(table, ensure_ascii=False, sort_keys=True).replace("<", "\\u003c")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text.replace(MARK, "var pageText = " + literal + ";"), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
