#!/usr/bin/env bash
# Installs the Debian packages Skyhop needs to build, test and run on the desktop.
# Idempotent: when everything is present it only checks and returns.
#   --web  also what the web build and its browser test need: Emscripten, Chromium, Node's npm, fontTools,
#          and Debian's source packages (a deb-src line) for the libraries built for the web.
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  cmake ninja-build g++ pkg-config
  clang-14 libclang-rt-14-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri mesa-utils
  libglm-dev libbullet-dev libopenal-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libcpp-httplib-dev libcli11-dev libstb-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth ccache
)
# The play-test bot (tests/bot) runs on Node; Debian's nodejs where there is no node.
command -v node >/dev/null || command -v nodejs >/dev/null || packages+=(nodejs)
if [ "$web" = 1 ]; then
  # python3-fonttools cuts the page's fonts down (scripts/web-fonts.py).
  packages+=(emscripten chromium tcl dpkg-dev gzip python3-fonttools)
  # Node may come from elsewhere with its own npm; Debian's npm only where there is none.
  command -v npm >/dev/null || packages+=(npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

need_update=0
src_list=/etc/apt/sources.list.d/skyhop-web-src.sources
if [ "$web" = 1 ] && ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: adding Debian's source packages (bookworm) for the web libraries" >&2
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $sudo tee "$src_list" >/dev/null
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  [ "$need_update" = 1 ] && $sudo apt-get -o DPkg::Lock::Timeout=300 update -q >/dev/null
  exit 0
fi

# Another package manager (an unattended upgrade, a second terminal) may hold apt's locks: wait
# for it, a few minutes at most, saying so, rather than failing at once with apt's exit 100.
lock_wait="${SKYHOP_APT_LOCK_WAIT:-300}"
# awk reads the whole list: leaving at the first match would cut lslocks off mid-write, and
# on a machine with many locks (parallel builds) its SIGPIPE would end this script.
apt_lock_holder() {
  lslocks -n -r -o PID,PATH 2>/dev/null |
    awk '!found && $2 ~ "^/var/lib/dpkg/lock(-frontend)?$|^/var/lib/apt/lists/lock$|^/var/cache/apt/archives/lock$" { print $1; found = 1 }'
}
wait_for_apt_lock() {
  local holder waited=0
  holder="$(apt_lock_holder)"
  [ -z "$holder" ] && return 0
  echo "install-deps: waiting for the package lock held by process $holder ($(ps -o comm= -p "$holder" 2>/dev/null || echo '?')), up to $lock_wait s" >&2
  while [ -n "$holder" ] && [ "$waited" -lt "$lock_wait" ]; do
    sleep 1
    waited=$((waited + 1))
    holder="$(apt_lock_holder)"
  done
  if [ -n "$holder" ]; then
    echo "install-deps: the package lock is still held by process $holder after $lock_wait s; giving up" >&2
    exit 100
  fi
  echo "install-deps: the package lock is free after ${waited} s" >&2
}
apt_get() {
  wait_for_apt_lock
  # apt waits too, for a lock taken between the check and its start.
  $sudo apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@"
}

echo "install-deps: installing ${missing[*]}" >&2
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
