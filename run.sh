#!/usr/bin/env bash
# Builds the release preset and starts the game with the given options
# (a window by default; --headless for no window; --web for the browser version).
set -euo pipefail
cd "$(dirname "$0")"
# --web [PORT]: builds the web version into build/web and serves it on 127.0.0.1 (default port
# 8080); open the printed address in a browser (a phone's, or a desktop's in phone emulation).
if [ "${1:-}" = "--web" ]; then
  ./scripts/build-web.sh
  exec node tests/web/serve.js build/web "${2:-8080}"
fi
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skyhop -j "$(nproc 2>/dev/null || echo 2)" >&2
exec ./build/release/skyhop "$@"
