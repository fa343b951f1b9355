# shellcheck shell=bash
# Sourced by the scripts that shoot the game's screens from a window run driven by the
# automation driver (scripts/*-screenshots.sh, bench/ui_screens.sh): the build, a scratch
# folder, a private Xvfb when there is no display, the driver's commands, the first-run tour
# they share, the run itself and the shrinking of the pictures. Each script keeps only what it
# shoots and where the pictures go.
#
# Needs `set -euo pipefail` in the caller, like the rest of scripts/.

screens_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Builds the game unless the caller was asked not to (0 skips), then names it in $game.
screens_game() {
  if [[ "${1:-1}" -eq 1 ]]; then
    cmake --preset release >/dev/null
    cmake --build "$screens_root/build/release" --target skyhop -j3 >/dev/null
  fi
  game="$screens_root/build/release/skyhop"
  [[ -x "$game" ]] || { echo "no game binary at $game" >&2; exit 2; }
}

# For the scripts whose only option is --skip-build.
screens_game_unless_skipped() {
  case "${1:-}" in
    "") screens_game 1 ;;
    --skip-build) screens_game 0 ;;
    *) echo "usage: $0 [--skip-build]" >&2; exit 2 ;;
  esac
}

# A scratch folder in $work, removed on exit with the Xvfb this script started.
work="$(mktemp -d)"
screens_xvfb_pid=""
screens_cleanup() {
  [[ -n "$screens_xvfb_pid" ]] && kill "$screens_xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap screens_cleanup EXIT

# Starts a private Xvfb of the given size (WxH) when there is no display; the window must fit.
screens_display() {
  [[ -z "${DISPLAY:-}" ]] || return 0
  local n
  for n in $(seq 91 140); do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then
      Xvfb ":$n" -screen 0 "$1x24" >/dev/null 2>&1 &
      screens_xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      return 0
    fi
  done
  echo "no free display for Xvfb" >&2
  exit 2
}

# The driver's commands, one JSON line each.
shot_to() { printf '{"cmd":"screenshot","file":"%s"}\n' "$1"; }
press() { printf '{"cmd":"press","path":"%s"}\n' "$1"; }
press_target() { printf '{"cmd":"press","target":"%s"}\n' "$1"; }
wait_s() { printf '{"cmd":"advance","seconds":%s}\n' "$1"; }
throttle() { printf '{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":%s}\n' "$1"; }
# Puts the plane just short of an island's strip, slow, and lands it with the popup's Auto.
auto_land_from() {
  printf '{"cmd":"place","target":"SimpleAirPlaneController","position":[%s,15,-200],"euler":[0,-90,0]}\n' "$1"
  echo '{"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10}'
  wait_s 1
  "${2:-true}"
  press_target "GameManager.landingPOpUp.Auto"
}

# The first run as a new player plays it: the start menu, the hangar's parts one kind after the
# other, the take-off, the landing at the hub, the radio call, the order screen, the hospital's
# batteries and the claim. At each moment worth a picture it calls the caller's
# `at NAME` (menu, hint, reward, part-KIND, takeoff, landing-popup, landing, radio, orders,
# cargo, out-of-fuel, claim); it stops after `at UNTIL` when an UNTIL is given.
first_run_tour() {
  local until="${1:-}"
  _at() { at "$1"; [[ "$1" != "$until" ]]; }
  wait_s 1
  _at menu || return 0
  press "FrontCanvas/MainMenu/PlayBtn"
  wait_s 3
  _at hint || return 0
  press "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper"
  wait_s 0.3
  local kind
  for kind in body Wing Stabilizer VStabilizer Propeller Tires; do
    press "Canvas/EditPanel/Kinds/$kind/Button"
    wait_s 0.5
    if [[ $kind == Propeller ]]; then
      # The interstitial that comes with this list, closed; then the reward offered after it.
      echo '{"cmd":"ad_finish","reward":false}'
      wait_s 0.3
      _at reward || return 0
      press "Canvas/InterstitialReward/ClaimBtn"
      wait_s 0.3
    fi
    press "Canvas/EditPanel/Catalogue/Tiles/Tile0"
    wait_s 0.5
    _at "part-$kind" || return 0
    press "Canvas/EditPanel/Catalogue/Tiles/Tile0"
    wait_s 5
  done
  press_target "PlanEditManager.DoneBtn"
  wait_s 3
  throttle 0.5
  echo '{"cmd":"stick","x":0,"y":1}'
  wait_s 4
  _at takeoff || return 0
  echo '{"cmd":"stick","x":0,"y":0}'
  auto_land_from 340 "_at_landing_popup"
  wait_s 3
  _at landing || return 0
  wait_s 14
  press "Canvas/Flight/OrderBtn"
  wait_s 3
  _at radio || return 0
  wait_s 20
  press "Canvas/Flight/OrdersBtn"
  wait_s 0.6
  _at orders || return 0
  press "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn"
  throttle 1
  wait_s 3
  auto_land_from -220
  wait_s 15
  press "Canvas/Flight/CargoBtn"
  wait_s 0.5
  _at cargo || return 0
  press "Canvas/CargoPanel/PickBatteries"
  wait_s 0.5
  press "Canvas/CargoPanel/TakeBtn"
  wait_s 0.5
  _at out-of-fuel || return 0
  press "Canvas/OutOfFuel/WatchAdBtn"
  wait_s 0.5
  echo '{"cmd":"ad_finish","reward":true}'
  wait_s 2.5
  throttle 1
  wait_s 3
  auto_land_from 340
  wait_s 22
  _at claim || true
}
# The landing popup comes up before the tour can stop there, so it is shot but never ends it.
_at_landing_popup() { at landing-popup; }

# Past the first run: the day's reward collected, the starter plane out of the hangar, flying.
past_first_run() {
  echo '{"cmd":"prefs_set","key":"TutorialCompleted","int":1}'
  echo '{"cmd":"restart"}'
  wait_s 1.5
  press_target "DailyRewardManager.collectButton"
  wait_s 1.5
  press_target "DailyRewardManager.CloseBtn"
  wait_s 1
  echo '{"cmd":"call","target":"PlanBuilderManager.StartEdit1"}'
  press_target "PlanEditManager.DoneBtn"
  wait_s 2
}

# Runs the game on SCRIPT (driver lines), the answers to ANSWERS and the log to LOG, with the
# rest as the game's options; names the failed commands and returns the game's status.
run_game() {
  local script="$1" answers="$2" log="$3"
  shift 3
  local status=0
  "$game" --no-vsync "$@" --script "$script" >"$answers" 2>"$log" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "the run reported failed commands (status $status):" >&2
    grep '"ok":false' "$answers" >&2 || true
  fi
  return "$status"
}

# Copies a picture, on a small palette when pngquant is at hand (flat-shaded pictures take one
# well), as is when it is not.
keep_png() {
  if command -v pngquant >/dev/null; then
    pngquant --force --quality=60-90 --output "$2" "$1" || cp "$1" "$2"
  else
    cp "$1" "$2"
  fi
}

# Keeps each of the pictures given after DEST in DEST under its own name, tells its size and
# counts them in $kept (a pattern that matched nothing is skipped).
keep_pngs() {
  local dest="$1" f
  shift
  kept=0
  mkdir -p "$dest"
  for f in "$@"; do
    [[ -e "$f" ]] || continue
    keep_png "$f" "$dest/$(basename "$f")"
    echo "$(basename "$f"): $(($(stat -c %s "$dest/$(basename "$f")") / 1024)) KB"
    kept=$((kept + 1))
  done
}
