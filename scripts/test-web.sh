#!/usr/bin/env bash
# The web build tested in a real browser: builds build/web (scripts/build-web.sh), then plays it
# in Debian's headless Chromium through puppeteer-core (tests/web), against a server on
# 127.0.0.1. Chromium is the only browser used; npm installs no browser of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-web.sh
command -v chromium >/dev/null || { echo "test-web: chromium is missing (scripts/install-deps.sh --web)" >&2; exit 1; }
# The lock file pins puppeteer-core; its install scripts (browser downloads) stay off.
if ! (cd tests/web && node -e "process.exit(require('./node_modules/puppeteer-core/package.json').version ===
      require('./package.json').dependencies['puppeteer-core'] ? 0 : 1)" 2>/dev/null); then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
node tests/web/web.test.js build/web
