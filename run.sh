#!/usr/bin/env bash
# Builds the release preset and starts the game with the given options
# (a window by default; --headless for no window).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skyhop -j "$(nproc 2>/dev/null || echo 2)" >&2
exec ./build/release/skyhop "$@"
