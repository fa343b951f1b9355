#!/usr/bin/env bash
# Takes the README's first-run screenshots from the build itself: a window run of the game on a
# fresh data folder plays the tutorial through the automation driver and shoots the hangar, the
# take-off, the radio call, a landing, the order screen and the claim into
# docs/screenshots/tutorial-*.png. Without a display a private Xvfb is started. --locale runs
# it on a device set to that language; --out puts the pictures (and the start menu's) in another
# folder, as docs/screenshots/languages/ holds each language's.
#
#   scripts/tutorial-screenshots.sh [--window WxH] [--skip-build] [--locale es-ES] [--out DIR]
set -euo pipefail
source "$(dirname "$0")/lib/screens.sh"

window="960x540"
build=1
locale=""
out_dir=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --window) window="$2"; shift 2 ;;
    --skip-build) build=0; shift ;;
    --locale) locale="$2"; shift 2 ;;
    --out) out_dir="$2"; shift 2 ;;
    *) echo "usage: $0 [--window WxH] [--skip-build] [--locale TAG] [--out DIR]" >&2; exit 2 ;;
  esac
done
screens_game "$build"
screens_display 1280x720

shot() { shot_to "$work/tutorial-$1.png"; }
at() {
  case "$1" in
    menu) [[ -z "$out_dir" ]] || shot menu ;;
    part-Stabilizer) shot hangar ;;
    takeoff | landing | radio | orders | claim) shot "$1" ;;
  esac
}
{
  first_run_tour
  echo '{"cmd":"prefs","key":"TutorialCompleted"}'
} >"$work/first-run.jsonl"

status=0
run_game "$work/first-run.jsonl" "$work/answers.jsonl" "$work/log.txt" \
  --data-dir "$work/data" --window "$window" ${locale:+--locale "$locale"} || status=$?

keep_pngs "${out_dir:-$screens_root/docs/screenshots}" "$work"/tutorial-*.png
expected=6
[[ -n "$out_dir" ]] && expected=7
[[ $kept -eq $expected ]] || { echo "expected $expected screenshots, got $kept" >&2; exit 1; }
exit "$status"
