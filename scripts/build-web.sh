#!/usr/bin/env bash
# Builds the game for the web into build/web/: index.html, skyhop.js, skyhop.wasm and
# skyhop.data (the packed assets and fonts), with .gz copies for servers that send them.
# The libraries Emscripten lacks come from scripts/web-deps.sh, cached between runs.
#   SKYHOP_WEB_JOBS   parallel compile jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
jobs="${SKYHOP_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export SKYHOP_WEB_JOBS="$jobs"
# Debian's Node keeps the modules emcc's optimiser needs in its own folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Emscripten's cache stays out of the system folder when that is not writable.
t0=$SECONDS
prefix="$(./scripts/web-deps.sh)"
export SKYHOP_WEB_PREFIX="$prefix"
t1=$SECONDS
cmake --preset web >/dev/null
t2=$SECONDS
cmake --build --preset web --target skyhop -j "$jobs"
t3=$SECONDS
out=build/web
rm -rf "$out"
mkdir -p "$out"
src=build/web-cmake
cp "$src/skyhop.html" "$out/index.html"
cp "$src/skyhop.js" "$src/skyhop.wasm" "$src/skyhop.data" "$out/"
# The installable app around it: the manifest, its icons (drawn by scripts/web-icons.js) and
# the service worker that keeps this build for offline starts, named by what the build holds.
cp src/app/web/manifest.webmanifest "$out/"
node scripts/web-icons.js "$out"
build="$(cat "$out"/index.html "$out"/skyhop.js "$out"/skyhop.wasm "$out"/skyhop.data "$out"/manifest.webmanifest \
  "$out"/icon-*.png src/app/web/sw.js | sha256sum | cut -c1-16)"
sed "s/@SKYHOP_BUILD@/$build/" src/app/web/sw.js >"$out/sw.js"
for f in skyhop.js skyhop.wasm skyhop.data index.html; do gzip -9 -k -n "$out/$f"; done
total=$(cat "$out"/skyhop.js.gz "$out"/skyhop.wasm.gz "$out"/skyhop.data.gz | wc -c)
echo "build-web: $out ready; download $((total / 1024)) KiB compressed (js + wasm + data);" \
  "libraries $((t1 - t0)) s, configure $((t2 - t1)) s, game $((t3 - t2)) s, packing $((SECONDS - t3)) s" >&2
