#!/usr/bin/env bash
# Builds Skyhop from scratch and runs every test: the whole suite in the release build, then the
# unit tests again under AddressSanitizer + UndefinedBehaviorSanitizer, then the platform tests
# (the HTTP and analytics worker threads) under ThreadSanitizer (SKYHOP_TSAN=0 skips it), then
# the web build in headless Chromium with touch (SKYHOP_WEB=0 skips it).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
# Paths inside this clone are hashed relative to it, so a clone in another folder shares the
# compiler cache (the build's compiler launcher sets the same).
export CCACHE_BASEDIR="$PWD"

# Window tests need a display; start a private Xvfb when there is none.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in 99 98 97 96 95; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      # A loaded machine may take a while to bring the server up: wait for its socket.
      for _ in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
      done
      break
    fi
  done
fi

phase_start=$SECONDS
phase() { echo "== $1 ($((SECONDS - phase_start)) s so far)"; }

phase "release build: all tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

# Only the unit suites run under the sanitizers, so only they are built.
phase "asan build: unit tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

if [ "${SKYHOP_TSAN:-1}" != "0" ]; then
  phase "tsan build: platform tests under ThreadSanitizer"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --preset tsan -j "$jobs"
fi
if [ "${SKYHOP_WEB:-1}" != "0" ]; then
  phase "web build: the game in headless Chromium with touch (scripts/test-web.sh)"
  ./scripts/test-web.sh
fi
phase "all passed"
