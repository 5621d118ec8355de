#!/usr/bin/env bash
# Fails, naming each place, when a C++ source differs from what clang-format makes of it (.clang-format).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (scripts/install-deps.sh)" >&2; exit 2; }
find engine game app tools tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 -n 50 clang-format --dry-run -Werror
