#!/usr/bin/env bash
# Shoots the screens the UI pictures are seen on (the start menu, the hangar, the take-off, a
# landing, the radio call, the order screen, the claim) from a window run of a first install,
# so two builds can be compared picture by picture:
#
#   bench/ui_screens.sh GAME OUTDIR [WxH]          # shoots OUTDIR/*.png (and keeps the log there)
#   build/release/bench/png_diff A.png B.png [TOL]  # compares two of them
#
# Needs a display (DISPLAY set, e.g. Xvfb). The run uses the driver's fixed frame step, so the
# same build shoots the same pictures.
set -euo pipefail
game="$1"
out="$2"
window="${3:-1280x720}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() { printf '{"cmd":"screenshot","file":"%s/%s.png"}\n' "$out" "$1"; }
press() { printf '{"cmd":"press","path":"%s"}\n' "$1"; }
wait_s() { printf '{"cmd":"advance","seconds":%s}\n' "$1"; }
{
  wait_s 1
  shot menu
  press "FrontCanvas/MainMenu/PlayBtn"
  wait_s 3
  shot edit
  press "Canvas/EditPanel/PlaneSelection/Roster_Skipper"
  wait_s 0.3
  for kind in body Wing Stabilizer VStabilizer Propeller Tires; do
    press "Canvas/EditPanel/Kinds/$kind/Button"
    wait_s 0.5
    if [[ $kind == Propeller ]]; then
      echo '{"cmd":"ad_finish","reward":false}'
      wait_s 0.3
      shot reward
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
  shot landing-popup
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
  shot cargo
  press "Canvas/CargoPanel/PickBatteries"
  wait_s 0.5
  press "Canvas/CargoPanel/TakeBtn"
  wait_s 0.5
  shot out-of-fuel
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
} >"$work/tour.jsonl"

status=0
"$game" --data-dir "$work/data" --window "$window" --no-vsync --script "$work/tour.jsonl" >"$work/answers.jsonl" 2>"$out/log.txt" || status=$?
if [[ $status -ne 0 ]]; then
  echo "the run reported failed commands (status $status):" >&2
  grep '"ok":false' "$work/answers.jsonl" >&2 || true
fi
exit "$status"
