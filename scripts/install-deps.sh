#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the game need, when any is missing, and any
# further packages named on the command line (scripts/fuzz.sh adds clang). Non-interactive; works as root or
# through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3 clang-format
  libbox2d-dev libsdl2-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mesa-utils libgl1-mesa-dri imagemagick fonts-dejavu-core
  libgl-dev valgrind
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
