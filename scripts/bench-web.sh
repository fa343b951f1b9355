#!/usr/bin/env bash
# The web build's first frame on a fresh browser profile, measured several times (median
# printed), then the frame rate of a flight on a 2.625-density phone screen and the download's
# size: scripts/bench-web.sh [RUNS] [QUERY] [FPS_RUNS]. Uses build/web as it is
# (scripts/build-web.sh makes it) and Debian's headless Chromium, like scripts/test-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || { echo "bench-web: no build/web; run scripts/build-web.sh" >&2; exit 1; }
[ -d tests/web/node_modules/puppeteer-core ] ||
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
node tests/web/first-frame.bench.js build/web "${1:-7}" "${2:-fullscreen=0}" "${3:-3}"
