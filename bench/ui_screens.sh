#!/usr/bin/env bash
# Shoots the screens the UI pictures are seen on (the start menu, the hangar, the take-off, a
# landing, the radio call, the order screen, the claim) from a window run of a first install,
# so two builds can be compared picture by picture:
#
#   bench/ui_screens.sh GAME OUTDIR [WxH]          # shoots OUTDIR/*.png (and keeps the log there)
#   build/release/bench/png_diff A.png B.png [TOL]  # compares two of them
#
# Without a display a private Xvfb is started. The run uses the driver's fixed frame step, so
# the same build shoots the same pictures.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/screens.sh"

game="$1"
out="$2"
window="${3:-1280x720}"
mkdir -p "$out"
screens_display "$((${window%x*} + 64))x$((${window#*x} + 64))"

shot() { shot_to "$out/$1.png"; }
at() {
  case "$1" in
    hint) shot edit ;;
    part-Stabilizer) shot hangar ;;
    part-*) ;;
    *) shot "$1" ;;
  esac
}
first_run_tour >"$work/tour.jsonl"

run_game "$work/tour.jsonl" "$work/answers.jsonl" "$out/log.txt" --data-dir "$work/data" --window "$window"
