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

root="$(cd "$(dirname "$0")/.." && pwd)"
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

if [[ $build -eq 1 ]]; then
  cmake --preset release >/dev/null
  cmake --build "$root/build/release" --target skyhop -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
fi
game="$root/build/release/skyhop"
[[ -x "$game" ]] || { echo "no game binary at $game" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  for n in $(seq 91 140); do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then
      Xvfb ":$n" -screen 0 1280x720x24 >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      break
    fi
  done
  [[ -n "$xvfb_pid" ]] || { echo "no free display for Xvfb" >&2; exit 2; }
fi

shot() { printf '{"cmd":"screenshot","file":"%s/tutorial-%s.png"}\n' "$work" "$1"; }
press() { printf '{"cmd":"press","path":"%s"}\n' "$1"; }
wait_s() { printf '{"cmd":"advance","seconds":%s}\n' "$1"; }

{
  # The start menu, then the islands.
  wait_s 1
  [[ -n "$out_dir" ]] && shot menu
  press "FrontCanvas/MainMenu/PlayBtn"
  wait_s 3
  press "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper"
  wait_s 0.3
  for kind in body Wing Stabilizer VStabilizer Propeller Tires; do
    press "Canvas/EditPanel/Kinds/$kind/Button"
    wait_s 0.5
    if [[ $kind == Propeller ]]; then
      # The interstitial that comes with this list, closed; then the reward offered after it.
      echo '{"cmd":"ad_finish","reward":false}'
      wait_s 0.3
      press "Canvas/InterstitialReward/ClaimBtn"
      wait_s 0.3
    fi
    press "Canvas/EditPanel/Catalogue/Tiles/Tile0"
    wait_s 0.5
    [[ $kind == Stabilizer ]] && shot hangar
    press "Canvas/EditPanel/Catalogue/Tiles/Tile0"
    wait_s 5
  done
  echo '{"cmd":"press","target":"PlanEditManager.DoneBtn"}'
  wait_s 3
  echo '{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":0.5}'
  echo '{"cmd":"stick","x":0,"y":1}'
  wait_s 4
  shot takeoff
  echo '{"cmd":"stick","x":0,"y":0}'
  echo '{"cmd":"place","target":"SimpleAirPlaneController","position":[340,15,-200],"euler":[0,-90,0]}'
  echo '{"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10}'
  wait_s 1
  echo '{"cmd":"press","target":"GameManager.landingPOpUp.Auto"}'
  wait_s 3
  shot landing
  wait_s 14
  press "Canvas/Flight/OrderBtn"
  wait_s 3
  shot radio
  wait_s 20
  press "Canvas/Flight/OrdersBtn"
  wait_s 0.6
  shot orders
  press "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn"
  echo '{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1}'
  wait_s 3
  echo '{"cmd":"place","target":"SimpleAirPlaneController","position":[-220,15,-200],"euler":[0,-90,0]}'
  echo '{"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10}'
  wait_s 1
  echo '{"cmd":"press","target":"GameManager.landingPOpUp.Auto"}'
  wait_s 15
  press "Canvas/Flight/CargoBtn"
  wait_s 0.5
  press "Canvas/CargoPanel/PickBatteries"
  wait_s 0.5
  press "Canvas/CargoPanel/TakeBtn"
  wait_s 0.5
  press "Canvas/OutOfFuel/WatchAdBtn"
  wait_s 0.5
  echo '{"cmd":"ad_finish","reward":true}'
  wait_s 2.5
  echo '{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1}'
  wait_s 3
  echo '{"cmd":"place","target":"SimpleAirPlaneController","position":[340,15,-200],"euler":[0,-90,0]}'
  echo '{"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10}'
  wait_s 1
  echo '{"cmd":"press","target":"GameManager.landingPOpUp.Auto"}'
  wait_s 22
  shot claim
  echo '{"cmd":"prefs","key":"TutorialCompleted"}'
} > "$work/first-run.jsonl"

status=0
"$game" --data-dir "$work/data" --window "$window" --no-vsync ${locale:+--locale "$locale"} --script "$work/first-run.jsonl" >"$work/answers.jsonl" 2>"$work/log.txt" || status=$?
if [[ $status -ne 0 ]]; then
  echo "the run reported failed commands (status $status):" >&2
  grep '"ok":false' "$work/answers.jsonl" >&2 || true
fi

dest="${out_dir:-$root/docs/screenshots}"
mkdir -p "$dest"
count=0
for f in "$work"/tutorial-*.png; do
  [[ -e "$f" ]] || continue
  out="$dest/$(basename "$f")"
  # Flat-shaded pictures take a small palette well; plain copies when pngquant is missing.
  if command -v pngquant >/dev/null; then
    pngquant --force --quality=60-90 --output "$out" "$f" || cp "$f" "$out"
  else
    cp "$f" "$out"
  fi
  size=$(stat -c %s "$out")
  echo "$(basename "$out"): $((size / 1024)) KB"
  count=$((count + 1))
done
expected=6
[[ -n "$out_dir" ]] && expected=7
[[ $count -eq $expected ]] || { echo "expected $expected screenshots, got $count" >&2; exit 1; }
exit "$status"
