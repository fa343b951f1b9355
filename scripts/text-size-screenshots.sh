#!/usr/bin/env bash
# Shoots the same screens at 100% and 150% text on an upright phone (1080x2340): the start
# menu, the hangar's first tutorial hint, the hangar's part list and the order screen, into
# docs/screenshots/text-size/SCREEN-PERCENT.png. A window run of the game on a fresh data folder
# for each size; without a display a private Xvfb is started.
#
#   scripts/text-size-screenshots.sh [--window WxH] [--skip-build]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
window="1080x2340"
build=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --window) window="$2"; shift 2 ;;
    --skip-build) build=0; shift ;;
    *) echo "usage: $0 [--window WxH] [--skip-build]" >&2; exit 2 ;;
  esac
done

if [[ $build -eq 1 ]]; then
  cmake --preset release >/dev/null
  cmake --build "$root/build/release" --target skyhop -j3 >/dev/null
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
  w="${window%x*}" h="${window#*x}"
  for n in $(seq 91 140); do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then
      Xvfb ":$n" -screen 0 "$((w + 64))x$((h + 64))x24" >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      break
    fi
  done
  [[ -n "$xvfb_pid" ]] || { echo "no free display for Xvfb" >&2; exit 2; }
fi

out="$root/docs/screenshots/text-size"
mkdir -p "$out"
status=0
for size in 100 150; do
  shot() { printf '{"cmd":"screenshot","file":"%s/%s-%s.png"}\n' "$work" "$1" "$size"; }
  press() { printf '{"cmd":"press","path":"%s"}\n' "$1"; }
  wait_s() { printf '{"cmd":"advance","seconds":%s}\n' "$1"; }
  {
    wait_s 1
    shot menu
    press "FrontCanvas/MainMenu/PlayBtn"
    wait_s 3
    shot hint
    press "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper"
    wait_s 0.3
    for kind in body Wing Stabilizer VStabilizer Propeller Tires; do
      press "Canvas/EditPanel/Kinds/$kind/Button"
      wait_s 0.5
      if [[ $kind == Propeller ]]; then
        echo '{"cmd":"ad_finish","reward":false}'
        wait_s 0.3
        press "Canvas/InterstitialReward/ClaimBtn"
        wait_s 0.3
      fi
      press "Canvas/EditPanel/Catalogue/Tiles/Tile0"
      wait_s 0.5
      [[ $kind == Wing ]] && shot hangar
      press "Canvas/EditPanel/Catalogue/Tiles/Tile0"
      wait_s 5
    done
    echo '{"cmd":"press","target":"PlanEditManager.DoneBtn"}'
    wait_s 3
    echo '{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":0.5}'
    echo '{"cmd":"stick","x":0,"y":1}'
    wait_s 4
    echo '{"cmd":"stick","x":0,"y":0}'
    echo '{"cmd":"place","target":"SimpleAirPlaneController","position":[340,15,-200],"euler":[0,-90,0]}'
    echo '{"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10}'
    wait_s 1
    echo '{"cmd":"press","target":"GameManager.landingPOpUp.Auto"}'
    wait_s 17
    press "Canvas/Flight/OrderBtn"
    wait_s 23
    press "Canvas/Flight/OrdersBtn"
    wait_s 0.6
    shot orders
  } > "$work/run-$size.jsonl"
  "$game" --data-dir "$work/data-$size" --window "$window" --no-vsync --text-size "$size" \
    --script "$work/run-$size.jsonl" >"$work/answers-$size.jsonl" 2>"$work/log-$size.txt" || {
    status=$?
    echo "the $size% run reported failed commands (status $status):" >&2
    grep '"ok":false' "$work/answers-$size.jsonl" >&2 || true
  }
done

count=0
for f in "$work"/*.png; do
  [[ -e "$f" ]] || continue
  to="$out/$(basename "$f")"
  if command -v pngquant >/dev/null; then
    pngquant --force --quality=60-90 --output "$to" "$f" || cp "$f" "$to"
  else
    cp "$f" "$to"
  fi
  echo "$(basename "$to"): $(($(stat -c %s "$to") / 1024)) KB"
  count=$((count + 1))
done
[[ $count -eq 8 ]] || { echo "expected 8 screenshots, got $count" >&2; exit 1; }
exit "$status"
