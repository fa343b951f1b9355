#!/usr/bin/env bash
# Shoots the settings panel and the flight HUD laid out for the left hand, at an upright phone's
# shape and the desktop's, into docs/screenshots/settings/: a window run past the first run opens
# the settings from the flight HUD, steps the text size to 125% and turns Left-handed on (both
# take effect at once), shoots the panel, closes it and shoots the HUD. Without a display a
# private Xvfb is started.
#
#   scripts/settings-screenshots.sh [--skip-build]
set -euo pipefail
source "$(dirname "$0")/lib/screens.sh"

screens_game_unless_skipped "$@"
screens_display 2400x2400

face="FrontCanvas/Settings/Panel/Face"
status=0
for shape in 1080x2340 1280x720; do
  {
    past_first_run
    press "Canvas/Flight/SettingsBtn"
    wait_s 0.8
    press "$face/TextSizeRow/Choice"
    press "$face/LeftHandedRow/Switch"
    wait_s 0.3
    shot_to "$work/settings-panel-$shape.png"
    press "$face/CancelBtn"
    wait_s 0.8
    shot_to "$work/left-handed-flight-$shape.png"
  } >"$work/$shape.jsonl"
  run_game "$work/$shape.jsonl" "$work/$shape-answers.jsonl" "$work/$shape-log.txt" \
    --data-dir "$work/data-$shape" --scene islands --window "$shape" || status=$?
done

keep_pngs "$screens_root/docs/screenshots/settings" "$work"/*.png
[[ $kept -eq 4 ]] || { echo "expected 4 screenshots, got $kept" >&2; exit 1; }
exit "$status"
