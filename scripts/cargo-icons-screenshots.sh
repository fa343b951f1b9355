#!/usr/bin/env bash
# Takes the cargo icons' screenshots from the build itself: a window run past the first run
# takes the order for food and tools at the hub and shoots the radio call, the order screen,
# the cargo panel (as the hub offers it, and with every kind's button shown) and the hold,
# at an upright phone's shape and the desktop's, into docs/screenshots/cargo-icons/; the
# order screen and the full cargo panel also in grey (how the icons read without their
# colours). Without a display a private Xvfb is started.
#
#   scripts/cargo-icons-screenshots.sh [--skip-build]
set -euo pipefail

source "$(dirname "$0")/lib/screens.sh"

screens_game_unless_skipped "$@"
screens_display 2400x2400

out="$screens_root/docs/screenshots/cargo-icons"
mkdir -p "$out"
status=0
for shape in 1080x2340 1280x720; do
  shot() { shot_to "$work/$shape-$1.png"; }
  {
    past_first_run
    # The turbine crew's order: food and tools, both to be had at the hub.
    echo '{"cmd":"set","target":"AirportRequestHandler.currentOrderIndex","value":3}'
    press "Canvas/Flight/OrderBtn"
    wait_s 2
    shot radio
    press "Canvas/Flight/OrdersBtn"
    wait_s 0.6
    shot orders
    press "Canvas/OrderScreen/Panel/Card_Wind_Turbine/AcceptBtn"
    wait_s 0.5
    press "Canvas/Flight/CargoBtn"
    wait_s 0.6
    shot cargo
    for kind in Medicine Lumber Batteries; do
      printf '{"cmd":"set","target":"MyPurchaseAbleItem1[itemName=%s].gameObject.active","value":true}\n' "$kind"
    done
    wait_s 0.3
    shot cargo-every-kind
    press "Canvas/CargoPanel/TakeBtn"
    press "Canvas/CargoPanel/PickFood"
    press "Canvas/CargoPanel/TakeBtn"
    press "Canvas/CargoPanel/CloseBtn"
    wait_s 0.6
    shot hold
  } > "$work/$shape.jsonl"
  run_game "$work/$shape.jsonl" "$work/$shape-answers.jsonl" "$work/$shape-log.txt" \
    --data-dir "$work/data-$shape" --scene islands --window "$shape" || status=$?
done

# A PNG in grey (ITU-R 601 luma), with Python's standard library only.
grey() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, w, h, ctype = 8, b"", 0, 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and ctype in (2, 6), "8-bit RGB or RGBA only"
    elif kind == b"IDAT":
        idat += body
    pos += n + 12
bpp = 3 if ctype == 2 else 4
raw, stride, prev, rows = zlib.decompress(idat), w * bpp, bytearray(w * bpp), []
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    prev = line
    rows.append(b"\0" + bytes((299 * line[x] + 587 * line[x + 1] + 114 * line[x + 2]) // 1000
                               for x in range(0, stride, bpp)))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
open(sys.argv[2], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0)) +
                              chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
PY
}

count=0
for f in "$work"/*.png; do
  [[ -e "$f" ]] || continue
  name="$(basename "$f" .png)"
  keep_png "$f" "$out/$name.png"
  # In grey: the order screen and the panel with every kind, where the kinds sit side by side.
  if [[ $name == *-orders || $name == *-cargo-every-kind ]]; then
    grey "$f" "$work/$name-grey.png"
    keep_png "$work/$name-grey.png" "$out/$name-grey.png"
  fi
  echo "$name.png: $(($(stat -c %s "$out/$name.png") / 1024)) KB"
  count=$((count + 1))
done
[[ $count -eq 10 ]] || { echo "expected 10 screenshots, got $count" >&2; exit 1; }
exit "$status"
