#!/usr/bin/env bash
# install-deps.sh, while another process holds apt's lock: it waits (saying so) and runs apt
# once the lock is free; a lock held past the wait is an error naming the holder. apt-get and
# dpkg-query are stand-ins here, so nothing is installed; the lock itself is the real one.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v python3 >/dev/null || ! command -v lslocks >/dev/null ||
  [ ! -e /var/lib/dpkg/lock-frontend ]; then
  echo "skipped: needs root, python3, lslocks and a dpkg lock file"
  exit 77
fi
work="$(mktemp -d)"
trap 'kill "${holder:-}" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"  # every package reads as missing
printf '#!/bin/sh\necho "$(date +%%s.%%N) $*" >>"%s/apt.log"\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

failures=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# Holds the dpkg front-end lock as apt does (a POSIX record lock) for $1 seconds.
hold_lock() {
  python3 -c 'import fcntl, sys, time
f = open("/var/lib/dpkg/lock-frontend", "w")
fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
print("held", flush=True)
time.sleep(float(sys.argv[1]))' "$1" >"$work/held" &
  holder=$!
  for _ in $(seq 100); do grep -q held "$work/held" 2>/dev/null && return 0; sleep 0.05; done
  echo "could not take the lock (another package manager is running?)"
  exit 77
}

# The lock is let go after 3 s: the script waits, then runs apt.
# Timed from before the holder starts: on a busy machine it may take a while to get going,
# and its 3 s count from then.
start=$(date +%s.%N)
hold_lock 3
PATH="$work/bin:$PATH" SKYHOP_APT_LOCK_WAIT=30 bash "$script" >"$work/out" 2>&1
status=$?
wait "$holder"
check "exits 0 after waiting (got $status)" '[ "$status" -eq 0 ]'
check "says that it waits" 'grep -q "waiting for the package lock held by process" "$work/out"'
check "runs apt update and install" '[ "$(wc -l <"$work/apt.log" 2>/dev/null)" = 2 ]'
first=$(awk 'NR==1 {print $1}' "$work/apt.log" 2>/dev/null)
after=$(awk -v a="${first:-0}" -v b="$start" 'BEGIN { printf "%.2f", a - b }')
late_enough() { [ -n "$first" ] && awk -v d="$after" 'BEGIN { exit !(d >= 2.9) }'; }
check "runs apt only once the lock is free (first call $after s after the start, lock held 3 s)" late_enough
check "asks apt to wait too" 'grep -q "DPkg::Lock::Timeout=30" "$work/apt.log"'

# Held past the wait: a clear error, and apt is not run.
rm -f "$work/apt.log"
hold_lock 5
PATH="$work/bin:$PATH" SKYHOP_APT_LOCK_WAIT=1 bash "$script" >"$work/out" 2>&1
status=$?
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
check "gives up with status 100 (got $status)" '[ "$status" -eq 100 ]'
check "names the holder" 'grep -q "still held by process" "$work/out"'
check "runs no apt" '[ ! -e "$work/apt.log" ]'

# A machine with many locks (parallel builds take thousands): the holder is the first line
# of a long list, and reading it must not end the script by a broken pipe.
rm -f "$work/apt.log"
printf '#!/bin/sh\necho "4242 /var/lib/dpkg/lock-frontend"\nseq 200000 | sed "s|$| /tmp/build.lock|"\n' >"$work/bin/lslocks"
chmod +x "$work/bin/lslocks"
PATH="$work/bin:$PATH" SKYHOP_APT_LOCK_WAIT=1 bash "$script" >"$work/out" 2>&1
status=$?
rm -f "$work/bin/lslocks"
check "reads a long lock list to its end (got $status)" '[ "$status" -eq 100 ] && grep -q "still held by process 4242" "$work/out"'

echo "$((9 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
