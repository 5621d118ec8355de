#!/usr/bin/env bash
# Builds the web build's libraries with emscripten into one prefix: SDL2, Box2D and SQLite from the sources of the
# Debian packages the native build links (same versions), GoogleTest from Debian's googletest sources, stb's
# implementation unit, and copies of the header-only libraries so that the cross build finds nothing native.
# usage: web-deps.sh PREFIX   (an empty or new folder; the libraries stay where they are built)
set -euo pipefail
prefix=$1
jobs=${INKFALL_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/share/cmake"
log() { echo "web deps: $*"; }

# Source package name and version of an installed binary package, as "name=version" for apt-get source.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

fetch_sources() {
  (cd "$work" && apt-get source -qq "$(source_of libsdl2-dev)" "$(source_of libbox2d-dev)" \
     "$(source_of libsqlite3-dev)" >"$work/fetch.log" 2>&1) || { cat "$work/fetch.log"; return 1; }
}

build_sdl() {
  # Most of SDL's time goes into its configure checks, each an emscripten link: start it first, alone.
  local src=("$work"/libsdl2-*/)
  emcmake cmake -S "${src[0]}" -B "$work/sdl-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_AUDIO=ON -DSDL_RENDER=OFF \
    >"$work/sdl.log" 2>&1 &&
    cmake --build "$work/sdl-build" -j"$jobs" >>"$work/sdl.log" 2>&1 &&
    cmake --install "$work/sdl-build" >>"$work/sdl.log" 2>&1 || { cat "$work/sdl.log"; return 1; }
}

build_box2d() {
  local src=("$work"/box2d-*/)
  # No fused multiply-adds, as natively: the same steps give the same bodies on every platform.
  emcmake cmake -S "${src[0]}" -B "$work/box2d-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_CXX_FLAGS=-ffp-contract=off -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF >"$work/box2d.log" 2>&1 &&
    cmake --build "$work/box2d-build" -j"$jobs" >>"$work/box2d.log" 2>&1 &&
    cmake --install "$work/box2d-build" >>"$work/box2d.log" 2>&1 || { cat "$work/box2d.log"; return 1; }
}

build_sqlite() {
  # The amalgamation is generated natively (tclsh), then compiled once for the web: one thread, no extensions.
  local src=("$work"/sqlite3-*/)
  mkdir -p "$work/sqlite-build"
  (cd "$work/sqlite-build" && "${src[0]}configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
     make sqlite3.c >>"$work/sqlite.log" 2>&1) || { cat "$work/sqlite.log"; return 1; }
  emcc -O2 -c "$work/sqlite-build/sqlite3.c" -o "$work/sqlite-build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-build/sqlite3.o"
  cp "$work/sqlite-build/sqlite3.h" "$work/sqlite-build/sqlite3ext.h" "$prefix/include/"
}

build_gtest() {
  emcmake cmake -S /usr/src/googletest -B "$work/gtest-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions \
    >"$work/gtest.log" 2>&1 &&
    cmake --build "$work/gtest-build" -j"$jobs" >>"$work/gtest.log" 2>&1 &&
    cmake --install "$work/gtest-build" >>"$work/gtest.log" 2>&1 || { cat "$work/gtest.log"; return 1; }
}

build_stb() {
  cp -r /usr/include/stb "$prefix/include/"
  printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include <stb_image.h>' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' \
    '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' >"$work/stb.c"
  emcc -O2 -c "$work/stb.c" -I"$prefix/include/stb" -o "$work/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$work/stb.o"
  printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include/stb' '' 'Name: stb' \
    'Description: stb single-file libraries (image, image write, TrueType)' 'Version: 0.0' \
    'Libs: -L${libdir} -lstb' 'Cflags: -I${includedir}' >"$prefix/lib/pkgconfig/stb.pc"
}

copy_headers() {
  cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
}

log "fetching the sources of $(source_of libsdl2-dev), $(source_of libbox2d-dev), $(source_of libsqlite3-dev)"
fetch_sources
build_sdl &
sdl=$!
build_box2d
build_sqlite
build_gtest
build_stb
copy_headers
log "waiting for SDL"
wait "$sdl"
log "done"
