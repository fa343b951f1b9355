#!/usr/bin/env bash
# Builds the libraries the web build links that Emscripten does not ship offline (SDL2, Bullet's
# collision and maths parts, SQLite) from Debian's source packages, into a prefix in a cache
# folder that later runs reuse. Prints the prefix on standard output.
#   SKYHOP_WEB_CACHE  the cache folder (default: $XDG_CACHE_HOME/skyhop-web or ~/.cache/skyhop-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${SKYHOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyhop-web}"
jobs="${SKYHOP_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The prefix is tied to the compiler and to this recipe: a change to either builds anew.
emver="$(emcc --version | head -n1)"
recipe="$(cat "$0" "$root/cmake/web/bullet/CMakeLists.txt" | sha256sum | cut -c1-12)"
key="$(printf '%s\n%s\n' "$emver" "$recipe" | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"

# Debian's own sources, fetched by apt (the deb-src line is added by install-deps.sh --web).
log "fetching sources"
apt-get source -qq --download-only libsdl2 bullet sqlite3 >/dev/null 2>&1 || {
  log "apt-get source failed; is the deb-src line for bookworm present? (scripts/install-deps.sh --web)"
  exit 1
}
for f in *.orig.tar.*; do
  case "$f" in *orig-www*) continue ;; esac
  tar xf "$f"
done
sdl_src="$(ls -d "$work"/SDL2-*/ | head -n1)"
bullet_src="$(ls -d "$work"/bullet3-*/ | head -n1)"
sqlite_src="$(ls -d "$work"/sqlite3-*/ | head -n1)"

log "building SDL2"
emcmake cmake -S "$sdl_src" -B "$work/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF >"$work/sdl.log" 2>&1 || { cat "$work/sdl.log" >&2; exit 1; }
cmake --build "$work/sdl-build" -j "$jobs" >>"$work/sdl.log" 2>&1 || { tail -50 "$work/sdl.log" >&2; exit 1; }
cmake --install "$work/sdl-build" >>"$work/sdl.log" 2>&1

log "building Bullet (collision, maths)"
emcmake cmake -S "$root/cmake/web/bullet" -B "$work/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBULLET_SOURCE="$bullet_src" >"$work/bullet.log" 2>&1 ||
  { cat "$work/bullet.log" >&2; exit 1; }
cmake --build "$work/bullet-build" -j "$jobs" >>"$work/bullet.log" 2>&1 || { tail -50 "$work/bullet.log" >&2; exit 1; }
cmake --install "$work/bullet-build" >>"$work/bullet.log" 2>&1

log "building SQLite"
# The amalgamation is generated on the host (it needs tclsh), then compiled for the web.
mkdir -p "$work/sqlite-host"
(cd "$work/sqlite-host" && "$sqlite_src/configure" --disable-tcl >/dev/null 2>&1 && make -s sqlite3.c sqlite3.h >/dev/null 2>&1) ||
  { log "cannot generate the SQLite amalgamation (is tcl installed?)"; exit 1; }
emcc -O2 -c "$work/sqlite-host/sqlite3.c" -o "$work/sqlite-host/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-host/sqlite3.o"
cp "$work/sqlite-host/sqlite3.h" "$work/sqlite-host/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$work/sqlite-host/sqlite3.h" "$prefix/include/"

touch "$prefix/.complete"
rm -rf "$work"
log "libraries ready in $prefix"
echo "$prefix"
