#!/usr/bin/env bash
# Shoots the same screens at 100% and 150% text on an upright phone (1080x2340): the start
# menu, the hangar's first tutorial hint, the hangar's part list and the order screen, into
# docs/screenshots/text-size/SCREEN-PERCENT.png. A window run of the game on a fresh data folder
# for each size; without a display a private Xvfb is started.
#
#   scripts/text-size-screenshots.sh [--window WxH] [--skip-build]
set -euo pipefail
source "$(dirname "$0")/lib/screens.sh"

window="1080x2340"
build=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --window) window="$2"; shift 2 ;;
    --skip-build) build=0; shift ;;
    *) echo "usage: $0 [--window WxH] [--skip-build]" >&2; exit 2 ;;
  esac
done
screens_game "$build"
screens_display "$((${window%x*} + 64))x$((${window#*x} + 64))"

status=0
for size in 100 150; do
  shot() { shot_to "$work/$1-$size.png"; }
  at() {
    case "$1" in
      menu | hint | orders) shot "$1" ;;
      part-Wing) shot hangar ;;
    esac
  }
  first_run_tour orders >"$work/run-$size.jsonl"
  run_game "$work/run-$size.jsonl" "$work/answers-$size.jsonl" "$work/log-$size.txt" \
    --data-dir "$work/data-$size" --window "$window" --text-size "$size" || status=$?
done

keep_pngs "$screens_root/docs/screenshots/text-size" "$work"/*.png
[[ $kept -eq 8 ]] || { echo "expected 8 screenshots, got $kept" >&2; exit 1; }
exit "$status"
