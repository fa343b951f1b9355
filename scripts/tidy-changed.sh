#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bugprone and performance groups) on the C++ files changed
# against a base (default: main), using the release build's compile commands.
#   scripts/tidy-changed.sh            # files changed since main, committed or not
#   scripts/tidy-changed.sh HEAD~3     # since another base
# Exits 1 when clang-tidy reports anything.
set -euo pipefail
cd "$(dirname "$0")/.."

base="${1:-main}"
build="build/release"
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset release >/dev/null
fi
if ! command -v clang-tidy >/dev/null; then
  echo "tidy-changed: clang-tidy is not installed (apt-get install clang-tidy)" >&2
  exit 2
fi

mapfile -t files < <( { git diff --name-only --diff-filter=ACMR "$base" -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp';
                         git ls-files --others --exclude-standard -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp'; } | sort -u)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy-changed: no C++ source changed since $base"
  exit 0
fi

# The precompiled header is GCC's; clang-tidy reads the same flags without it.
filtered="$(mktemp -d)"
trap 'rm -rf "$filtered"' EXIT
python3 - "$build/compile_commands.json" "$filtered/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
for e in entries:
    cmd = e.get("command", "")
    cmd = re.sub(r"-include \S+cmake_pch\.hxx", "", cmd)
    cmd = re.sub(r"-W(no-)?(invalid-pch|stringop-overread|stringop-overflow|restrict|array-bounds)\b", "", cmd)
    e["command"] = cmd
json.dump(entries, open(sys.argv[2], "w"))
PY

echo "tidy-changed: ${#files[@]} file(s) since $base"
status=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  out="$(clang-tidy --quiet -p "$filtered" "$f" 2>/dev/null || true)"
  if [ -n "$out" ]; then
    echo "$out"
    status=1
  fi
done
exit $status
