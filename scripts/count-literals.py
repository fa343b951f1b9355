#!/usr/bin/env python3
"""Counts the numeric literals of C++ sources other than 0, 1, 2 and 0.5 (in any spelling:
1.0f, 2.f, .5f), per file, most first. Comments, strings and preprocessor lines do not count.

  scripts/count-literals.py [--show FILE] [PATH ...]   (default: src/game/scene)"""
import argparse
import importlib.util
import pathlib
import re

spec = importlib.util.spec_from_file_location("longfunctions", pathlib.Path(__file__).with_name("long-functions.py"))
longfunctions = importlib.util.module_from_spec(spec)
spec.loader.exec_module(longfunctions)

NUMBER = re.compile(
    r"(?<![\w.])(0[xX][0-9a-fA-F']+|\d[\d']*\.?\d*(?:[eE][+-]?\d+)?|\.\d+(?:[eE][+-]?\d+)?)[uUlLfF]*(?![\w.])")
FREE = {0.0, 1.0, 2.0, 0.5}


def value(token):
    t = token.replace("'", "")
    if t[:2].lower() == "0x":
        return float(int(t, 16))
    return float(t)


def literals(path):
    text = longfunctions.blank(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    for no, line in enumerate(text.split("\n"), 1):
        for m in NUMBER.finditer(line):
            if value(m.group(1)) not in FREE:
                found.append((no, m.group(0)))
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("paths", nargs="*", default=["src/game/scene"])
    ap.add_argument("--show", help="print each literal of this file with its line")
    args = ap.parse_args()
    if args.show:
        for no, tok in literals(pathlib.Path(args.show)):
            print(f"{no}: {tok}")
        return
    files = []
    for p in map(pathlib.Path, args.paths):
        files += sorted(p.rglob("*.cpp")) + sorted(p.rglob("*.h")) if p.is_dir() else [p]
    counts = sorted(((len(literals(f)), str(f)) for f in files), reverse=True)
    for n, f in counts:
        if n:
            print(f"{n:5d}  {f}")
    print(f"{sum(n for n, _ in counts):5d}  total")


if __name__ == "__main__":
    main()
