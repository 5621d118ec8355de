#!/usr/bin/env bash
# The game for browsers: WebAssembly + WebGL 2, built with Debian's emscripten into build-web/site.
#   scripts/web.sh              installs what is missing (apt, npm), builds the libraries once, builds the game
#   scripts/web.sh --serve      ... and serves it on localhost, printing the address (INKFALL_WEB_PORT, 8080)
#   scripts/web.sh --test       ... and runs the unit suite under node and the page's tests in headless Chromium, and
#                               builds the native simulator (in $INKFALL_NATIVE_BUILD_DIR, else build/) to compare with
# The libraries go to a cache outside the tree ($INKFALL_WEB_CACHE, else $XDG_CACHE_HOME/inkfall-web), keyed by
# their versions and by scripts/web-deps.sh, so that a second build on the same machine starts from them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${INKFALL_WEB_BUILD_DIR:-$root/build-web}
jobs=${INKFALL_JOBS:-$(nproc)}
mode=build
case "${1:-}" in
  "") ;;
  --serve) mode=serve ;;
  --test) mode=test ;;
  *) echo "usage: scripts/web.sh [--serve | --test]" >&2; exit 2 ;;
esac

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# The native packages first: the web libraries are built from the sources of the same versions.
"$root/scripts/install-deps.sh"

packages=(emscripten chromium dpkg-dev tcl googletest gzip brotli)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten finds its own JavaScript modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

version_of() { dpkg-query -W -f='${Version}' "$1"; }
key="emscripten-$(version_of emscripten)_sdl2-$(version_of libsdl2-dev)_box2d-$(version_of libbox2d-dev)"
key+="_sqlite-$(version_of libsqlite3-dev)_gtest-$(version_of googletest)_$(sha256sum "$root/scripts/web-deps.sh" | cut -c1-12)"
key=$(echo "$key" | tr -c 'A-Za-z0-9._\n-' '_')
cache=${INKFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/inkfall-web}
prefix=$cache/$key

# apt-get source needs a source entry; the one written here mirrors the machine's own package sources.
add_source_entries() {
  local dir=/etc/apt/sources.list.d
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list "$dir"; then return; fi
  echo "adding source entries for apt-get source"
  local entries
  entries=$(cat "$dir"/*.sources 2>/dev/null | sed -n '/^Types:/,/^$/p' | sed 's/^Types: deb$/Types: deb-src/')
  if [ -n "$entries" ]; then
    echo "$entries" | "${as_root[@]}" tee "$dir/inkfall-deb-src.sources" >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list "$dir"/*.list 2>/dev/null | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee "$dir/inkfall-deb-src.list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}

if [ ! -f "$prefix/.complete" ]; then
  add_source_entries
  echo "building the web libraries into $prefix (once per machine)"
  start=$(date +%s)
  rm -rf "$prefix"
  INKFALL_JOBS=$jobs "$root/scripts/web-deps.sh" "$prefix"
  touch "$prefix/.complete"
  echo "web libraries built in $(($(date +%s) - start)) s"
fi

# emcmake would run the tests under node with a flag node 20 refuses; node needs none here.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DINKFALL_BENCH=OFF \
  -DINKFALL_WARNINGS_AS_ERRORS=ON -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
cmake --build "$build" -j"$jobs"
site=$build/site

npm_install() {
  local web=$root/tests/web
  if [ ! -d "$web/node_modules/playwright-core" ] || [ "$web/package-lock.json" -nt "$web/node_modules" ]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

case $mode in
  serve)
    exec node "$root/tests/web/serve.mjs" "$site" "${INKFALL_WEB_PORT:-8080}"
    ;;
  test)
    npm_install
    # The solutions test compares every summary with the native simulator's.
    native=${INKFALL_NATIVE_BUILD_DIR:-$root/build}
    # The native build must not see the web libraries' pkg-config folder, or it links the WebAssembly copies
    # (a configure re-run by the build step after a CMakeLists change would too).
    native_env=(env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH)
    [ -f "$native/CMakeCache.txt" ] || "${native_env[@]}" cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    "${native_env[@]}" cmake --build "$native" --target inkfall-sim -j"$jobs"
    ctest --test-dir "$build" --output-on-failure -j"$jobs"
    INKFALL_WEB_SITE=$site INKFALL_WEB_BUILD=$build INKFALL_NATIVE_SIM=$native/app/inkfall-sim INKFALL_JOBS=$jobs \
      node --test --test-concurrency=1 "$root"/tests/web/*.test.mjs
    ;;
esac
