#!/usr/bin/env python3
"""Lists the longest functions of C++ sources: the lines from a function's opening brace to its
closing brace, both counted. Lambdas and blocks count towards the function around them.

  scripts/long-functions.py [--top N] [--over LINES] [PATH ...]   (default: src/game)

Comments, strings and preprocessor lines are blanked before the braces are matched, so a brace
in a text or a comment does not move a count."""
import argparse
import pathlib
import re
import sys

CONTROL = {"if", "for", "while", "switch", "catch", "do", "else", "try", "return"}


def blank(text):
    """The source with comments, strings, character literals and preprocessor lines replaced by
    spaces (line breaks kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                # A digit separator (1'000).
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def function_name(header):
    """The name of the function whose header is `header` (text since the previous ; { or }),
    or None when the brace opens something else."""
    h = " ".join(header.split())
    if not h or "(" not in h:
        return None
    if re.match(r"^(namespace|class|struct|union|enum)\b", h):
        return None
    before = h[: h.index("(")].strip()
    if "=" in before and not re.search(r"operator\s*\S*=", before):
        return None  # an initializer or a lambda kept in a variable: part of its scope
    m = re.search(r"([~\w:]+(?:operator\s*[^\s(]+)?)\s*$", before)
    if not m:
        return None
    name = m.group(1)
    if name.split("::")[-1] in CONTROL:
        return None
    return name


def functions(path):
    text = blank(path.read_text(encoding="utf-8", errors="replace"))
    stack = []  # (kind, name, line) per open brace
    found = []
    last = 0
    line = 1
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c == "{":
            in_function = any(k == "function" for k, _, _ in stack)
            name = None if in_function else function_name(text[last:i])
            stack.append(("function" if name else "scope", name, line))
            last = i + 1
        elif c == "}":
            if stack:
                kind, name, start = stack.pop()
                if kind == "function":
                    found.append((line - start + 1, str(path), start, name))
            last = i + 1
        elif c == ";":
            last = i + 1
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("paths", nargs="*", default=["src/game"])
    ap.add_argument("--top", type=int, default=20)
    ap.add_argument("--over", type=int, default=0, help="list every function longer than this instead")
    args = ap.parse_args()
    files = []
    for p in map(pathlib.Path, args.paths):
        files += sorted(p.rglob("*.cpp")) + sorted(p.rglob("*.h")) if p.is_dir() else [p]
    found = sorted((f for file in files for f in functions(file)), key=lambda f: (-f[0], f[1], f[2]))
    shown = [f for f in found if f[0] > args.over] if args.over else found[: args.top]
    for lines, file, start, name in shown:
        print(f"{lines:5d}  {file}:{start}  {name}")
    over80 = sum(1 for f in found if f[0] > 80)
    print(f"functions: {len(found)}, longer than 80 lines: {over80}", file=sys.stderr)


if __name__ == "__main__":
    main()
