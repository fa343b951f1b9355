#!/usr/bin/env bash
# Builds the libraries the web build links that Emscripten does not ship offline (SDL2, Bullet's
# collision and maths parts, SQLite) from Debian's source packages, into a prefix in a cache
# folder that later runs reuse. Prints the prefix on standard output.
#   SKYHOP_WEB_CACHE  the cache folder (default: $XDG_CACHE_HOME/skyhop-web or ~/.cache/skyhop-web)
#   SKYHOP_WEB_JOBS   parallel compile jobs (default: the number of cores)
# Only the parts the game uses are compiled, straight with emcc (no configure step: each check
# would run emcc again), the three libraries side by side.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${SKYHOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyhop-web}"
jobs="${SKYHOP_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The prefix is tied to the compiler and to this recipe: a change to either builds anew.
emver="$(emcc --version | head -n1)"
recipe="$(cat "$0" "$root"/cmake/web/sdl/* | sha256sum | cut -c1-12)"
key="$(printf '%s\n%s\n' "$emver" "$recipe" | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }
start=$SECONDS
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include/SDL2" "$prefix/include/bullet" "$prefix/lib/cmake/SDL2"
cd "$work"

# Debian's own sources, fetched by apt (the deb-src line is added by install-deps.sh --web).
log "fetching sources"
apt-get source -qq --download-only libsdl2 bullet sqlite3 >/dev/null 2>&1 || {
  log "apt-get source failed; is the deb-src line for bookworm present? (scripts/install-deps.sh --web)"
  exit 1
}
tar xf libsdl2_*.orig.tar.* --wildcards '*/src' '*/include'
tar xf bullet_*.orig.tar.* --wildcards '*/src/LinearMath' '*/src/BulletCollision' '*/src/btBulletCollisionCommon.h'
tar xf sqlite3_*.orig.tar.xz
sdl_src="$(ls -d "$work"/SDL2-*/ | head -n1)"
bullet_src="$(ls -d "$work"/bullet3-*/ | head -n1)"
sqlite_src="$(ls -d "$work"/sqlite3-*/ | head -n1)"

# Compiles the files named on standard input into ARCHIVE with emcc, in up to $jobs batches side
# by side (one emcc run per batch: each run costs a Python start-up). FLAGS... go to each run.
compile_into() {
  local archive="$1" dir="$2"
  shift 2
  mkdir -p "$dir"
  local list="$dir/sources"
  cat >"$list"
  local dups
  dups="$(xargs -n1 basename <"$list" | sort | uniq -d)"
  [ -z "$dups" ] || { log "two sources share a name ($dups): give them their own batches"; return 1; }
  local n
  n=$(wc -l <"$list")
  local per=$(((n + jobs - 1) / jobs))
  split -l "$per" "$list" "$dir/batch-"
  for b in "$dir"/batch-*; do
    mkdir -p "$b.o"
    (cd "$b.o" && xargs emcc -c "$@" <"$b") &
  done
  local failed=0
  for _ in "$dir"/batch-*.o; do wait -n || failed=1; done
  [ "$failed" = 0 ] || return 1
  emar rcs "$archive" "$dir"/batch-*.o/*.o
}

build_sdl() {
  # SDL's public headers with the configuration of cmake/web/sdl.
  cp "$sdl_src"/include/*.h "$prefix/include/SDL2/"
  cp "$root/cmake/web/sdl/SDL_config.h" "$prefix/include/SDL2/SDL_config.h"
  local s="$sdl_src/src"
  {
    ls "$s"/*.c "$s"/atomic/*.c "$s"/cpuinfo/*.c "$s"/dynapi/*.c "$s"/events/*.c "$s"/file/*.c \
      "$s"/filesystem/emscripten/*.c "$s"/haptic/*.c "$s"/haptic/dummy/*.c "$s"/joystick/*.c \
      "$s"/joystick/emscripten/*.c "$s"/libm/*.c "$s"/loadso/dummy/*.c "$s"/locale/*.c \
      "$s"/locale/emscripten/*.c "$s"/misc/*.c "$s"/misc/emscripten/*.c "$s"/power/*.c \
      "$s"/power/emscripten/*.c "$s"/sensor/*.c "$s"/sensor/dummy/*.c "$s"/stdlib/*.c "$s"/thread/*.c \
      "$s"/thread/generic/*.c "$s"/timer/*.c "$s"/timer/unix/*.c "$s"/video/*.c "$s"/video/emscripten/*.c \
      "$s"/video/yuv2rgb/*.c
  } | compile_into "$prefix/lib/libSDL2.a" "$work/sdl" -O2 -w -DUSING_GENERATED_CONFIG_H \
      -I"$prefix/include/SDL2" -I"$s" -I"$s/../include"
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<CONFIG
# SDL2 as scripts/web-deps.sh built it for the web (static, its Emscripten drivers only).
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "\${CMAKE_CURRENT_LIST_DIR}/../../libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "\${CMAKE_CURRENT_LIST_DIR}/../../../include;\${CMAKE_CURRENT_LIST_DIR}/../../../include/SDL2")
endif()
set(SDL2_FOUND TRUE)
CONFIG
}

build_bullet() {
  # The collision detection and its maths, less GImpact (meshes against meshes, which the game
  # never registers). One translation unit per library: Bullet is written to compile that way.
  local s="$bullet_src/src"
  (cd "$s" && find LinearMath -name '*.cpp' | sort | sed 's/.*/#include "&"/') >"$work/bullet-math.cpp"
  (cd "$s" && find BulletCollision -name '*.cpp' ! -path '*/Gimpact/*' | sort | sed 's/.*/#include "&"/') \
    >"$work/bullet-collision.cpp"
  mkdir -p "$work/bullet"
  emcc -O2 -w -I"$s" -c "$work/bullet-math.cpp" -o "$work/bullet/math.o" &
  local math=$!
  emcc -O2 -w -I"$s" -c "$work/bullet-collision.cpp" -o "$work/bullet/collision.o"
  wait "$math"
  emar rcs "$prefix/lib/libLinearMath.a" "$work/bullet/math.o"
  emar rcs "$prefix/lib/libBulletCollision.a" "$work/bullet/collision.o"
  (cd "$s" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_sqlite() {
  # The amalgamation is generated on the host (it needs tclsh), then compiled for the web.
  mkdir -p "$work/sqlite-host"
  (cd "$work/sqlite-host" && "$sqlite_src/configure" --disable-tcl >/dev/null 2>&1 && make -s sqlite3.c sqlite3.h >/dev/null 2>&1) ||
    { log "cannot generate the SQLite amalgamation (is tcl installed?)"; return 1; }
  emcc -O2 -c "$work/sqlite-host/sqlite3.c" -o "$work/sqlite-host/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-host/sqlite3.o"
  cp "$work/sqlite-host/sqlite3.h" "$prefix/include/"
}

# Side by side; each one's output in its log, shown when it fails.
log "building SDL2, Bullet (collision, maths) and SQLite"
pids=()
for lib in sdl bullet sqlite; do
  ( t=$SECONDS; "build_$lib" >"$work/$lib.log" 2>&1 && echo "web-deps: $lib built in $((SECONDS - t)) s" >&2 ) &
  pids+=("$!:$lib")
done
failed=0
for p in "${pids[@]}"; do
  if ! wait "${p%%:*}"; then
    log "building ${p#*:} failed:"
    tail -40 "$work/${p#*:}.log" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1

touch "$prefix/.complete"
rm -rf "$work"
log "libraries ready in $prefix ($((SECONDS - start)) s)"
echo "$prefix"
